#include "SehGuard.h"

// Captures the caller's registers; execution comes back here a second time when the
// handler resumes a caught exception at the captured point.
extern "C" __declspec(dllimport) void WINAPI RtlCaptureContext(PCONTEXT) __attribute__((returns_twice));

namespace {

// One guarded call, on the stack of Run; the thread's innermost one is in the slot.
struct SFrame {
  CONTEXT s_Resume;
  EXCEPTION_RECORD* s_pRecord;
  CONTEXT* s_pContext;
  SFrame* s_pOuter;
  volatile LONG s_nCaught;
};

// 0 not made, 1 being made by some thread, 2 ready, 3 could not be made.
volatile LONG g_nState = 0;
DWORD g_nSlot = TLS_OUT_OF_INDEXES;
PVOID g_pHandler = 0;

const DWORD kCodeMsvcThrow = 0xE06D7363;  // C++ exceptions of Microsoft's compiler

LONG CALLBACK OnException(EXCEPTION_POINTERS* pInfo) {
  // Faults the guard passes on must reach the next handler with the thread as it was.
  DWORD nLastError = GetLastError();
  SFrame* pFrame = static_cast<SFrame*>(TlsGetValue(g_nSlot));
  if (!pFrame || !CSehGuard::IsCaught(pInfo->ExceptionRecord->ExceptionCode)) {
    SetLastError(nLastError);
    return EXCEPTION_CONTINUE_SEARCH;
  }
  if (pFrame->s_pRecord) *pFrame->s_pRecord = *pInfo->ExceptionRecord;
  if (pFrame->s_pContext) *pFrame->s_pContext = *pInfo->ContextRecord;
  pFrame->s_nCaught = 1;
  TlsSetValue(g_nSlot, pFrame->s_pOuter);
  // Resume in Run, right after its capture, with every register as it was there.
  *pInfo->ContextRecord = pFrame->s_Resume;
  SetLastError(nLastError);
  return EXCEPTION_CONTINUE_EXECUTION;
}

bool Ready() {
  for (;;) {
    LONG nState = InterlockedCompareExchange(&g_nState, 1, 0);
    if (nState == 2) return true;
    if (nState == 3) return false;
    if (nState == 0) {
      g_nSlot = TlsAlloc();
      if (g_nSlot != TLS_OUT_OF_INDEXES) g_pHandler = AddVectoredExceptionHandler(1, OnException);
      bool bReady = g_pHandler != 0;
      InterlockedExchange(&g_nState, bReady ? 2 : 3);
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
    g_pHandler = 0;
    g_nSlot = TLS_OUT_OF_INDEXES;
  }
} g_unload;

}  // namespace

bool CSehGuard::IsCaught(DWORD nCode) {
  if (nCode == EXCEPTION_BREAKPOINT || nCode == EXCEPTION_DATATYPE_MISALIGNMENT) return true;
  // Errors only: informational and warning codes (debug output, thread names, single
  // steps) and GCC's own throw and unwind codes carry other severities.
  return (nCode & 0xC0000000) == 0xC0000000 && nCode != kCodeMsvcThrow;
}

int CSehGuard::Run(PFNCALL pfn, void* pArg, EXCEPTION_RECORD* pRecord, CONTEXT* pContext) {
  if (!Ready()) {
    pfn(pArg);
    return 0;
  }
  SFrame frame;
  frame.s_pRecord = pRecord;
  frame.s_pContext = pContext;
  frame.s_pOuter = static_cast<SFrame*>(TlsGetValue(g_nSlot));
  frame.s_nCaught = 0;
  TlsSetValue(g_nSlot, &frame);
  RtlCaptureContext(&frame.s_Resume);
  if (frame.s_nCaught) return 1;  // the handler has put the outer frame back
  pfn(pArg);
  TlsSetValue(g_nSlot, frame.s_pOuter);
  return 0;
}
