/*
 * Puts message boxes, shell starts, the clock and timeouts behind functions that can be
 * redirected. A box or a start goes to an installed hook first, then to a line on stderr when
 * Q7_HEADLESS is set, and otherwise to the platform; the clock has only the hook and the platform.
 * The hooks, their contexts and the timeouts are process-wide atomics.
 */
#include "PortalSys.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "PortalPlatform.h"

namespace PortalSys {

namespace {
enum : unsigned { kTypeMask = 0x0F, kDefMask = 0xF00, kCancelTryContinue = 6 };
enum : int { kIdOk = 1, kIdCancel = 2, kIdAbort = 3, kIdRetry = 4, kIdIgnore = 5, kIdYes = 6, kIdNo = 7,
             kIdTryAgain = 10, kIdContinue = 11 };

std::atomic<MessageBoxHook> g_pBoxHook{nullptr};
std::atomic<void*> g_pBoxCtx{nullptr};
std::atomic<OpenHook> g_pOpenHook{nullptr};
std::atomic<void*> g_pOpenCtx{nullptr};
std::atomic<ClockHook> g_pClockHook{nullptr};
std::atomic<void*> g_pClockCtx{nullptr};

const uint32_t kDefaults[eTimeoutCount] = {10000, 120000, 8000, 30000, 1000, 10000};
// 0 means not set, which is also the starting value.
std::atomic<uint32_t> g_aTimeouts[eTimeoutCount];

const char* Text(const char* p) { return p ? p : ""; }
}  // namespace

// Gives the button that the box type marks as default. For 0x124 the kind is 4 (Yes, No) and the
// default index 1, so the answer is kIdNo. Rows with fewer than three buttons repeat their last
// one, unknown kinds count as a plain OK box, and a fourth default is taken as the third.
int DefaultAnswer(unsigned nType) {
  static const int aButtons[][3] = {
      {kIdOk, kIdOk, kIdOk},       {kIdOk, kIdCancel, kIdCancel},    {kIdAbort, kIdRetry, kIdIgnore},
      {kIdYes, kIdNo, kIdCancel},  {kIdYes, kIdNo, kIdNo},           {kIdRetry, kIdCancel, kIdCancel},
      {kIdCancel, kIdTryAgain, kIdContinue},
  };
  unsigned nKind = nType & kTypeMask;
  if (nKind > kCancelTryContinue) nKind = 0;
  unsigned nDef = (nType & kDefMask) >> 8;
  if (nDef > 2) nDef = 2;
  return aButtons[nKind][nDef];
}

int ShowMessageBox(void* hOwner, const char* pText, const char* pCaption, unsigned nType) {
  pText = Text(pText);
  pCaption = Text(pCaption);
  MessageBoxHook pHook = g_pBoxHook.load();
  if (pHook) return pHook(g_pBoxCtx.load(), hOwner, pText, pCaption, nType);
  const char* pHeadless = std::getenv("Q7_HEADLESS");
  if (pHeadless) {
    std::fprintf(stderr, "[message box] %s: %s\n", pCaption, pText);
    std::fflush(stderr);
    int nAnswer = std::atoi(pHeadless);
    // Q7_HEADLESS=6 answers Yes to each box; 0 or a word falls back to the default button.
    return nAnswer > 0 ? nAnswer : DefaultAnswer(nType);
  }
  return Platform::ShowBox(hOwner, pText, pCaption, nType);
}

void SetMessageBoxHook(MessageBoxHook pHook, void* pCtx) {
  // The context is stored before the hook, so a thread that sees a newly installed hook also finds
  // its context. The other two setters keep the same order.
  g_pBoxCtx.store(pCtx);
  g_pBoxHook.store(pHook);
}

intptr_t Open(const char* pVerb, const char* pFile, const char* pParams, const char* pFolder, int nShow) {
  OpenHook pHook = g_pOpenHook.load();
  if (pHook) return pHook(g_pOpenCtx.load(), pVerb, pFile, pParams, pFolder, nShow);
  if (std::getenv("Q7_HEADLESS")) {
    std::fprintf(stderr, "[open] %s %s %s\n", Text(pVerb), Text(pFile), Text(pParams));
    std::fflush(stderr);
    // ShellExecute reports success with values above 32, so callers take this as a start that
    // worked.
    return 33;
  }
  return Platform::Open(pVerb, pFile, pParams, pFolder, nShow);
}

void SetOpenHook(OpenHook pHook, void* pCtx) {
  g_pOpenCtx.store(pCtx);
  g_pOpenHook.store(pHook);
}

uint32_t NowMs() {
  ClockHook pHook = g_pClockHook.load();
  return pHook ? pHook(g_pClockCtx.load()) : Platform::TickCount();
}

void SetClockHook(ClockHook pHook, void* pCtx) {
  g_pClockCtx.store(pCtx);
  g_pClockHook.store(pHook);
}

uint32_t DefaultTimeout(ETimeout eTimeout) {
  return eTimeout >= 0 && eTimeout < eTimeoutCount ? kDefaults[eTimeout] : 0;
}

// A value from SetTimeout is returned as it is; the divisor applies only to defaults. With a
// divisor of 100, 30000 becomes 300; with 5000, 1000 would become 0 and is raised to 1.
uint32_t Timeout(ETimeout eTimeout) {
  if (eTimeout < 0 || eTimeout >= eTimeoutCount) return 0;
  uint32_t nSet = g_aTimeouts[eTimeout].load();
  if (nSet) return nSet;
  uint32_t nMs = kDefaults[eTimeout];
  const char* pDivisor = std::getenv("Q7_TIMEOUT_DIVISOR");
  long nDivisor = pDivisor ? std::strtol(pDivisor, nullptr, 10) : 0;
  if (nDivisor > 1) {
    nMs = static_cast<uint32_t>(nMs / static_cast<unsigned long>(nDivisor));
    if (nMs == 0) nMs = 1;
  }
  return nMs;
}

// Setting 0 brings the default back; an index out of range is ignored.
void SetTimeout(ETimeout eTimeout, uint32_t nMs) {
  if (eTimeout >= 0 && eTimeout < eTimeoutCount) g_aTimeouts[eTimeout].store(nMs);
}

}  // namespace PortalSys
