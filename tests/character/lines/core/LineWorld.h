// Test helpers of the creature lines: a line's sprite set double (a 3-frame sprite per slot
// the line has, three palettes per palette slot), a player that logs its palettes, a scene
// that makes those sets and records the shots with their raw values, and a battle of line
// characters (and plain victims) on a terrain picture (HandlerWorld.h's cells).
#ifndef Q7_TESTS_CHARACTER_LINES_LINEWORLD_H
#define Q7_TESTS_CHARACTER_LINES_LINEWORLD_H

#include <memory>
#include <string>
#include <vector>

#include "HandlerWorld.h"
#include "LineCharacter.h"
#include "LineFactory.h"

// The slots past the common 91 each line's set has.
inline int32_t LineSlotCount(int32_t nLine) {
  static const int32_t kCounts[eLineCount] = {94, 93, 93, 91, 111, 111, 97, 93};
  return nLine >= 0 && nLine < eLineCount ? kCounts[nLine] : eSlotCount;
}

class CFakeLineSet : public ILineSprites {
 public:
  static const int32_t kSlots = 111;
  CFakeLineSet(int32_t nLine, int nLoad, int* pDeleted) : m_nLine(nLine), m_nLoad(nLoad), m_pDeleted(pDeleted) {
    for (int32_t n = 0; n < kSlots; ++n) {
      m_aSprite[n].s_strName = "line" + std::to_string(nLine) + " slot" + std::to_string(n);
      m_aSprite[n].s_vFrames.resize(3);
    }
    for (int32_t n = 0; n < 3; ++n)
      for (int32_t k = 0; k < 2; ++k) m_aPalette[n][k][0] = uint16_t(100 * (85 + n) + k);
  }
  ~CFakeLineSet() override {
    if (m_pDeleted != nullptr) ++*m_pDeleted;
  }
  int Load() override {
    ++m_nLoads;
    return m_nLoad;
  }
  HSprite GetSprite(int32_t n) const override {
    return n >= 0 && n < LineSlotCount(m_nLine) && n < kSlots ? &m_aSprite[n] : nullptr;
  }
  IFramePlayer* GetPlayer(int32_t) override { return nullptr; }
  const uint16_t* GetPalette(int32_t nSlot, int32_t n) const override {
    if (nSlot < eSlotFirePalette || nSlot > eSlotPowerPalette || n < 0 || n > 1) return nullptr;
    if (nSlot == eSlotPowerPalette && (m_nLine != eLineGorrox || m_bNoPower)) return nullptr;
    return m_aPalette[nSlot - eSlotFirePalette][n];
  }
  const SFakeSprite* Sprite(int32_t n) const { return &m_aSprite[n]; }
  SFakeSprite& Edit(int32_t n) { return m_aSprite[n]; }

  int32_t m_nLine;
  int m_nLoad;
  int* m_pDeleted;
  int m_nLoads = 0;
  bool m_bNoPower = false;
  SFakeSprite m_aSprite[kSlots];
  uint16_t m_aPalette[3][2][1];
};

// Logs "palette <first entry>" and "own" for the body's palette changes.
class CPalettePlayer : public CRecPlayer {
 public:
  void SetPalette(const uint16_t* p) override { m_vPalettes.push_back("palette " + std::to_string(p[0])); }
  void RestorePalette() override {
    CRecPlayer::RestorePalette();
    m_vPalettes.push_back("own");
  }
  std::vector<std::string> m_vPalettes;
};

// The factory double with the raw values of every base-form shot besides its line.
class CRawShots : public CFakeShots {
 public:
  struct SRaw {
    int32_t s_nKind, s_nShooter, s_nX, s_nY, s_bFacing;
    double s_dAngle, s_dPower;
    int32_t s_nGravity, s_nWind, s_nStage;
  };
  void CreateProjectileEx(int32_t nKind, int32_t nShooter, const SCharacterForm* pForm, int32_t x, int32_t y,
                          uint8_t bFacing, double dAngle, double dPower, int32_t nGravity, int32_t nWind, int32_t a11,
                          int32_t a12, int32_t a13, int32_t vx, int32_t vy, int32_t a16) override {
    m_vRaw.push_back(SRaw{nKind, nShooter, x, y, bFacing, dAngle, dPower, nGravity, nWind, a11});
    CFakeShots::CreateProjectileEx(nKind, nShooter, pForm, x, y, bFacing, dAngle, dPower, nGravity, nWind, a11, a12,
                                   a13, vx, vy, a16);
  }
  std::vector<SRaw> m_vRaw;
};

class CLineScene : public CFakeCharScene {
 public:
  ILineSprites* CreateLineSprites(int32_t nLine) override {
    m_vLinesAsked.push_back(nLine);
    if (m_bNoSets) return nullptr;
    m_pLastSet = new CFakeLineSet(nLine, m_nLoad, &m_nSetsDeleted);
    return m_pLastSet;
  }
  IFramePlayer* CreatePlayer() override { return new CPalettePlayer; }
  IShotFactory* GetShots() override { return &m_Raw; }
  void SetKeepTurn() override { ++m_nKeepTurns; }

  CRawShots m_Raw;
  std::vector<int32_t> m_vLinesAsked;
  CFakeLineSet* m_pLastSet = nullptr;
  int m_nLoad = 1;
  bool m_bNoSets = false;
  int m_nSetsDeleted = 0;
  int m_nKeepTurns = 0;
};

// Reads the frame handler a line keeps.
class CLineAccess : public CLineCharacter {
 public:
  typedef void (CCharacter::*PFN)();
  static PFN Handler(const CLineCharacter& c) { return c.*(&CLineAccess::m_pfnFrameHandler); }
};

inline int32_t& LineField(CCharacter& c, const char* pName) { return CCharacterTestAccess::Named(c, pName); }

// The factory double's damage reader: the shot damage of the character in pCtx.
inline int32_t LineShotDamage(void* pCtx, int32_t) {
  return LineField(*static_cast<CCharacter*>(pCtx), "m_nIAttackDamage");
}

// 40 x 20 cells, ground from row 15: a character stands at y 119.
inline std::vector<std::string> LineFlat() {
  std::vector<std::string> v(20, std::string(40, '.'));
  for (size_t r = 15; r < v.size(); ++r) v[r].assign(40, '#');
  return v;
}
const int32_t kLineStandY = 119;

class CLineWorld {
 public:
  explicit CLineWorld(const std::vector<std::string>& vRows = LineFlat()) : m_Terrain(MakePictureMap(vRows)) {
    m_Scene.m_pGrid = &m_Terrain.m_Grid;
    m_Scene.m_pHead = &m_Head;
    m_Scene.m_nMapHeight = m_Terrain.m_Grid.GetHeight();
  }
  // A character of the line in the next slot (its kind the line's), reset and standing.
  CLineCharacter& Add(int32_t nLine, int32_t x, int32_t y = kLineStandY, uint8_t bFacing = 0) {
    return Add(static_cast<CLineCharacter*>(CreateLineCharacter(nLine)), x, y, bFacing);
  }
  // A character made by the test (a line's class with probes), owned by the world.
  CLineCharacter& Add(CLineCharacter* p, int32_t x, int32_t y = kLineStandY, uint8_t bFacing = 0) {
    Link(p, p->GetLineCase(), x, y, bFacing);
    m_vSets.push_back(m_Scene.m_pLastSet);
    return *p;
  }
  // A plain character of kind 0 with the core's fake set.
  CTestLine& AddPlain(int32_t x, int32_t y = kLineStandY, uint8_t bFacing = 0) {
    CTestLine* p = new CTestLine;
    Link(p, 0, x, y, bFacing);
    m_vSets.push_back(nullptr);
    return *p;
  }
  CFakeLineSet& Set(size_t i) { return *m_vSets[i]; }
  CPalettePlayer& Body(CCharacter& c) { return *static_cast<CPalettePlayer*>(c.GetBody()); }
  void Tick() {
    for (const std::unique_ptr<CCharacter>& p : m_vChars) p->Update();
  }
  SCharacterData& Record(int32_t nKind) { return m_Scene.m_Table.s_aRecord[nKind]; }

  SMoveTerrain m_Terrain;
  CLineScene m_Scene;
  CCharacter m_Head;
  std::vector<std::unique_ptr<CCharacter>> m_vChars;
  std::vector<CFakeLineSet*> m_vSets;

 private:
  void Link(CCharacter* p, int32_t nKind, int32_t x, int32_t y, uint8_t bFacing) {
    const int32_t nSlot = int32_t(m_vChars.size()) % 8;
    m_vChars.emplace_back(p);
    if (!p->Init(&m_Scene, "m", 100 + nSlot, nSlot, 0, nSlot, nKind, x, y, bFacing)) return;
    p->Reset();
    p->SetPosition(x, y);
    p->SetAction(eActStand);
    CCharacter* pPrev = m_vChars.size() == 1 ? &m_Head : m_vChars[m_vChars.size() - 2].get();
    pPrev->SetLinks(pPrev->GetPrev(), p);
    p->SetLinks(pPrev, nullptr);
  }
};

#endif
