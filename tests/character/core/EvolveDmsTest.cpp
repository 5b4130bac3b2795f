// The evolution on sprite files from the sprite writer, under the file-driven frame player:
// per stage and line a set of two-frame files by index (some indices left empty), black
// palettes for lines 0 to 2 and fennox's eight glow palettes with one missing. The chain
// runs on the files' own delays, each evolved action shows its file (an empty index keeps
// the running one), and the palettes reach the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "CreatureSet.h"
#include "DmsFramePlayer.h"
#include "EvolveWorld.h"

namespace {

int32_t& F(CCharacter& c, const char* p) { return CHandlerWorld::F(c, p); }

int32_t Key(int32_t nStage, int32_t nLine, int32_t nIndex) { return 10000 * nStage + 100 * nLine + nIndex; }

// Two frames of 16 x 25, feet at (8, 24), the aim centre at (10, 4); delays 0 and the index's parity.
SDmsDesc EvoFile(int32_t nIndex) {
  SDmsDesc d;
  d.s_nFormat = eDmsPal8;
  d.s_vPalette.assign(1024, 0);
  for (int n = 0; n < 2; ++n) {
    SDmsFrameDesc f;
    f.s_nWidth = 16;
    f.s_nHeight = 25;
    f.s_nOriginX = 8;
    f.s_nOriginY = 24;
    f.s_vPixels.assign(16 * 25, 1);
    f.s_Bound = SDmsBox{0, 0, 16, 25};
    f.s_BoxA = SDmsBox{0, 0, 16, 25};
    f.s_PointA = SDmsPoint{10, 4};
    f.s_nAngle = 20;
    f.s_nTicks = n == 0 ? 0u : uint32_t(nIndex % 2);
    d.s_vFrames.push_back(f);
  }
  return d;
}

class CDmsEvolveScene : public CFakeCharScene {
 public:
  CDmsEvolveScene() : m_Terrain(MakePictureMap(CEvolveWorld::Rows())) {
    m_pGrid = &m_Terrain.m_Grid;
    m_nMapHeight = m_Terrain.m_Grid.GetHeight();
    m_pHead = &m_Head;
    // Empty indices: gorrox's stage-1 A fire 2, fennox's stage-3 C end, zeppik's stage-2 B fire 1.
    const int32_t aEmpty[] = {Key(1, 0, 5), Key(3, 7, 14), Key(2, 3, 8)};
    for (int32_t s = 1; s <= 3; ++s)
      for (int32_t l = 0; l < 8; ++l) {
        if (s == 1 && l == 3) continue;
        for (int32_t i = 1; i <= 18; ++i) {
          if ((i == 16 || i > 18) || (i >= 17 && !(s == 3 && l == 3))) continue;
          if (std::find(std::begin(aEmpty), std::end(aEmpty), Key(s, l, i)) != std::end(aEmpty)) continue;
          std::unique_ptr<CDmsData>& p = m_Files[Key(s, l, i)];
          p.reset(new CDmsData);
          const CDmsBytes v = WriteDms(EvoFile(i));
          m_bGood = m_bGood && !v.empty() && p->Parse(v.data(), v.size(), 1) == eDmsOk;
          m_Names[p.get()] = Key(s, l, i);
        }
      }
    for (int32_t n = 0; n < 12; ++n)
      for (int32_t k = 0; k < 256; ++k) m_aPalettes[n][k] = uint16_t(n * 256 + k);
    for (SCharacterData& r : m_Table.s_aRecord)
      for (SCharacterForm& f : r.s_aForm) {
        f.s_AngleMin = 10;
        f.s_AngleMax = 81;
        f.s_SpeedScale = 750;
        f.s_ShotGravity = 5;
      }
    m_nWind = 7;
  }
  IFramePlayer* CreatePlayer() override { return new CDmsFramePlayer; }
  HSprite GetEvolveSprite(int32_t nStage, int32_t nLine, int32_t nIndex) const override {
    auto it = m_Files.find(Key(nStage, nLine, nIndex));
    return it != m_Files.end() ? it->second.get() : nullptr;
  }
  const uint16_t* GetBlackPalette(int32_t nStage, int32_t nLine) const override {
    return nStage >= 1 && nStage <= 3 && nLine >= 0 && nLine <= 2 ? m_aPalettes[3 * (nStage - 1) + nLine] : nullptr;
  }
  // Glow palette 5 is missing.
  const uint16_t* GetGlowPalette(int32_t n) const override { return n >= 1 && n <= 8 && n != 5 ? m_aGlow[n] : nullptr; }
  // The key of the file the player shows, or 0 for another.
  int32_t Shown(const IFramePlayer* p) const {
    auto it = m_Names.find(static_cast<const CDmsData*>(p->GetSprite()));
    return it != m_Names.end() ? it->second : 0;
  }

  SMoveTerrain m_Terrain;
  CCharacter m_Head;
  std::map<int32_t, std::unique_ptr<CDmsData>> m_Files;
  std::map<const CDmsData*, int32_t> m_Names;
  uint16_t m_aPalettes[12][256];
  uint16_t m_aGlow[9][256] = {};
  bool m_bGood = true;
};

// A line on the test creature's parsed files.
class CDmsLine : public CCharacter {
 public:
  CDmsLine() {
    m_bGood = m_Set.Load([](CDmsData& d, const CDmsBytes& v) { return d.Parse(v.data(), v.size(), 1) == eDmsOk; },
                         [] { return new CDmsFramePlayer; });
  }
  int CreateSprites() override {
    m_pSprites = &m_Set;
    return m_bGood;
  }
  CDmsFramePlayer& Body() { return *static_cast<CDmsFramePlayer*>(GetBody()); }
  CCreatureSet<CDmsData> m_Set;
  bool m_bGood;
};

class EvolveDms : public ::testing::Test {
 protected:
  void Make(int32_t nLine) {
    ASSERT_TRUE(m_Scene.m_bGood);
    ASSERT_EQ(1, m_Char.Init(&m_Scene, "d", 1, 0, 0, 0, nLine, 100, CEvolveWorld::kStandY, 0));
    m_Char.Reset();
    m_Char.SetPosition(100, CEvolveWorld::kStandY);
    m_Char.SetAction(eActStand);
    F(m_Char, "m_nEvoId") = F(m_Char, "m_nEvoIdBase") = nLine;
    m_Scene.m_Head.SetLinks(nullptr, &m_Char);
    m_Char.SetLinks(&m_Scene.m_Head, nullptr);
  }
  // Ticks until the action, with the power given in a wait; the file shown in each action.
  std::map<int32_t, int32_t> RunTo(int32_t nAction, int nTicks = 600) {
    std::map<int32_t, int32_t> shown;
    for (int i = 0; i < nTicks && m_Char.GetAction() != nAction; ++i) {
      const int32_t nOffset = m_Char.GetAction() % 100;
      if (m_Char.GetAction() >= 1000 && (nOffset == 2 || nOffset == 7)) m_Char.SetPower(CEvolveWorld::kPower);
      m_Char.Update();
      if (m_Char.GetAction() >= 600) shown[m_Char.GetAction()] = m_Scene.Shown(&m_Char.Body());
    }
    return shown;
  }
  CDmsEvolveScene m_Scene;
  CDmsLine m_Char;
};

TEST_F(EvolveDms, TheAttackRunsOnTheFilesAndAnEmptyIndexKeepsTheRunningOne) {
  Make(0);
  m_Char.Evolve(1, 0, 0);
  RunTo(601);
  m_Scene.m_Effects.m_nPhase = 4;
  RunTo(602);
  EXPECT_EQ(Key(1, 0, 1), m_Scene.Shown(&m_Char.Body()));
  m_Scene.m_Effects.m_nPhase = 12;
  RunTo(1000);
  m_Char.StartIAttack();
  const std::map<int32_t, int32_t> shown = RunTo(eActStand);
  EXPECT_EQ((std::map<int32_t, int32_t>{{698, Key(1, 0, 15)},
                                         {1001, Key(1, 0, 2)},
                                         {1002, Key(1, 0, 3)},
                                         {1003, Key(1, 0, 3)},
                                         {1004, Key(1, 0, 4)},
                                         {1005, Key(1, 0, 4)},
                                         {1006, Key(1, 0, 6)},
                                         {1017, Key(1, 0, 15)}}),
            shown);
  EXPECT_EQ(eActStand, m_Char.GetAction());
  ASSERT_EQ(1u, m_Scene.m_Shots.m_vShots.size());
  // The aim centre of the file's frame: (10, 4) from the feet at (8, 24).
  EXPECT_EQ("Ex 10 1 102 99 0 45 74 5 7 0 0 0 0 0 0", m_Scene.m_Shots.m_vShots[0].s_strLine);
}

TEST_F(EvolveDms, TheBlackPaletteStaysLockedUntilTheFade) {
  Make(1);
  m_Char.Evolve(3, 0, 1);
  RunTo(601);
  m_Scene.m_Effects.m_nPhase = 11;
  RunTo(604);
  EXPECT_EQ(m_Scene.GetBlackPalette(3, 1), m_Char.Body().GetPalette());
  m_Scene.m_Effects.m_nPhase = 12;
  RunTo(1200);
  EXPECT_EQ(Key(3, 1, 1), m_Scene.Shown(&m_Char.Body()));
  EXPECT_EQ(m_Scene.GetBlackPalette(3, 1), m_Char.Body().GetPalette());
  m_Char.CancelEvolution();
  RunTo(698);
  EXPECT_EQ(nullptr, m_Char.Body().GetPalette());
}

TEST_F(EvolveDms, FennoxGlowsThroughThePalettesItHas) {
  Make(7);
  m_Char.Evolve(3, 0, 0);
  RunTo(601);
  m_Scene.m_Effects.m_nPhase = 11;
  RunTo(604);
  m_Scene.m_Effects.m_nPhase = 12;
  RunTo(1200);
  F(m_Char, "m_nPaletteStep") = 0;
  std::vector<const uint16_t*> v;
  for (int i = 0; i < 10; ++i) {
    m_Char.Update();
    v.push_back(m_Char.Body().GetPalette());
  }
  EXPECT_EQ((std::vector<const uint16_t*>{nullptr, m_Scene.m_aGlow[1], m_Scene.m_aGlow[2], m_Scene.m_aGlow[3],
                                          m_Scene.m_aGlow[4], m_Scene.m_aGlow[4], m_Scene.m_aGlow[6],
                                          m_Scene.m_aGlow[7], m_Scene.m_aGlow[8], nullptr}),
            v);
}

}  // namespace
