// The evolution: its cost, form and refusals, the black form, the suspended boosts, the
// steps on the effect's phases, the ways out (fade, cancel), the evolved sprites by the
// index tables and the body's claim on terrain, structures and ground fires.
#include <gtest/gtest.h>

#include "EvolveWorld.h"

namespace {

// Returns a writable reference to the named field, so the tests use it both to read a state and to
// force one.
int32_t& F(CCharacter& c, const char* p) { return CHandlerWorld::F(c, p); }

// Global because the log hook takes a plain function pointer, which cannot carry a test's own
// vector; a test clears it before use.
std::vector<std::string> g_vLog;
void Note(const char* p) { g_vLog.push_back(p); }

// The second argument of Evolve picks the cost, apart from the stage: 1, 2 and 3 cost 20, 40 and
// 60, while 0 and 9 cost nothing. Cost 2 takes 50 to 10. A shortage is no refusal: cost 1 takes 5
// to -15.
TEST(Evolve, PaysTheCostAndTakesTheFormOfTheLine) {
  struct {
    int32_t s_nLine, s_nStage, s_nCost, s_nEp, s_nEpAfter;
  } aCases[] = {{2, 2, 2, 50, 10}, {0, 1, 0, 50, 50}, {5, 3, 3, 100, 40}, {7, 1, 1, 5, -15}, {4, 2, 9, 30, 30}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_nLine * 10 + c.s_nStage);
    CEvolveWorld w;
    CTestLine& ch = w.AddLine(c.s_nLine, 100);
    ch.SetEp(c.s_nEp);
    ch.Evolve(c.s_nStage, c.s_nCost, 0);
    EXPECT_EQ(c.s_nEpAfter, ch.GetEp());
    EXPECT_EQ(c.s_nStage, ch.GetEvolutionStage());
    EXPECT_EQ(&w.m_Scene.m_Table.s_aRecord[c.s_nLine].s_aForm[c.s_nStage], ch.GetForm());
    EXPECT_EQ(100 * c.s_nLine + c.s_nStage, F(ch, "m_nIAttackDamage"));
    EXPECT_EQ(600, ch.GetAction());
    EXPECT_EQ(2, ch.GetHitState());
  }
}

TEST(Evolve, RefusesBadRequestsWithALogLineAndNoChange) {
  struct {
    const char* s_pName;
    int32_t s_nLine, s_nStage;
    void (*s_pfnPrepare)(CTestLine&);
  } aCases[] = {
      {"stage 0", 0, 0, nullptr},
      {"stage 4", 0, 4, nullptr},
      {"zeppik at stage 1", 3, 1, nullptr},
      {"line 8", 0, 2, [](CTestLine& c) { F(c, "m_nEvoId") = 8; }},
      {"line -1", 0, 2, [](CTestLine& c) { F(c, "m_nEvoId") = -1; }},
      {"dead", 1, 2, [](CTestLine& c) { F(c, "m_bAlive") = 0; }},
      {"evolving", 1, 2, [](CTestLine& c) { c.Evolve(1, 1, 0); }},
      {"evolved", 1, 2, [](CTestLine& c) { c.SetAction(1299); }},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_pName);
    CEvolveWorld w;
    CTestLine& ch = w.AddLine(c.s_nLine, 100);
    ch.SetEp(50);
    // With a boost running, a refused call that still suspended the boosts would change the hash.
    F(ch, "m_bAttackBoost") = 1;
    if (c.s_pfnPrepare != nullptr) c.s_pfnPrepare(ch);
    // The hash is taken after the preparation, since some cases change the state themselves, the
    // "evolving" one by a whole Evolve call.
    const uint64_t nHash = ch.HashState();
    g_vLog.clear();
    // The hook goes in after the preparation and comes out right after the call, so the single
    // expected line belongs to the refused request.
    SetCharacterLog(&Note);
    ch.Evolve(c.s_nStage, 2, 1);
    SetCharacterLog(nullptr);
    EXPECT_EQ(nHash, ch.HashState());
    ASSERT_EQ(1u, g_vLog.size());
    EXPECT_NE(std::string::npos, g_vLog[0].find("CCharacter::Evolve")) << g_vLog[0];
    EXPECT_NE(std::string::npos, g_vLog[0].find("refused")) << g_vLog[0];
  }
}

// Covers an angle below the limits, above them and inside them, and limits that reach below zero:
// 30 under -20..5 becomes 5.
TEST(Evolve, SetFormClampsTheAngleIntoTheFormsLimits) {
  struct {
    int32_t s_nMin, s_nMax, s_nAngle, s_nAfter;
  } aCases[] = {{10, 81, 0, 10}, {10, 81, 90, 81}, {10, 81, 45, 45}, {-20, 5, 30, 5}};
  for (const auto& c : aCases) {
    CEvolveWorld w;
    CTestLine& ch = w.AddLine(4, 100);
    // A reference into the scene's table: the limits must be changed before Evolve, which takes
    // this form and clamps the angle to it.
    SCharacterForm& f = w.m_Scene.m_Table.s_aRecord[4].s_aForm[2];
    f.s_AngleMin = c.s_nMin;
    f.s_AngleMax = c.s_nMax;
    ch.SetAngleInt(c.s_nAngle);
    ch.Evolve(2, 0, 0);
    EXPECT_EQ(c.s_nAfter, ch.GetAngle()) << c.s_nAngle;
  }
}

// Record and form are looked up by different numbers. The record follows the character's kind,
// with the black ones at 8 to 10 for kinds 0 to 2; the form follows m_nEvoId. Kind 1 therefore
// gets record 9 but form 2 of record 6, and kinds 3 to 7 keep their own record even when black is
// asked for.
TEST(Evolve, BlackFormTakesTheBlackRecordButTheLinesForms) {
  for (int32_t nKind = 0; nKind < 8; ++nKind) {
    SCOPED_TRACE(nKind);
    CEvolveWorld w;
    CTestLine& ch = w.AddLine(nKind, 100);
    // The relay evolves into another line: the forms follow it.
    F(ch, "m_nEvoId") = 6;
    ch.Evolve(2, 0, 1);
    const bool bBlack = nKind <= 2;
    EXPECT_EQ(bBlack ? 1 : 0, F(ch, "m_bBlackForm"));
    EXPECT_EQ(&w.m_Scene.m_Table.s_aRecord[bBlack ? 8 + nKind : nKind], ch.GetRecord());
    EXPECT_EQ(&w.m_Scene.m_Table.s_aRecord[6].s_aForm[2], ch.GetForm());
  }
}

TEST(Evolve, BoostsReadZeroUntilTheEndAndComeBackWithTheirShotShare) {
  struct {
    int32_t s_nItem;
    const char* s_pFlag;
  } aCases[] = {{1, "m_bAttackBoost"}, {2, "m_bDAttackBoost"}, {3, "m_bDefenceBoost"}, {4, "m_bSpeedBoost"},
                {5, "m_bGeneralBoost"}, {16, "m_bShield"}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_nItem);
    CEvolveWorld w;
    CTestLine& ch = w.AddLine(1, 100);
    // The base form's damage is changed after AddLine has set the character up, so SetForm(0) must
    // run again before the item is used.
    w.m_Scene.m_Table.s_aRecord[1].s_aForm[0].s_IAttackDamage = 155;
    ch.SetForm(0);
    F(ch, "m_nItemId") = c.s_nItem;
    ch.UseItem();
    ASSERT_EQ(1, F(ch, c.s_pFlag));
    ASSERT_TRUE(w.ToReady(ch, 2));
    EXPECT_EQ(0, F(ch, c.s_pFlag));
    ch.CancelEvolution();
    ASSERT_TRUE(CEvolveWorld::Until(ch, 698));
    // Action 698 is still too early: the boost comes back with the return to standing, not with
    // the end of the fade.
    EXPECT_EQ(0, F(ch, c.s_pFlag));
    ASSERT_TRUE(CEvolveWorld::Until(ch, eActStand));
    EXPECT_EQ(1, F(ch, c.s_pFlag));
    // Slot 5 is another's turn, as the lone character sits in slot 0; its own turn start follows.
    // The damage is read after both.
    ch.OnTurnStart(5);
    ch.OnTurnStart(ch.GetSlot());
    // Every share taken off is one given: the shot damage is the form's again.
    EXPECT_EQ(155, F(ch, "m_nIAttackDamage"));
  }
}

// --- the steps ---

TEST(EvolveSteps, PhasesOfTheEffectDriveTheSequence) {
  struct {
    int32_t s_nLine, s_nStage, s_nBlack;
    int32_t s_nPhase, s_nShow, s_nReady;
    bool s_bPalette;
  } aCases[] = {{1, 1, 0, 4, 602, 1000, false}, {0, 2, 1, 7, 603, 1100, true}, {2, 3, 1, 11, 604, 1200, true},
                {5, 3, 1, 11, 604, 1200, false}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_nStage * 10 + c.s_nLine);
    CEvolveWorld w;
    CTestLine& ch = w.AddLine(c.s_nLine, 100);
    CFakeEffects& fx = w.m_Scene.m_Effects;
    // Drops what the setup logged, so the exact comparison below sees just the calls made by the
    // evolution.
    fx.m_vLog.clear();
    ch.Evolve(c.s_nStage, 0, c.s_nBlack);
    EXPECT_EQ("slot33", CEvolveWorld::SpriteName(ch));
    ASSERT_TRUE(CEvolveWorld::Until(ch, 601));
    EXPECT_EQ((std::vector<std::string>{"evolveA 100 119 " + std::to_string(c.s_nStage), "evolveB 100 119 7"}), fx.m_vLog);
    // Another stage's phase does not end this one.
    fx.m_nPhase = c.s_nPhase == 4 ? 7 : 4;
    // Stage 1 gets 7, which is past its 4, and the others get 4, which is short of theirs. The
    // step must therefore match its phase exactly; a "reached or passed" test would let stage 1
    // through.
    for (int i = 0; i < 10; ++i) ch.Update();
    EXPECT_EQ(601, ch.GetAction());
    fx.m_nPhase = c.s_nPhase;
    // Emptied right before the deciding tick, so the list holds what this one update sets: a
    // single palette or none.
    ch.Body().m_vPalettes.clear();
    ch.Update();
    EXPECT_EQ(c.s_nShow, ch.GetAction());
    EXPECT_EQ("particles 100 119 " + std::to_string(c.s_nStage), fx.m_vLog.back());
    EXPECT_EQ("evo " + std::to_string(c.s_nStage) + " " + std::to_string(c.s_nLine) + " 1", CEvolveWorld::SpriteName(ch));
    if (c.s_bPalette) {
      EXPECT_EQ(std::vector<const uint16_t*>{w.m_Scene.m_aBlack[c.s_nStage][c.s_nLine]}, ch.Body().m_vPalettes);
      EXPECT_EQ(1, ch.Body().m_bLocked);
    } else {
      EXPECT_TRUE(ch.Body().m_vPalettes.empty());
    }
    // The phase that opened this step is still set and must not end it; phase 12 does.
    for (int i = 0; i < 10; ++i) ch.Update();
    EXPECT_EQ(c.s_nShow, ch.GetAction());
    fx.m_nPhase = 12;
    ch.Update();
    EXPECT_EQ(c.s_nReady, ch.GetAction());
  }
}

// A deleted effect can deliver no more phases, so waiting on would hang the character. Each wait
// ends at the next update instead: stage 2 goes from 601 to 603, then to 1100.
TEST(EvolveSteps, AGoneEffectReadsAsThePhaseTheStepWaitsFor) {
  for (int32_t nStage = 1; nStage <= 3; ++nStage) {
    SCOPED_TRACE(nStage);
    CEvolveWorld w;
    CTestLine& ch = w.AddLine(0, 100);
    ch.Evolve(nStage, 0, 0);
    ASSERT_TRUE(CEvolveWorld::Until(ch, 601));
    w.m_Scene.m_Effects.m_bDeleted = true;
    ch.Update();
    EXPECT_EQ(601 + nStage, ch.GetAction());
    ch.Update();
    EXPECT_EQ(900 + 100 * nStage, ch.GetAction());
  }
}

TEST(EvolveSteps, ReadyOverNoGroundFadesBackToTheBaseFormThenFalls) {
  CEvolveWorld w;
  CTestLine& ch = w.AddLine(4, 100);
  F(ch, "m_bAttackBoost") = 1;
  ASSERT_TRUE(w.ToReady(ch, 2));
  // Height 60 is far above the ground at 120, so the ready stance has nothing under it.
  ch.SetPosition(100, 60);
  std::vector<int32_t> v{ch.GetAction()};
  // Records each action once as it changes. Sixty ticks leave room for the fade's 32 and the steps
  // after it.
  for (int i = 0; i < 60 && ch.GetAction() != eActFall; ++i) {
    ch.Update();
    if (ch.GetAction() != v.back()) v.push_back(ch.GetAction());
    if (ch.GetAction() == 699) {
      // The stage must last through the fade; it is cleared by the time the fall begins.
      EXPECT_EQ(2, ch.GetEvolutionStage());
    }
  }
  EXPECT_EQ((std::vector<int32_t>{1100, 699, 698, eActStand, eActFall}), v);
  EXPECT_EQ(0, ch.GetEvolutionStage());
  EXPECT_EQ(&w.m_Scene.m_Table.s_aRecord[4].s_aForm[0], ch.GetForm());
  EXPECT_EQ(1, F(ch, "m_bAttackBoost"));
  EXPECT_EQ(1, ch.IsOverlayShown());
  EXPECT_EQ(CCharacter::kFadeFull, ch.GetFadeLevel());

  // The air form stands ready over nothing.
  CTestLine& air = w.AddLine(4, 200);
  // The stance is reached on the ground first; the flag is set before the move into the air, so no
  // tick runs there without it.
  ASSERT_TRUE(w.ToReady(air, 2));
  F(air, "m_bAirForm") = 1;
  air.SetPosition(200, 60);
  // Forty ticks are more than a whole fade, so a fade begun here would show.
  for (int i = 0; i < 40; ++i) air.Update();
  EXPECT_EQ(1100, air.GetAction());
}

// Pins both sides of the limit: after 31 updates the level is 1 and the action still 699, and the
// 32nd moves on to 698. The black flag and the palette lock are gone at that point, before the
// character stands.
TEST(EvolveSteps, TheFadeTakesThirtyTwoTicksAndClearsTheBlackForm) {
  CEvolveWorld w;
  CTestLine& ch = w.AddLine(1, 100);
  ASSERT_TRUE(w.ToReady(ch, 3, 1));
  ASSERT_EQ(1, F(ch, "m_bBlackForm"));
  ch.CancelEvolution();
  EXPECT_EQ(699, ch.GetAction());
  for (int i = 0; i < 31; ++i) ch.Update();
  EXPECT_EQ(699, ch.GetAction());
  EXPECT_EQ(1, ch.GetFadeLevel());
  ch.Update();
  EXPECT_EQ(698, ch.GetAction());
  EXPECT_EQ(0, F(ch, "m_bBlackForm"));
  EXPECT_EQ(0, ch.Body().m_bLocked);
  ASSERT_TRUE(CEvolveWorld::Until(ch, eActStand));
  // Back to the line's own record 1 from the black record 9.
  EXPECT_EQ(&w.m_Scene.m_Table.s_aRecord[1], ch.GetRecord());
}

// Here the way out is a finished attack instead of a cancel, and it must undo the black form just
// the same.
TEST(EvolveSteps, TheEndOfABlackAttackPutsTheOwnPaletteBack) {
  CEvolveWorld w;
  CTestLine& ch = w.AddLine(0, 100);
  ASSERT_TRUE(w.ToReady(ch, 1, 1));
  ASSERT_EQ(1, ch.Body().m_bLocked);
  ch.StartIAttack();
  // The attack needs a power to go on; given right away, it can run to its end within the 400
  // ticks.
  ch.SetPower(CEvolveWorld::kPower);
  ASSERT_TRUE(CEvolveWorld::Until(ch, 698, 400));
  EXPECT_EQ(0, F(ch, "m_bBlackForm"));
  EXPECT_EQ(0, ch.Body().m_bLocked);
  // The last palette set is null, which stands for the sprite's own colours.
  EXPECT_EQ(nullptr, ch.Body().m_vPalettes.back());
}

TEST(EvolveSteps, AStageResetUnderTheTransformationFadesOut) {
  CEvolveWorld w;
  CTestLine& ch = w.AddLine(4, 100);
  ch.Evolve(2, 0, 0);
  ASSERT_TRUE(CEvolveWorld::Until(ch, 601));
  // The turn ends while action 601 still waits for its phase. The next update must start the fade
  // rather than wait on for a stage that is gone.
  ch.SetTurn(0);
  ch.Update();
  EXPECT_EQ(699, ch.GetAction());
  EXPECT_TRUE(CEvolveWorld::Until(ch, eActStand));
}

TEST(EvolveSteps, CancelShowsTheStagesReadySpriteAndLeavesTheBaseFormAlone) {
  CEvolveWorld w;
  CTestLine& z = w.AddLine(3, 100);
  ASSERT_TRUE(w.ToReady(z, 2));
  // Action 1104 has sprite index 4, so the index 1 expected after the cancel shows that the ready
  // sprite replaced the attack's.
  z.SetAction(1104);
  z.CancelEvolution();
  EXPECT_EQ(699, z.GetAction());
  EXPECT_EQ("evo 2 3 1", CEvolveWorld::SpriteName(z));

  CTestLine& b = w.AddLine(0, 200);
  // A running boost makes the equal hashes stricter: a cancel in the base form may neither suspend
  // nor restore it.
  F(b, "m_bAttackBoost") = 1;
  b.SetAction(eActReady);
  const uint64_t nHash = b.HashState();
  b.CancelEvolution();
  EXPECT_EQ(nHash, b.HashState());
}

// --- the evolved sprites ---

// The index tables: stages 1 and 2 for every line, stage 3 by line (0: keep).
const int32_t kIndex12[18] = {1, 2, 3, 3, 4, 5, 6, 7, 7, 8, 9, 10, 11, 11, 12, 13, 14, 15};
const int32_t kIndex3[8][18] = {
    {1, 2, 3, 3, 4, 5, 6, 3, 3, 4, 9, 10, 3, 3, 4, 5, 6, 15},  {1, 2, 3, 3, 4, 5, 6, 3, 3, 8, 9, 10, 3, 3, 4, 5, 6, 15},
    {1, 2, 3, 3, 4, 5, 6, 3, 3, 4, 9, 6, 3, 3, 4, 5, 0, 15},   {1, 0, 3, 3, 4, 5, 6, 3, 3, 4, 5, 6, 3, 3, 4, 5, 6, 15},
    {1, 2, 3, 3, 4, 5, 6, 3, 3, 8, 9, 10, 3, 3, 4, 5, 6, 15},  {1, 2, 3, 3, 4, 5, 6, 3, 3, 8, 9, 10, 3, 3, 4, 5, 0, 15},
    {1, 2, 3, 3, 4, 5, 6, 3, 3, 4, 5, 6, 3, 3, 4, 5, 0, 15},   {1, 2, 3, 3, 4, 5, 6, 3, 3, 4, 5, 6, 3, 3, 4, 5, 14, 15},
};

TEST(EvolveSprites, EveryEvolvedActionTakesTheIndexOfItsTable) {
  CEvolveWorld w;
  for (int32_t nLine = 0; nLine < 8; ++nLine) {
    CTestLine& ch = w.AddLine(nLine, 50 + 40 * nLine);
    for (int32_t nStage = 1; nStage <= 3; ++nStage)
      for (int32_t nOffset = 0; nOffset < 18; ++nOffset) {
        SCOPED_TRACE(std::to_string(nStage) + " " + std::to_string(nLine) + " " + std::to_string(nOffset));
        // Standing puts slot0 back before each case, so an action without a sprite shows as slot0
        // and not as a leftover of the case before.
        ch.SetAction(eActStand);
        const int32_t nIndex = nStage == 3 ? kIndex3[nLine][nOffset] : (nStage == 1 && nLine == 3 ? 0 : kIndex12[nOffset]);
        ch.SetAction(900 + 100 * nStage + nOffset);
        const std::string strWant = nIndex == 0 ? "slot0"
                                                : "evo " + std::to_string(nStage) + " " + std::to_string(nLine) + " " +
                                                      std::to_string(nIndex);
        EXPECT_EQ(strWant, CEvolveWorld::SpriteName(ch));
      }
  }
}

TEST(EvolveSprites, ZeppiksStartSpritesAndEmptyIndicesKeepTheAnimation) {
  CEvolveWorld w;
  CTestLine& z = w.AddLine(3, 100);
  struct {
    int32_t s_nAction;
    const char* s_pSprite;
  } aCases[] = {{1220, "evo 3 3 17"}, {1221, "evo 3 3 18"}, {1218, "slot0"}, {1219, "slot0"}};
  for (const auto& c : aCases) {
    z.SetAction(eActStand);
    z.SetAction(c.s_nAction);
    EXPECT_EQ(c.s_pSprite, CEvolveWorld::SpriteName(z)) << c.s_nAction;
  }
  // Other lines have no such actions' sprites.
  CTestLine& g = w.AddLine(0, 200);
  g.SetAction(eActStand);
  g.SetAction(1220);
  EXPECT_EQ("slot0", CEvolveWorld::SpriteName(g));
  // An empty index: the running animation goes on.
  w.m_Scene.m_EvoSprites.erase(CFakeCharScene::EvoKey(1, 0, 4));
  g.SetAction(1003);
  // One tick into the animation, so that a restart by the next action would show in the frame
  // number.
  g.Update();
  const int32_t nFrame = g.Body().GetFrameNo();
  g.SetAction(1004);
  EXPECT_EQ("evo 1 0 3", CEvolveWorld::SpriteName(g));
  EXPECT_EQ(nFrame, g.Body().GetFrameNo());
  // The action itself still advances; the missing sprite holds back the picture, not the sequence.
  EXPECT_EQ(1004, g.GetAction());
}

// --- the body's claim ---

TEST(EvolveTerrain, EverySolidPixelOfTheBodyTakesAHitOfTen) {
  for (uint8_t bFacing : {uint8_t(0), uint8_t(1)}) {
    SCOPED_TRACE(int(bFacing));
    CEvolveWorld w;
    CTestLine& ch = w.AddLine(0, 100, bFacing);
    // Standing at 119 the body would touch no ground; at 125 its lowest six rows, 120 to 125,
    // overlap it, which makes 6 x 20 = 120 hits.
    ch.SetPosition(100, 125);
    ch.HitTerrainBelow();
    // The fake frame spans x - 10 .. x + 9 (mirrored: x - 9 .. x + 10), y - 40 .. y; the
    // ground starts at y 120.
    std::vector<std::string> vWant;
    // The hits are compared in order, row by row from the top and left to right. Mirroring moves
    // the columns by one, from 90..109 to 91..110.
    for (int32_t y = 120; y <= 125; ++y)
      for (int32_t x = bFacing ? 91 : 90; x <= (bFacing ? 110 : 109); ++x)
        vWant.push_back(std::to_string(x) + " " + std::to_string(y) + " 10");
    EXPECT_EQ(vWant, w.m_Scene.m_vHits);
  }
}

TEST(EvolveTerrain, TheFirstTouchedStructureAndTheFiresBelowTheBody) {
  struct {
    const char* s_pName;
    std::vector<CFakeStructure> s_vBack, s_vFront;
    std::vector<std::string> s_vLog;
  } aCases[] = {
      {"kind 41 takes state 7", {{nullptr, 41, 100, 119, {-5, -5, 5, 0}}}, {}, {"structure 41 state 7"}},
      {"another kind is destroyed", {}, {{nullptr, 12, 95, 100, {0, 0, 3, 3}}}, {"structure 12 destroyed"}},
      {"the back list first",
       {{nullptr, 7, 100, 100, {0, 0, 1, 1}}},
       {{nullptr, 41, 100, 100, {0, 0, 1, 1}}},
       {"structure 7 destroyed"}},
      {"a zero bound is skipped",
       {{nullptr, 7, 100, 100, {0, 0, 0, 0}}, {nullptr, 9, 300, 100, {0, 0, 1, 1}}},
       {{nullptr, 41, 100, 100, {-1, -1, 1, 1}}},
       {"structure 41 state 7"}},
      {"none in reach", {{nullptr, 7, 200, 100, {0, 0, 1, 1}}}, {}, {}},
  };
  // Taken by non-const reference because the scene stores pointers to these very structures and
  // their log pointer is filled in below.
  for (auto& c : aCases) {
    SCOPED_TRACE(c.s_pName);
    CEvolveWorld w;
    CTestLine& ch = w.AddLine(0, 100);
    for (CFakeStructure& s : c.s_vBack) s.m_pLog = &w.m_Scene.m_vLog, w.m_Scene.m_vBack.push_back(&s);
    for (CFakeStructure& s : c.s_vFront) s.m_pLog = &w.m_Scene.m_vLog, w.m_Scene.m_vFront.push_back(&s);
    // Removes what the setup logged, leaving the effect of the one call.
    w.m_Scene.m_vLog.clear();
    ch.HitTerrainBelow();
    // At most one structure reacts: in "the back list first" the front one touches the body as
    // well, yet stays out of the log.
    EXPECT_EQ(c.s_vLog, w.m_Scene.m_vLog);
  }
  // Ordinary fires within the box and 8 below it go; others stay.
  CEvolveWorld w;
  CTestLine& ch = w.AddLine(0, 100);
  // The body covers x 90..109 and y 79..119. With the margin of 8, y 127 goes and 128 stays; x 90
  // and 109 go and 89 stays. The fire whose first value is 0 stays although it lies inside.
  w.m_Scene.m_Fires.m_vFires = {{1, 100, 127, false}, {1, 100, 128, false}, {0, 100, 110, false},
                                {1, 90, 79, false},   {1, 89, 100, false},  {1, 109, 100, false}};
  ch.HitTerrainBelow();
  std::vector<bool> vGone;
  for (const CFakeFires::SFire& f : w.m_Scene.m_Fires.m_vFires) vGone.push_back(f.s_bGone);
  EXPECT_EQ((std::vector<bool>{true, false, false, true, false, true}), vGone);
}

}  // namespace
