// The help balloon on its sets in "public\": loading, the cursor modes it asks for, its place.
#include <gtest/gtest.h>

#include <vector>

#include "ToolTip.h"
#include "UiFixture.h"

namespace {

struct SCursorLog : ICursorHost {
  void SetCursorMode(int32_t n) override { modes.push_back(n); }
  std::vector<int32_t> modes;
};

class ToolTipTest : public CUiFiles {};

TEST_F(ToolTipTest, MissingSetFailsTheLoadAndFreesWhatItMade) {
  DeleteFileA(m_Dir.Path("kor\\public\\tip.dms").c_str());
  CToolTip tip;
  EXPECT_EQ(0, tip.Load(nullptr, &m_In.mgr, nullptr, "GulimChe"));
  tip.SetText(3);
  m_In.Tick(10, 10, false, true);
  tip.Update();  // nothing loaded: nothing happens
  tip.Draw();
  EXPECT_EQ(0, tip.GetCore().IsShown());
}

TEST_F(ToolTipTest, BalloonFlipsNearTheCornerAndModesFollowTheButtons) {
  SCursorLog cursor;
  CToolTip tip;
  ASSERT_EQ(1, tip.Load(nullptr, &m_In.mgr, &cursor, "GulimChe"));
  m_In.Tick(790, 590, false, true);
  tip.Update();
  EXPECT_TRUE(cursor.modes.empty());  // tip mode is off
  tip.SetText(12);
  tip.Update();
  EXPECT_EQ(1, tip.GetCore().IsShown());
  EXPECT_EQ(590, tip.GetCore().GetX());
  EXPECT_EQ(470, tip.GetCore().GetY());
  m_In.Tick(790, 590, false, false);
  tip.Update();
  EXPECT_EQ(0, tip.GetCore().IsShown());
  m_In.Tick(790, 590, true, true);
  tip.Update();
  EXPECT_EQ(0, tip.GetCore().IsActive());
  EXPECT_EQ((std::vector<int32_t>{6, 5, 1}), cursor.modes);
}

}  // namespace
