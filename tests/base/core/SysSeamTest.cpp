// The system seams: a hook answers boxes and the clock; the default button of each box kind.
#include <gtest/gtest.h>

#include "BoxRecorder.h"
#include "FakeClock.h"
#include "KestalSys.h"

namespace {

TEST(SysSeam, HookRecordsBoxAndAnswers) {
  CBoxRecorder rec(7);
  EXPECT_EQ(Kestal::Sys::ShowMessageBox(0, "text", "cap", 4), 7);
  ASSERT_EQ(rec.m_vBoxes.size(), 1u);
  EXPECT_EQ(rec.m_vBoxes[0].s_strText, "text");
  EXPECT_EQ(rec.m_vBoxes[0].s_strCaption, "cap");
  EXPECT_EQ(rec.m_vBoxes[0].s_nType, 4u);
}

TEST(SysSeam, NullTextsReachTheHookAsEmpty) {
  CBoxRecorder rec;
  Kestal::Sys::ShowMessageBox(0, nullptr, nullptr, 0);
  ASSERT_EQ(rec.m_vBoxes.size(), 1u);
  EXPECT_EQ(rec.m_vBoxes[0].s_strText, "");
  EXPECT_EQ(rec.m_vBoxes[0].s_strCaption, "");
}

TEST(SysSeam, DefaultAnswerPerBoxKind) {
  struct SCase {
    unsigned nType;
    int nAnswer;
  };
  const SCase aCases[] = {
      {0x000, 1},   // OK
      {0x001, 1},   // OK/Cancel
      {0x101, 2},   // OK/Cancel, second default
      {0x002, 3},   // Abort/Retry/Ignore
      {0x202, 5},   // ... third default: Ignore
      {0x003, 6},   // Yes/No/Cancel
      {0x004, 6},   // Yes/No
      {0x104, 7},   // Yes/No, No default
      {0x005, 4},   // Retry/Cancel
      {0x030, 1},   // icon bits do not change the buttons
      {0x00F, 1},   // unknown kind falls back to OK
  };
  for (const SCase& c : aCases) EXPECT_EQ(Kestal::Sys::DefaultAnswer(c.nType), c.nAnswer) << c.nType;
}

TEST(SysSeam, ClockHookReplacesAndRestores) {
  {
    CFakeClock clock(0xFFFFFFF0u);
    EXPECT_EQ(Kestal::Sys::TickCount(), 0xFFFFFFF0u);
    clock.Set(5);
    EXPECT_EQ(Kestal::Sys::TickCount(), 5u);
  }
  // The real counter moves forward.
  uint32_t nA = Kestal::Sys::TickCount();
  uint32_t nB = Kestal::Sys::TickCount();
  EXPECT_LE(nB - nA, 1000u);
}

}  // namespace
