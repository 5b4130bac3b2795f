#include "SehGuard.h"

#include <malloc.h>
#include <stdint.h>

namespace {

// One guarded call, on the stack of Run; the thread's innermost one is in the slot.
struct SFrame {
  void* s_aJump[5];  // where Run takes a caught exception back (__builtin_setjmp)
  EXCEPTION_RECORD* s_pRecord;
  CONTEXT* s_pContext;
  SFrame* s_pOuter;
  volatile DWORD s_nCode;     // the caught exception's code
  uint32_t s_nMxCsr;          // SSE and x87 control as Run found them
  uint16_t s_nFpuControl;
  unsigned char s_aStack[1024];  // the resumed thread's stack until it jumps
};

// A translated exception: one per thread that installed a translator, made at install.
struct SFault {
  CONTEXT s_ctx;  // first: CONTEXT must be 16-byte aligned on x86_64
  EXCEPTION_RECORD s_rcd;
  CSehGuard::PFNTRANSLATE s_pfn;
};

// The process-wide handler and slots: the innermost Run of a thread, its translator.
enum : LONG { kStateNotMade = 0, kStateMaking = 1, kStateReady = 2, kStateFailed = 3 };
volatile LONG g_nState = kStateNotMade;
DWORD g_nSlot = TLS_OUT_OF_INDEXES;
DWORD g_nTranslatorSlot = TLS_OUT_OF_INDEXES;
DWORD g_nFaultSlot = TLS_OUT_OF_INDEXES;
PVOID g_pHandler = 0;

const DWORD kCodeMsvcThrow = 0xE06D7363;  // C++ exceptions of Microsoft's compiler

#if defined(_WIN64)
#define Q7_REGCALL
#else
#define Q7_REGCALL __attribute__((fastcall))  // the frame comes in ecx, as rcx on x86_64
#endif

// Runs outside the dispatcher: clears what the fault left in the x87 unit, puts the
// control words back and jumps to Run's receiver, which restores Run's registers.
__attribute__((noreturn, noinline)) void Q7_REGCALL Resume(SFrame* pFrame) {
  __asm__ __volatile__("fninit\n\tfldcw %0\n\tldmxcsr %1" : : "m"(pFrame->s_nFpuControl), "m"(pFrame->s_nMxCsr));
  __builtin_longjmp(pFrame->s_aJump, 1);
}

// Runs on the faulting stack as if the faulting instruction had called it: the unwinder
// then walks from here into the faulting frame and on to the handler of the throw.
__attribute__((noinline, used)) void Q7_REGCALL ThrowFault(SFault* pFault) {
  __asm__ __volatile__("fnclex");  // a pending x87 fault would strike again in the handlers
  pFault->s_pfn(&pFault->s_rcd, &pFault->s_ctx);
  // A translator must throw; one that returns leaves nothing sound to go back to.
  TerminateProcess(GetCurrentProcess(), pFault->s_rcd.ExceptionCode);
}

// Entered in place of the faulting instruction, once the dispatcher is gone (nothing may be
// written below the faulting stack pointer while it runs: its own records live there).
// Pushes the return address the handler chose and jumps to ThrowFault, so the stack
// pointer after ThrowFault's frame is the faulting one, exactly.
extern "C" void Q7TranslateTrampoline();
#if defined(_WIN64)
__asm__(".text\n.globl Q7TranslateTrampoline\nQ7TranslateTrampoline:\n\tpushq %rdx\n\tjmp *%rax\n");
#else
__asm__(".text\n.globl _Q7TranslateTrampoline\n_Q7TranslateTrampoline:\n\tpushl %edx\n\tjmp *%eax\n");
#endif

// Points the faulting thread at the trampoline with a copy of the exception in the
// thread's own block.
LONG Translate(EXCEPTION_POINTERS* pInfo, CSehGuard::PFNTRANSLATE pfn, SFault* pFault) {
  CONTEXT* pCtx = pInfo->ContextRecord;
  pFault->s_ctx = *pCtx;
  pFault->s_rcd = *pInfo->ExceptionRecord;
  pFault->s_rcd.ExceptionRecord = 0;  // the nested record lives in the dispatcher's frame
  pFault->s_pfn = pfn;
  // The return address is one byte into the faulting instruction, so the unwinder's
  // look-up (return address less one) lands on that instruction, not the one before.
#if defined(_WIN64)
  pCtx->Rdx = pCtx->Rip + 1;
  pCtx->Rcx = reinterpret_cast<DWORD64>(pFault);
  pCtx->Rax = reinterpret_cast<DWORD64>(&ThrowFault);
  pCtx->Rip = reinterpret_cast<DWORD64>(&Q7TranslateTrampoline);
#else
  pCtx->Edx = pCtx->Eip + 1;
  pCtx->Ecx = reinterpret_cast<DWORD>(pFault);
  pCtx->Eax = reinterpret_cast<DWORD>(&ThrowFault);
  pCtx->Eip = reinterpret_cast<DWORD>(&Q7TranslateTrampoline);
#endif
  pCtx->EFlags &= ~0x500u;
  return EXCEPTION_CONTINUE_EXECUTION;
}

LONG CALLBACK OnException(EXCEPTION_POINTERS* pInfo) {
  // Faults the guard passes on must reach the next handler with the thread as it was.
  DWORD nLastError = GetLastError();
  const EXCEPTION_RECORD* pRcd = pInfo->ExceptionRecord;
  SFrame* pFrame = static_cast<SFrame*>(TlsGetValue(g_nSlot));
  if (!CSehGuard::IsCaught(pRcd->ExceptionCode)) {
    SetLastError(nLastError);
    return EXCEPTION_CONTINUE_SEARCH;
  }
  if (!pFrame) {
    CSehGuard::PFNTRANSLATE pfn = reinterpret_cast<CSehGuard::PFNTRANSLATE>(TlsGetValue(g_nTranslatorSlot));
    SFault* pFault = static_cast<SFault*>(TlsGetValue(g_nFaultSlot));
    LONG nResult = EXCEPTION_CONTINUE_SEARCH;
    if (pfn && pFault && pRcd->ExceptionCode != EXCEPTION_STACK_OVERFLOW && !(pRcd->ExceptionFlags & EXCEPTION_NONCONTINUABLE))
      nResult = Translate(pInfo, pfn, pFault);
    SetLastError(nLastError);
    return nResult;
  }
  if (pFrame->s_pRecord) *pFrame->s_pRecord = *pInfo->ExceptionRecord;
  if (pFrame->s_pContext) *pFrame->s_pContext = *pInfo->ContextRecord;
  pFrame->s_nCode = pInfo->ExceptionRecord->ExceptionCode;
  TlsSetValue(g_nSlot, pFrame->s_pOuter);
  // The thread leaves the dispatcher as if the faulting code had called Resume(pFrame),
  // on the frame's own stack area (the faulting stack may be the one that overflowed).
  CONTEXT* pCtx = pInfo->ContextRecord;
  uintptr_t nTop = reinterpret_cast<uintptr_t>(pFrame->s_aStack + sizeof(pFrame->s_aStack)) & ~uintptr_t(15);
#if defined(_WIN64)
  pCtx->Rsp = nTop - 64 - 8;  // room for the callee's home slots; aligned as after a call
  *reinterpret_cast<DWORD64*>(pCtx->Rsp) = 0;
  pCtx->Rcx = reinterpret_cast<DWORD64>(pFrame);
  pCtx->Rip = reinterpret_cast<DWORD64>(&Resume);
#else
  pCtx->Esp = static_cast<DWORD>(nTop - 64 - 4);
  *reinterpret_cast<DWORD*>(pCtx->Esp) = 0;
  pCtx->Ecx = reinterpret_cast<DWORD>(pFrame);
  pCtx->Eip = reinterpret_cast<DWORD>(&Resume);
#endif
  pCtx->EFlags &= ~0x500u;  // no trap flag; direction up, as a call requires
  SetLastError(nLastError);
  return EXCEPTION_CONTINUE_EXECUTION;
}

bool Ready() {
  for (;;) {
    LONG nState = InterlockedCompareExchange(&g_nState, kStateMaking, kStateNotMade);
    if (nState == kStateReady) return true;
    if (nState == kStateFailed) return false;
    if (nState == kStateNotMade) {
      g_nSlot = TlsAlloc();
      g_nTranslatorSlot = TlsAlloc();
      g_nFaultSlot = TlsAlloc();
      if (g_nSlot != TLS_OUT_OF_INDEXES && g_nTranslatorSlot != TLS_OUT_OF_INDEXES && g_nFaultSlot != TLS_OUT_OF_INDEXES)
        g_pHandler = AddVectoredExceptionHandler(1, OnException);
      bool bReady = g_pHandler != 0;
      InterlockedExchange(&g_nState, bReady ? kStateReady : kStateFailed);
      return bReady;
    }
    Sleep(0);  // another thread is making it
  }
}

// A handler left behind would point into an unloaded module.
struct SUnload {
  ~SUnload() {
    if (g_pHandler) RemoveVectoredExceptionHandler(g_pHandler);
    if (g_nSlot != TLS_OUT_OF_INDEXES) TlsFree(g_nSlot);
    if (g_nTranslatorSlot != TLS_OUT_OF_INDEXES) TlsFree(g_nTranslatorSlot);
    if (g_nFaultSlot != TLS_OUT_OF_INDEXES) TlsFree(g_nFaultSlot);
    g_pHandler = 0;
    g_nSlot = TLS_OUT_OF_INDEXES;
    g_nTranslatorSlot = TLS_OUT_OF_INDEXES;
    g_nFaultSlot = TLS_OUT_OF_INDEXES;
  }
} g_unload;

}  // namespace

bool CSehGuard::IsCaught(DWORD nCode) {
  if (nCode == EXCEPTION_BREAKPOINT || nCode == EXCEPTION_DATATYPE_MISALIGNMENT) return true;
  // Errors only: informational and warning codes (debug output, thread names, single
  // steps) and GCC's own throw and unwind codes carry other severities.
  return (nCode & 0xC0000000) == 0xC0000000 && nCode != kCodeMsvcThrow;
}

CSehGuard::PFNTRANSLATE CSehGuard::SetThreadTranslator(PFNTRANSLATE pfn) {
  if (!Ready()) return 0;
  // The thread's block for the exception being translated, made here and not in the
  // handler (no allocation while the dispatcher runs); it stays for the thread's life.
  if (pfn && !TlsGetValue(g_nFaultSlot)) {
    void* pBlock = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(SFault) + 16);
    if (!pBlock) return 0;
    void* pAligned = reinterpret_cast<void*>((reinterpret_cast<uintptr_t>(pBlock) + 15) & ~uintptr_t(15));
    TlsSetValue(g_nFaultSlot, pAligned);
  }
  PFNTRANSLATE pfnOld = reinterpret_cast<PFNTRANSLATE>(TlsGetValue(g_nTranslatorSlot));
  TlsSetValue(g_nTranslatorSlot, reinterpret_cast<void*>(pfn));
  return pfnOld;
}

int CSehGuard::Run(PFNCALL pfn, void* pArg, EXCEPTION_RECORD* pRecord, CONTEXT* pContext) {
  if (!Ready()) {
    pfn(pArg);
    return eRunReturned;
  }
  SFrame frame;
  frame.s_pRecord = pRecord;
  frame.s_pContext = pContext;
  frame.s_pOuter = static_cast<SFrame*>(TlsGetValue(g_nSlot));
  frame.s_nCode = 0;
  __asm__ __volatile__("fnstcw %0\n\tstmxcsr %1" : "=m"(frame.s_nFpuControl), "=m"(frame.s_nMxCsr));
  TlsSetValue(g_nSlot, &frame);
  if (__builtin_setjmp(frame.s_aJump)) {
    // Caught; the handler has put the outer frame back. An overflow used up the
    // stack's guard page: make it again, so the next overflow is caught too.
    if (frame.s_nCode == EXCEPTION_STACK_OVERFLOW) _resetstkoflw();
    return eRunCaught;
  }
  pfn(pArg);
  TlsSetValue(g_nSlot, frame.s_pOuter);
  return eRunReturned;
}
