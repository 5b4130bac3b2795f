// Chat macro keys: Ctrl+F1 to Ctrl+F8 append their phrase once per press.
#include <gtest/gtest.h>

#include <string>

#include "EditBoxLink.h"
#include "FakeInput.h"
#include "PlayerCtrl.h"

namespace {

// Keeps the text in memory and counts caret moves. GetText copies the terminator too and knows no
// limit, so the caller's buffer must hold the whole text.
class CFakeEditBox : public IEditBox {
 public:
  void GetText(char* pOut) override { memcpy(pOut, m_strText.c_str(), m_strText.size() + 1); }
  int SetText(const char* pText) override {
    m_strText = pText;
    return 1;
  }
  void SetCaretEnd() override { ++m_nCaretEnds; }
  int IsComposing() const override { return m_bComposing; }

  std::string m_strText;
  int m_nCaretEnds = 0;
  int m_bComposing = 0;
};

// The eight phrases "macro1" to "macro8" lie in rows of 55 bytes, handed to Init as one flat
// block.
class PlayerCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    memset(m_Macros, 0, sizeof(m_Macros));
    for (int i = 0; i < 8; ++i) snprintf(m_Macros[i], sizeof(m_Macros[i]), "macro%d", i + 1);
    m_Ctrl.Init(&m_In.mgr, &m_Macros[0][0]);
  }
  // The input must be polled before the update, or the control would act on the keys of the tick
  // before.
  void Tick(const std::vector<uint8_t>& keys, int nMax = 54) {
    m_In.Tick(keys);
    m_Ctrl.Update(&m_Edit, nMax);
  }

  SFakeInputMgr m_In;
  char m_Macros[8][55];
  CPlayerCtrl m_Ctrl;
  CFakeEditBox m_Edit;
};

const uint8_t kF3 = kScanF1 + 2;

// Five held ticks append once and move the caret once. Releasing F3 alone frees its latch while
// Ctrl stays down, and either Ctrl key serves.
TEST_F(PlayerCtrlTest, HeldKeysAppendOncePressAgainAppendsAgain) {
  m_Edit.m_strText = "hi ";
  for (int i = 0; i < 5; ++i) Tick({kScanLCtrl, kF3});
  EXPECT_EQ(m_Edit.m_strText, "hi macro3");
  EXPECT_EQ(m_Edit.m_nCaretEnds, 1);
  Tick({kScanLCtrl});
  Tick({kScanRCtrl, kF3});
  EXPECT_EQ(m_Edit.m_strText, "hi macro3macro3");
}

// At most one phrase is appended per tick, and the search goes from F1 upward past latched keys.
TEST_F(PlayerCtrlTest, LowestFunctionKeyWins) {
  Tick({kScanLCtrl, kScanF1 + 7, kScanF1 + 1});
  EXPECT_EQ(m_Edit.m_strText, "macro2");
  Tick({kScanLCtrl, kScanF1 + 7, kScanF1 + 1});  // F2 latched: F8 next
  EXPECT_EQ(m_Edit.m_strText, "macro2macro8");
}

TEST_F(PlayerCtrlTest, WithoutCtrlOrWithF9NothingHappens) {
  Tick({kF3});
  Tick({kScanLCtrl, kScanF1 + 8});
  EXPECT_EQ(m_Edit.m_strText, "");
}

// The limit counts the whole text: 63 - 60 leaves room for 3 characters, "mac".
TEST_F(PlayerCtrlTest, CutToTheRoomLeft) {
  m_Edit.m_strText = std::string(60, 'a');
  Tick({kScanLCtrl, kF3}, 63);
  EXPECT_EQ(m_Edit.m_strText, std::string(60, 'a') + "mac");
  m_Edit.m_strText = std::string(70, 'a');  // already past the limit: nothing appended
  // Frees the latch of F3. Without this tick the next press would be ignored for the latch and
  // prove nothing about the limit.
  Tick({}, 63);
  Tick({kScanLCtrl, kF3}, 63);
  EXPECT_EQ(m_Edit.m_strText, std::string(70, 'a'));
}

// Space without an arrow makes the function keys read as up, so the latch of F2 goes although the
// key never left the keyboard.
TEST_F(PlayerCtrlTest, SpaceHeldAloneReleasesTheLatch) {
  Tick({kScanLCtrl, kScanF1 + 1});
  EXPECT_EQ(m_Edit.m_strText, "macro2");
  Tick({kScanLCtrl, kScanF1 + 1, kScanSpace});  // gives nothing, clears the latch
  EXPECT_EQ(m_Edit.m_strText, "macro2");
  Tick({kScanLCtrl, kScanF1 + 1});
  EXPECT_EQ(m_Edit.m_strText, "macro2macro2");
}

// Latches are still updated while composing. The F3 pressed during it sets none, so that same held
// key appends as soon as composing ends.
TEST_F(PlayerCtrlTest, ComposingAppendsNothingButReleasesLatches) {
  Tick({kScanLCtrl, kF3});
  m_Edit.m_bComposing = 1;
  Tick({kScanLCtrl});
  Tick({kScanLCtrl, kF3});
  EXPECT_EQ(m_Edit.m_strText, "macro3");
  m_Edit.m_bComposing = 0;
  Tick({kScanLCtrl, kF3});  // the latch went while composing
  EXPECT_EQ(m_Edit.m_strText, "macro3macro3");
}

// nRoom is in bytes, and pWant includes the "ab" already in the buffer.
struct SCutCase {
  const char* pAdd;
  int32_t nRoom;
  const char* pWant;
};

class AppendCutTable : public ::testing::TestWithParam<SCutCase> {};

// With 3 bytes of room for two characters of 2 bytes each, only the first fits; the lone lead byte
// of the second is dropped, not written. No room or negative room appends nothing.
TEST_P(AppendCutTable, NeverSplitsADoubleByteCharacter) {
  const SCutCase& c = GetParam();
  char sz[100] = "ab";
  CPlayerCtrl::AppendCut(sz, sizeof(sz), c.pAdd, 54, c.nRoom);
  EXPECT_STREQ(sz, c.pWant);
}

// "\xC7\xD1\xB1\xDB" is two Korean characters of code page 949.
INSTANTIATE_TEST_SUITE_P(Cases, AppendCutTable,
                         ::testing::Values(SCutCase{"\xC7\xD1\xB1\xDB", 4, "ab\xC7\xD1\xB1\xDB"},
                                           SCutCase{"\xC7\xD1\xB1\xDB", 3, "ab\xC7\xD1"},
                                           SCutCase{"\xC7\xD1\xB1\xDB", 1, "ab"},
                                           SCutCase{"x\xC7\xD1y", 2, "abx"},
                                           SCutCase{"x\xC7\xD1y", 3, "abx\xC7\xD1"},
                                           SCutCase{"xyz", 0, "ab"},
                                           SCutCase{"xyz", -5, "ab"},
                                           SCutCase{"xyz", 200, "abxyz"}));

// Five characters and the terminator leave 2 of the 8 bytes, so "xy" fits and the count of
// appended bytes is returned. The second call must stop reading at the macro size 4, as no
// terminator ends the phrase.
TEST(AppendCut, StopsAtTheBufferAndTheMacroSize) {
  char sz[8] = "abcde";
  EXPECT_EQ(CPlayerCtrl::AppendCut(sz, sizeof(sz), "xyz", 54, 10), 2u);
  EXPECT_STREQ(sz, "abcdexy");
  char macro[4] = {'p', 'q', 'r', 's'};  // no terminator within its size
  char sz2[20] = "";
  EXPECT_EQ(CPlayerCtrl::AppendCut(sz2, sizeof(sz2), macro, 4, 10), 4u);
  EXPECT_STREQ(sz2, "pqrs");
}

}  // namespace
