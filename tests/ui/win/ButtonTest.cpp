// Sprite buttons on sets of known boxes: looks, clicks, sounds, Select, the region kind.
#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

#include "Button.h"
#include "DxSound.h"
#include "FakeSound.h"
#include "UiFixture.h"

namespace {

// Select exists only on the kinds that show a chosen look; calling it on the click kind
// must not compile.
template <class T, class = void>
struct SHasSelect : std::false_type {};
// The decltype is void when Select(0) compiles, which matches the default argument and makes this
// specialization win. Otherwise substitution fails without an error and the false primary template
// remains.
template <class T>
struct SHasSelect<T, decltype(std::declval<T&>().Select(0), void())> : std::true_type {};
static_assert(!SHasSelect<CButton>::value && !SHasSelect<CClickButton>::value, "no Select on these");
static_assert(SHasSelect<CPressButton>::value && SHasSelect<CHoverButton>::value && SHasSelect<CRgnButton>::value,
              "Select on these");

class ButtonTest : public CUiFiles {
 protected:
  // The tests' pointer positions rely on the default place (100, 100). ASSERT_EQ returns from Make
  // only, so the test body goes on after a failed load.
  template <class T>
  void Make(T& b, int32_t x = 100, int32_t y = 100) {
    ASSERT_EQ(1, b.CreateNoSound(x, y, nullptr, &m_In.mgr, "button.dms", "ui\\"));
  }
  // The input has to advance first, since Update reacts to the pointer, button and click token of
  // the current tick.
  void Tick(CButton& b, int32_t px, int32_t py, bool bDown) {
    m_In.Tick(px, py, bDown);
    b.Update();
  }
};

TEST_F(ButtonTest, CreateNeedsAFileThatLoads) {
  CHoverButton b;
  EXPECT_EQ(0, b.CreateNoSound(0, 0, nullptr, &m_In.mgr, nullptr, "ui\\"));
  EXPECT_EQ(0, b.CreateNoSound(0, 0, nullptr, &m_In.mgr, "missing.dms", "ui\\"));
  EXPECT_EQ(nullptr, b.GetSprite());
  Tick(b, 0, 0, true);  // no sprite: nothing under the pointer, no crash
  EXPECT_EQ(1, m_In.mgr.IsClickReady());
}

TEST_F(ButtonTest, HoverLooksFollowThePointerAndTheClickComesOnRelease) {
  CHoverButton b;
  Make(b);
  // The rows run in order on one button: the click in the fourth needs the press in the third and
  // lasts one tick. (120, 110) is still inside the box, while x = 121 or y = 111 is outside.
  const struct { int32_t x, y; bool bDown; int32_t nFrame; uint8_t nState; } kTicks[] = {
      {50, 50, false, 0, 0}, {100, 100, false, 1, 0}, {120, 110, true, 2, 0}, {120, 110, false, 2, 1},
      {121, 110, false, 0, 0}, {120, 111, false, 0, 0}};
  for (const auto& t : kTicks) {
    Tick(b, t.x, t.y, t.bDown);
    EXPECT_EQ(t.nFrame, b.GetFrame()) << t.x << "," << t.y;
    EXPECT_EQ(t.nState, b.GetState()) << t.x << "," << t.y;
  }
}

TEST_F(ButtonTest, DrawAtMovesTheHitBox) {
  CPressButton b;
  Make(b);
  b.SetVisible(0);  // drawn nowhere, but moved
  b.DrawAt(300, 300, 0, 32);
  b.SetVisible(1);
  // (305, 305) is far outside the box at the created place, so a reaction proves that DrawAt moved
  // it even while the button was hidden.
  Tick(b, 305, 305, true);
  EXPECT_EQ(1, b.GetFrame());
  EXPECT_EQ(1, b.IsPointerOver());
}

TEST_F(ButtonTest, OverlappingButtonsOnlyTheFirstReacts) {
  CHoverButton a, b;
  Make(a);
  // This box begins at (110, 105), inside the first one, so (112, 106) lies in both.
  Make(b, 110, 105);
  for (bool bDown : {false, true, false}) {
    // Both buttons share one input tick. The Tick helper would advance the input for each of them
    // and give the second a fresh token.
    m_In.Tick(112, 106, bDown);
    a.Update();
    b.Update();
    EXPECT_EQ(0, b.GetFrame());
    EXPECT_EQ(0, b.GetState());
  }
  EXPECT_EQ(1, a.GetState());
}

TEST_F(ButtonTest, SelectShowsTheLookAndIgnoresTheMouseUntilEnable) {
  CHoverButton b;
  Make(b);
  b.Select(2);
  EXPECT_EQ(2, b.GetFrame());
  EXPECT_EQ(0, b.IsEnabled());
  Tick(b, 105, 105, false);
  EXPECT_EQ(2, b.GetFrame());
  EXPECT_EQ(1, m_In.mgr.IsClickReady());  // the token stays free
  b.Enable();
  // Enable goes back to the normal look at once; the hover look needs another Update, although the
  // pointer never left.
  EXPECT_EQ(0, b.GetFrame());
  Tick(b, 105, 105, false);
  EXPECT_EQ(1, b.GetFrame());
}

TEST_F(ButtonTest, SetStateOnAClickButtonClicksOnTheNextUpdate) {
  CClickButton b;
  Make(b);
  b.SetState(1);
  EXPECT_EQ(0, b.GetState());
  // The pointer is outside the box, so the click can only come from SetState, which stays pending
  // until this Update.
  Tick(b, 0, 0, false);
  EXPECT_EQ(1, b.GetState());
  EXPECT_EQ(1, b.GetFrame());  // the frame SetState chose; the mouse never changes it
  Tick(b, 0, 0, false);
  EXPECT_EQ(0, b.GetState());
}

TEST_F(ButtonTest, HoverSoundOncePerEntryAndTheClickSound) {
  CFakeSoundDevice device;
  CDxSound sound;
  sound.AttachDevice(&device, nullptr);
  CFakeBuffer hover, click;
  CHoverButton b;
  ASSERT_EQ(1, b.Create(100, 100, nullptr, &m_In.mgr, &sound, "button.dms", "ui\\"));
  b.SetSounds(&hover, &click);
  // The counts are running totals. Moving from 105 to 110 stays inside and adds no hover sound;
  // leaving to 50 and coming back adds one.
  const struct { int32_t x; bool bDown; int nHovers, nClicks; } kTicks[] = {
      {50, false, 0, 0}, {105, false, 1, 0}, {110, false, 1, 0}, {50, false, 1, 0},
      {105, false, 2, 0}, {105, true, 2, 0}, {105, false, 2, 1}};
  for (const auto& t : kTicks) {
    Tick(b, t.x, 105, t.bDown);
    hover.m_nStatus = click.m_nStatus = 0;  // each sound ends before the next tick
    EXPECT_EQ(t.nHovers, hover.m_nPlays) << t.x;
    EXPECT_EQ(t.nClicks, click.m_nPlays) << t.x;
  }
}

TEST_F(ButtonTest, RegionButtonIgnoresATakenTokenAndUsesItsPolygon) {
  CRgnButton b;
  Make(b);
  // The slanted edge runs from (121, 100) to (100, 111). (103, 102) is inside, as 3/21 + 2/11 is
  // below 1; (119, 109) is outside, as 19/21 + 9/11 is above 1.
  const POINT tri[] = {{100, 100}, {121, 100}, {100, 111}};  // the box's upper-left half
  b.SetPolygon(tri, 3);
  b.SetPolygon(tri, 2);  // too few points: the region stays
  for (bool bDown : {true, false}) {
    m_In.Tick(103, 102, bDown);
    // Takes the token away as a window in front would; with a polygon set, the press and release
    // still make a click.
    m_In.mgr.SetClickReady(0);
    b.Update();
  }
  EXPECT_EQ(1, b.GetState());
  for (bool bDown : {true, false}) {
    m_In.Tick(119, 109, bDown);  // in the box, outside the triangle
    b.Update();
  }
  EXPECT_EQ(0, b.GetState());
  EXPECT_EQ(1, m_In.mgr.IsClickReady());  // the region never takes the token
}

TEST_F(ButtonTest, RegionButtonWithoutPolygonUsesTheBoxAndToken) {
  CRgnButton b;
  Make(b);
  m_In.Tick(105, 105, false);
  // Without a polygon the taken token blocks even the hover look. The next input tick makes the
  // token ready again, and the same pointer position then gives frame 1.
  m_In.mgr.SetClickReady(0);
  b.Update();
  EXPECT_EQ(0, b.GetFrame());
  m_In.Tick(105, 105, false);
  b.Update();
  EXPECT_EQ(1, b.GetFrame());
}

}  // namespace
