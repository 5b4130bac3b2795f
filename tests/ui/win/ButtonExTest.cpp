// Four-image buttons: loading, the state that lasts until the next Update, animated images
// that keep their place, and the look of the state kind.
#include <gtest/gtest.h>

#include "ButtonEx.h"
#include "DxSound.h"
#include "FakeSound.h"
#include "UiFixture.h"

namespace {

class ButtonExTest : public CUiFiles {
 protected:
  template <class T>
  void Make(T& b) {
    ASSERT_EQ(1, b.CreateNoSound(100, 100, nullptr, &m_In.mgr, "anim.dms", "anim.dms", "anim.dms", "button.dms",
                                 "ui\\"));
  }
  void Tick(CButtonEx& b, int32_t px, bool bDown) {
    m_In.Tick(px, 105, bDown);
    b.Update();
  }
};

TEST_F(ButtonExTest, CreateStopsAtTheFirstImageThatFails) {
  CHoverButtonEx b;
  EXPECT_EQ(0, b.Create(0, 0, nullptr, &m_In.mgr, nullptr, "anim.dms", "missing.dms", "anim.dms", nullptr, "ui\\"));
  EXPECT_EQ(nullptr, b.GetCurrent());
  EXPECT_EQ(0, b.CreateNoSound(0, 0, nullptr, &m_In.mgr, "anim.dms", "anim.dms", "anim.dms", nullptr, "ui\\"));
  EXPECT_EQ(1, b.Create(0, 0, nullptr, &m_In.mgr, nullptr, "anim.dms", "anim.dms", "anim.dms", nullptr, "ui\\"));
  EXPECT_EQ(0, b.GetImage());
  b.SetImage(3);  // not given: ignored
  EXPECT_EQ(0, b.GetImage());
}

TEST_F(ButtonExTest, SetStateLastsUntilTheNextUpdate) {
  CPressButtonEx b;
  Make(b);
  b.SetState(1);
  EXPECT_EQ(1, b.GetState());
  EXPECT_EQ(1, b.GetImage());
  Tick(b, 50, false);
  EXPECT_EQ(0, b.GetState());
}

TEST_F(ButtonExTest, PressKindClicksOnRelease) {
  CPressButtonEx b;
  Make(b);
  Tick(b, 105, false);
  EXPECT_EQ(0, b.GetImage());
  Tick(b, 105, true);
  EXPECT_EQ(1, b.GetImage());
  Tick(b, 105, false);
  EXPECT_EQ(1, b.GetState());
  EXPECT_EQ(1, b.GetImage());  // the pressed look stays in the tick of the click
}

TEST_F(ButtonExTest, ImagesAnimateWhileCurrentAndKeepTheirPlace) {
  CHoverButtonEx b;
  Make(b);
  Tick(b, 50, false);
  Tick(b, 50, false);
  CSpriteAni* pNormal = b.GetCurrent();
  int32_t nNormal = pNormal->GetFrameNo();
  EXPECT_NE(0, nNormal);
  Tick(b, 105, false);  // the normal image ticks once more, then the hover image is current
  ASSERT_EQ(1, b.GetImage());
  nNormal = pNormal->GetFrameNo();
  Tick(b, 105, false);
  Tick(b, 50, false);  // back to the normal image: not rewound
  EXPECT_EQ(0, b.GetImage());
  EXPECT_EQ(nNormal, pNormal->GetFrameNo());
}

TEST_F(ButtonExTest, StateKindReportsItsLook) {
  CStateButtonEx b;
  Make(b);
  Tick(b, 105, false);
  EXPECT_EQ(1, b.GetLook());
  Tick(b, 105, true);
  EXPECT_EQ(2, b.GetLook());
  Tick(b, 50, true);
  EXPECT_EQ(0, b.GetLook());
  Tick(b, 105, true);
  EXPECT_EQ(2, b.GetLook());  // the press began on it: still held
  b.Select(3);
  EXPECT_EQ(3, b.GetImage());
  EXPECT_EQ(2, b.GetLook());
  Tick(b, 50, false);
  EXPECT_EQ(2, b.GetLook());  // selected: the mouse is ignored
  b.Enable();
  EXPECT_EQ(0, b.GetImage());
  Tick(b, 50, false);
  EXPECT_EQ(0, b.GetLook());
}

TEST_F(ButtonExTest, ClickKindKeepsItsImage) {
  CClickButtonEx b;
  Make(b);
  Tick(b, 105, true);
  Tick(b, 105, false);
  EXPECT_EQ(1, b.GetState());
  EXPECT_EQ(0, b.GetImage());
}

TEST_F(ButtonExTest, HoverSoundOncePerEntryAndTheClickSound) {
  CFakeSoundDevice device;
  CDxSound sound;
  sound.AttachDevice(&device, nullptr);
  CFakeBuffer hover, click;
  CHoverButtonEx b;
  ASSERT_EQ(1, b.Create(100, 100, nullptr, &m_In.mgr, &sound, "anim.dms", "anim.dms", "anim.dms", nullptr, "ui\\"));
  b.SetSounds(&hover, &click);
  const struct { int32_t x; bool bDown; int nHovers, nClicks; } kTicks[] = {
      {50, false, 0, 0}, {105, false, 1, 0}, {110, true, 1, 0}, {110, false, 1, 1}, {50, false, 1, 1}, {105, false, 2, 1}};
  for (const auto& t : kTicks) {
    Tick(b, t.x, t.bDown);
    hover.m_nStatus = click.m_nStatus = 0;
    EXPECT_EQ(t.nHovers, hover.m_nPlays) << t.x;
    EXPECT_EQ(t.nClicks, click.m_nPlays) << t.x;
  }
}

}  // namespace
