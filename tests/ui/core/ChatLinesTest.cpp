// The chat list's store: its capacity, what a viewer on the last page and a scrolled viewer
// see as lines arrive, fading, the 255-byte cut and where each line is drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ChatLines.h"

namespace {

std::string N(int i) { return "line " + std::to_string(i); }

// The texts a DrawAt shows now, oldest first.
std::vector<std::string> Shown(const CChatLines& list, bool bAtTop) {
  std::vector<SChatPlace> v(CChatLines::kSlots);
  v.resize(list.Places(bAtTop, 0, 0, v.data()));
  std::vector<std::string> out;
  for (const SChatPlace& p : v) out.push_back(list.GetLine(p.s_nLine));
  return out;
}

class ChatLinesTest : public ::testing::Test {
 protected:
  ChatLinesTest() : m_pList(new CChatLines()) {}  // about 270 KB: not on the stack
  CChatLines& L() { return *m_pList; }
  std::unique_ptr<CChatLines> m_pList;
};

TEST_F(ChatLinesTest, FullListHoldsCapacityLessOneAndDropsTheOldest) {
  L().Setup(5000, 11, 0xFFFFFF, 0);  // above 1024: 1024
  EXPECT_EQ(1024, L().GetCapacity());
  for (int i = 0; i < 1023; ++i) L().AddLine(N(i).c_str(), static_cast<uint32_t>(i));
  EXPECT_EQ(1023, L().GetCount());
  EXPECT_EQ(N(0), L().GetLine(0));
  // Twice round the ring: every line still reads its own text and colour.
  for (int i = 1023; i < 3000; ++i) L().AddLine(N(i).c_str(), static_cast<uint32_t>(i));
  EXPECT_EQ(1023, L().GetCount());
  for (int i = 0; i < 1023; ++i) {
    ASSERT_EQ(N(3000 - 1023 + i), L().GetLine(i));
    ASSERT_EQ(static_cast<uint32_t>(3000 - 1023 + i), L().GetColour(i));
  }
}

TEST_F(ChatLinesTest, ViewerOnTheLastPageFollowsNewLines) {
  L().Setup(1024, 5, 0, 0);
  for (int i = 0; i < 3; ++i) L().AddText(N(i).c_str());
  EXPECT_EQ(0, L().GetTop());
  EXPECT_EQ((std::vector<std::string>{N(0), N(1), N(2)}), Shown(L(), true));
  for (int i = 3; i < 2000; ++i) {
    L().AddText(N(i).c_str());
    const int32_t nWant = L().GetCount() - L().GetPage();
    ASSERT_EQ(nWant < 0 ? 0 : nWant, L().GetTop()) << i;
  }
  EXPECT_EQ((std::vector<std::string>{N(1995), N(1996), N(1997), N(1998), N(1999)}), Shown(L(), true));
}

TEST_F(ChatLinesTest, ScrolledViewerKeepsItsLinesThenMovesUpOnceFull) {
  L().Setup(20, 5, 0, 0);
  for (int i = 0; i < 10; ++i) L().AddText(N(i).c_str());
  L().SetTop(2);
  const std::vector<std::string> vView = {N(2), N(3), N(4), N(5), N(6)};
  for (int i = 10; i < 19; ++i) L().AddText(N(i).c_str());  // not full yet: the same lines
  EXPECT_EQ(19, L().GetCount());
  EXPECT_EQ(vView, Shown(L(), true));
  L().AddText(N(19).c_str());  // full: the view keeps its lines, one step further up
  EXPECT_EQ(19, L().GetCount());
  EXPECT_EQ(1, L().GetTop());
  EXPECT_EQ(vView, Shown(L(), true));
  L().SetTop(0);
  L().AddText(N(20).c_str());  // the top cannot go below 0
  EXPECT_EQ(0, L().GetTop());
}

TEST_F(ChatLinesTest, SetTopIsClamped) {
  L().Setup(1024, 5, 0, 0);
  for (int i = 0; i < 3; ++i) L().AddText(N(i).c_str());
  L().SetTop(2);
  EXPECT_EQ(0, L().GetTop());  // fewer lines than a page
  for (int i = 3; i < 12; ++i) L().AddText(N(i).c_str());
  struct {
    int32_t nSet, nWant;
  } cases[] = {{-5, 0}, {3, 3}, {7, 7}, {8, 7}, {100000, 7}};
  for (const auto& c : cases) {
    L().SetTop(c.nSet);
    EXPECT_EQ(c.nWant, L().GetTop()) << c.nSet;
  }
}

TEST_F(ChatLinesTest, LinesExpiringInOneTickAllGo) {
  L().Setup(1024, 5, 0, 3);
  L().AddText("a");
  L().AddText("b");
  L().Update();
  L().AddText("c");
  L().Update();
  EXPECT_EQ(3, L().GetCount());
  L().Update();  // "a" and "b" reach 0 together, "c" is still counted down
  ASSERT_EQ(1, L().GetCount());
  EXPECT_STREQ("c", L().GetLine(0));
  EXPECT_EQ(1, L().GetLife(0));
  L().Update();
  EXPECT_EQ(0, L().GetCount());

  L().Setup(1024, 5, 0, 0);  // without a life nothing fades
  L().AddText("kept");
  for (int i = 0; i < 2000; ++i) L().Update();
  EXPECT_EQ(1, L().GetCount());
}

TEST_F(ChatLinesTest, PageAfterFadingNeverReadsPastTheLastLine) {
  L().Setup(1024, 3, 0, 2);
  for (int i = 0; i < 6; ++i) L().AddText(N(i).c_str());
  EXPECT_EQ(3, L().GetTop());
  L().Update();
  L().AddText("late");
  L().Update();  // the six go, "late" stays; the top is left as it was
  EXPECT_EQ(1, L().GetCount());
  EXPECT_EQ((std::vector<std::string>{"late"}), Shown(L(), true));
  for (int i = 0; i < 3; ++i) L().AddText(N(i).c_str());
  EXPECT_EQ(3, Shown(L(), true).size());
  EXPECT_EQ(N(2), Shown(L(), true).back());
}

TEST_F(ChatLinesTest, LongKoreanLineIsCutOnACharacterBoundary) {
  L().Setup(1024, 5, 0, 0);
  std::string s = "a";
  while (s.size() < 300) s += "\xC7\xD1";  // 한: byte 254 would be a lead byte
  s.resize(300);
  L().AddText(s.c_str());
  EXPECT_EQ(s.substr(0, 255), L().GetLine(0));  // 'a' and 127 whole characters
  std::string t = "ab";
  while (t.size() < 300) t += "\xC7\xD1";
  L().AddText(t.c_str());
  EXPECT_EQ(t.substr(0, 254), L().GetLine(1));
  L().AddText(std::string(300, 'x').c_str());
  EXPECT_EQ(std::string(255, 'x'), L().GetLine(2));
  L().AddText(nullptr);
  EXPECT_STREQ("", L().GetLine(3));
}

TEST_F(ChatLinesTest, PlacesOfDrawAndDrawAt) {
  L().Setup(1024, 3, 0, 0);
  L().SetMetrics(6, 12);
  L().AddText("a");
  L().AddText("b");
  std::vector<SChatPlace> v(8);
  ASSERT_EQ(2, L().Places(false, 10, 450, v.data()));
  EXPECT_EQ(0, v[0].s_nLine);
  EXPECT_EQ(437, v[0].s_nY);  // the step is the line height + 1
  EXPECT_EQ(450, v[1].s_nY);
  for (int i = 0; i < 5; ++i) L().AddText(N(i).c_str());
  L().SetTop(1);
  ASSERT_EQ(3, L().Places(false, 10, 450, v.data()));  // Draw ignores the top
  EXPECT_EQ(6, v[2].s_nLine);
  ASSERT_EQ(3, L().Places(true, 19, 448, v.data()));
  EXPECT_EQ(1, v[0].s_nLine);
  EXPECT_EQ(448 - 2 * 13, v[0].s_nY);
  EXPECT_EQ(3, v[2].s_nLine);
  EXPECT_EQ(448, v[2].s_nY);
  EXPECT_EQ(19, v[2].s_nX);
}

}  // namespace
