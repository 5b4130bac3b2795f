// The portal seams: boxes and starts go to the test's hooks (or, headless, to standard
// error with a chosen answer), the clock can be driven, and every time-out has its
// default, a value a test sets, and a shortened form for programs a test starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "PortalSys.h"

namespace {

// Each test replaces one outside dependency of PortalSys, through a hook with a context pointer or
// through an environment variable set by SetEnv(), and then compares what the call returns. Hooks,
// set time-outs and variables outlive a test within the process, so the tests finish by clearing
// them or by leaving the value that later tests should find. A null value removes the variable; on
// Windows _putenv_s does that when given an empty string.
void SetEnv(const char* pName, const char* pValue) {
#if defined(_WIN32)
  _putenv_s(pName, pValue ? pValue : "");
#else
  if (pValue) setenv(pName, pValue, 1);
  else unsetenv(pName);
#endif
}

struct SRecord {
  std::vector<std::string> m_v;
};

TEST(PortalSys, BoxesAndStartsGoToTheHooks) {
  SRecord rec;
  PortalSys::SetMessageBoxHook(
      [](void* pCtx, void*, const char* pText, const char* pCaption, unsigned nType) {
        static_cast<SRecord*>(pCtx)->m_v.push_back(std::string(pCaption) + "|" + pText + "|" + std::to_string(nType));
        return 6;
      },
      &rec);
  PortalSys::SetOpenHook(
      [](void* pCtx, const char* pVerb, const char* pFile, const char* pParams, const char*, int nShow) -> intptr_t {
        // A null verb is recorded as "-", because std::string cannot be built from a null pointer.
        static_cast<SRecord*>(pCtx)->m_v.push_back(std::string(pVerb ? pVerb : "-") + "|" + pFile + "|" + pParams + "|" +
                                                   std::to_string(nShow));
        return 42;
      },
      &rec);
  // 0x40010 is 262160 in decimal, the form std::to_string gives it in the record, so the flags
  // must reach the hook unaltered.
  EXPECT_EQ(PortalSys::ShowMessageBox(nullptr, "text", "caption", 0x40010), 6);
  EXPECT_EQ(PortalSys::Open(nullptr, "explorer.exe", "page", nullptr, 0), 42);
  PortalSys::SetMessageBoxHook(nullptr, nullptr);
  PortalSys::SetOpenHook(nullptr, nullptr);
  EXPECT_EQ(rec.m_v, (std::vector<std::string>{"caption|text|262160", "-|explorer.exe|page|0"}));
}

TEST(PortalSys, HeadlessBoxesAnswerWithoutShowing) {
  SetEnv("Q7_HEADLESS", "1");
  EXPECT_EQ(PortalSys::ShowMessageBox(nullptr, "t", "c", 4), 1);  // the chosen answer
  SetEnv("Q7_HEADLESS", "yes");
  EXPECT_EQ(PortalSys::ShowMessageBox(nullptr, "t", "c", 4), 6);          // MB_YESNO: Yes
  EXPECT_EQ(PortalSys::ShowMessageBox(nullptr, "t", "c", 4 | 0x100), 7);  // second button: No
  EXPECT_EQ(PortalSys::Open(nullptr, "explorer.exe", "page", nullptr, 0), 33);  // nothing started
  SetEnv("Q7_HEADLESS", "1");
}

TEST(PortalSys, TheClockCanBeDriven) {
  uint32_t nNow = 0xFFFFFFF0u;
  // The hook adds before it returns: 0xFFFFFFF0 + 0x20 passes 2^32 and leaves 0x10 in the 32-bit
  // counter.
  PortalSys::SetClockHook([](void* pCtx) { return *static_cast<uint32_t*>(pCtx) += 0x20; }, &nNow);
  EXPECT_EQ(PortalSys::NowMs(), 0x10u);  // wraps as the system counter does
  PortalSys::SetClockHook(nullptr, nullptr);
  uint32_t nA = PortalSys::NowMs();
  // Unsigned subtraction gives the elapsed time even if the counter wraps between the two calls.
  EXPECT_LT(PortalSys::NowMs() - nA, 10000u);
}

TEST(PortalSys, TimeoutsHaveDefaultsAndCanBeShortened) {
  struct SCase {
    PortalSys::ETimeout e;
    uint32_t nMs;
  } aCases[] = {
      {PortalSys::eTimeoutUpdateHeader, 10000}, {PortalSys::eTimeoutUpdateData, 120000},
      {PortalSys::eTimeoutProcedure, 8000},     {PortalSys::eTimeoutSmtp, 30000},
      {PortalSys::eTimeoutIcmp, 1000},          {PortalSys::eTimeoutComicsRetry, 10000},
  };
  for (const SCase& c : aCases) {
    EXPECT_EQ(PortalSys::Timeout(c.e), c.nMs);
    EXPECT_EQ(PortalSys::DefaultTimeout(c.e), c.nMs);
  }
  PortalSys::SetTimeout(PortalSys::eTimeoutSmtp, 50);
  EXPECT_EQ(PortalSys::Timeout(PortalSys::eTimeoutSmtp), 50u);
  // Zero withdraws the override instead of setting a time-out of 0 ms, so the default of 30000
  // returns.
  PortalSys::SetTimeout(PortalSys::eTimeoutSmtp, 0);
  EXPECT_EQ(PortalSys::Timeout(PortalSys::eTimeoutSmtp), 30000u);
  // The divisor applies as an integer division with a floor of 1: 120000 / 100 is 1200, while 1000
  // / 5000 would give 0 and is raised to 1. A value that is no number leaves the default.
  SetEnv("Q7_TIMEOUT_DIVISOR", "100");
  EXPECT_EQ(PortalSys::Timeout(PortalSys::eTimeoutUpdateData), 1200u);
  EXPECT_EQ(PortalSys::Timeout(PortalSys::eTimeoutIcmp), 10u);
  SetEnv("Q7_TIMEOUT_DIVISOR", "5000");
  EXPECT_EQ(PortalSys::Timeout(PortalSys::eTimeoutIcmp), 1u);  // never 0
  SetEnv("Q7_TIMEOUT_DIVISOR", "x");
  EXPECT_EQ(PortalSys::Timeout(PortalSys::eTimeoutIcmp), 1000u);
  SetEnv("Q7_TIMEOUT_DIVISOR", nullptr);
  EXPECT_EQ(PortalSys::Timeout(PortalSys::eTimeoutCount), 0u);
}

}  // namespace
