// The reporter's message-box seam: a hook records and answers; with Q7_HEADLESS (set for
// every test run) no box is shown and the default answer comes back at once.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>

#include "ReportSys.h"

namespace {

struct SBox {
  std::string s_strText, s_strCaption;
  UINT s_nType;
};

int Record(void* pCtx, HWND, const char* pText, const char* pCaption, UINT nType) {
  *static_cast<SBox*>(pCtx) = SBox{pText, pCaption, nType};
  return IDNO;
}

TEST(ReportSys, RoutesBoxesToTheHookOrAnswersHeadless) {
  SBox box = {"", "", 0};
  ReportSetMessageBoxHook(&Record, &box);
  EXPECT_EQ(IDNO, ReportMessageBox(0, "text", "caption", MB_YESNO));
  EXPECT_EQ("text", box.s_strText);
  EXPECT_EQ("caption", box.s_strCaption);
  EXPECT_EQ(static_cast<UINT>(MB_YESNO), box.s_nType);
  ReportSetMessageBoxHook(0, 0);
  ASSERT_TRUE(GetEnvironmentVariableA("Q7_HEADLESS", 0, 0) > 0);
  // The variable's number is the answer (the test run sets 1).
  const int nAnswer = std::atoi(std::getenv("Q7_HEADLESS"));
  EXPECT_EQ(nAnswer > 0 ? nAnswer : IDYES, ReportMessageBox(0, "headless", "caption", MB_YESNO));
}

}  // namespace
