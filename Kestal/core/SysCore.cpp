// Hook dispatch of the system seams; the real calls are in the platform half.
#include "KestalSys.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "SysPlatform.h"

namespace Kestal {
namespace Sys {

namespace {
// Values of the Win32 MessageBox interface, repeated so this file needs no windows.h.
enum : unsigned {
  kTypeMask = 0x0F, kDefMask = 0xF00,
  kOk = 0, kOkCancel = 1, kAbortRetryIgnore = 2, kYesNoCancel = 3, kYesNo = 4, kRetryCancel = 5,
  kCancelTryContinue = 6
};
enum : int { kIdOk = 1, kIdCancel = 2, kIdAbort = 3, kIdRetry = 4, kIdIgnore = 5, kIdYes = 6,
             kIdNo = 7, kIdTryAgain = 10, kIdContinue = 11 };

std::atomic<MessageBoxHook> g_pBoxHook{nullptr};
std::atomic<void*> g_pBoxCtx{nullptr};
std::atomic<TickHook> g_pTickHook{nullptr};
std::atomic<void*> g_pTickCtx{nullptr};
}  // namespace

int DefaultAnswer(unsigned nType) {
  // Rows are box types, columns the default button; a box with fewer than three buttons repeats
  // its last one. Type 0x104 gives row 4 and column 1, which is kIdNo.
  static const int aButtons[][3] = {
      {kIdOk, kIdOk, kIdOk},                      // MB_OK
      {kIdOk, kIdCancel, kIdCancel},              // MB_OKCANCEL
      {kIdAbort, kIdRetry, kIdIgnore},            // MB_ABORTRETRYIGNORE
      {kIdYes, kIdNo, kIdCancel},                 // MB_YESNOCANCEL
      {kIdYes, kIdNo, kIdNo},                     // MB_YESNO
      {kIdRetry, kIdCancel, kIdCancel},           // MB_RETRYCANCEL
      {kIdCancel, kIdTryAgain, kIdContinue},      // MB_CANCELTRYCONTINUE
  };
  unsigned nKind = nType & kTypeMask;
  // Types 7 to 15 pass the mask but have no row; they count as an OK box, which keeps the index
  // inside the table.
  if (nKind > kCancelTryContinue) nKind = kOk;
  unsigned nDef = (nType & kDefMask) >> 8;  // MB_DEFBUTTON1..4 -> 0..3
  if (nDef > 2) nDef = 2;
  return aButtons[nKind][nDef];
}

int ShowMessageBox(void* hOwner, const char* pText, const char* pCaption, unsigned nType) {
  // Replaced before the answer is chosen, so neither a hook nor the "%s" output below receives a
  // null text.
  if (!pText) pText = "";
  if (!pCaption) pCaption = "";
  MessageBoxHook pHook = g_pBoxHook.load();
  if (pHook) return pHook(g_pBoxCtx.load(), hOwner, pText, pCaption, nType);
  const char* pHeadless = std::getenv("Q7_HEADLESS");
  if (pHeadless) {
    std::fprintf(stderr, "[message box] %s: %s\n", pCaption, pText);
    std::fflush(stderr);
    // atoi gives 0 for text that does not start with a number, so such a setting falls through to
    // the default button.
    int nAnswer = std::atoi(pHeadless);
    return nAnswer > 0 ? nAnswer : DefaultAnswer(nType);
  }
  return Platform::ShowBox(hOwner, pText, pCaption, nType);
}

void SetMessageBoxHook(MessageBoxHook pHook, void* pCtx) {
  // Context before hook: a caller that loads the new hook then finds its context already stored.
  // The other order could pass it the previous one.
  g_pBoxCtx.store(pCtx);
  g_pBoxHook.store(pHook);
}

uint32_t TickCount() {
  // Loaded once, so the pointer tested is the pointer called even if the hook is cleared in
  // between.
  TickHook pHook = g_pTickHook.load();
  return pHook ? pHook(g_pTickCtx.load()) : Platform::TickCount();
}

void SetTickHook(TickHook pHook, void* pCtx) {
  // Same order as in SetMessageBoxHook, for the same reason.
  g_pTickCtx.store(pCtx);
  g_pTickHook.store(pHook);
}

}  // namespace Sys
}  // namespace Kestal
