// Doubles of the battle character's seams: a recording frame player over small fake
// sprites (mirrored copies by negated x), a line's sprite set, the scene with its value
// store, table, canvas and damage counters, and the console; plus the test access to the
// character's fields. Used by the character tests and the character's fuzz target.
#ifndef Q7_TESTS_CHARACTER_CHARACTERDOUBLES_H
#define Q7_TESTS_CHARACTER_CHARACTERDOUBLES_H

#include <map>
#include <memory>
#include <string>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Character.h"
#include "CharacterDataWriter.h"
#include "CraterShot.h"
#include "ShotFactory.h"
#include "ValueStore.h"

// One frame's geometry and timing. The rectangles run left, top, right, bottom, and the default
// bound is deliberately lopsided about x = 0 (-10 to 9), so a mirrored answer differs from a plain
// one.
struct SFakeFrame {
  SStageRect s_Bound{-10, -40, 9, 0};
  SStageRect s_BoxA{-8, -30, 7, 0};
  SStageRect s_BoxB{0, 0, 0, 0};
  SStagePoint s_PointA{4, -20}, s_PointB{10, -15}, s_PointC{0, -18};
  int32_t s_nAngle = 30;
  // Extra calls the frame is held for: CRecPlayer::Advance leaves it on call s_nTicks + 1, so 0
  // moves on at every call and 2 moves on at the third.
  int32_t s_nTicks = 0;
  int32_t s_nWidth = 20, s_nHeight = 41;
};

struct SFakeSprite {
  std::string s_strName;
  std::vector<SFakeFrame> s_vFrames;
};

// Negating x turns the right edge into the left one, so the two edges swap places to keep left <=
// right: {-10, -40, 9, 0} becomes {-9, -40, 10, 0}.
inline SStageRect Mirror(const SStageRect& r) { return SStageRect{-r.s_nRight, r.s_nTop, -r.s_nLeft, r.s_nBottom}; }
inline SStagePoint Mirror(const SStagePoint& p) { return SStagePoint{-p.s_nX, p.s_nY}; }

// One recorded draw call, with the frame the player stood on at that moment, so later frame
// changes do not alter the record.
struct SPlayerDraw {
  int32_t x, y, bMirror, nMode, nLevel;
  int32_t nFrame;
  int32_t l, t, r, b;  // DrawPart's part; all -1 for a whole frame
};

// Plays a borrowed SFakeSprite and keeps what was asked of it. The sprite must outlive the player,
// and every handle given to it must really point to an SFakeSprite, because Attach casts without a
// check.
class CRecPlayer : public IFramePlayer {
 public:
  // A null handle is ignored: the old sprite, frame and tick stay and the attach is not counted.
  // Attaching the sprite already in place does count, and rewinds it to frame 0.
  void Attach(HSprite h) override {
    const SFakeSprite* p = static_cast<const SFakeSprite*>(h);
    if (p == nullptr) return;
    m_pSprite = p;
    m_nFrame = m_nTick = 0;
    ++m_nAttaches;
  }
  HSprite GetSprite() const override { return m_pSprite; }
  // An index outside the sprite is dropped without touching the tick. With 3 frames, SetFrame(3)
  // changes nothing, while SetFrame on the current frame restarts its delay.
  void SetFrame(int32_t n) override {
    if (m_pSprite != nullptr && n >= 0 && n < GetFrameCount()) m_nFrame = n, m_nTick = 0;
  }
  // Returns true only on the call that wraps from the last frame to the first. Three frames
  // without delay give false, false, true and leave frames 1, 2, 0. The call is counted even when
  // there is nothing to play.
  bool Advance() override {
    ++m_nAdvances;
    if (m_pSprite == nullptr || m_pSprite->s_vFrames.empty()) return false;
    // The tick is compared before it is incremented, which is what makes a frame last s_nTicks + 1
    // calls.
    if (m_nTick++ < Frame().s_nTicks) return false;
    m_nTick = 0;
    if (++m_nFrame < GetFrameCount()) return false;
    m_nFrame = 0;
    return true;
  }
  int32_t GetFrameNo() const override { return m_nFrame; }
  int32_t GetFrameCount() const override { return m_pSprite ? int32_t(m_pSprite->s_vFrames.size()) : 0; }
  // The geometry getters test Has() first, since Frame() indexes without a check; with no frame to
  // read they answer a value-initialised result.
  SStageRect GetBound(int m) const override { return Has() ? (m ? Mirror(Frame().s_Bound) : Frame().s_Bound) : SStageRect{}; }
  SStagePoint GetPointA(int m) const override { return Has() ? (m ? Mirror(Frame().s_PointA) : Frame().s_PointA) : SStagePoint{}; }
  SStagePoint GetPointC(int m) const override { return Has() ? (m ? Mirror(Frame().s_PointC) : Frame().s_PointC) : SStagePoint{}; }
  int32_t GetAngle() const override { return Has() ? Frame().s_nAngle : 0; }
  void Draw(int32_t x, int32_t y, int bMirror, int32_t nMode, int32_t nLevel) override {
    m_vDraws.push_back(SPlayerDraw{x, y, bMirror, nMode, nLevel, m_nFrame, -1, -1, -1, -1});
  }
  SStageRect GetBoxA(int m) const override { return Has() ? (m ? Mirror(Frame().s_BoxA) : Frame().s_BoxA) : SStageRect{}; }
  SStageRect GetBoxB(int m) const override { return Has() ? (m ? Mirror(Frame().s_BoxB) : Frame().s_BoxB) : SStageRect{}; }
  SStagePoint GetPointB(int m) const override { return Has() ? (m ? Mirror(Frame().s_PointB) : Frame().s_PointB) : SStagePoint{}; }
  int32_t GetTick() const override { return m_nTick; }
  // Reads the delay of any frame, not just the current one, hence its own range check; outside the
  // sprite the answer is 0.
  int32_t GetFrameDelay(int32_t n) const override {
    return Has() && n >= 0 && n < GetFrameCount() ? m_pSprite->s_vFrames[size_t(n)].s_nTicks : 0;
  }
  SStagePoint GetSize() const override { return Has() ? SStagePoint{Frame().s_nWidth, Frame().s_nHeight} : SStagePoint{}; }
  // Shares m_vDraws with Draw, so the order of whole and partial draws is kept. A part has no
  // mirror argument and is recorded with mirror 0.
  void DrawPart(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b, int32_t nMode, int32_t nLevel) override {
    m_vDraws.push_back(SPlayerDraw{x, y, 0, nMode, nLevel, m_nFrame, l, t, r, b});
  }
  // Leaves a null in m_vPalettes to keep its place among the SetPalette calls. SetPalette(nullptr)
  // would leave the same entry, so m_nRestores is what tells the two apart.
  void RestorePalette() override {
    ++m_nRestores;
    m_vPalettes.push_back(nullptr);
  }
  // Keeps the address only, so tests compare palettes by pointer and not by content.
  void SetPalette(const uint16_t* p) override { m_vPalettes.push_back(p); }
  void SetPaletteLock(int bOn) override { m_bLocked = bOn; }

  bool Has() const { return m_pSprite != nullptr && !m_pSprite->s_vFrames.empty(); }
  // Valid only while Has() is true and m_nFrame is inside the sprite. Shortening s_vFrames under
  // an attached player can break the second condition, so resize before Attach.
  const SFakeFrame& Frame() const { return m_pSprite->s_vFrames[size_t(m_nFrame)]; }

  const SFakeSprite* m_pSprite = nullptr;
  int32_t m_nFrame = 0, m_nTick = 0;
  // The lock starts at 1, so a SetPaletteLock(0) leaves a visible change.
  int m_nAttaches = 0, m_nAdvances = 0, m_nRestores = 0, m_bLocked = 1;
  std::vector<SPlayerDraw> m_vDraws;
  std::vector<const uint16_t*> m_vPalettes;  // set in order; null: the file's own restored
};

// A line's set: a sprite per body slot 0..52 (named by slot, 3 frames), the animation slots'
// players (the arrow with 13 frames, the bar with two frames of 40 x 4).
class CFakeLineSprites : public ICharacterSprites {
 public:
  // Gives the slots their frames first and attaches the players last. The players then hold
  // pointers into m_aSprite, so a copy of this object would have players still pointing at the
  // source's sprites.
  CFakeLineSprites() {
    for (int32_t n = 0; n < eSlotCount; ++n) {
      m_aSprite[n].s_strName = "slot" + std::to_string(n);
      m_aSprite[n].s_vFrames.resize(n == eSlotArrow ? 13 : 3);
    }
    // The bar still has three frames here; all get the 40 x 4 size and the resize below then drops
    // the third.
    for (SFakeFrame& f : m_aSprite[eSlotHpBar].s_vFrames) f.s_nWidth = 40, f.s_nHeight = 4;
    m_aSprite[eSlotHpBar].s_vFrames.resize(2);
    m_aSprite[eSlotLoading].s_vFrames.resize(9);
    m_aSprite[eSlotRankIcon].s_vFrames.resize(20);
    // Attaching here leaves each of these players with m_nAttaches at 1 before a test begins.
    for (int32_t n : {int32_t(eSlotArrow), int32_t(eSlotLoading), int32_t(eSlotLoadingEnd), int32_t(eSlotRankIcon),
                      int32_t(eSlotHpFrame), int32_t(eSlotHpBar)})
      m_Players[n].Attach(&m_aSprite[n]);
  }
  // A slot is emptied by the presence of its key in m_Empty, whatever the value: m_Empty[5] = 0
  // empties slot 5 too. Sprite() ignores this map and still returns the address to compare with.
  HSprite GetSprite(int32_t n) const override {
    if (n < 0 || n >= eSlotCount || m_Empty.count(n)) return nullptr;
    return &m_aSprite[n];
  }
  // Looks the key up with count() first, because operator[] alone would create a player for any
  // slot asked for.
  IFramePlayer* GetPlayer(int32_t n) override { return m_Players.count(n) ? &m_Players[n] : nullptr; }
  // The fire, curse and power slots' palettes 0 and 1 (none when m_bNoPalettes).
  const uint16_t* GetPalette(int32_t nSlot, int32_t n) const override {
    // The row is the distance from eSlotFirePalette, so the three palette slots must stay
    // consecutive and match the three rows of m_aPalette.
    if (m_bNoPalettes || nSlot < eSlotFirePalette || nSlot > eSlotPowerPalette || n < 0 || n > 1) return nullptr;
    return m_aPalette[nSlot - eSlotFirePalette][n];
  }
  // Each palette is a single entry that serves as a distinct address; code that reads further
  // colours from it would run out of its row.
  uint16_t m_aPalette[3][2][1] = {};
  bool m_bNoPalettes = false;

  // For a slot without a player this creates one with no sprite, and GetPlayer answers it from
  // then on. Use it only on slots that already have one, unless that is wanted.
  CRecPlayer& Player(int32_t n) { return m_Players[n]; }
  const SFakeSprite* Sprite(int32_t n) const { return &m_aSprite[n]; }

  SFakeSprite m_aSprite[eSlotCount];
  // Map nodes do not move on insertion, so pointers given out by GetPlayer stay good when another
  // player is added.
  std::map<int32_t, CRecPlayer> m_Players;
  std::map<int32_t, int> m_Empty;  // slots that answer null
};

struct SText {
  int32_t x, y;
  std::string s;
  uint32_t nColour;
};

// The begin and end marks go to m_vLog and the texts to m_vTexts, so the record does not show
// whether a text fell between a begin and an end.
class CFakeCanvas : public ICharacterCanvas {
 public:
  void BeginText() override { m_vLog.push_back("begin"); }
  // The characters are copied into a std::string, so the caller may reuse its buffer afterwards,
  // but p must not be null.
  void TextOut(int32_t x, int32_t y, const char* p, uint32_t c) override { m_vTexts.push_back(SText{x, y, p, c}); }
  void EndText() override { m_vLog.push_back("end"); }
  std::vector<std::string> m_vLog;
  std::vector<SText> m_vTexts;
};

// Writes into a log it does not own. Its destructor writes there too, which lets a test see the
// deletion, so the log must outlive the counter.
class CFakeCounter : public IDamageCounter {
 public:
  explicit CFakeCounter(std::vector<std::string>* pLog) : m_pLog(pLog) {}
  ~CFakeCounter() override { m_pLog->push_back("counter deleted"); }
  // Keeps the three addresses without reading them, so a test can check which variables the
  // counter was tied to.
  void Load(const int32_t* pView, const int32_t* pX, const int32_t* pY) override {
    m_pView = pView, m_pX = pX, m_pY = pY;
  }
  void Add(int32_t n) override { m_pLog->push_back("add " + std::to_string(n)); }
  void Update() override { m_pLog->push_back("counter update"); }
  void Draw() override { m_pLog->push_back("counter draw"); }
  std::vector<std::string>* m_pLog;
  const int32_t *m_pView = nullptr, *m_pX = nullptr, *m_pY = nullptr;
};

// Counts the calls and keeps the force argument of each button refresh in order; nothing is passed
// back to the character.
class CFakeConsole : public ICharacterConsole {
 public:
  void EndTurn() override { ++m_nEndTurns; }
  void StopActionAndSync() override { ++m_nSyncs; }
  void SetPenaltyA() override { ++m_nPenaltiesA; }
  void RefreshButtons(int bForce) override { m_vRefreshes.push_back(bForce); }
  int m_nEndTurns = 0, m_nSyncs = 0, m_nPenaltiesA = 0;
  std::vector<int> m_vRefreshes;
};

// Records every spawn as "name x y team".
class CFakeEffects : public IEffectSink {
 public:
  void SpawnDust(int32_t x, int32_t y, int32_t t) override { Log("dust", x, y, t); }
  // Creature lines: "launch x y team", "dattack victim-slot swings", "dattack2 victim-slot".
  void SpawnLaunch(int32_t x, int32_t y, int32_t t) override { Log("launch", x, y, t); }
  // The victim is logged by its slot, read at the time of the call, so p must not be null here or
  // in SpawnDirectAttack2.
  void SpawnDirectAttack(CCharacter* p, int32_t n) override {
    m_vLog.push_back("dattack " + std::to_string(p->GetSlot()) + " " + std::to_string(n));
  }
  void SpawnDirectAttack2(CCharacter* p) override { m_vLog.push_back("dattack2 " + std::to_string(p->GetSlot())); }
  // The character argument is not logged; a knock's line carries just the position and the team.
  void SpawnKnock(int32_t x, int32_t y, int32_t t, CCharacter*) override { Log("knock", x, y, t); }
  void SpawnHit(int32_t x, int32_t y, int32_t t) override { Log("hit", x, y, t); }
  void SpawnHitMark(int32_t x, int32_t y, int32_t t) override { Log("mark", x, y, t); }
  void SpawnImpactSpark(int32_t x, int32_t y, int32_t t) override { Log("spark", x, y, t); }
  void Log(const char* p, int32_t x, int32_t y, int32_t t) {
    m_vLog.push_back(std::string(p) + " " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(t));
  }
  std::vector<std::string> m_vLog;

  // Evolution: one scripted evolution effect (its phase set by the test; m_bDeleted: the
  // handle no longer resolves), logged as "evolveA x y stage" and so on.
  SEffectHandle SpawnEvolveA(int32_t x, int32_t y, int32_t nStage) override {
    Log("evolveA", x, y, nStage);
    // A new spawn resolves again even if the test had marked the previous effect deleted. m_nPhase
    // is not reset and carries over to the new effect.
    m_bDeleted = false;
    // The id stays 7 and the generation grows, so an older handle goes stale: after a second spawn
    // {7, 1} no longer matches and {7, 2} does.
    return SEffectHandle{7, ++m_nGen};
  }
  // Logs the id without the generation, so the line cannot show which of several EvolveA effects
  // was passed.
  void SpawnEvolveB(int32_t x, int32_t y, SEffectHandle h) override { Log("evolveB", x, y, int32_t(h.s_nId)); }
  // Answers the scripted phase only for the latest handle while it is not deleted; anything else
  // gets -1, which is how a vanished effect looks to the caller.
  int32_t GetFlag(SEffectHandle h) const override {
    return h.s_nId == 7 && h.s_nGen == m_nGen && !m_bDeleted ? m_nPhase : -1;
  }
  void SpawnEvolveParticles(int32_t x, int32_t y, int32_t n) override { Log("particles", x, y, n); }
  void SpawnFormEffect(int32_t x, int32_t y, uint8_t b) override { Log("form", x, y, b); }
  int32_t m_nPhase = 0;
  uint32_t m_nGen = 0;
  bool m_bDeleted = false;
};

// Records every factory call as "Creator kind shooter form x y facing angle power gravity
// wind ..." (doubles printed with %g) with the shooter's damage of the moment when a
// reader is set.
class CFakeShots : public IShotFactory {
 public:
  struct SShot {
    std::string s_strLine;
    int32_t s_nDamage;
  };
  void CreateProjectileEx(int32_t nKind, int32_t nShooter, const SCharacterForm* pForm, int32_t x, int32_t y,
                          uint8_t bFacing, double dAngle, double dPower, int32_t nGravity, int32_t nWind, int32_t a11,
                          int32_t a12, int32_t a13, int32_t vx, int32_t vy, int32_t a16) override {
    // The form pointer is left out of the text and kept in m_vForms. %g prints six significant
    // digits, so angles of 0.12345671 and 0.12345672 give the same line.
    char sz[256];
    std::snprintf(sz, sizeof(sz), "Ex %d %d %d %d %d %g %g %d %d %d %d %d %d %d %d", nKind, nShooter, x, y, bFacing,
                  dAngle, dPower, nGravity, nWind, a11, a12, a13, vx, vy, a16);
    Add(sz, nShooter, pForm);
  }
  void CreateSpecialShotA(int32_t nShooter, const SCharacterForm* pForm, int32_t x, int32_t y, uint8_t bFacing,
                          int32_t nAngle, int32_t nPower, int32_t nGravity, int32_t nWind, int32_t nItem,
                          int32_t nStage) override {
    char sz[256];
    std::snprintf(sz, sizeof(sz), "Special %d %d %d %d %d %d %d %d %d %d", nShooter, x, y, bFacing, nAngle, nPower,
                  nGravity, nWind, nItem, nStage);
    Add(sz, nShooter, pForm);
  }
  int32_t FirstShotInFlight() const override { return m_nInFlight; }
// Stamps out the overrides that share one signature. The name is both pasted and turned into text:
// Line2A defines CreateFinalShotLine2A, whose record starts with "Line2A". The -1 tells Final that
// there is no extra number.
#define Q7_FAKE_FINAL(Name)                                                                                       \
  void CreateFinalShot##Name(int32_t nShooter, const SCharacterForm* pForm, int32_t x, int32_t y, uint8_t bFacing, \
                             int32_t nAngle, int32_t nPower, int32_t nGravity, int32_t nWind) override {           \
    Final(#Name, nShooter, pForm, x, y, bFacing, nAngle, nPower, nGravity, nWind, -1);                            \
  }
  Q7_FAKE_FINAL(Line2A)
  Q7_FAKE_FINAL(Line2B)
  Q7_FAKE_FINAL(Line2C)
  Q7_FAKE_FINAL(Line2D)
  Q7_FAKE_FINAL(Line2E)
  Q7_FAKE_FINAL(Line2F)
  Q7_FAKE_FINAL(Line2G)
  Q7_FAKE_FINAL(Line2H)
  Q7_FAKE_FINAL(Line4)
#undef Q7_FAKE_FINAL
  void CreateFinalShotLine5(int32_t nShooter, const SCharacterForm* pForm, int32_t x, int32_t y, uint8_t bFacing,
                            int32_t nAngle, int32_t nPower, int32_t nGravity, int32_t nWind, int32_t n) override {
    // Passes the extra number on; Final leaves a negative one out, so n = -1 would read like a
    // shot without it.
    Final("Line5", nShooter, pForm, x, y, bFacing, nAngle, nPower, nGravity, nWind, n);
  }
  void CreateFinalShotLine7(int32_t nShooter, const SCharacterForm* pForm, int32_t x, int32_t y, uint8_t bFacing,
                            int32_t nAngle, int32_t nPower, int32_t nGravity, int32_t nWind, int32_t n) override {
    Final("Line7", nShooter, pForm, x, y, bFacing, nAngle, nPower, nGravity, nWind, n);
  }
  void Final(const char* pName, int32_t nShooter, const SCharacterForm* pForm, int32_t x, int32_t y, uint8_t bFacing,
             int32_t nAngle, int32_t nPower, int32_t nGravity, int32_t nWind, int32_t n) {
    char sz[256];
    std::snprintf(sz, sizeof(sz), "%s %d %d %d %d %d %d %d %d", pName, nShooter, x, y, bFacing, nAngle, nPower,
                  nGravity, nWind);
    std::string str = sz;
    // Zero is a real value and is printed; only negative numbers are dropped.
    if (n >= 0) str += " " + std::to_string(n);
    Add(str, nShooter, pForm);
  }
  // Every creator ends here. Both vectors grow together, so m_vForms[i] belongs to m_vShots[i].
  // The damage is read during the factory call, which catches a value the character changes back
  // afterwards; without a reader it is 0.
  void Add(const std::string& str, int32_t nShooter, const SCharacterForm* pForm) {
    m_vShots.push_back(SShot{str, m_pfnDamage != nullptr ? m_pfnDamage(m_pCtx, nShooter) : 0});
    m_vForms.push_back(pForm);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> v;
    for (const SShot& s : m_vShots) v.push_back(s.s_strLine);
    return v;
  }
  std::vector<SShot> m_vShots;
  std::vector<const SCharacterForm*> m_vForms;
  int32_t m_nInFlight = 0;
  // Set by the test together with m_pCtx, which is handed back unchanged as the first argument;
  // the second is the shooter number.
  int32_t (*m_pfnDamage)(void*, int32_t) = nullptr;
  void* m_pCtx = nullptr;
};

// Evolution: a structure of the lists, logging its calls to the scene's log.
class CFakeStructure : public ICharacterStructure {
 public:
  CFakeStructure(std::vector<std::string>* pLog, int32_t nKind, int32_t x, int32_t y, SStageRect rc)
      : m_pLog(pLog), m_nKind(nKind), m_nX(x), m_nY(y), m_Bound(rc) {}
  int32_t GetKind() const override { return m_nKind; }
  int32_t GetX() const override { return m_nX; }
  int32_t GetY() const override { return m_nY; }
  SStageRect GetFrameBound() const override { return m_Bound; }
  // The state is only logged, never stored, so kind, position and bound stay as constructed.
  void SetState(int32_t n) override { m_pLog->push_back("structure " + std::to_string(m_nKind) + " state " + std::to_string(n)); }
  void StepDestroyed() override { m_pLog->push_back("structure " + std::to_string(m_nKind) + " destroyed"); }
  std::vector<std::string>* m_pLog;
  int32_t m_nKind, m_nX, m_nY;
  SStageRect m_Bound;
};

// Evolution: the ground fires as a vector (removed ones logged).
class CFakeFires : public IGroundFires {
 public:
  // A handle is the address of an element of m_vFires, so adding fires to the vector during a walk
  // can invalidate the handles already given out.
  struct SFire {
    int32_t s_nType, s_nX, s_nY;
    bool s_bGone;
  };
  HFire FirstFire() override { return Next(0); }
  // Turns the handle back into its index and searches from the one after it: from element 1 of 4
  // the search starts at 2.
  HFire NextFire(HFire h) override { return Next(static_cast<SFire*>(h) - m_vFires.data() + 1); }
  int32_t GetFireType(HFire h) override { return static_cast<SFire*>(h)->s_nType; }
  void GetFirePos(HFire h, int32_t* pX, int32_t* pY) override {
    *pX = static_cast<SFire*>(h)->s_nX;
    *pY = static_cast<SFire*>(h)->s_nY;
  }
  // Only flags the fire. The element keeps its place, so NextFire still works from a handle that
  // was just removed, and a test can see which fires went.
  void Remove(HFire h) override { static_cast<SFire*>(h)->s_bGone = true; }
  void SpawnFireSpread(int32_t, int32_t, int32_t) override {}
  void SpawnStructureFire(int32_t, int32_t) override {}
  // Skips the removed fires and answers null past the end, which also covers an empty vector.
  HFire Next(ptrdiff_t n) {
    for (; n < ptrdiff_t(m_vFires.size()); ++n)
      if (!m_vFires[size_t(n)].s_bGone) return &m_vFires[size_t(n)];
    return nullptr;
  }
  std::vector<SFire> m_vFires;
};

// Holds the other doubles by value and answers from fields the test sets directly. Characters,
// grid and structures are plain pointers the test must keep alive. Shots, effects, canvas and tile
// hits keep their own records, so only calls written to m_vLog can be ordered against each other.
class CFakeCharScene : public ICharacterScene {
 public:
  CFakeCharScene() {
    m_Writer.SetDemo();
    m_Table = m_Writer.Table();
  }
  const CTerrainGrid* GetGrid() const override { return m_pGrid; }
  int32_t GetMapHeight() const override { return m_nMapHeight; }
  // Hands out the array itself, so a change to m_anView is seen through a pointer taken earlier.
  const int32_t* GetViewOrigin() const override { return m_anView; }
  CCharacter* GetListHead() const override { return m_pHead; }
  void Focus(int32_t x, int32_t y) override { m_vLog.push_back("focus " + std::to_string(x) + " " + std::to_string(y)); }
  void Follow(int32_t x, int32_t y) override { m_vLog.push_back("follow " + std::to_string(x) + " " + std::to_string(y)); }
  int32_t GetCameraMode() const override { return 0; }
  void ShakeScreen(int32_t a, int32_t b) override { m_vLog.push_back("shake " + std::to_string(a) + " " + std::to_string(b)); }
  // The method is const but the store must be writable. The cast is sound as long as the scene
  // object itself is not declared const.
  CValueStore* GetValueStore() const override { return const_cast<CValueStore*>(&m_Values); }
  const SCharacterTable* GetCharacterTable() const override { return m_bNoTable ? nullptr : &m_Table; }
  // Adds the index to a fixed base so that different indexes give different colours: 3 gives
  // 0x00100003.
  uint32_t GetChatColour(int32_t n) const override { return 0x00100000u + uint32_t(n); }
  // The caller receives a new object to delete. m_bNoPlayer plays the failure case, and a refused
  // request is not counted in m_nPlayers.
  IFramePlayer* CreatePlayer() override {
    if (m_bNoPlayer) return nullptr;
    ++m_nPlayers;
    return new CRecPlayer;
  }
  ICharacterCanvas* GetCanvas() override { return &m_Canvas; }
  // Shares the scene's log, so counter calls are ordered among the camera and pause entries. The
  // counter must be deleted before the scene, since its destructor still writes there.
  IDamageCounter* CreateDamageCounter() override { return new CFakeCounter(&m_vLog); }
  IEffectSink* GetEffects() override { return &m_Effects; }
  int32_t AreStatsCounted() const override { return m_bStats; }
  IShotFactory* GetShots() override { return &m_Shots; }
  int32_t GetWind() const override { return m_nWind; }
  void Pause() override { m_vLog.push_back("pause"); }
  // The index counts from 1: 2 gives {3, 4}, while 0 or 5 gives {0, 0}.
  SStagePoint GetBulletOffset(int32_t n) const override {
    return n >= 1 && n <= 4 ? m_aBullet[n - 1] : SStagePoint{0, 0};
  }
  SStagePoint m_aBullet[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
  // Always reports 1; no tile is changed, so a test judges the hit by its "x y n" line.
  int HitTile(int32_t x, int32_t y, int32_t n) override {
    m_vHits.push_back(std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(n));
    return 1;
  }
  ICharacterStructure* GetStructure(int32_t nList, int32_t n) override {
    // Any list number but 0 picks the front list here, but the check below rejects those outside 0
    // and 1. An index past the end answers null, which lets a caller walk until null.
    const std::vector<CFakeStructure*>& v = nList == 0 ? m_vBack : m_vFront;
    return nList >= 0 && nList <= 1 && n >= 0 && n < int32_t(v.size()) ? v[size_t(n)] : nullptr;
  }
  IGroundFires* GetGroundFires() override { return &m_Fires; }
  // Answers null for every key until FillEvolveSprites has run or the test has added the sprite
  // itself. The address stays valid while other sprites are added.
  HSprite GetEvolveSprite(int32_t nStage, int32_t nLine, int32_t nIndex) const override {
    auto it = m_EvoSprites.find(EvoKey(nStage, nLine, nIndex));
    return it != m_EvoSprites.end() ? &it->second : nullptr;
  }
  const uint16_t* GetBlackPalette(int32_t nStage, int32_t nLine) const override {
    return nStage >= 1 && nStage <= 3 && nLine >= 0 && nLine <= 2 && !m_bNoBlack ? m_aBlack[nStage][nLine] : nullptr;
  }
  const uint16_t* GetGlowPalette(int32_t n) const override {
    // m_nMissingGlow withholds a single palette; its default 0 lies outside 1..8 and so withholds
    // none.
    return n >= 1 && n <= 8 && n != m_nMissingGlow ? m_aGlow[n] : nullptr;
  }
  static int32_t EvoKey(int32_t nStage, int32_t nLine, int32_t nIndex) { return 10000 * nStage + 100 * nLine + nIndex; }
  // Every index 1..18 of every set, named "evo stage line index", 3 frames of no delay.
  void FillEvolveSprites() {
    for (int32_t s = 1; s <= 3; ++s)
      for (int32_t l = 0; l < 8; ++l)
        for (int32_t i = 1; i <= 18; ++i) {
          SFakeSprite& sp = m_EvoSprites[EvoKey(s, l, i)];
          sp.s_strName = "evo " + std::to_string(s) + " " + std::to_string(l) + " " + std::to_string(i);
          sp.s_vFrames.resize(3);
        }
  }

  CFakeShots m_Shots;
  CFakeFires m_Fires;
  std::vector<CFakeStructure*> m_vBack, m_vFront;
  std::vector<std::string> m_vHits;
  std::map<int32_t, SFakeSprite> m_EvoSprites;
  uint16_t m_aBlack[4][3][1] = {};
  uint16_t m_aGlow[9][1] = {};
  bool m_bNoBlack = false;
  int32_t m_nMissingGlow = 0;
  int32_t m_nWind = 0;
  // Flying line and computer player.
  int32_t GetStageIndex() const override { return m_nStage; }
  int32_t GetMapWidth() const override { return m_nMapWidth; }
  int32_t LocalTeam() const override { return m_nLocalTeam; }
  // Records the requested states in order; no getter here changes as a result.
  void SetState(int32_t n) override { m_vStates.push_back(n); }
  int32_t m_nStage = 0, m_nMapWidth = 0, m_nLocalTeam = 0;
  std::vector<int32_t> m_vStates;

  CCharacterDataWriter m_Writer;
  SCharacterTable m_Table;
  CValueStore m_Values;
  CFakeCanvas m_Canvas;
  CFakeEffects m_Effects;
  int32_t m_bStats = 1;
  const CTerrainGrid* m_pGrid = nullptr;
  int32_t m_nMapHeight = 864;
  int32_t m_anView[2] = {0, 0};
  CCharacter* m_pHead = nullptr;
  bool m_bNoTable = false, m_bNoPlayer = false;
  int m_nPlayers = 0;
  std::vector<std::string> m_vLog;
};

// A line with the fake set; CreateSprites answers m_nCreate.
class CTestLine : public CCharacter {
 public:
  // The set is installed even when m_nCreate is 0, so a test of the failure answer still has
  // sprites behind the character.
  int CreateSprites() override {
    m_pSprites = &m_Sprites;
    return m_nCreate;
  }
  // Needs a body that exists and was made by CFakeCharScene::CreatePlayer, because the cast to
  // CRecPlayer is unchecked.
  CRecPlayer& Body() { return *static_cast<CRecPlayer*>(GetBody()); }
  CFakeLineSprites m_Sprites;
  int m_nCreate = 1;
};

// Hands out references to the character's fields, so a test can write a state directly, bypassing
// the character's own methods.
class CCharacterTestAccess {
 public:
  // Pairs a field's name with a pointer to member, so one list serves any character and a failing
  // check can name the field.
  struct SIntField {
    const char* s_pName;
    int32_t CCharacter::*s_p;
  };
  // Simulated i32 fields (each must change the hash).
  static std::vector<SIntField> SimulatedInts() {
// Writes the name and the pointer from one token, so they cannot drift apart. It stays defined for
// LocalInts and is removed after it.
#define F(m) SIntField{#m, &CCharacter::m}
    return {F(m_nX), F(m_nY), F(m_nPrevX), F(m_nWalkRest), F(m_nAngle), F(m_nAction), F(m_nPower), F(m_bPowerSet),
            F(m_bItemShot), F(m_nDAttackPower), F(m_nDAttackLeft), F(m_nDAttackHits), F(m_bDAttackArmed),
            F(m_nHoldTicks), F(m_bPowerMode), F(m_bExtraOn), F(m_nExtraKind), F(m_nPaletteStep), F(m_nJumpApex),
            F(m_nJumpVy), F(m_nVy), F(m_nVx), F(m_nSlideVx), F(m_nSlideStep), F(m_nFallDist), F(m_nThunderLeft),
            F(m_nUserNo), F(m_nTeam), F(m_nRank), F(m_nSlot), F(m_nSinkVy), F(m_nEvoStage), F(m_bMyTurn),
            F(m_nItemId), F(m_bDefenceBoost), F(m_bWeakened), F(m_nWeakTurns), F(m_bAirForm), F(m_nBurnDamage),
            F(m_bBurning), F(m_bCursed), F(m_nCurseTurns), F(m_bLow), F(m_nIAttackDamage), F(m_nDAttackDamage),
            F(m_nDefence), F(m_nWalkSpeed), F(m_nJumpPower), F(m_nJumpGravity), F(m_nFallGravity), F(m_bBlackForm),
            F(m_nRace), F(m_nEp), F(m_nEpPerTurn), F(m_bHitThisTurn), F(m_bHealedThisTurn), F(m_bAlive),
            F(m_bFrozen), F(m_nEvoId), F(m_nEvoIdBase), F(m_nBurstCount), F(m_nEvoCountdown), F(m_bAiTurn),
            F(m_bTakeOffOk), F(m_nFreezeTurns), F(m_bFreezeHold), F(m_bKillCounted), F(m_bAttackBoost),
            F(m_bDAttackBoost), F(m_bSpeedBoost), F(m_bGeneralBoost), F(m_bShield), F(m_bShieldUsed),
            F(m_nFadeLevel)};
  }
  // Local i32 fields (none may change the hash).
  static std::vector<SIntField> LocalInts() {
    // A field belongs in one list only: the two make opposite claims about the hash. An int32_t
    // field in neither cannot be reached through Named.
    return {F(m_nScreenX), F(m_nScreenY), F(m_nDrawMode), F(m_nAlpha), F(m_nOverlayMode), F(m_bOverlayShown),
            F(m_nLoadFrame)};
#undef F
  }
  static uint8_t& Facing(CCharacter& c) { return c.m_bFacing; }
  static uint8_t& Dust(CCharacter& c) { return c.m_nDustStep; }
  static uint8_t& Jump(CCharacter& c) { return c.m_cJump; }
  static uint8_t& Move(CCharacter& c) { return c.m_cMove; }
  static uint8_t& Aim(CCharacter& c) { return c.m_cAim; }
  static uint8_t& Fourth(CCharacter& c) { return c.m_cFourth; }
  static double& AngleD(CCharacter& c) { return c.m_dAngle; }
  static double& PowerD(CCharacter& c) { return c.m_dPower; }
  static uint32_t& NameColour(CCharacter& c) { return c.m_nNameColour; }
  static int32_t& Int(CCharacter& c, int32_t CCharacter::*p) { return c.*p; }
  // The index is not checked; n must lie inside m_abBoostSaved.
  static int32_t& BoostSaved(CCharacter& c, int n) { return c.m_abBoostSaved[n]; }
  static SEffectHandle& EvoEffect(CCharacter& c) { return c.m_hEvoEffect; }
  static HSprite CurSprite(const CCharacter& c) { return c.m_hCurSprite; }
  // An i32 field by its name, from either list.
  static int32_t& Named(CCharacter& c, const std::string& strName) {
    for (const SIntField& f : SimulatedInts())
      if (strName == f.s_pName) return c.*f.s_p;
    for (const SIntField& f : LocalInts())
      if (strName == f.s_pName) return c.*f.s_p;
    // A name outside the lists is a mistake of the test itself.
    std::fprintf(stderr, "no field %s\n", strName.c_str());
    // The return type is a reference, so there is no neutral value to give back; stopping keeps a
    // mistyped name from passing unnoticed.
    std::abort();
  }
};

#endif
