/*
 * Carries a fighter from construction through set-up, tick and release, and keeps its stored
 * values, frame queries and state hash. Init links the scene, the records and the body player;
 * Reset then loads the battle stats and starts the fall, after which Update runs one tick and Draw
 * one frame. HP and the movement gauge are not members but entries of the value store, found by
 * indices that Reset derives from the slot. HashState folds the simulated fields into one number,
 * so two runs of the same battle can be compared.
 */
#include "Character.h"

#include <cmath>
#include <cstring>

#include "SimTrig.h"
#include "TerrainGrid.h"
#include "ValueStore.h"

namespace {

// Character slots 0..7 take store slots 3..10 for HP and 11..18 for the gauge, so the two ranges
// never meet.
const int32_t kHpSlotFirst = 3;
const int32_t kMoveSlotFirst = 11;
const int32_t kAngleLimit = 360;
const int32_t kOpaque = 32;

int32_t KeepWithin(int32_t v, int32_t nLimit) { return v < -nLimit ? -nLimit : (v > nLimit ? nLimit : v); }

}  // namespace

CCharacter::CCharacter() { Clear(); }

CCharacter::~CCharacter() { Release(); }

// Overwrites the pointers without freeing anything, so owned objects must be deleted first, as
// Release does. Most fields become 0; the alive and take-off flags start at 1, and the alpha and
// fade level at their full values.
void CCharacter::Clear() {
  m_pSprites = 0;
  m_pNext = m_pPrev = 0;
  m_pScene = 0;
  m_pGrid = 0;
  m_pConsole = 0;
  m_pAni = 0;
  m_pList = 0;
  m_pDamageCounter = 0;
  m_pValueStore = 0;
  m_pView = 0;
  m_nX = m_nY = 0;
  m_nPrevX = 0;
  m_nWalkRest = 0;
  m_nScreenX = m_nScreenY = 0;
  m_nAngle = 0;
  m_dAngle = 0.0;
  m_bFacing = 0;
  m_nAction = 0;
  m_nPower = 0;
  m_dPower = 0.0;
  m_bPowerSet = 0;
  m_bItemShot = 0;
  m_nDAttackPower = m_nDAttackLeft = m_nDAttackHits = m_bDAttackArmed = 0;
  m_nHoldTicks = 0;
  m_bPowerMode = 0;
  m_bExtraOn = m_nExtraKind = 0;
  m_nPaletteStep = 0;
  m_nDustStep = 0;
  m_IdleRand = CSyncRand();
  m_nJumpApex = 0;
  m_nJumpVy = 0;
  m_nVy = m_nVx = 0;
  m_nSlideVx = 0;
  m_nSlideStep = 0;
  m_nFallDist = 0;
  m_nThunderLeft = 0;
  m_cJump = m_cMove = m_cAim = m_cFourth = 0;
  m_nUserNo = 0;
  m_nTeam = 0;
  m_nNameColour = 0;
  std::memset(m_szName, 0, sizeof(m_szName));
  m_nRank = 0;
  m_nSlot = 0;
  m_nDrawMode = 0;
  m_nAlpha = kOpaque;
  m_nOverlayMode = 0;
  m_nSinkVy = 0;
  m_nEvoStage = 0;
  m_pData = 0;
  m_pRecord = m_pBaseRecord = 0;
  m_pForm = 0;
  m_hCurSprite = 0;
  m_nHpSlot = m_nMoveSlot = 0;
  m_bMyTurn = 0;
  m_bOverlayShown = 0;
  m_nItemId = 0;
  m_bDefenceBoost = 0;
  m_bWeakened = m_nWeakTurns = 0;
  m_bAirForm = 0;
  m_nBurnDamage = 0;
  m_bBurning = 0;
  m_bCursed = m_nCurseTurns = 0;
  m_bLow = 0;
  m_nIAttackDamage = m_nDAttackDamage = m_nDefence = 0;
  m_nWalkSpeed = m_nJumpPower = m_nJumpGravity = m_nFallGravity = 0;
  m_nLoadFrame = 0;
  m_bBlackForm = 0;
  m_nRace = 0;
  m_nEp = m_nEpPerTurn = 0;
  m_bHitThisTurn = m_bHealedThisTurn = 0;
  m_bAlive = 1;
  m_bFrozen = 0;
  m_nEvoId = m_nEvoIdBase = 0;
  m_nBurstCount = 0;
  m_nEvoCountdown = 0;
  m_bAiTurn = 0;
  m_bTakeOffOk = 1;
  m_nFreezeTurns = 0;
  m_bFreezeHold = 0;
  m_bKillCounted = 0;
  m_bAttackBoost = m_bDAttackBoost = m_bSpeedBoost = m_bGeneralBoost = 0;
  m_bShield = m_bShieldUsed = 0;
  for (int32_t& b : m_abBoostSaved) b = 0;
  m_nFadeLevel = kFadeFull;
  m_hEvoEffect = SEffectHandle{0, 0};
  m_pfnHandler = 0;
  m_pfnDraw = 0;
}

int CCharacter::Init(ICharacterScene* pScene, const char* pName, int32_t nUserNo, int32_t nTeam, int32_t nRank,
                     int32_t nSlot, int32_t nKind, int32_t x, int32_t y, uint8_t bFacing) {
  // A second Init must first free the player and counter of the earlier one, and the steps below
  // rely on the cleared fields.
  Release();
  if (pScene == 0 || nSlot < 0 || nSlot >= 8 || nKind < 0 || nKind >= static_cast<int32_t>(CharacterRecord::kLineCount))
    return 0;
  const SCharacterTable* pTable = pScene->GetCharacterTable();
  if (pTable == 0) return 0;
  // The player is made before any link is stored, so a failure up to here leaves the character in
  // its cleared state.
  IFramePlayer* pAni = pScene->CreatePlayer();
  if (pAni == 0) return 0;

  m_pScene = pScene;
  m_pList = pScene->GetListHead();
  m_pGrid = pScene->GetGrid();
  m_pView = pScene->GetViewOrigin();
  m_pValueStore = pScene->GetValueStore();
  SetPosition(x, y);
  m_nUserNo = nUserNo;
  m_nTeam = nTeam;
  m_nRank = nRank;
  m_nSlot = nSlot;
  m_nRace = nKind;
  m_bFacing = bFacing != 0 ? 1 : 0;
  m_bOverlayShown = 1;
  m_pData = pTable;
  m_pRecord = m_pBaseRecord = &pTable->s_aRecord[nKind];
  m_pForm = &m_pRecord->s_aForm[0];
  // Clear has zeroed the buffer and the copy stops at 15 bytes, so the name is always terminated.
  if (pName != 0) {
    // The room slot's record: at most 15 bytes of name are taken.
    for (int32_t i = 0; i < kNameBytes - 1 && pName[i] != 0; ++i) m_szName[i] = pName[i];
  }
  m_pAni = pAni;
  // The damage counter is optional: without one Init still succeeds, and Update tests the pointer
  // before using it.
  m_pDamageCounter = pScene->CreateDamageCounter();
  if (m_pDamageCounter != 0) m_pDamageCounter->Load(View(), &m_nX, &m_nY);
  // Called after the links and records are set, so a line's override can use them. On failure
  // Release undoes everything done above.
  if (CreateSprites() == 0) {
    Release();
    return 0;
  }
  return 1;
}

// Deleting a null pointer does nothing, and Clear nulls both owned pointers, so a repeated call is
// harmless. The list links are put back because the scene's list may still run through this
// character.
void CCharacter::Release() {
  delete m_pAni;
  delete m_pDamageCounter;
  // The list links belong to the scene; everything else returns to the constructed state.
  CCharacter* pNext = m_pNext;
  CCharacter* pPrev = m_pPrev;
  Clear();
  m_pNext = pNext;
  m_pPrev = pPrev;
}

void CCharacter::Reset() {
  // Init sets the record, base record and scene together, so this one test covers the later uses
  // of all three.
  if (m_pRecord == 0) return;
  m_nIAttackDamage = m_pRecord->s_aForm[0].s_IAttackDamage;
  m_nDAttackDamage = m_pBaseRecord->s_DAttackDamage;
  m_nDefence = m_pBaseRecord->s_Defence;
  m_nWalkSpeed = m_pBaseRecord->s_WalkSpeed;
  m_nJumpPower = m_pBaseRecord->s_JumpPower;
  m_nJumpGravity = m_nFallGravity = m_pBaseRecord->s_Gravity;
  if (m_pSprites != 0) {
    IFramePlayer* pRank = m_pSprites->GetPlayer(eSlotRankIcon);
    if (pRank != 0) pRank->SetFrame(m_nRank);
  }
  // The index has to be set before the gauge is written, and likewise for HP below, since the
  // setters write wherever the index points; both are 0 until now. Character slot 2 uses store
  // slot 13 for the gauge and 5 for HP.
  m_nMoveSlot = m_nSlot + kMoveSlotFirst;
  SetMoveGauge(m_pBaseRecord->s_MoveMax);
  m_nHpSlot = m_nSlot + kHpSlotFirst;
  SetHP(m_pBaseRecord->s_MaxHp);
  m_nNameColour = m_pScene->GetChatColour(m_nTeam);
  const SCharacterForm& form = m_pRecord->s_aForm[0];
  // Starts the aim at the middle of the form's limits. The sum is taken in 64 bits so it cannot
  // overflow, and the half is cut toward zero: limits 10 and 55 give 32.
  SetAngleInt(static_cast<int32_t>((static_cast<int64_t>(form.s_AngleMin) + form.s_AngleMax) / 2));
  m_nEp = 0;
  m_nEpPerTurn = m_pBaseRecord->s_EpPerTurn;
  // Seeding by slot gives each character its own sequence, and the same one each time the battle
  // is run.
  m_IdleRand.Seed(static_cast<uint32_t>(m_nSlot));
  // Comes last, so the fall starts with the stats, gauge and angle already in place.
  StartFall();
}

void CCharacter::Update() {
  if (m_pRecord == 0) return;
  AnimateStatusPalette();
  // Taken from the height before the handler runs, so a move made in this tick shows in the flag
  // on the next one.
  m_bLow = m_nY >= kLowY;
  RunFrameHandler();
  // Control bytes last for one tick: the handler above has had its chance to read them, and a key
  // still held must be set again before the next Update.
  m_cJump = m_cMove = m_cAim = m_cFourth = 0;
  if (m_pDamageCounter != 0) m_pDamageCounter->Update();
}

void CCharacter::Draw() {
  if (m_pfnDraw != 0 && m_pAni != 0) (this->*m_pfnDraw)();
}

void CCharacter::SetIconFrame(int32_t n) {
  // The value is kept within 0..8 and stored even without a sprite set, so the loading progress is
  // not lost.
  m_nLoadFrame = n < 0 ? 0 : (n > kLoadingDone ? kLoadingDone : n);
  if (m_pSprites == 0) return;
  IFramePlayer* pIcon = m_pSprites->GetPlayer(eSlotLoading);
  if (pIcon != 0) pIcon->SetFrame(m_nLoadFrame);
}

// Gives a zero origin when no view is linked, so callers can index the result without a test and
// world and screen positions then agree.
const int32_t* CCharacter::View() const {
  static const int32_t kNoView[2] = {0, 0};
  return m_pView != 0 ? m_pView : kNoView;
}

void CCharacter::UpdateScreenPos() {
  m_nScreenX = m_nX - View()[0];
  m_nScreenY = m_nY - View()[1];
}

// --- values ---

int32_t CCharacter::GetHP() const { return m_pValueStore != 0 ? m_pValueStore->Get(static_cast<uint32_t>(m_nHpSlot)) : 0; }

void CCharacter::SetHP(int32_t v) {
  if (m_pValueStore != 0) m_pValueStore->Set(static_cast<uint32_t>(m_nHpSlot), v);
}

int32_t CCharacter::GetMoveGauge() const {
  return m_pValueStore != 0 ? m_pValueStore->Get(static_cast<uint32_t>(m_nMoveSlot)) : 0;
}

void CCharacter::SetMoveGauge(int32_t v) {
  if (m_pValueStore != 0) m_pValueStore->Set(static_cast<uint32_t>(m_nMoveSlot), v);
}

void CCharacter::SetMoveGaugeCapped(int32_t v) {
  // Only the upper end is limited; a negative value goes through to the store unchanged.
  if (m_pBaseRecord != 0 && v > m_pBaseRecord->s_MoveMax) v = m_pBaseRecord->s_MoveMax;
  SetMoveGauge(v);
}

// A gauge exactly equal to the cost is still enough for the step.
int CCharacter::CanWalk() const { return m_pBaseRecord != 0 && GetMoveGauge() >= m_pBaseRecord->s_StepCost; }

int CCharacter::CanJump() const { return m_pBaseRecord != 0 && GetMoveGauge() >= m_pBaseRecord->s_JumpCost; }

int CCharacter::IsLowHp() const {
  if (m_pBaseRecord == 0) return 0;
  // The product is formed in 64 bits so a large maximum cannot overflow, and the division cuts
  // down: with a maximum of 1005 the limit is 301, so 301 counts as low and 302 does not.
  return static_cast<int64_t>(GetHP()) <= static_cast<int64_t>(m_pBaseRecord->s_MaxHp) * 30 / 100;
}

void CCharacter::SetPosition(int32_t x, int32_t y) {
  m_nX = KeepWithin(x, kPositionLimit);
  m_nY = KeepWithin(y, kPositionLimit);
}

void CCharacter::SetAngle(double d) {
  // Out-of-range angles are refused, not clamped. The finite test comes first because a NaN would
  // pass both comparisons, and converting it to an integer is undefined.
  if (!std::isfinite(d) || d < -kAngleLimit || d > kAngleLimit) return;
  // The integer is cut toward zero while the double keeps the fraction: -12.7 is stored as -12 and
  // -12.7.
  m_nAngle = static_cast<int32_t>(d);
  m_dAngle = d;
}

void CCharacter::SetAngleInt(int32_t n) {
  if (n < -kAngleLimit || n > kAngleLimit) return;
  m_nAngle = n;
  m_dAngle = n;
}

void CCharacter::SetPower(int32_t n) {
  m_nPower = n;
  m_dPower = n;
  m_bPowerSet = 1;
}

void CCharacter::SetControl(int32_t nCode) {
  // All four groups are cleared first, so at most one is set afterwards. Code 6 leaves only m_cAim
  // set, and code 8 fits no group and leaves all four at 0.
  m_cJump = m_cMove = m_cAim = m_cFourth = 0;
  // The tests below use the full nCode, so a value such as 257, whose low byte is 1, is not taken
  // for a jump.
  const uint8_t c = static_cast<uint8_t>(nCode);
  if (nCode == 1 || nCode == 2) m_cJump = c;
  else if (nCode == 3 || nCode == 4) m_cMove = c;
  else if (nCode >= 5 && nCode <= 7) m_cAim = c;
  else if (nCode == 9) m_cFourth = c;
}

void CCharacter::SyncIfMyTurn() {
  if (m_pConsole != 0 && m_bMyTurn) m_pConsole->StopActionAndSync();
}

void CCharacter::ReduceHp(int32_t nAmount) {
  // Worked out in 64 bits so that neither end can overflow. HP 30 less 50 stops at 0, while a
  // negative amount raises HP, limited here only by the integer range and not by the character's
  // maximum.
  const int64_t v = static_cast<int64_t>(GetHP()) - nAmount;
  SetHP(v < 0 ? 0 : (v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v)));
}

// --- frame queries ---

SStageRect CCharacter::GetFrameRect() const { return m_pAni != 0 ? m_pAni->GetBound(m_bFacing) : SStageRect{0, 0, 0, 0}; }

SStageRect CCharacter::GetWorldRect() const {
  // Moves all four edges by the position; SetPosition keeps that within its limit, which leaves
  // room for the additions.
  SStageRect r = GetFrameRect();
  r.s_nLeft += m_nX;
  r.s_nRight += m_nX;
  r.s_nTop += m_nY;
  r.s_nBottom += m_nY;
  return r;
}

SStageRect CCharacter::GetHitRect() const { return m_pAni != 0 ? m_pAni->GetBoxA(m_bFacing) : SStageRect{0, 0, 0, 0}; }

SStageRect CCharacter::GetAttackRect() const { return m_pAni != 0 ? m_pAni->GetBoxB(m_bFacing) : SStageRect{0, 0, 0, 0}; }

SStagePoint CCharacter::GetAimCenter() const { return m_pAni != 0 ? m_pAni->GetPointA(m_bFacing) : SStagePoint{0, 0}; }

SStagePoint CCharacter::GetStrikePoint() const { return m_pAni != 0 ? m_pAni->GetPointB(m_bFacing) : SStagePoint{0, 0}; }

SStagePoint CCharacter::GetBodyPoint() const { return m_pAni != 0 ? m_pAni->GetPointC(m_bFacing) : SStagePoint{0, 0}; }

// Only the low byte of the player's value is used, so the radius lies in 0..255.
int32_t CCharacter::GetAimRadius() const { return m_pAni != 0 ? (m_pAni->GetAngle() & 0xFF) : 0; }

SStagePoint CCharacter::GetMuzzlePoint(int32_t nOffset) const {
  // The aim centre is relative to the character, and so is the point returned; a caller wanting a
  // world position must add GetX and GetY. Fractions are cut toward zero.
  const SStagePoint c = GetAimCenter();
  const double r = GetAimRadius();
  // The angle is taken as radians, as the shots' own offsets expect; the simulated sine
  // and cosine give every client the same point.
  const double a = static_cast<double>(static_cast<int64_t>(m_nAngle) + nOffset);
  return SStagePoint{static_cast<int32_t>(c.s_nX + SimCos(a) * r), static_cast<int32_t>(c.s_nY + SimSin(a) * r)};
}

// --- state hash ---

namespace {

// A running 64-bit FNV-1a hash: each byte is XORed in first and the result then multiplied by the
// prime. The order of the Add calls affects the result.
class CFnv {
 public:
  CFnv() : m_n(1469598103934665603ull) {}
  void Add(uint64_t v, int nBytes) {
    for (int i = 0; i < nBytes; ++i) {
      // Bytes are taken from the lowest up by shifting, so the hash does not depend on the
      // machine's byte order.
      m_n ^= (v >> (8 * i)) & 0xFF;
      m_n *= 1099511628211ull;
    }
  }
  void I32(int32_t v) { Add(static_cast<uint32_t>(v), 4); }
  void F64(double d) {
    uint64_t u;
    // Hashes the exact bit pattern, so doubles that differ only in the last bit, or 0.0 and -0.0,
    // give different results.
    std::memcpy(&u, &d, sizeof(u));
    Add(u, 8);
  }
  uint64_t Get() const { return m_n; }

 private:
  uint64_t m_n;
};

}  // namespace

namespace {

// Turns a record pointer into its place in the table. Addresses can differ from one run to the
// next, so hashing the pointer itself would make equal states look different.
int32_t RecordIndex(const SCharacterTable* pTable, const SCharacterData* pRecord) {
  if (pTable == 0) return -1;
  for (uint32_t n = 0; n < CharacterRecord::kKindCount; ++n)
    if (&pTable->s_aRecord[n] == pRecord) return static_cast<int32_t>(n);
  return -1;
}

// 100 x record + form, or -1.
int32_t FormIndex(const SCharacterTable* pTable, const SCharacterForm* pForm) {
  if (pTable == 0) return -1;
  // Form numbers stay below 100, so no two pairs share a value: record 9, form 2 gives 902.
  for (uint32_t n = 0; n < CharacterRecord::kKindCount; ++n)
    for (uint32_t f = 0; f < 4; ++f)
      if (&pTable->s_aRecord[n].s_aForm[f] == pForm) return static_cast<int32_t>(100 * n + f);
  return -1;
}

}  // namespace

uint64_t CCharacter::HashState() const {
  CFnv h;
  // The order is part of the result, so both sides of a comparison must list the same fields in
  // the same order. A new field that affects the simulation belongs here too, or a difference in
  // it goes unnoticed. HP and the gauge are read through their getters because they live in the
  // value store.
  const int32_t aValues[] = {m_nX, m_nY, m_nPrevX, m_nWalkRest, m_nAngle, m_bFacing, m_nAction, m_nPower, m_bPowerSet,
                             m_bItemShot, m_nDAttackPower, m_nDAttackLeft, m_nDAttackHits, m_bDAttackArmed,
                             m_nHoldTicks, m_bPowerMode, m_bExtraOn, m_nExtraKind, m_nPaletteStep, m_nDustStep,
                             m_nJumpApex, m_nJumpVy, m_nVy, m_nVx, m_nSlideVx, m_nSlideStep, m_nFallDist,
                             m_nThunderLeft, m_cJump, m_cMove, m_cAim, m_cFourth, m_nUserNo, m_nTeam, m_nRank,
                             m_nSlot, m_nSinkVy, m_nEvoStage, m_nHpSlot, m_nMoveSlot, m_bMyTurn, m_nItemId,
                             m_bDefenceBoost, m_bWeakened, m_nWeakTurns, m_bAirForm, m_nBurnDamage, m_bBurning,
                             m_bCursed, m_nCurseTurns, m_bLow, m_nIAttackDamage, m_nDAttackDamage, m_nDefence,
                             m_nWalkSpeed, m_nJumpPower, m_nJumpGravity, m_nFallGravity, m_bBlackForm, m_nRace,
                             m_nEp, m_nEpPerTurn, m_bHitThisTurn, m_bHealedThisTurn, m_bAlive, m_bFrozen, m_nEvoId,
                             m_nEvoIdBase, m_nBurstCount, m_nEvoCountdown, m_bAiTurn, m_bTakeOffOk, m_nFreezeTurns,
                             m_bFreezeHold, m_bKillCounted, m_bAttackBoost, m_bDAttackBoost, m_bSpeedBoost,
                             m_bGeneralBoost, m_bShield, m_bShieldUsed, GetHP(), GetMoveGauge(), m_nFadeLevel};
  for (int32_t v : aValues) h.I32(v);
  for (int32_t v : m_abBoostSaved) h.I32(v);
  // The records as indices: the black record differs from the kind's.
  h.I32(RecordIndex(m_pData, m_pRecord));
  h.I32(FormIndex(m_pData, m_pForm));
  h.I32(static_cast<int32_t>(m_IdleRand.HashState()));
  h.F64(m_dAngle);
  h.F64(m_dPower);
  // The body's frame and tick are included because two characters with equal fields may still
  // stand at different points of an animation; -1 stands for no player.
  h.I32(m_pAni != 0 ? m_pAni->GetFrameNo() : -1);
  h.I32(m_pAni != 0 ? m_pAni->GetTick() : -1);
  return h.Get();
}
