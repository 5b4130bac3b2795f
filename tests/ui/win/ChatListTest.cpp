// The chat list drawn through the blitter: which lines reach the screen and in which colour,
// the shadow one pixel to the right, and nothing without a blitter.
#include <gtest/gtest.h>

#include <memory>

#include "ChatList.h"
#include "UiFixture.h"

namespace {

class ChatListDraw : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_Screen.Open("Q7ChatListTest")); }
  void TearDown() override { m_Screen.Close(); }
  enum EShade { eWhite, eGreen, eRed };
  // Pixels of a shade (RGB565 read back) in the rows y..y+12 and columns x..x+w.
  int32_t Count(int32_t x, int32_t y, int32_t w, EShade eShade) {
    int32_t n = 0;
    for (int32_t r = y; r < y + 13; ++r)
      for (int32_t i = x; i < x + w; ++i) {
        const uint16_t p = m_Screen.engine.Row(r)[i];
        const int32_t R = (p >> 11) << 3, G = ((p >> 5) & 63) << 2, B = (p & 31) << 3;
        const bool bHigh[3] = {R > 200, G > 200, B > 200}, bLow[3] = {R < 80, G < 80, B < 80};
        n += eShade == eWhite ? bHigh[0] && bHigh[1] && bHigh[2]
             : eShade == eGreen ? bLow[0] && bHigh[1] && bLow[2] : bHigh[0] && bLow[1] && bLow[2];
      }
    return n;
  }
  SUiScreen m_Screen;
};

TEST_F(ChatListDraw, PageOfNewestLinesInTheirColours) {
  std::unique_ptr<CChatList> pList(new CChatList());
  ASSERT_EQ(1, pList->Init(&m_Screen.engine, "GulimChe", 10, 450, 1024, 2, 0xFFFFFF, 0));
  pList->AddLine("HIDDEN", 0xFFFFFF);
  pList->AddLine("\xB3\xEC\xBB\xF6 green", 0x00FF00);  // 녹색
  pList->AddText("white line");
  CSpeedEngineManager& e = m_Screen.engine;
  e.FillRect(0, 0, 799, 599, 0);
  pList->Draw();
  EXPECT_GT(Count(10, 450, 120, eWhite), 20);  // the newest at (10, 450)
  EXPECT_GT(Count(10, 437, 120, eGreen), 20);  // the one before it a step (13) higher
  EXPECT_EQ(0, Count(0, 420, 200, eWhite));    // the oldest is past the page
  EXPECT_EQ(0, Count(0, 420, 200, eGreen));

  e.FillRect(0, 0, 799, 599, 0);
  pList->DrawShadowAt(100, 200, 0x0000FF);  // red as a COLORREF
  EXPECT_GT(Count(100, 200, 120, eWhite), 20);
  EXPECT_GT(Count(100, 200, 120, eRed), 0);  // the shadow shows at the right edges of the strokes
  EXPECT_EQ(0, Count(10, 450, 120, eWhite));

  std::unique_ptr<CChatList> pNone(new CChatList());
  pNone->Init(nullptr, "GulimChe", 10, 450, 1024, 2, 0xFFFFFF, 0);
  pNone->AddText("nothing");
  e.FillRect(0, 0, 799, 599, 0);
  pNone->Draw();
  pNone->DrawAt(10, 450);
  EXPECT_EQ(0, Count(10, 450, 120, eWhite));
}

}  // namespace
