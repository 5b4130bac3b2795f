// CStructureBase: one stage structure (a drum, a cannon, a cloud, a monster; the 43 kinds
// differ by switches on the kind): the damage states and their steps, the HP bands, the
// look under fog and time stop, the terrain cells it holds, its destruction (craters,
// chains, item cards), the reactions of the cannons, the monsters and kind 42, and the
// unused options (motion, regions, aimed shot). Owns its frame player and target list;
// links the scene's services. Made by the structure set (main thread): Init, SetKind once
// the sprites are read, Update per tick, Draw per frame; it deletes itself through Remove
// when destroyed. The client's CStructure adds the frame player on CSpriteAni.
#ifndef Q7_STAGE_STRUCTURES_CORE_STRUCTUREBASE_H
#define Q7_STAGE_STRUCTURES_CORE_STRUCTUREBASE_H

#include <cstdint>
#include <vector>

#include "FramePlayer.h"
#include "MaskWalker.h"
#include "StageScene.h"
#include "StructureSeams.h"
#include "StructureStates.h"
#include "SyncRand.h"

class CStructureSet;
struct SStructureKind;
class CTerrainGrid;
class IGroundFires;

// The scene's services a structure takes at Init. Any link may be null: that part is then
// skipped (no effects, no shots, no cells...).
struct SStructureLinks {
  IStageScene* s_pScene;
  CTerrainGrid* s_pGrid;
  IStructureEffects* s_pEffects;
  IStructureShots* s_pShots;
  IGroundFires* s_pFires;
  CStructureSet* s_pMgr;
  CSyncRand* s_pRand;  // the battle's synced generator
  const int32_t* s_pFogLevel;   // fixed settings "fog" / "structure"; null: 32
  const int32_t* s_pDarkLevel;  // fixed settings "dark" / "structure"; null: 32
  uint32_t (*s_pLocalDraw)(void*);  // the options' local draws (performance counter); null: 0
  void* s_pLocalCtx;
};

// The option arguments of Init (all zero in a battle).
struct SStructureOptions {
  int32_t s_nRegion;  // 1 blink, 3 curse 10, 8 drain 10, 9 boss damage 300
  int32_t s_bMotion;
  int32_t s_nPattern;  // 0..6, 7 a random pattern per cycle
  int32_t s_nReach;    // 0, 1, 2, 3 random
  int32_t s_nSpeed;    // 0, 1, 2, 3 random
  int32_t s_nLetter;   // 0..25
};

class CStructureBase {
 public:
  CStructureBase();
  // Frees the player and the target list.
  virtual ~CStructureBase();

  // 0..18: the structure's virtual operations.
  virtual int Init(int32_t nKind, const SStructureLinks& links, int32_t x, int32_t y, IStructureSprites* pSprites,
                   CStructureBase* pList, int32_t bMirror, const SStructureOptions& options);
  virtual void SetKind(IStructureSprites* pSprites);
  virtual void Update();
  virtual void Draw();
  virtual void UpdateScreenPos();
  virtual void TakeDamage(int32_t nDamage);
  virtual void SetState(int32_t nState);
  virtual int32_t GetState() const { return m_nState; }
  virtual void StepIntact();
  virtual void StepDamaged1();
  virtual void StepDamaged2();
  virtual void StepDestroyed();
  virtual void StepVanish();
  virtual void MarkCells();
  virtual void UnmarkCells();
  virtual void OnTurnStart(int32_t nTargetX, int32_t nTargetY);
  virtual int IsIdle() const { return m_bIdle; }
  virtual void Freeze();

  // Unmarks (but kind 41), unlinks and deletes the structure: nothing of it may be touched after.
  void Remove();
  void SetFog();
  void ClearFog();
  void Thaw();
  int IsFogged() const { return m_bFogged; }
  int IsFrozen() const { return m_bFrozen; }
  int IsActive() const { return m_bActive; }
  void SetActive(int32_t n) { m_bActive = n; }
  int IsRelocating() const { return m_bRelocating; }
  void StepRelocation();
  void SetTrapVariant(int32_t n) { m_nTrapVariant = n; }
  void SetAnimFrame(int32_t n);
  void Detonate(int32_t nDelay);

  // Geometry of the current frame (empty without a picture: shots never find it).
  bool HasPicture() const;
  SStageRect GetFrameRect() const;
  SStageRect GetFrameRectLocal() const;
  SStagePoint GetBodyPoint() const;
  SStagePoint GetAttackPoint() const;
  int32_t GetAttackRadius() const;
  int ContainsPoint(int32_t px, int32_t py) const;

  // What shots and the minimap read.
  int32_t GetX() const { return m_nX; }
  int32_t GetY() const { return m_nY; }
  int32_t GetHp() const { return m_nHp; }
  int32_t GetMaxHp() const { return m_nMaxHp; }
  int32_t GetDefence() const { return m_nDefence; }
  int32_t GetHitClass() const { return m_nClass; }
  int32_t GetKind() const { return m_nKind; }
  int32_t GetMirror() const { return m_bMirror; }
  int32_t GetDamageLevel() const { return m_nLevel; }
  int32_t GetTrapVariant() const { return m_nTrapVariant; }
  int32_t GetLetter() const { return m_Options.s_nLetter; }
  int32_t GetDrawMode() const { return m_nMode; }
  int32_t GetOwnLevel() const { return m_nOwnLevel; }
  // The level a draw uses now (the link's, or kind 42's own).
  int32_t GetDrawLevel() const;
  int IsHit() const { return m_bHit; }
  int IsAwake() const { return m_bAwake; }
  int HasFired() const { return m_bFired; }
  int32_t GetCountdown() const { return m_nCountdown; }
  int32_t GetScreenX() const { return m_nScreenX; }
  int32_t GetScreenY() const { return m_nScreenY; }
  int32_t GetHomeX() const { return m_nHomeX; }
  int32_t GetHomeY() const { return m_nHomeY; }
  int IsInRegion() const { return m_bInRegion; }
  IFramePlayer* GetPlayer() const { return m_pPlayer; }
  CStructureBase* GetNext() const { return m_pNext; }
  CStructureBase* GetPrev() const { return m_pPrev; }
  CStructureBase* GetList() const { return m_pList; }
  // Transitions the states table does not allow (a fault if ever non-zero).
  int32_t GetOffTableCount() const { return m_nOffTable; }

  // Destruction (the crater of drums, traps and tombstones; the net stage's blocks).
  void BuildTargetList();
  void Explode(int32_t x, int32_t y);
  void HitCharactersAt(int32_t px, int32_t py);
  void HitCharacter(IStageCharacter* pCharacter, int32_t nDamage);
  void ClearCraterFires(int32_t x, int32_t y);
  void LayCraterFires(int32_t x, int32_t y);
  void ChainDetonate();
  void DropCharactersOnTop();
  static bool RectsTouch(const SStageRect& a, const SStageRect& b);

  // Reactions.
  void FireBack();
  int32_t RollShotPower();
  void CallLightning(int32_t a, int32_t b, int32_t y);
  void FireVolley();

  // Options (no battle calls them).
  void InitMotion();
  void StepMotion();
  void ApplyRegion(int32_t nTarget, int32_t nSize);
  void RegionTestCharacter(int32_t nSize, IStageCharacter* pCharacter);
  void FireAimedShot();
  void HealBoss(CStructureBase* pBoss);
  int IsBossWeak(const CStructureBase* pBoss) const;
  void PlaceRandomly();
  int TestFallingHit();
  void StrikeLocalPlayer();
  void SetPosition(int32_t x, int32_t y) {
    m_nX = x;
    m_nY = y;
  }
  int32_t GetMotionPattern() const { return m_nPattern; }
  int32_t GetMotionSpeed() const { return m_nSpeed; }
  int32_t GetMotionReach() const { return m_nReach; }

  // List links, for the structure set.
  void LinkAfter(CStructureBase* pPrev, CStructureBase* pList);
  void SetNext(CStructureBase* p) { m_pNext = p; }
  void SetPrev(CStructureBase* p) { m_pPrev = p; }

 protected:
  // The player Init creates (the client's on CSpriteAni); null: a structure without a picture.
  virtual IFramePlayer* MakePlayer() { return nullptr; }

 private:
  typedef void (CStructureBase::*PStep)();
  struct STarget {
    IStageCharacter* s_pCharacter;
    int32_t s_bPending;
  };
  static const PStep s_aSteps[kStructureStateCount];
  // Of the steps nFrom, nFrom + 8, ... up to nTo, the first and last on 0..nLimit - 1
  // (first beyond last when none): a walk over cells costs no more than the grid.
  static void GridSteps(int64_t nFrom, int64_t nTo, int64_t nLimit, int64_t* pFirst, int64_t* pLast);

  void StepHit1();
  void StepHit2();
  void StepHit3();
  void StepReaction1();
  void StepReaction2();
  void StepReaction3();
  void StepHit(int32_t nState);
  void StepReaction(int32_t nState);
  void StepResting(int32_t nHitState);
  void StepAwakeIdle();
  void StepRage();
  void StepAttack();
  void EnterState(int32_t nState);
  void EnterReaction(int32_t nState);
  void EnterRage();
  void TakeDamageDefault(int32_t nDamage);
  void AttachSlot(int32_t nSlot);
  void AttachMain(int32_t nFrame);
  HSprite Sprite(int32_t nSlot) const;
  int32_t MapWidth() const;
  int32_t MapHeight() const;
  int32_t Wind() const;
  int32_t StageIndex() const;
  CSyncRand& Rand();
  uint32_t LocalDraw();
  CStructureBase* Shadow() const;
  void SpawnAttack(int32_t nKind);
  void SpawnDebris(int32_t nLook);
  void SpawnFiveDust();
  bool MotionLeg();
  bool EllipseMeets(const SStageRect& r, int32_t nRadius) const;

  CStructureBase* m_pNext;
  CStructureBase* m_pPrev;
  CStructureBase* m_pList;
  SStructureLinks m_Links;
  IFramePlayer* m_pPlayer;
  IStructureSprites* m_pSprites;
  const SStructureKind* m_pRow;
  SCraterMask m_Mask;
  bool m_bHasMask;
  std::vector<STarget> m_vTargets;
  bool m_bHasTargets;
  int32_t m_nX, m_nY;
  int32_t m_nScreenX, m_nScreenY;
  HSprite m_hMain;
  int32_t m_nState;
  int32_t m_nHp, m_nMaxHp, m_nDefence;
  int32_t m_nLevel;
  int32_t m_bHit;
  int32_t m_nClass;
  int32_t m_nKind;
  int32_t m_bMirror;
  int32_t m_nMode, m_nSavedMode;
  const int32_t* m_pLevelLink;
  int32_t m_nOwnLevel;
  int32_t m_nTrapVariant;
  int32_t m_nHomeX, m_nHomeY;
  int32_t m_bAwake;
  SStructureOptions m_Options;
  int32_t m_nPattern;
  int32_t m_bReturning;
  int32_t m_nSpeed, m_nReach;
  int32_t m_nPhaseCounter, m_nPhase;
  int32_t m_nBlinkDir;
  int32_t m_bInRegion;
  int32_t m_bFogged, m_bFrozen;
  int32_t m_bFired;
  int32_t m_bActive;
  int32_t m_bIdle;
  int32_t m_bChained;
  int32_t m_bEnraged;
  int32_t m_nCountdown;
  int32_t m_nLastDamage;
  int32_t m_nTargetX, m_nTargetY;
  int32_t m_bRelocating;
  int32_t m_bFadingIn;
  PStep m_pStep;
  bool m_bHolds;  // MarkCells holds m_Held
  SStageRect m_Held;
  uint32_t m_nEntries;  // SetState calls, to see a nested entry
  int32_t m_nOffTable;
  CSyncRand m_OwnRand;

  CStructureBase(const CStructureBase&) = delete;
  CStructureBase& operator=(const CStructureBase&) = delete;
};

#endif
