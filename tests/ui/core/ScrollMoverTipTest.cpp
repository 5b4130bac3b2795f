// Scroll-bar positions and page steps, point-mover sequences, tooltip placement and modes.
#include <gtest/gtest.h>

#include <vector>

#include "PointMover.h"
#include "ScriptedInput.h"
#include "ScrollBar.h"
#include "ToolTipCore.h"

namespace {

// Track (10, 100) 20 x 200, thumb 20 x 40 (travel 160, bottom 260); range 10, page 3.
class ScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bar.Create(10, 100, 20, 200, 20, 40, &in.mgr);
    bar.SetRange(0, 10);
    bar.SetPage(0, 3);
  }
  int32_t Pos() const {
    SScrollPair p;
    bar.GetPos(&p);
    return p.s_nSecond;
  }
  int32_t ThumbY() const {
    SScrollPair p;
    bar.GetThumbPos(&p);
    return p.s_nSecond;
  }
  // A rest, then a press at (20, y): one page step or the start of a drag.
  void Press(int32_t y) {
    in.Tick(20, y, false);
    bar.Update();
    in.Tick(20, y, true);
    bar.Update();
  }
  SScriptedInput in;
  CScrollBar bar;
};

TEST_F(ScrollBarTest, SetRangeAloneDoesNotMoveTheThumb) {
  bar.SetRange(0, 20);
  EXPECT_EQ(100, ThumbY());
  bar.SetPos(0, 7);
  EXPECT_EQ(100 + 160 * 7 / 17, ThumbY());
}

TEST_F(ScrollBarTest, DragToTheBottomGivesTheLargest) {
  bar.SetPos(0, 0);
  Press(110);
  ASSERT_EQ(1, bar.IsDragging());
  in.Tick(20, 900, true);
  bar.Update();
  EXPECT_EQ(7, Pos());
  EXPECT_EQ(260, ThumbY());
  bar.ScrollDown();
  EXPECT_EQ(7, Pos());
  in.Tick(20, 900, false);
  bar.Update();
  EXPECT_EQ(0, bar.IsDragging());
}

struct SPageRow {
  int32_t nFrom;
  int32_t nPressY;  // relative to the thumb: < 0 above it, > 0 below it
  int32_t nWantPos;
  int32_t nWantThumb;
};

class ScrollPage : public ScrollBarTest, public ::testing::WithParamInterface<SPageRow> {};

TEST_P(ScrollPage, PressOnTheTrack) {
  const SPageRow& r = GetParam();
  bar.SetPos(0, r.nFrom);
  int32_t y = r.nPressY < 0 ? 100 : ThumbY() + 40 + r.nPressY;
  Press(y);
  EXPECT_EQ(r.nWantPos, Pos());
  EXPECT_EQ(r.nWantThumb, ThumbY());
}

INSTANTIATE_TEST_SUITE_P(Rows, ScrollPage,
                         ::testing::Values(SPageRow{5, -1, 0, 100},   // 2 is under a page from the top
                                           SPageRow{6, 1, 7, 260},    // past the end: the largest
                                           SPageRow{7, -1, 4, 100 + 160 * 7 / 7 - (160) / 2},
                                           SPageRow{0, 1, 3, 100 + (260 - 100) / 3}));

TEST_F(ScrollBarTest, HoldingTheButtonDoesNotRepeatPages) {
  bar.SetPos(0, 0);
  Press(290);
  EXPECT_EQ(3, Pos());
  in.Tick(20, 290, true);
  bar.Update();
  EXPECT_EQ(3, Pos());
}

TEST_F(ScrollBarTest, PressSlidingOntoTheTrackDoesNothing) {
  bar.SetPos(0, 0);
  in.Tick(200, 290, true);
  bar.Update();
  in.Tick(20, 290, true);
  bar.Update();
  EXPECT_EQ(0, Pos());
}

TEST_F(ScrollBarTest, PageAsLargeAsTheRangeIsInert) {
  bar.SetPage(0, 10);
  bar.SetPos(4, 5);
  SScrollPair p;
  bar.GetPos(&p);
  EXPECT_EQ(4, p.s_nFirst);
  EXPECT_EQ(0, p.s_nSecond);
  Press(290);
  EXPECT_EQ(0, Pos());
}

TEST_F(ScrollBarTest, NoTravelAndNoPageNeverDivide) {
  CScrollBar flat;
  flat.Create(0, 0, 10, 40, 10, 40, &in.mgr);  // thumb as tall as the track
  flat.SetRange(0, 10);
  flat.SetPage(0, 3);
  flat.SetPos(0, 4);
  in.Tick(5, 20, false);
  flat.Update();
  in.Tick(5, 20, true);
  flat.Update();
  in.Tick(5, 30, true);
  flat.Update();
  CScrollBar nopage;
  nopage.Create(0, 0, 10, 100, 10, 10, &in.mgr);
  nopage.SetRange(0, 10);
  nopage.SetPage(0, 0);
  nopage.SetPos(0, 5);
  in.Tick(5, 1, false);
  nopage.Update();
  in.Tick(5, 1, true);
  nopage.Update();
  SScrollPair p;
  nopage.GetPos(&p);
  EXPECT_EQ(5, p.s_nSecond);
}

TEST_F(ScrollBarTest, HitTestIsStrictlyInside) {
  in.Tick(11, 101, true);
  EXPECT_EQ(1, bar.HitTest());
  in.Tick(10, 101, true);
  EXPECT_EQ(0, bar.HitTest());
  in.Tick(11, 101, false);
  EXPECT_EQ(0, bar.HitTest());
}

TEST(PointMover, AcceleratesFromRestAndSnaps) {
  CPointMover mover;
  SPoint p = {0, 0};
  mover.Push(&p, 100, 0, 10);
  std::vector<int32_t> xs;
  bool bDone = false;
  for (int i = 0; i < 5 && !bDone; ++i) {
    bDone = mover.Update();
    xs.push_back(p.s_nX);
  }
  EXPECT_EQ((std::vector<int32_t>{0, 10, 30, 60, 100}), xs);
  EXPECT_TRUE(bDone);
}

TEST(PointMover, DiagonalEndsExactlyOnTheTarget) {
  CPointMover mover;
  SPoint p = {0, 0};
  mover.Push(&p, 30, 40, 5);
  int n = 0;
  while (!mover.Update() && n < 100) {
    ++n;
    EXPECT_LE(p.s_nX, 30);
    EXPECT_LE(p.s_nY, 40);
  }
  EXPECT_EQ(30, p.s_nX);
  EXPECT_EQ(40, p.s_nY);
}

TEST(PointMover, ArrivedMovesLeaveTheList) {
  CPointMover mover;
  SPoint a = {0, 0}, b = {0, 0};
  mover.Push(&a, 0, 0, 1);    // already there: removed by the next update
  mover.Push(&b, -50, 0, 1);  // acceleration 50
  EXPECT_EQ(2, mover.Count());
  EXPECT_FALSE(mover.Update());
  EXPECT_EQ(1, mover.Count());
  EXPECT_TRUE(mover.Update());
  EXPECT_EQ(-50, b.s_nX);
}

TEST(PointMover, NewestMoveStepsFirst) {
  // Two moves of one point, one pixel each way: the one stepped first arrives in the second
  // update and leaves; the other one then brings the point to its own target.
  CPointMover mover;
  SPoint p = {0, 0};
  mover.Push(&p, 1, 0, 1);   // A
  mover.Push(&p, -1, 0, 1);  // B
  int n = 0;
  while (!mover.Update() && n < 10) ++n;
  EXPECT_EQ(1, p.s_nX);  // B went first, A finished last
}

TEST(PointMover, EmptyUpdateAndGuardedDivisors) {
  CPointMover mover;
  EXPECT_TRUE(mover.Update());
  SPoint p = {0, 0}, q = {5, 5};
  mover.Push(&p, 3, 0, 0);     // a zero setting: no division by it
  mover.Push(&q, 6, 5, 1000);  // shorter than the divisor: still finishes
  mover.Push(nullptr, 1, 1, 1);
  int n = 0;
  while (!mover.Update() && n < 100) ++n;
  EXPECT_LT(n, 100);
  EXPECT_EQ(3, p.s_nX);
  EXPECT_EQ(6, q.s_nX);
}

TEST(PointMover, RemoveAllLeavesThePoints) {
  CPointMover mover;
  SPoint p = {0, 0};
  mover.Push(&p, 100, 0, 10);
  mover.Update();
  mover.Update();
  mover.RemoveAll();
  EXPECT_EQ(10, p.s_nX);
  EXPECT_TRUE(mover.Update());
}

struct STipRow {
  int32_t nX, nY, nWantX, nWantY;
};

class TipPlace : public ::testing::TestWithParam<STipRow> {};

TEST_P(TipPlace, FlipsNearTheRightAndBottom) {
  const STipRow& r = GetParam();
  SPoint at = CToolTipCore::Place(SPoint{r.nX, r.nY}, 200, 120);
  EXPECT_EQ(r.nWantX, at.s_nX);
  EXPECT_EQ(r.nWantY, at.s_nY);
}

INSTANTIATE_TEST_SUITE_P(Rows, TipPlace,
                         ::testing::Values(STipRow{790, 590, 590, 470}, STipRow{100, 100, 100, 100},
                                           STipRow{599, 479, 599, 479}, STipRow{600, 480, 400, 360}));

TEST(ToolTipCore, ModesFollowTheButtons) {
  SScriptedInput in;
  CToolTipCore tip;
  in.Tick(790, 590, false, true);
  EXPECT_EQ(CToolTipCore::eCursorNone, tip.Update(in.mgr, 200, 120));
  tip.SetText(4);
  EXPECT_EQ(CToolTipCore::eCursorTipPush, tip.Update(in.mgr, 200, 120));
  EXPECT_EQ(1, tip.IsShown());
  EXPECT_EQ(590, tip.GetX());
  EXPECT_EQ(470, tip.GetY());
  in.Tick(790, 590, false, false);
  EXPECT_EQ(CToolTipCore::eCursorTip, tip.Update(in.mgr, 200, 120));
  EXPECT_EQ(0, tip.IsShown());
  EXPECT_EQ(1, tip.IsActive());
  in.Tick(10, 10, true, true);  // the primary button is tested first
  EXPECT_EQ(CToolTipCore::eCursorArrow, tip.Update(in.mgr, 200, 120));
  EXPECT_EQ(0, tip.IsActive());
  tip.SetText(99);
  EXPECT_EQ(0, tip.GetText());
}

}  // namespace

#include <cstring>

#include "ToolTipTexts.h"

namespace {

TEST(ToolTipTexts, EveryLineIs36BytesAndItsZero) {
  for (int32_t n = 0; n < CToolTipTexts::kEntries; ++n)
    for (int32_t i = 0; i < CToolTipTexts::kLines; ++i) {
      const char* p = CToolTipTexts::Line(n, i);
      EXPECT_EQ(36u, strlen(p)) << n << "/" << i;
    }
}

TEST(ToolTipTexts, TitlesAreCentredCp949) {
  // "NEXT " and the two CP949 syllables C5 F8, C6 C1: 9 bytes behind 13 spaces.
  const char kWant[] = "             NEXT \xC5\xF8\xC6\xC1              ";
  EXPECT_STREQ(kWant, CToolTipTexts::Line(17, 0));
  EXPECT_EQ(' ', CToolTipTexts::Line(13, 2)[0]);  // blank body lines
  EXPECT_STREQ(CToolTipTexts::Line(0, 0), CToolTipTexts::Line(99, 0));
}

}  // namespace
