// Doubles and a small world for the structure tests: a frame player over scripted frames,
// the stage's sprites by slot, characters, the scene, effects, shots and fires that record
// their calls, a terrain grid of empty sky over ground, and a structure set that makes
// structures on the fake player.
#ifndef Q7_TESTS_STAGE_STRUCTUREDOUBLES_H
#define Q7_TESTS_STAGE_STRUCTUREDOUBLES_H

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CraterShot.h"
#include "MapImage.h"
#include "StageWriter.h"
#include "StructureBase.h"
#include "StructureSet.h"
#include "TerrainGrid.h"

// Runs structures against scripted sprites and recording collaborators, so a test can drive them
// tick by tick and read back what they asked for. SStructureWorld builds a map, reads it into the
// grid and links its own members into the structure set by address; Make then adds structures
// whose frame player is a CFakePlayer. Ticks updates the set, and the resulting draws, shots,
// effects and hits land in vectors. As the links are plain addresses, a world has to stay where it
// was built. Sprites a test changes should be set before Make, which hands them to the new
// structure.
struct SFakeFrame {
  SStageRect s_Bound;
  SStagePoint s_PointA, s_PointC;
  int32_t s_nAngle;
  int32_t s_nTicks;
};

struct SFakeSprite {
  std::vector<SFakeFrame> s_vFrames;
};

// All frames are alike, so a test that needs a special frame edits s_vFrames afterwards. With
// nTicks 1 each Advance moves one frame on. Point A (5, -7) is why a structure at (300, 200) fires
// from (305, 193).
inline SFakeSprite MakeSprite(int32_t nFrames, SStageRect bound = {-16, -16, 15, 15}, int32_t nTicks = 1) {
  SFakeSprite s;
  for (int32_t i = 0; i < nFrames; ++i) s.s_vFrames.push_back(SFakeFrame{bound, {5, -7}, {1, -3}, 40, nTicks});
  return s;
}

struct SDrawCall {
  int32_t x, y, bMirror, nMode, nLevel;
};

class CFakePlayer : public IFramePlayer {
 public:
  // A null or empty sprite leaves the old sprite and frame in place, so m_nFrame stays a valid
  // index whenever m_pSprite is set. The sprite is referenced, not copied, and has to outlive the
  // player.
  void Attach(HSprite h) override {
    const SFakeSprite* p = static_cast<const SFakeSprite*>(h);
    if (p == nullptr || p->s_vFrames.empty()) return;
    m_pSprite = p;
    m_nFrame = m_nTick = 0;
  }
  HSprite GetSprite() const override { return m_pSprite; }
  // A number outside the sprite is ignored, which keeps Frame() in range. The tick count restarts
  // so that the chosen frame lasts its full time.
  void SetFrame(int32_t n) override {
    if (m_pSprite != nullptr && n >= 0 && n < GetFrameCount()) {
      m_nFrame = n;
      m_nTick = 0;
    }
  }
  // Returns true only on the call that wraps from the last frame to the first, when the frame
  // number is already back at 0. Three frames of one tick give false, false, true.
  bool Advance() override {
    if (m_pSprite == nullptr) return false;
    // A frame with s_nTicks 3 holds for two calls and is left on the third; 0 acts like 1, because
    // the count is raised before the comparison.
    if (++m_nTick < m_pSprite->s_vFrames[size_t(m_nFrame)].s_nTicks) return false;
    m_nTick = 0;
    if (++m_nFrame < GetFrameCount()) return false;
    m_nFrame = 0;
    return true;
  }
  int32_t GetFrameNo() const override { return m_nFrame; }
  int32_t GetFrameCount() const override { return m_pSprite ? int32_t(m_pSprite->s_vFrames.size()) : 0; }
  SStageRect GetBound(int) const override { return m_pSprite ? Frame().s_Bound : SStageRect{0, 0, 0, 0}; }
  // Mirroring negates x only: (5, -7) becomes (-5, -7). The bound and point C ignore the mirror
  // flag.
  SStagePoint GetPointA(int bMirror) const override {
    if (!m_pSprite) return SStagePoint{0, 0};
    SStagePoint p = Frame().s_PointA;
    if (bMirror) p.s_nX = -p.s_nX;
    return p;
  }
  SStagePoint GetPointC(int) const override { return m_pSprite ? Frame().s_PointC : SStagePoint{0, 0}; }
  int32_t GetAngle() const override { return m_pSprite ? Frame().s_nAngle : 0; }
  // Records even when no sprite is attached, so an empty m_vDraws means the structure itself chose
  // not to draw.
  void Draw(int32_t x, int32_t y, int bMirror, int32_t nMode, int32_t nLevel) override {
    m_vDraws.push_back(SDrawCall{x, y, bMirror, nMode, nLevel});
  }
  // Needs an attached sprite; the getters above test m_pSprite before they call it.
  const SFakeFrame& Frame() const { return m_pSprite->s_vFrames[size_t(m_nFrame)]; }

  const SFakeSprite* m_pSprite = nullptr;
  int32_t m_nFrame = 0, m_nTick = 0;
  std::vector<SDrawCall> m_vDraws;
};

// Slot sprites of a stage: every slot a sprite of 3 frames unless a test sets it.
class CFakeSprites : public IStructureSprites {
 public:
  CFakeSprites() {
    for (int32_t s = 0; s < 81; ++s) m_aSprites[s] = MakeSprite(3);
  }
  // Hands out the address of the array element, so tests can compare handles by slot, and
  // assigning to a slot also changes what an attached player shows. Absent and out-of-range slots
  // both give null.
  HSprite GetSprite(int32_t nSlot) const override {
    if (nSlot < 0 || nSlot >= 81 || m_abAbsent[nSlot]) return nullptr;
    return &m_aSprites[nSlot];
  }
  // On success the mask points into the rows stored in m_Masks, so it holds only until that slot's
  // mask is set again. On 0 the output is left untouched.
  int GetMask(int32_t nSlot, SCraterMask* pMask) const override {
    auto it = m_Masks.find(nSlot);
    if (it == m_Masks.end()) return 0;
    *pMask = SCraterMask{it->second.s_nW, it->second.s_nH, it->second.s_nOx, it->second.s_nOy,
                         it->second.s_vRows.data(), it->second.s_vRows.size()};
    return 1;
  }
  struct SMask {
    int32_t s_nW, s_nH, s_nOx, s_nOy;
    std::vector<uint8_t> s_vRows;
  };
  // A w x h mask filled with value v (every pixel present), origin at its centre.
  void SetSolidMask(int32_t nSlot, int32_t w, int32_t h, uint8_t v) {
    SMask m = {w, h, w / 2, h / 2, {}};
    // Each row is the bytes 1, 0 and w followed by w copies of v, that is w + 3 bytes: a 4 x 2
    // mask takes 14. The width is stored in one byte, so w must not exceed 255.
    for (int32_t y = 0; y < h; ++y) {
      m.s_vRows.push_back(1);
      m.s_vRows.push_back(0);
      m.s_vRows.push_back(uint8_t(w));
      m.s_vRows.insert(m.s_vRows.end(), size_t(w), v);
    }
    m_Masks[nSlot] = m;
  }
  SFakeSprite m_aSprites[81];
  bool m_abAbsent[81] = {};
  std::map<int32_t, SMask> m_Masks;
};

// Hits, heals and HP losses are only logged as text; no field changes, so a character that was hit
// still reports the same state until the test alters it.
class CFakeCharacter : public IStageCharacter {
 public:
  CFakeCharacter(int32_t x, int32_t y) : m_nX(x), m_nY(y) {}
  int IsAlive() const override { return m_bAlive; }
  // The position is the middle of the bottom edge: a character at (345, 330) covers x 335..355 and
  // y 300..330. The region test relies on these numbers.
  SStageRect GetWorldRect() const override { return SStageRect{m_nX - 10, m_nY - 30, m_nX + 10, m_nY}; }
  int32_t GetX() const override { return m_nX; }
  int32_t GetY() const override { return m_nY; }
  int32_t Defence() const override { return m_nDefence; }
  int HasShield() const override { return m_bShield; }
  int32_t GetEvolutionStage() const override { return m_nEvolution; }
  int IsLocal() const override { return m_bLocal; }
  // The third argument is not logged, so tests can't check it through m_vCalls.
  void HitNormal(int32_t d, int32_t s, int32_t) override { Log("normal " + std::to_string(d) + " " + std::to_string(s)); }
  void HitCurse(int32_t d, int32_t s) override { Log("curse " + std::to_string(d) + " " + std::to_string(s)); }
  void HealOnce(int32_t n) override { Log("heal " + std::to_string(n)); }
  void HitCounted() override { Log("counted"); }
  void StartDamageFall1() override { Log("fall"); }
  void CancelEvolution() override { Log("cancel"); }
  void SyncIfMyTurn() override { Log("sync"); }
  void ReduceHp(int32_t n) override { Log("hp -" + std::to_string(n)); }
  void Log(const std::string& s) { m_vCalls.push_back(s); }

  int32_t m_nX, m_nY;
  int m_bAlive = 1, m_bShield = 0, m_bLocal = 0;
  int32_t m_nDefence = 30, m_nEvolution = 0;
  std::vector<std::string> m_vCalls;
};

// Holds the characters by plain pointer without owning them. Time stops are counted and passed on
// to the set, so a structure that asks the scene for a freeze reaches the other structures the
// same way.
class CFakeScene : public IStageScene {
 public:
  void GetViewOrigin(int32_t* pX, int32_t* pY) const override {
    *pX = m_nViewX;
    *pY = m_nViewY;
  }
  int32_t GetWind() const override { return m_nWind; }
  size_t GetCharacterCount() const override { return m_vCharacters.size(); }
  IStageCharacter* GetCharacter(size_t n) const override { return n < m_vCharacters.size() ? m_vCharacters[n] : nullptr; }
  IStageCharacter* GetLocalCharacter() const override { return m_pLocal; }
  void Focus(int32_t x, int32_t y) override { m_vFocus.push_back({x, y}); }
  void AddItem(int32_t) override {}
  void SpawnBurst(int32_t, int32_t) override {}
  void FreezeObjects() override {
    ++m_nFreezes;
    // The count rises even with no set attached; m_pSet stays null until the world's constructor
    // fills it in.
    if (m_pSet != nullptr) m_pSet->Freeze();
  }
  void ThawObjects() override {
    ++m_nThaws;
    if (m_pSet != nullptr) m_pSet->Thaw();
  }
  void ReportCellHeld(int32_t c, int32_t r) override { m_vHeld.push_back({c, r}); }
  void ReportCellReleased(int32_t c, int32_t r) override { m_vReleased.push_back({c, r}); }

  int32_t m_nViewX = 0, m_nViewY = 0, m_nWind = 0;
  std::vector<IStageCharacter*> m_vCharacters;
  IStageCharacter* m_pLocal = nullptr;
  CStructureSet* m_pSet = nullptr;
  int m_nFreezes = 0, m_nThaws = 0;
  std::vector<std::pair<int32_t, int32_t>> m_vFocus, m_vHeld, m_vReleased;
};

// Each call becomes one string, such as "spark 10,20" or "debris3 10,20", in the order made.
// Numbers that choose a variant are joined to the name, so Count can pick out one variant.
class CFakeEffects : public IStructureEffects {
 public:
  void SpawnDust(int32_t x, int32_t y, int32_t t) override { Log("dust", x, y, t); }
  void SpawnStructureDebris(int32_t n, int32_t x, int32_t y) override { Log("debris" + std::to_string(n), x, y); }
  void SpawnStructureSpark(int32_t x, int32_t y) override { Log("spark", x, y); }
  void SpawnStructureEffect(int32_t x, int32_t y) override { Log("stage effect", x, y); }
  void SpawnStatusHit() override { Log("status hit", 0, 0); }
  void SpawnAttackEffect(int32_t x, int32_t y, int32_t n) override { Log("attack" + std::to_string(n), x, y); }
  void SpawnStructureCard(int32_t x, int32_t y) override { Log("card", x, y); }
  void Log(const std::string& s, int32_t x, int32_t y, int32_t t = 0) {
    // A zero t is left out, so dust with t 0 reads "dust 10,20" and with t 5 "dust 10,20 5".
    m_vCalls.push_back(s + " " + std::to_string(x) + "," + std::to_string(y) + (t ? " " + std::to_string(t) : ""));
  }
  // Matches by prefix, so "attack5" would also count "attack51"; add the following space to match
  // exactly.
  size_t Count(const std::string& prefix) const {
    size_t n = 0;
    for (const std::string& s : m_vCalls) n += s.compare(0, prefix.size(), prefix) == 0;
    return n;
  }
  std::vector<std::string> m_vCalls;
};

// One record for the four kinds of shot. Integer angles and powers are widened to double to share
// fields with kind C, and nWind is 0 for B and L, which pass no wind on to the record.
struct SShotCall {
  char s_cKind;  // 'A', 'B', 'C', 'L'
  int32_t x, y, nFacing;
  double dAngle, dPower;
  int32_t nValue, nWind;
};

class CFakeShots : public IStructureShots {
 public:
  void CreateStageShotA(CStructureBase*, int32_t x, int32_t y, int32_t f, int32_t a, int32_t p, int32_t v,
                        int32_t w) override {
    m_vShots.push_back(SShotCall{'A', x, y, f, double(a), double(p), v, w});
  }
  void CreateStageShotB(int32_t x, int32_t y, int32_t f, int32_t a, int32_t p, int32_t v) override {
    m_vShots.push_back(SShotCall{'B', x, y, f, double(a), double(p), v, 0});
  }
  void CreateStageShotC(CStructureBase*, int32_t x, int32_t y, int32_t f, double a, double s, int32_t v,
                        int32_t w) override {
    m_vShots.push_back(SShotCall{'C', x, y, f, a, s, v, w});
  }
  void CreateLightning(int32_t x, int32_t y, int32_t f, int32_t a, int32_t p, int32_t v, int32_t) override {
    m_vShots.push_back(SShotCall{'L', x, y, f, double(a), double(p), v, 0});
  }
  std::vector<SShotCall> m_vShots;
};

// A handle is the address of an element of m_vFires, so adding fires while a handle is held may
// invalidate it. Fill the vector before the code under test walks it.
class CFakeFires : public IGroundFires {
 public:
  struct SFire {
    int32_t s_nType, s_nX, s_nY;
    bool s_bGone;
  };
  HFire FirstFire() override { return Find(0); }
  // Turns the handle back into its index and searches from the next one. This works even if the
  // fire was just removed, since removal leaves the element in place.
  HFire NextFire(HFire h) override { return Find(size_t(static_cast<SFire*>(h) - m_vFires.data()) + 1); }
  int32_t GetFireType(HFire h) override { return static_cast<SFire*>(h)->s_nType; }
  void GetFirePos(HFire h, int32_t* pX, int32_t* pY) override {
    *pX = static_cast<SFire*>(h)->s_nX;
    *pY = static_cast<SFire*>(h)->s_nY;
  }
  // Only marks the fire, so the other handles stay valid during a walk; Find skips marked ones.
  void Remove(HFire h) override { static_cast<SFire*>(h)->s_bGone = true; }
  void SpawnFireSpread(int32_t, int32_t, int32_t) override {}
  void SpawnStructureFire(int32_t x, int32_t y) override { m_vStructureFires.push_back({x, y}); }
  HFire Find(size_t i) {
    for (; i < m_vFires.size(); ++i)
      if (!m_vFires[i].s_bGone) return &m_vFires[i];
    return nullptr;
  }
  std::vector<SFire> m_vFires;
  std::vector<std::pair<int32_t, int32_t>> m_vStructureFires;
};

// Overriding the player factory is what puts a CFakePlayer in each test structure, and makes the
// cast in SStructureWorld::Player valid.
class CTestStructure : public CStructureBase {
 protected:
  IFramePlayer* MakePlayer() override { return new CFakePlayer; }
};

class CTestSet : public CStructureSet {
 protected:
  CStructureBase* NewStructure(int32_t) override { return new CTestStructure; }
};

// A W x H battle: empty sky above row nGroundRow (in cells), ground (attribute 1,
// strength 50) below; the doubles wired into a structure set on stage nStage.
struct SStructureWorld {
  CMapImage m_Image;
  CTerrainGrid m_Grid;
  CFakeScene m_Scene;
  CFakeEffects m_Effects;
  CFakeShots m_Shots;
  CFakeFires m_Fires;
  CFakeSprites m_Sprites;
  CSyncRand m_Rand;
  // Two different values, so that a recorded draw level tells which of the two was used.
  int32_t m_nFog = 11, m_nDark = 22;
  // Declared last and therefore destroyed first, while the members it is linked to still exist.
  CTestSet m_Set;

  // Sizes are in pixels and cells are 8 pixels: the defaults give 80 x 60 cells with ground from
  // row 40, that is y 320. The order matters: the grid is built from the read image, and the set
  // is given the grid.
  explicit SStructureWorld(int32_t nStage, int32_t w = 640, int32_t h = 480, int nGroundRow = 40) {
    SStageMapDesc d = {};
    d.s_nVersion = d.s_nTileVersion = 18;
    d.s_nMode = 16;
    d.s_strName = "seoul.map";
    d.s_nWidth = w;
    d.s_nHeight = h;
    d.s_nSheetWidth = 8;
    d.s_nSheetHeight = 8;
    d.s_vTiles.push_back(MakeOpaqueTile(1, 50, 1));
    // One entry per cell, row by row, 0 for sky; the loop below writes 1 for ground. Width and
    // height should be multiples of 8 so that the cell counts come out whole.
    d.s_vTileNum.assign(size_t(w / 8) * (h / 8), 0);
    for (int r = nGroundRow; r < h / 8; ++r)
      for (int c = 0; c < w / 8; ++c) d.s_vTileNum[size_t(r) * (w / 8) + c] = 1;
    const std::vector<uint8_t> v = WriteStageMap(d);
    m_Image.Read(v.data(), v.size(), 0, 1);
    m_Grid.Init(m_Image, 0, nullptr);
    // Filled by position, so the order must follow the struct's fields. The set link and the two
    // draw fields stay null here; tests that need them build their own links.
    SStructureLinks l = {&m_Scene, &m_Grid, &m_Effects, &m_Shots, &m_Fires, nullptr, &m_Rand, &m_nFog, &m_nDark,
                         nullptr, nullptr};
    m_Set.SetUp(l, nStage, &m_Sprites);
    // Closes the loop from scene to set, without which a freeze asked of the scene would be
    // counted but stop nothing.
    m_Scene.m_pSet = &m_Set;
  }
  // A structure of the kind set up at (x, y); the last of its list.
  CStructureBase* Make(int32_t nKind, int32_t x, int32_t y, uint8_t nLayer = 0, int32_t bMirror = 0) {
    if (!m_Set.Create(nKind, nLayer, x, y, bMirror)) return nullptr;
    // The list is entered at its head and followed backwards, which reaches the structure just
    // appended. Layer 0 is the front list, any other value the back.
    CStructureBase* p = (nLayer == 0 ? m_Set.GetFront() : m_Set.GetBack())->GetPrev();
    p->SetKind(&m_Sprites);
    return p;
  }
  static CFakePlayer* Player(CStructureBase* p) { return static_cast<CFakePlayer*>(p->GetPlayer()); }
  void Ticks(int n) {
    // One pass is one update of the whole set, so structures advance together.
    for (int i = 0; i < n; ++i) m_Set.Update();
  }
};

#endif
