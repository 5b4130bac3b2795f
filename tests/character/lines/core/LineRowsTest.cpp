// The action rows of the creature lines through SetAction: each extra id's sprite slot and
// handler, the common ids on every line, ids a line has no row for, zeppik without 602,
// the other lines' stage-1 sprite there, fennox's guard ends on the sprite on show, the dust
// of walking and the palette of 211.
#include <gtest/gtest.h>

#include "Character0.h"
#include "Character1.h"
#include "Character3.h"
#include "Character4.h"
#include "Character6.h"
#include "Character7.h"
#include "LineWorld.h"

namespace {

typedef CLineAccess::PFN PFN;
const int32_t kKept = -1;

struct SRowCase {
  int32_t s_nLine;
  int32_t s_nId;
  int32_t s_nSlot;  // kKept: the sprite on show stays
  PFN s_pfn;        // null: the handler in force stays
};

// The numbered runs are closed by an id one past the last, such as 5004 for gorrox, to show that
// an id without a row changes neither sprite nor handler. Juxlan's aims 5004 and 5104 do have a
// handler but no sprite, so the slots run on past them: 5003 is 93 and 5005 is 94. Its second
// variant lies 100 ids and 10 slots above the first. Fennox's ground and air guards share slots 91
// and 92.
const SRowCase kRowCases[] = {
    {eLineGorrox, 5001, 91, Q7_LINE_HANDLER(CCharacter0::DoExtra1)},
    {eLineGorrox, 5002, 92, Q7_LINE_HANDLER(CCharacter0::DoExtra2)},
    {eLineGorrox, 5003, 93, Q7_LINE_HANDLER(CCharacter0::DoExtra3)},
    {eLineGorrox, 5004, kKept, nullptr},
    {eLineHalvinder, 5001, 91, Q7_LINE_HANDLER(CCharacter1::DoGlideStart)},
    {eLineHalvinder, 5002, 92, Q7_LINE_HANDLER(CCharacter1::DoGlide)},
    {eLineHalvinder, 5003, kKept, nullptr},
    {eLineZeppik, 5001, kKept, nullptr},
    {eLineZeppik, 602, kKept, nullptr},
    {eLineJuxlan, 5001, 91, Q7_LINE_HANDLER(CCharacter4::DoEx1Ready)},
    {eLineJuxlan, 5002, 92, Q7_LINE_HANDLER(CCharacter4::DoEx1Start)},
    {eLineJuxlan, 5003, 93, Q7_LINE_HANDLER(CCharacter4::DoEx1Charge)},
    {eLineJuxlan, 5004, kKept, Q7_LINE_HANDLER(CCharacter4::DoEx1Aim)},
    {eLineJuxlan, 5005, 94, Q7_LINE_HANDLER(CCharacter4::DoEx1FireA1)},
    {eLineJuxlan, 5006, 95, Q7_LINE_HANDLER(CCharacter4::DoEx1FireA2)},
    {eLineJuxlan, 5007, 96, Q7_LINE_HANDLER(CCharacter4::DoEx1FireB1)},
    {eLineJuxlan, 5008, 97, Q7_LINE_HANDLER(CCharacter4::DoEx1FireB2)},
    {eLineJuxlan, 5009, 98, Q7_LINE_HANDLER(CCharacter4::DoEx1FireC1)},
    {eLineJuxlan, 5010, 99, Q7_LINE_HANDLER(CCharacter4::DoEx1FireC2)},
    {eLineJuxlan, 5011, 100, Q7_LINE_HANDLER(CCharacter4::DoEx1End)},
    {eLineJuxlan, 5012, kKept, nullptr},
    {eLineJuxlan, 5101, 101, Q7_LINE_HANDLER(CCharacter4::DoEx2Ready)},
    {eLineJuxlan, 5102, 102, Q7_LINE_HANDLER(CCharacter4::DoEx2Start)},
    {eLineJuxlan, 5103, 103, Q7_LINE_HANDLER(CCharacter4::DoEx2Charge)},
    {eLineJuxlan, 5104, kKept, Q7_LINE_HANDLER(CCharacter4::DoEx2Aim)},
    {eLineJuxlan, 5105, 104, Q7_LINE_HANDLER(CCharacter4::DoEx2FireA1)},
    {eLineJuxlan, 5106, 105, Q7_LINE_HANDLER(CCharacter4::DoEx2FireA2)},
    {eLineJuxlan, 5107, 106, Q7_LINE_HANDLER(CCharacter4::DoEx2FireB1)},
    {eLineJuxlan, 5108, 107, Q7_LINE_HANDLER(CCharacter4::DoEx2FireB2)},
    {eLineJuxlan, 5109, 108, Q7_LINE_HANDLER(CCharacter4::DoEx2FireC1)},
    {eLineJuxlan, 5110, 109, Q7_LINE_HANDLER(CCharacter4::DoEx2FireC2)},
    {eLineJuxlan, 5111, 110, Q7_LINE_HANDLER(CCharacter4::DoEx2End)},
    {eLineOzzrik, 5001, 91, Q7_LINE_HANDLER(CCharacter6::DoExtraA1)},
    {eLineOzzrik, 5002, 92, Q7_LINE_HANDLER(CCharacter6::DoExtraA2)},
    {eLineOzzrik, 5003, 93, Q7_LINE_HANDLER(CCharacter6::DoExtraA3)},
    {eLineOzzrik, 5004, 94, Q7_LINE_HANDLER(CCharacter6::DoExtraB1)},
    {eLineOzzrik, 5005, 95, Q7_LINE_HANDLER(CCharacter6::DoExtraB2)},
    {eLineOzzrik, 5006, 96, Q7_LINE_HANDLER(CCharacter6::DoExtraB3)},
    {eLineOzzrik, 5007, kKept, nullptr},
    {eLineFennox, 5001, 91, Q7_LINE_HANDLER(CCharacter7::DoExtraStart)},
    {eLineFennox, 5002, 92, Q7_LINE_HANDLER(CCharacter7::DoExtraHold)},
    {eLineFennox, 5003, kKept, Q7_LINE_HANDLER(CCharacter7::DoExtraEnd)},
    {eLineFennox, 5004, 91, Q7_LINE_HANDLER(CCharacter7::DoExtraStartAir)},
    {eLineFennox, 5005, 92, Q7_LINE_HANDLER(CCharacter7::DoExtraHoldAir)},
    {eLineFennox, 5006, kKept, Q7_LINE_HANDLER(CCharacter7::DoExtraEndAir)},
};

TEST(LineRows, EachIdGetsItsSlotAndHandler) {
  for (const SRowCase& c : kRowCases) {
    SCOPED_TRACE(std::to_string(c.s_nLine) + " " + std::to_string(c.s_nId));
    CLineWorld w;
    CLineCharacter& ch = w.Add(c.s_nLine, 100);
    // The idle pose gives a known start, sprite 1 and its own handler, against which a kept sprite
    // or handler can be recognised.
    ch.SetAction(eActIdleA);
    // Has to be read before the second SetAction, which may replace it.
    const PFN pfnBefore = CLineAccess::Handler(ch);
    ch.SetAction(c.s_nId);
    // The id is stored even when the line has no row for it, so GetAction alone does not tell
    // whether a row was found.
    EXPECT_EQ(c.s_nId, ch.GetAction());
    EXPECT_EQ(w.Set(0).Sprite(c.s_nSlot == kKept ? 1 : c.s_nSlot), w.Body(ch).GetSprite());
    EXPECT_TRUE(CLineAccess::Handler(ch) == (c.s_pfn != nullptr ? c.s_pfn : pfnBefore));
  }
}

// Starts from the idle pose on each of the eight lines and checks that a line's own rows do not
// hide the common ones. The gone action is the odd case: it is stored as eActLose and leaves the
// idle sprite 1 on show.
TEST(LineRows, CommonIdsTakeTheBaseRowsOnEveryLine) {
  struct {
    int32_t s_nId, s_nSlot;
    // Null here means that the handler is not checked, unlike in kRowCases, where null demands
    // that the old one stays.
    PFN s_pfn;
    int32_t s_nStored;
  } aCases[] = {{eActStand, 0, &CCharacter::DoStand, eActStand},
                {eActIAttackEnd, 52, &CCharacter::DoIAttackEnd, eActIAttackEnd},
                {eActFireA1, 46, &CCharacter::DoFireA1, eActFireA1},
                {eActDAttack3, 42, &CCharacter::DoDAttack3, eActDAttack3},
                {eActGone, 1, nullptr, eActLose}};
  for (int32_t nLine : {0, 1, 2, 3, 4, 5, 6, 7})
    for (const auto& c : aCases) {
      SCOPED_TRACE(std::to_string(nLine) + " " + std::to_string(c.s_nId));
      CLineWorld w;
      CLineCharacter& ch = w.Add(nLine, 100);
      ch.SetAction(eActIdleA);
      ch.SetAction(c.s_nId);
      EXPECT_EQ(c.s_nStored, ch.GetAction());
      EXPECT_EQ(w.Set(0).Sprite(c.s_nSlot), w.Body(ch).GetSprite());
      if (c.s_pfn != nullptr) {
        EXPECT_TRUE(CLineAccess::Handler(ch) == c.s_pfn);
      }
    }
}

// Zeppik stores the id 602 and nothing else changes, so the idle handler goes on running under the
// new number.
TEST(LineRows, ZeppikKeepsSpriteAndHandlerAt602) {
  CLineWorld w;
  CLineCharacter& ch = w.Add(eLineZeppik, 100);
  ch.SetAction(eActIdleA);
  // Moves off the first frame, so that attaching the same sprite afresh would show as a reset
  // frame number.
  w.Body(ch).SetFrame(2);
  ch.SetAction(602);
  EXPECT_EQ(602, ch.GetAction());
  EXPECT_EQ(w.Set(0).Sprite(1), w.Body(ch).GetSprite());
  EXPECT_EQ(2, w.Body(ch).GetFrameNo());
  EXPECT_TRUE(CLineAccess::Handler(ch) == &CCharacter::DoIdleA);
}

TEST(LineRows, OtherLinesShowTheirStageOneSpriteAt602) {
  for (int32_t nLine : {0, 1, 4, 6, 7}) {
    SCOPED_TRACE(nLine);
    CLineWorld w;
    // The scene's evolve sprites are filled before the action asks for one, so the comparison
    // below has a sprite to look for. It comes from the scene and not from the line's own set.
    w.m_Scene.FillEvolveSprites();
    CLineCharacter& ch = w.Add(nLine, 100);
    ch.SetAction(602);
    EXPECT_EQ(602, ch.GetAction());
    EXPECT_EQ(w.m_Scene.GetEvolveSprite(1, nLine, 1), w.Body(ch).GetSprite());
    EXPECT_TRUE(CLineAccess::Handler(ch) == &CCharacter::DoEvolveShow1);
  }
}

// The end action follows its hold directly, 5002 to 5003 on the ground and 5005 to 5006 in the
// air. Both holds show slot 92, and the end has to go on from the frame it finds.
TEST(LineRows, FennoxGuardEndsKeepTheSpriteOnShow) {
  for (int32_t nHold : {5002, 5005}) {
    SCOPED_TRACE(nHold);
    CLineWorld w;
    CLineCharacter& ch = w.Add(eLineFennox, 100);
    ch.SetAction(nHold);
    w.Body(ch).SetFrame(1);
    // The sprite pointer would be the same after a second attach, so the count of attaches is what
    // proves that none took place.
    const int nAttaches = w.Body(ch).m_nAttaches;
    ch.SetAction(nHold + 1);
    EXPECT_EQ(w.Set(0).Sprite(92), w.Body(ch).GetSprite());
    EXPECT_EQ(1, w.Body(ch).GetFrameNo());
    EXPECT_EQ(nAttaches, w.Body(ch).m_nAttaches);
  }
}

// Checks two side effects that differ by line. Entering the walk sets the dust counter back to 0
// for juxlan and fennox, while the other four keep the 6. Entering the first win pose restores and
// unlocks the palette for gorrox and halvinder only. Sprite and handler are the same for all six.
TEST(LineRows, WalkDustAndWinPaletteByLine) {
  struct {
    int32_t s_nLine;
    int32_t s_nDustAfter;
    bool s_bRestores;
  } aCases[] = {{eLineGorrox, 6, true},   {eLineHalvinder, 6, true}, {eLineZeppik, 6, false},
                {eLineJuxlan, 0, false},  {eLineOzzrik, 6, false},   {eLineFennox, 0, false}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_nLine);
    CLineWorld w;
    CLineCharacter& ch = w.Add(c.s_nLine, 100);
    // Any value but 0 would do, as it only has to tell a kept counter from a cleared one.
    CCharacterTestAccess::Dust(ch) = 6;
    ch.SetAction(eActWalk);
    EXPECT_EQ(c.s_nDustAfter, CCharacterTestAccess::Dust(ch));
    EXPECT_EQ(w.Set(0).Sprite(3), w.Body(ch).GetSprite());
    EXPECT_TRUE(CLineAccess::Handler(ch) == &CCharacter::DoWalk);
    CPalettePlayer& body = w.Body(ch);
    // The lock is set by hand so that a line which leaves the palette alone still shows 1
    // afterwards.
    body.m_bLocked = 1;
    // Counted after the walk, so a restore made by an earlier action is not charged to the win
    // pose.
    const int nRestores = body.m_nRestores;
    ch.SetAction(eActWin1);
    EXPECT_EQ(c.s_bRestores ? nRestores + 1 : nRestores, body.m_nRestores);
    EXPECT_EQ(c.s_bRestores ? 0 : 1, body.m_bLocked);
    EXPECT_EQ(w.Set(0).Sprite(36), body.GetSprite());
    EXPECT_TRUE(CLineAccess::Handler(ch) == &CCharacter::DoWin1);
  }
}

}  // namespace
