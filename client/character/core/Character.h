// CCharacter: one fighter of a battle (base of the eight creature lines): position and
// motion state, aim and power, the current action with its frame handler, the control
// bytes of the tick, the records in use, HP and the movement gauge (in the value store),
// status effects, the body and its overlay. Owns its body player and damage counter; the
// scene owns the character. Main thread: construct, Init, Reset, then Update/Draw per tick.
#ifndef Q7_CHARACTER_CORE_CHARACTER_H
#define Q7_CHARACTER_CORE_CHARACTER_H

#include <cstdint>

#include "CharacterActions.h"
#include "CharacterSeams.h"
#include "EvolveTables.h"
#include "MoveProbes.h"
#include "StageScene.h"
#include "SyncRand.h"

class CCharacterTestAccess;

// The transition log: every SetAction is told here by name when a sink is set.
typedef void (*PFN_CHARACTER_LOG)(const char* pLine);
void SetCharacterLog(PFN_CHARACTER_LOG pfn);
// A line to the sink, if one is set.
void CharacterLogLine(const char* pLine);

class CCharacter : public IStageCharacter {
 public:
  static const int32_t kNameBytes = 16;
  static const int32_t kLowY = 730;            // at and below: the overlay above the body
  static const int32_t kPositionLimit = 1 << 20;  // |x|, |y| kept within
  static const int32_t kLoadingDone = 8;
  static constexpr int32_t kFadeFull = 32;  // the fade level of a body drawn in full

  CCharacter();
  virtual ~CCharacter();

  // Links the character to the scene and its line's records; 1, or 0 (cleared, nothing
  // left made) for a null scene or table, a slot or kind outside 0..7, no body player, or
  // a sprite set that fails to load. The name is copied up to 15 bytes.
  int Init(ICharacterScene* pScene, const char* pName, int32_t nUserNo, int32_t nTeam, int32_t nRank, int32_t nSlot,
           int32_t nKind, int32_t x, int32_t y, uint8_t bFacing);
  // Frees the body player and the damage counter and clears the links; idempotent.
  void Release();
  // Creates the line's sprite set; the base has none and answers 1.
  virtual int CreateSprites() { return 1; }
  // Battle start: stats, slots, HP, gauge, colour, angle, points, then the fall.
  void Reset();
  // One logic tick; nothing before Init.
  void Update();
  // One frame of the body through the draw routine in force (none before Init).
  void Draw();
  void SetDrawNormal() { m_pfnDraw = &CCharacter::DrawNormal; }
  void SetDrawLoading() { m_pfnDraw = &CCharacter::DrawLoading; }
  // Loading progress 0..8 (kept within), also the loading icon's frame.
  void SetIconFrame(int32_t n);

  // Turns (CCharacter_Turn.cpp).
  virtual void SetTurn(int bActive);
  virtual void OnExtraTurn(int /*bActive*/) {}
  // The upkeep of every turn start: boosts, shield, curse, turn flags, the own turn's ends.
  virtual void OnTurnStart(int32_t nOwnerSlot);
  void Freeze();
  void Thaw();
  void SetDrawState(int32_t nRequest);
  // 2 while evolving or in an evolved attack (600..1299), else 0; a query: changes nothing.
  virtual int GetHitState() const;
  // A hit reaction begins (just before it asks GetHitState), and one has ended; empty here.
  virtual void OnHitStart() {}
  virtual void OnHitEnd() {}
  void SetOnFire();
  void ApplyBurnDamage();
  void SetBurnDamage(int32_t v) { m_nBurnDamage = v; }
  int32_t GetBurnDamage() const { return m_nBurnDamage; }
  void ClearBurnDamage() { m_nBurnDamage = 0; }
  // 1 (the character is out: action 35, stored 206) at or below the map's height.
  int CheckFellOut();
  // The local player's camera: snaps within 20 pixels of the screen centre, else follows.
  void FollowCamera();
  void SetRaceFlag();
  void ClearRaceFlag();
  virtual int SetExtraAction(int bOn, int32_t nKind) {
    m_bExtraOn = bOn;
    m_nExtraKind = nKind;
    return 0;
  }
  // One step of the burn flash, the curse cycle or fennox's stage-3 glow (Character_Item.cpp).
  virtual void AnimateStatusPalette();

  // Actions (CCharacter_Actions.cpp).
  // The action's row, sprite and handler; an id without a row sets only the stored id.
  void SetAction(int32_t nId);
  int32_t GetAction() const { return m_nAction; }
  // The row of an id: lines answer theirs first, then the base table's.
  virtual const SCharacterAction* LookupAction(int32_t nId) const { return CharacterActions::FindBase(nId); }
  // Runs the installed frame handler once (Update, every tick).
  virtual void RunFrameHandler();
  // One tick of the body animation; true on the tick it wraps to its first frame.
  bool AdvanceAni();
  void SetStand();
  void SetStandSettle();
  void SetReady();
  // Movement and terrain contact (Character_Move.cpp): the box's probes at the position,
  // the overlap tests against the list, the trace, the push-apart, dust and idle break.
  typedef ::SMoveHit SMoveHit;
  // The current frame's bounding box at the position, over the battle's grid.
  SProbeBody GetProbeBody() const;
  int IsBlockedLeft(int32_t dx) const;
  int IsBlockedRight(int32_t dx) const;
  int IsBlockedUp(int32_t dy) const;
  int IsBlockedDown(int32_t dy) const;
  // The strength of the first solid pixel of the probe, or 0.
  int32_t GetBlockStrengthLeft(int32_t dx) const;
  int32_t GetBlockStrengthRight(int32_t dx) const;
  int32_t GetBlockStrengthUp(int32_t dy) const;
  int32_t GetBlockStrengthDown(int32_t dy) const;
  // The position that puts the box against the first blocking cell, or the position.
  SStagePoint GetStopLeft(int32_t dx) const;
  SStagePoint GetStopRight(int32_t dx) const;
  SStagePoint GetStopUp(int32_t dy) const;
  SStagePoint GetStopDown(int32_t dy) const;
  int IsAirborne() const;
  int CanStepUp() const;
  static int IsRectOverlap(SStageRect a, SStageRect b);
  int IsInRect(SStageRect rc) const;
  static int OverlapsAt(const CCharacter* pMover, const CCharacter* pOther, int32_t dx, int32_t dy);
  static int GetBlockSide(const CCharacter* pMover, const CCharacter* pOther, int32_t dx, int32_t dy, int32_t* pCode);
  // The first other character of the mover's list that blocks it, or null.
  static CCharacter* FindBlocker(const CCharacter* pMover, int32_t dx, int32_t dy, int32_t* pCode);
  int OverlapsAnyCharacter() const;
  int OverlapsAnyCharacterAt(int32_t dx, int32_t dy) const;
  // The straight path of (dx, dy) to its first contact; the character is not moved.
  SMoveHit TraceMove(int32_t dx, int32_t dy, int bTestCharacters) const;
  // Called after every step of the aim angle.
  virtual void OnAimStep() {}
  // True once in about 500 draws of the character's own generator while everyone rests.
  int IsIdleBreakDue();
  void SpawnLandingDust();
  void SpawnWalkDust();
  // Shifts x out of the characters overlapping the box, never into terrain; the standing
  // form passes over characters descending from a jump.
  void PushApart();
  void PushApartStanding();
  // The shift that clears the other's box (x is nudged a pixel when both stand level).
  int32_t GetPushDistance(const CCharacter* pOther);
  void StartFall();
  virtual void StartLand();
  virtual void StartDamageFall2();
  virtual void StartThrown1();
  virtual void StartThrown2();
  virtual void StartHitSlide();
  void StartHitDrop();
  virtual void StartIAttack();
  void StartDAttackPlain();
  virtual void StartDAttackFinish();
  void StartDAttack(int32_t nPower);
  virtual void ShowGroggy();
  virtual void ShowCursed();
  void StartDamageFall1() override;
  void StartDamageFall1B();
  void StartBounceCrash();
  void StartStopThrown();
  void StartBound2();
  void StartBound2Up();
  void StartBounceSoft();
  void StartBound2Soft();
  void StartBound2Last();
  void StartGone();
  void StartLose();
  void StartEvolveOut();
  void StepAim();
  // Speeds in force, halved on soft ground (attribute 1 under the feet).
  int32_t GetWalkSpeed() const;
  int32_t GetJumpPower() const;
  int32_t GetJumpGravity() const;
  virtual void Fire() {}
  // Creature lines: the burn flash set by another's strike (zeppik's swing); the fire pose
  // of the aim angle by the form's limits, third = (max - min) / 3: 0 (A) from min, 1 (B)
  // from min + third, 2 (C) from min + 2 x third and outside the limits.
  void SetBurning() { m_bBurning = 1; }
  int32_t GetAimBand() const;

  // Overlay (CCharacter_Draw.cpp).
  void DrawOverlay();
  void DrawHpBar();
  void DrawName();
  void DrawRankIcon();
  void DrawAimGauge();
  void ShowDamage(int32_t n);
  void DrawDamageCounter();
  void UpdateScreenPos();

  // Frame queries, relative to the position unless world.
  SStageRect GetFrameRect() const;
  SStageRect GetWorldRect() const override;
  SStageRect GetHitRect() const;
  SStageRect GetAttackRect() const;
  SStagePoint GetAimCenter() const;
  SStagePoint GetStrikePoint() const;
  SStagePoint GetBodyPoint() const;
  int32_t GetAimRadius() const;
  SStagePoint GetMuzzlePoint(int32_t nOffset) const;

  // Values.
  int32_t GetHP() const;
  void SetHP(int32_t v);
  int32_t GetMoveGauge() const;
  void SetMoveGauge(int32_t v);
  void SetMoveGaugeCapped(int32_t v);
  int CanWalk() const;
  int CanJump() const;
  int32_t GetEp() const { return m_nEp; }
  void SetEp(int32_t v) { m_nEp = v; }
  int32_t GetEpPerTurn() const { return m_nEpPerTurn; }
  void SetEpPerTurn(int32_t v) { m_nEpPerTurn = v; }
  void SetFacing(uint8_t b) { m_bFacing = b != 0 ? 1 : 0; }
  uint8_t GetFacing() const { return m_bFacing; }
  // Kept within +-2^20 (the probes add box edges to it).
  void SetPosition(int32_t x, int32_t y);
  // Both keep the integer and the double; a non-finite value or one beyond +-360 keeps
  // the angle.
  void SetAngle(double d);
  void SetAngleInt(int32_t n);
  int32_t GetAngle() const { return m_nAngle; }
  void SetPower(int32_t n);
  int32_t GetPower() const { return m_nPower; }
  void SetConsole(ICharacterConsole* pConsole) { m_pConsole = pConsole; }
  // Clears the four control bytes and sets the group of the code (1-2 jump, 3-4 move,
  // 5-7 aim, 9 fourth; any other code sets none).
  void SetControl(int32_t nCode);
  void SetControlJump(uint8_t c) { m_cJump = c; }
  void SetControlMove(uint8_t c) { m_cMove = c; }
  void SetControlAim(uint8_t c) { m_cAim = c; }
  void SetControlFourth(uint8_t c) { m_cFourth = c; }
  int IsOverlayShown() const { return m_bOverlayShown; }
  void SetOverlayShown(int b) { m_bOverlayShown = b; }
  void SetAiTurn(int b) { m_bAiTurn = b; }
  int32_t GetSlot() const { return m_nSlot; }
  int32_t GetRace() const { return m_nRace; }
  int32_t GetUserNo() const { return m_nUserNo; }
  int32_t GetDrawMode() const { return m_nDrawMode; }
  int32_t GetOverlayMode() const { return m_nOverlayMode; }
  int IsLow() const { return m_bLow; }
  int IsMyTurn() const { return m_bMyTurn; }
  const char* GetName() const { return m_szName; }
  const SCharacterData* GetRecord() const { return m_pRecord; }
  const SCharacterForm* GetForm() const { return m_pForm; }
  IFramePlayer* GetBody() const { return m_pAni; }

  // The list of the battle scene (its head is a bare character).
  CCharacter* GetNext() const { return m_pNext; }
  CCharacter* GetPrev() const { return m_pPrev; }
  void SetLinks(CCharacter* pPrev, CCharacter* pNext) {
    m_pPrev = pPrev;
    m_pNext = pNext;
  }

  // IStageCharacter.
  int IsAlive() const override { return m_bAlive; }
  int32_t GetX() const override { return m_nX; }
  int32_t GetY() const override { return m_nY; }
  int32_t Defence() const override { return m_nDefence; }
  int HasShield() const override { return m_bShield; }
  int32_t GetEvolutionStage() const override { return m_nEvoStage; }
  int IsLocal() const override { return m_pConsole != 0; }
  // Evolution (Character_Evolve.cpp): an evolved or evolving character fades out to its
  // base form (699); nothing in the base form.
  void CancelEvolution() override;

  // Hit reactions and damage (Character_Hit.cpp). nSide 0: the character is to face left
  // after the hit, 1 right; the slides and knocks push it away from that side. A reaction
  // on a dead character or one in 600..1299 does nothing (the latter syncs on its turn).
  void HitNormal(int32_t nDamage, int32_t nSide, int32_t nHoldTicks) override;
  void HitCurse(int32_t nDamage, int32_t nSide) override;
  // HP + amount up to the maximum, once a turn.
  void HealOnce(int32_t nAmount) override;
  // The shield absorbs a hit: only the first of a turn is counted (statistic 7).
  void HitCounted() override;
  void HitFreezeHold(int32_t nDamage, int32_t nSide, int32_t nFreezeTurns);
  void HitKnockSide(int32_t nDamage, int32_t nSide, int32_t nUnused, int32_t nVy);
  void HitKnock(int32_t nDamage, int32_t nSide, int32_t nHoldTicks);
  void HitPlain(int32_t nDamage, int32_t nSide, int32_t nUnused);
  void HitThunder(int32_t nDamage);
  void HitWeaken(int32_t nDamage);
  // This character flew into pOther with the move (dx, dy) of the tick.
  void CollideWithCharacter(CCharacter* pOther, int32_t dx, int32_t dy);
  // A hard impact at the speed of (dx, dy) on a cell of the strength (0 for a character).
  void ApplyImpactDamage(int32_t dx, int32_t dy, int32_t nStrength);
  void SetHoldTicks(int32_t n) { m_nHoldTicks = n; }
  void Die();
  void DieDown();
  void StartWin();
  void StartUseItem(int32_t nItemId);
  // A living shielded character touches box A: each one counts the hit; 1 if any did.
  int CheckGuardContact();
  // Box B of the frame against the strikable characters, in list order.
  void StrikeTest(int32_t nKind);
  void StrikeTestLast();
  // Run on the attacker for a struck victim (kind 0 knock, 1 curse, 2 knock back).
  virtual void DAttackHit(CCharacter* pVictim, int32_t nKind);
  virtual void DAttackHitLast(CCharacter* pVictim);
  int32_t CalcDAttackHitDamage(const CCharacter& victim) const;
  int32_t CalcDAttackLastDamage(const CCharacter& victim) const;
  int32_t GetDefence() const { return m_nDefence; }
  int IsShieldUsed() const { return m_bShieldUsed; }
  void SyncIfMyTurn() override;
  // HP less the amount, not below 0.
  void ReduceHp(int32_t nAmount) override;

  // 64-bit FNV-1a over every simulated field (not the screen position, draw and overlay
  // modes, alpha, overlay flag, name colour, loading frame or the damage counter).
  virtual uint64_t HashState() const;

  // Base-form frame handlers (CCharacter_Handlers.cpp): one tick of the action that names
  // them in the action table. The lines override the virtual ones.
  virtual void DoStand();
  void DoStandSlide();
  void DoIdleA();
  void DoIdleB();
  void DoWalk();
  virtual void StepWalkInput();
  void DoJumpTakeoff();
  void StepTakeoffDrift();
  void DoJumpRise();
  void DoJumpTop();
  void DoJumpDescend();
  virtual void StepJumpDrift();
  void DoFall();
  void DoFallTracked();
  void DoLand();
  virtual void DoHitSlide();
  void DoHitDrop();
  void DoThrown1();
  void DoThrown2();
  void DoBound1();
  void DoBound2();
  void DoBound2Up();
  void DoBound1Soft();
  void DoBound2Soft();
  void DoBound2Last();
  void DoBound3();
  void DoDown();
  void DoGetup();
  void DoHitDrop2();
  void DoDamageFall1();
  void DoDamageFall2();
  void DoBeaten();
  void DoBurning();
  void DoThunder();
  void DoCursed();
  void DoFreeze1();
  void DoFreeze2();
  void DoFreeze3();
  void DoGroggy();
  void DoPredead1();
  void DoPredead2();
  void DoPredead3();
  void DoLose();
  void DoItem();
  void DoWin1();
  void DoWin2();
  void DoReady();
  virtual void StepReadyInput();
  void DoDAttack1();
  void DoDAttack2();
  void DoDAttack3();
  void DoDAttack4();
  virtual void DoIAttackStart();
  void DoIAttackCharge();
  void DoIAttackAim();
  virtual void DoFireA1();
  virtual void DoFireA2();
  virtual void DoFireB1();
  virtual void DoFireB2();
  virtual void DoFireC1();
  virtual void DoFireC2();
  virtual void DoIAttackEnd();
  // The item of action 34 takes effect: 0 returns to the ready stance, else to standing.
  virtual int UseItem();
  // The item's special shot, fired instead of the form's while the item-shot flag is set.
  virtual void FireItemShot();
  // The motion row of a trace-driven action (TraceMotions.h) for one tick.
  void StepTraceMotion(int32_t nAction);

  // Evolution (Character_Evolve.cpp).
  // Starts the evolution to the stage (1..3) of line m_nEvoId, paying cost kind 1..3 (any
  // other: free), black for kinds 0..2 when nBlack is set. Refused with a log line (nothing
  // changes) for a stage outside 1..3, a line without a set at the stage, a character not
  // alive or one already in 600..1299.
  virtual void Evolve(int32_t nStage, int32_t nCostKind, int32_t nBlack);
  // Record (the black record for a black kind) and form block of the stage; the shot damage
  // from the form and the angle clamped into its limits. A stage outside 0..3 keeps the form.
  void SetForm(int32_t nStage);
  void SuspendItemBoosts();
  // Puts the suspended boosts back, with the shot damage shares SetForm (0) replaced.
  void ResumeItemBoosts();
  // Lines 0..2: the black palette of the stage's set, locked.
  virtual void SetEvolvePalette(int32_t nStage);
  // The sprite of an evolved action of the stage's range (1000.., 1100.., 1200..): the line's
  // set's sprite by the index tables; an empty index keeps the animation.
  void SetEvo1Sprite(int32_t nAction);
  void SetEvo2Sprite(int32_t nAction);
  void SetEvo3Sprite(int32_t nAction);
  // The evolved body claims its frame rectangle: terrain hits, a touched structure, fires.
  void HitTerrainBelow();
  // The first structure of the back, then the front list whose frame overlaps rc; null.
  ICharacterStructure* FindTouchedStructure(SStageRect rc) const;
  int32_t GetFadeLevel() const { return m_nFadeLevel; }
  // The id a shot names its shooter by: slot + 1.
  int32_t GetShooterId() const { return m_nSlot + 1; }
  // The evolution's steps and the evolved attack's handlers: each runs its row of the
  // stage's table (EvolveTables.h).
  void DoEvolve1();
  void DoEvolve2();
  void DoEvolveShow1();
  void DoEvolveShow2();
  void DoEvolveShow3();
  void DoEvoEnd();
  void DoEvoFade();
#define Q7_DECLARE_EVO_HANDLER(nId, Name, nStep, ...) void Name();
  Q7_EVOLVED_ACTIONS(Q7_DECLARE_EVO_HANDLER)
#undef Q7_DECLARE_EVO_HANDLER
  void StepEvo1Input();
  void StepEvo2Input();
  void StepEvo3Input();

  // Firing and items (Character_Fire.cpp, Character_Item.cpp): the evolved forms' shot or
  // volley of line m_nEvoId at the stage; the item bodies of UseItem.
  virtual void FireEvo1();
  virtual void FireEvo2();
  virtual void FireEvo3();
  void ItemAttackBoost();
  void ItemDAttackBoost();
  void ItemDefenceBoost();
  void ItemSpeedBoost();
  void ItemGeneralBoost();
  void ItemHeal20();
  void ItemHeal40();
  void ItemTeamHeal();
  void ItemCure();
  void ItemArmShot();
  void ItemShield();
  void ItemFog();
  void ItemBlackForm();

 protected:
  typedef void (CCharacter::*PFN_HANDLER)();
  typedef void (CCharacter::*PFN_DRAW)();

  // A step that only plays its animation; the gone action rests.
  void DoAnimate() { AdvanceAni(); }
  void DoGone() {}
  // Creature lines: SetAction installs the row's handler here; the lines keep their own.
  virtual void InstallHandler(PFN_HANDLER pfn);
  // A struck victim at 0 HP is counted once a turn in the local player's statistics.
  void CountKnockOut(const CCharacter& victim);
  // Steps the base-form handlers share.
  void JumpRiseStep(int bTop);
  // Flying line and computer player: the walk's move of a tick (after input and animation),
  // and the jump's drift hook, 1 when it started another action.
  void WalkStep();
  int DriftEndsJump();
  void StartMotion(int32_t nAction);
  void Sink();
  int HoldStill();
  void FirePose(int32_t nNext);
  // Adds the speed (x10) to the rest and answers the whole pixels.
  int32_t TakeStep(int32_t nSpeed);
  // The movement gauge less one step's cost, not below 0.
  void SpendStep();
  void DriftStep(int32_t nSpeed);
  // 1 after a free fall of the jump speed (which gains the gravity), 0 on the floor.
  int FallStep(int32_t nGravity);
  void FrozenFall(int bDust);
  // 1 once the slide speed is 0.
  int SlideStep();
  void EndLocalTurn();
  void DrawNormal();
  void DrawLoading();
  int IsLowHp() const;
  void EndCurse();
  void RestoreOwnPalette();
  void AttachCurrent();
  const int32_t* View() const;

  ICharacterSprites* m_pSprites;
  CCharacter* m_pNext;
  CCharacter* m_pPrev;
  ICharacterScene* m_pScene;
  const CTerrainGrid* m_pGrid;
  ICharacterConsole* m_pConsole;
  IFramePlayer* m_pAni;
  CCharacter* m_pList;
  IDamageCounter* m_pDamageCounter;
  CValueStore* m_pValueStore;
  const int32_t* m_pView;
  int32_t m_nX, m_nY;
  int32_t m_nPrevX;
  int32_t m_nWalkRest;
  int32_t m_nScreenX, m_nScreenY;
  int32_t m_nAngle;
  double m_dAngle;
  uint8_t m_bFacing;
  int32_t m_nAction;
  int32_t m_nPower;
  double m_dPower;
  int32_t m_bPowerSet;
  int32_t m_bItemShot;
  int32_t m_nDAttackPower, m_nDAttackLeft, m_nDAttackHits, m_bDAttackArmed;
  int32_t m_nHoldTicks;
  int32_t m_bPowerMode;
  int32_t m_bExtraOn, m_nExtraKind;
  int32_t m_nPaletteStep;
  uint8_t m_nDustStep;
  CSyncRand m_IdleRand;  // the idle break's draws, seeded by the slot at Reset
  int32_t m_nJumpApex;
  int32_t m_nJumpVy;
  int32_t m_nVy, m_nVx;
  int32_t m_nSlideVx;
  int32_t m_nSlideStep;
  int32_t m_nFallDist;
  int32_t m_nThunderLeft;
  uint8_t m_cJump, m_cMove, m_cAim, m_cFourth;
  int32_t m_nUserNo;
  int32_t m_nTeam;
  uint32_t m_nNameColour;
  char m_szName[kNameBytes];
  int32_t m_nRank;
  int32_t m_nSlot;
  int32_t m_nDrawMode;
  int32_t m_nAlpha;
  int32_t m_nOverlayMode;
  int32_t m_nSinkVy;
  int32_t m_nEvoStage;
  const SCharacterTable* m_pData;
  const SCharacterData* m_pRecord;
  const SCharacterData* m_pBaseRecord;
  const SCharacterForm* m_pForm;
  HSprite m_hCurSprite;
  int32_t m_nHpSlot;
  int32_t m_nMoveSlot;
  int32_t m_bMyTurn;
  int32_t m_bOverlayShown;
  int32_t m_nItemId;
  int32_t m_bDefenceBoost;
  int32_t m_bWeakened, m_nWeakTurns;
  int32_t m_bAirForm;
  int32_t m_nBurnDamage;
  int32_t m_bBurning;
  int32_t m_bCursed, m_nCurseTurns;
  int32_t m_bLow;
  int32_t m_nIAttackDamage;
  int32_t m_nDAttackDamage;
  int32_t m_nDefence;
  int32_t m_nWalkSpeed;
  int32_t m_nJumpPower;
  int32_t m_nJumpGravity;
  int32_t m_nFallGravity;
  int32_t m_nLoadFrame;
  int32_t m_bBlackForm;
  int32_t m_nRace;
  int32_t m_nEp;
  int32_t m_nEpPerTurn;
  int32_t m_bHitThisTurn;
  int32_t m_bHealedThisTurn;
  int32_t m_bAlive;
  int32_t m_bFrozen;
  int32_t m_nEvoId;
  int32_t m_nEvoIdBase;
  int32_t m_nBurstCount;
  int32_t m_nEvoCountdown;
  int32_t m_bAiTurn;
  int32_t m_bTakeOffOk;
  int32_t m_nFreezeTurns;
  int32_t m_bFreezeHold;
  int32_t m_bKillCounted;
  // Hit reactions and damage (Character_Hit.cpp): the common start of a reaction (the
  // damage floored at 0; 0 when refused), the loss shown and taken, the knock-out, a
  // battle statistic of the local player (1 if counted), the strike of either test and
  // its aftermath.
  // Starts the reaction (OnHitStart), asks GetHitState once; an immune character syncs on
  // its turn and answers 1.
  int IsImmune();
  int BeginHit(int32_t* pDamage);
  void LoseHp(int32_t nDamage);
  void KnockOut();
  int CountStat(uint32_t nStat);
  IEffectSink* Effects() const;
  void Rewind();
  int32_t KnockSpeed(int32_t nSide) const;
  void Strike(bool bLast, int32_t nKind);
  int32_t DAttackTotal(const CCharacter& victim) const;
  void AfterStrike(const CCharacter& victim);
  void EndTurnBoosts();
  void EndOwnTurnStatus();
  // The item boosts in force (items 1, 2, 4, 5; 3 is
  // m_bDefenceBoost) and item 16's shield.
  int32_t m_bAttackBoost, m_bDAttackBoost, m_bSpeedBoost, m_bGeneralBoost;
  int32_t m_bShield, m_bShieldUsed;
  // Evolution: the boosts' backups while evolved (attack, direct attack, defence, speed,
  // general, shield, shield used), the fade level (32 drawn) and the evolution effect.
  int32_t m_abBoostSaved[7];
  int32_t m_nFadeLevel;
  SEffectHandle m_hEvoEffect;
  // Evolution: one step of the evolved attack's row, the pose by the form's limits.
  void RunEvoRow(int32_t nAction);
  // The shot of the stage (1..3): FireEvo1..FireEvo3.
  void FireEvo(int32_t nStage);
  void StepEvoInput();
  // SetEvo1Sprite..SetEvo3Sprite: the stage's own range only.
  void SetEvoSprite(int32_t nStage, int32_t nAction);
  void EndEvoShow(int32_t nNext);
  IShotFactory* Shots() const;
  // Firing: the launch point (position + aim centre) and the form's speed of the shot
  // power; 0 without a form. One call's shots of the stage's volley.
  int GetLaunch(int32_t* pX, int32_t* pY, int32_t* pSpeed) const;
  void FireVolley(int32_t nStage);
  // Items: the shares of boost item nItem added (bAdd) or taken off again; HP + amount up
  // to the base maximum; a status palette (a null one is never set).
  void ApplyBoostShares(int32_t nItem, int bAdd);
  void HealBy(int32_t nAmount);
  void ShowPalette(const uint16_t* pPalette);
  PFN_HANDLER m_pfnHandler;
  PFN_DRAW m_pfnDraw;

 private:
  friend class CCharacterTestAccess;
  void Clear();

  CCharacter(const CCharacter&) = delete;
  CCharacter& operator=(const CCharacter&) = delete;
};

#endif
