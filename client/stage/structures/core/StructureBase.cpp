/*
 * Carries a structure from Init through its damage states to Remove. Init stores the links and
 * creates the player; SetKind needs both, copies the kind's row, marks the terrain cells and
 * enters the intact state. From then on Update runs one step per tick: TakeDamage chooses a state
 * and raises m_bHit, SetState installs that state's step, and the step waits for its animation
 * before asking for the next state. Fog and freezing stay outside this machine; they change the
 * mode and level that Draw reads.
 */
#include "StructureBase.h"

#include "StructureKinds.h"
#include "StructureSet.h"
#include "TerrainGrid.h"

namespace {

const int32_t kFullLevel = 32;

}  // namespace

// The step each state installs; states 0, 2, 4, 6 and 7 go through the overridable ones.
const CStructureBase::PStep CStructureBase::s_aSteps[kStructureStateCount] = {
    &CStructureBase::StepIntact,    &CStructureBase::StepHit1,      &CStructureBase::StepDamaged1,
    &CStructureBase::StepHit2,      &CStructureBase::StepDamaged2,  &CStructureBase::StepHit3,
    &CStructureBase::StepVanish,    &CStructureBase::StepDestroyed, &CStructureBase::StepReaction1,
    &CStructureBase::StepReaction2, &CStructureBase::StepReaction3,
};

// m_pPrev starts at the node itself, because a list head keeps its last node there: an empty list
// is its own tail. m_pStep stays null until the first SetState, so Update runs no step before
// SetKind.
CStructureBase::CStructureBase()
    : m_pNext(nullptr), m_pPrev(this), m_pList(nullptr), m_Links(), m_pPlayer(nullptr), m_pSprites(nullptr),
      m_pRow(nullptr), m_Mask(), m_bHasMask(false), m_vTargets(), m_bHasTargets(false), m_nX(0), m_nY(0),
      m_nScreenX(0), m_nScreenY(0), m_hMain(nullptr), m_nState(0), m_nHp(0), m_nMaxHp(0), m_nDefence(0),
      m_nLevel(0), m_bHit(0), m_nClass(0), m_nKind(0), m_bMirror(0), m_nMode(0), m_nSavedMode(0),
      m_pLevelLink(nullptr), m_nOwnLevel(kFullLevel), m_nTrapVariant(0), m_nHomeX(0), m_nHomeY(0), m_bAwake(1),
      m_Options(), m_nPattern(0), m_bReturning(0), m_nSpeed(0), m_nReach(0), m_nPhaseCounter(0), m_nPhase(0),
      m_nBlinkDir(0), m_bInRegion(0), m_bFogged(0), m_bFrozen(0), m_bFired(0), m_bActive(1), m_bIdle(1),
      m_bChained(0), m_bEnraged(0), m_nCountdown(0), m_nLastDamage(0), m_nTargetX(0), m_nTargetY(0),
      m_bRelocating(0), m_bFadingIn(0), m_pStep(nullptr), m_bHolds(false), m_Held(), m_nEntries(0), m_nOffTable(0),
      m_OwnRand() {}

CStructureBase::~CStructureBase() {
  delete m_pPlayer;
  m_pPlayer = nullptr;
}

// Stores the list head without linking the structure into it; LinkAfter does that.
int CStructureBase::Init(int32_t nKind, const SStructureLinks& links, int32_t x, int32_t y,
                         IStructureSprites* pSprites, CStructureBase* pList, int32_t bMirror,
                         const SStructureOptions& options) {
  m_nKind = nKind;
  m_Links = links;
  m_pList = pList;
  m_nX = m_nHomeX = x;
  m_nY = m_nHomeY = y;
  m_pSprites = pSprites;
  m_bMirror = bMirror;
  m_pLevelLink = links.s_pFogLevel;
  // A second Init would otherwise leak the first player. MakePlayer is virtual, so the call sits
  // here and not in the constructor, where a derived override would not yet be reached.
  delete m_pPlayer;
  m_pPlayer = MakePlayer();
  m_Options = options;
  InitMotion();
  return 1;
}

HSprite CStructureBase::Sprite(int32_t nSlot) const {
  return nSlot == kNoSlot || m_pSprites == nullptr ? nullptr : m_pSprites->GetSprite(nSlot);
}

// For an unknown kind the row is null and the method stops early: no cells, hit class 0 and, on a
// new structure, no step for Update to run.
void CStructureBase::SetKind(IStructureSprites* pSprites) {
  m_pSprites = pSprites;
  m_nClass = 0;
  m_pRow = StructureKind(m_nKind);
  if (m_pRow == nullptr) return;
  m_nClass = m_pRow->s_nClass;
  m_nHp = m_nMaxHp = m_pRow->s_nHp;
  m_nDefence = m_pRow->s_nDefence;
  m_nMode = m_nSavedMode = m_pRow->s_nMode;
  m_nOwnLevel = m_pRow->s_nLevel;
  m_bHasMask = m_pRow->s_nCrack != kNoSlot && m_pSprites != nullptr && m_pSprites->GetMask(m_pRow->s_nCrack, &m_Mask);
  m_bHasTargets = HasTargetList(m_nKind);
  m_vTargets.clear();
  m_hMain = Sprite(m_pRow->s_nMain);
  // MarkCells measures the current frame, so the main sprite has to be attached before it is
  // called.
  if (m_pPlayer != nullptr && m_hMain != nullptr) m_pPlayer->Attach(m_hMain);
  MarkCells();
  SetState(eStateIntact);
}

void CStructureBase::Update() {
  // Counts before the step runs, so a delay of 10 lets StepDestroyed through on the tenth Update.
  if (m_nKind == 8 && m_bChained) --m_nCountdown;
  // The step may remove (delete) the structure: nothing follows it.
  if (m_pStep != nullptr) (this->*m_pStep)();
}

bool CStructureBase::HasPicture() const {
  return m_pPlayer != nullptr && m_hMain != nullptr && m_pPlayer->GetFrameCount() > 0;
}

void CStructureBase::UpdateScreenPos() {
  int32_t vx = 0, vy = 0;
  if (m_Links.s_pScene != nullptr) m_Links.s_pScene->GetViewOrigin(&vx, &vy);
  m_nScreenX = m_nX - vx;
  m_nScreenY = m_nY - vy;
}

// Kind 42 uses its own level, held to 20 under fog: 32 draws at 20, while 12 stays 12. The others
// read the linked level afresh at each draw.
int32_t CStructureBase::GetDrawLevel() const {
  if (m_nKind == 42) return m_bFogged && m_nOwnLevel > 20 ? 20 : m_nOwnLevel;
  return m_pLevelLink != nullptr ? *m_pLevelLink : kFullLevel;
}

void CStructureBase::Draw() {
  if (!HasPicture()) return;
  UpdateScreenPos();
  if (m_nKind == 2 && !m_bActive) return;
  if ((m_nKind == 23 || m_nKind == 24) && (m_bFogged || m_bFrozen)) return;
  if (m_nKind == 31) return;
  const int32_t nMode = m_nKind == 42 && m_bFogged ? 1 : m_nMode;
  m_pPlayer->Draw(m_nScreenX, m_nScreenY, m_bMirror, nMode, GetDrawLevel());
}

void CStructureBase::SetFog() {
  if (m_nMode != 3) m_nMode = 6;
  m_bFogged = 1;
  m_pLevelLink = m_Links.s_pFogLevel;
}

void CStructureBase::ClearFog() {
  m_nMode = m_nSavedMode;
  m_bFogged = 0;
}

void CStructureBase::Freeze() {
  if (IsMonsterKind(m_nKind)) {
    // The raging monster keeps its own look through the time stop it started.
    if (m_bFogged) m_nMode = m_nSavedMode;
    return;
  }
  if (m_nSavedMode != 1 && m_nSavedMode != 3) m_nMode = 4;
  m_bFrozen = 1;
  m_pLevelLink = m_Links.s_pDarkLevel;
}

// Fog may outlast the freeze: a fogged structure goes back to mode 6, not to its saved mode,
// unless that is 1 or 3.
void CStructureBase::Thaw() {
  if (!m_bFogged) m_nMode = m_nSavedMode;
  else m_nMode = m_nSavedMode == 1 || m_nSavedMode == 3 ? m_nSavedMode : 6;
  m_bFrozen = 0;
}

void CStructureBase::AttachSlot(int32_t nSlot) {
  const HSprite h = Sprite(nSlot);
  if (m_pPlayer != nullptr && h != nullptr) m_pPlayer->Attach(h);
}

void CStructureBase::AttachMain(int32_t nFrame) {
  if (m_pPlayer == nullptr || m_hMain == nullptr) return;
  m_pPlayer->Attach(m_hMain);
  m_pPlayer->SetFrame(nFrame);
}

void CStructureBase::SetAnimFrame(int32_t n) {
  if (m_pPlayer != nullptr) m_pPlayer->SetFrame(n);
}

// Out-of-range states are ignored. A transition the table does not allow is counted but still
// carried out; the first entry, with no step installed yet, is not checked.
void CStructureBase::SetState(int32_t nState) {
  if (nState < 0 || nState >= kStructureStateCount) return;
  if (m_pStep != nullptr && !IsStructureTransition(m_nState, nState)) ++m_nOffTable;
  // A nested SetState inside EnterState raises m_nEntries past nEntry. If the outer call takes 5
  // and the inner one 6, the outer returns without overwriting the inner step and state.
  const uint32_t nEntry = ++m_nEntries;
  EnterState(nState);
  // An entry that entered another state itself (a cannon destroyed as it fires) keeps that one.
  if (m_nEntries != nEntry) return;
  const SStructureStateRow* pRow = StructureStateRow(nState);
  if (pRow->s_nLevel != kLevelKept) m_nLevel = pRow->s_nLevel;
  m_pStep = s_aSteps[nState];
  m_nState = nState;
}

void CStructureBase::EnterState(int32_t nState) {
  // States 1, 3 and 5 take hit slots 0, 1 and 2. The other states also read slot 2 but do not use
  // it.
  const int32_t nHit = m_pRow != nullptr ? m_pRow->s_aHit[nState == 1 ? 0 : (nState == 3 ? 1 : 2)] : kNoSlot;
  switch (nState) {
    case eStateIntact: AttachMain(0); break;
    case eStateHit1:
      if (IsMonsterKind(m_nKind) || m_nKind == 42) {
        // Entering hit 1 spends m_bAwake; entering it again while asleep leaves the picture alone.
        if (!m_bAwake) break;
        m_bAwake = 0;
      }
      AttachSlot(nHit);
      break;
    case eStateDamaged1: AttachMain(m_nKind == 41 ? 0 : 1); break;
    case eStateHit2: case eStateHit3: AttachSlot(nHit); break;
    case eStateDamaged2: AttachMain(m_nKind == 41 ? 0 : 2); break;
    case eStateVanishing:
      if (m_nKind == 41 && m_Links.s_pEffects != nullptr) m_Links.s_pEffects->SpawnStructureEffect(m_nX, m_nY);
      break;
    case eStateDestroyed:
      if (m_nKind == 41) {
        UnmarkCells();
        AttachSlot(m_pRow != nullptr ? m_pRow->s_aMore[0] : kNoSlot);
      } else if (m_nKind != 42) {
        AttachMain(2);
      }
      break;
    default: EnterReaction(nState); break;
  }
}

void CStructureBase::TakeDamageDefault(int32_t nDamage) {
  m_nHp -= nDamage;
  if (m_bHit) return;  // a second hit in the same tick only lowers HP
  // Raised before SetState so that, when the band leads a breakable kind to a resting state,
  // StepResting finds it on the next Update and starts the hit animation.
  m_bHit = 1;
  const int32_t nBand = BandState(m_nHp, m_nMaxHp);
  if (m_nKind == 41 && nBand == eStateDestroyed) m_bIdle = 0;  // the crater is still to come
  SetState(nBand);
}

void CStructureBase::TakeDamage(int32_t nDamage) {
  if (m_nKind == 40) return;
  if (IsCannonKind(m_nKind)) {
    // A cannon that has fired takes no more damage, not even to its HP.
    if (m_bFired) return;
    m_nLastDamage = nDamage;
    m_nHp -= nDamage;
    if (!m_bHit) {
      m_bHit = 1;
      SetState(BandState(m_nHp, m_nMaxHp));
      m_bIdle = 0;
    }
    return;
  }
  if (IsMonsterKind(m_nKind)) {
    if (m_bHit || m_bEnraged) return;
    m_bHit = 1;
    m_bIdle = 0;
    m_bEnraged = 1;
    m_nLastDamage = nDamage;
    SetState(eStateHit1);
    return;
  }
  if (m_nKind == 42) {
    // Only an awake creature takes a hit: at most one reaction a turn, and no hit that
    // starts none can hold the turn open.
    if (!m_bAwake) return;
    m_bIdle = 0;
    m_bEnraged = 1;
    m_bHit = 1;
    // On stage 9 neither HP nor m_nLastDamage changes, so kind 42 reacts to a hit there without
    // being destroyed by it. With no structure set the index is -1 and the damage counts.
    if (StageIndex() != 9) {
      m_nLastDamage = nDamage;
      m_nHp -= nDamage;
      if (m_nHp < 1) {
        SetState(eStateDestroyed);
        return;
      }
    }
    SetState(eStateHit1);
    return;
  }
  TakeDamageDefault(nDamage);
}

// The hit state passed in also tells which resting state is calling: eStateHit1 means intact, the
// one state in which clouds animate and monsters and kind 42 idle.
void CStructureBase::StepResting(int32_t nHitState) {
  if (IsBreakableKind(m_nKind)) {
    if (!m_bHit) return;
    // Cleared before the animation starts, so a hit that lands during it chooses a state anew
    // instead of only lowering HP.
    m_bHit = 0;
    SetState(nHitState);
  } else if (IsCannonKind(m_nKind)) {
    if (m_bHit) SetState(nHitState);
  } else if (m_nKind == 30) {
    m_bHit = 0;
  } else if (nHitState == eStateHit1 && IsCloudKind(m_nKind)) {
    if (m_pPlayer != nullptr) m_pPlayer->Advance();
  } else if (nHitState == eStateHit1 && (IsMonsterKind(m_nKind) || m_nKind == 42)) {
    StepAwakeIdle();
  }
}

void CStructureBase::StepIntact() { StepResting(eStateHit1); }
void CStructureBase::StepDamaged1() { StepResting(eStateHit2); }
void CStructureBase::StepDamaged2() { StepResting(eStateHit3); }

void CStructureBase::StepHit(int32_t nState) {
  if (m_pPlayer == nullptr) return;
  if (IsBreakableKind(m_nKind)) {
    if (!m_pPlayer->Advance()) return;
    // The resting state depends on the hit state and the damage level; a negative result keeps the
    // structure in its hit state.
    const int32_t nRest = RestAfter(nState, m_nLevel);
    if (nRest >= 0) SetState(nRest);
  } else if (IsCannonKind(m_nKind)) {
    // The band's reaction: hit 1, 2, 3 fire from reaction 1, 2, 3.
    if (m_pPlayer->Advance()) SetState(eStateReaction1 + (nState - eStateHit1) / 2);
  } else if (nState == eStateHit1 && (IsMonsterKind(m_nKind) || m_nKind == 42)) {
    if (m_pPlayer->Advance()) SetState(eStateReaction1);
  }
}

void CStructureBase::StepHit1() { StepHit(eStateHit1); }
void CStructureBase::StepHit2() { StepHit(eStateHit2); }
void CStructureBase::StepHit3() { StepHit(eStateHit3); }

// Keeps the 8-pixel phase of nFrom when it starts off the grid: -13 becomes -13 + 20 / 8 * 8 = 3,
// the first of -13, -5, 3 on the grid. The 64-bit values keep the negation from overflowing for
// any 32-bit edge.
void CStructureBase::GridSteps(int64_t nFrom, int64_t nTo, int64_t nLimit, int64_t* pFirst, int64_t* pLast) {
  *pFirst = nFrom < 0 ? nFrom + (-nFrom + 7) / 8 * 8 : nFrom;
  *pLast = nTo < nLimit ? nTo : nLimit - 1;
}

void CStructureBase::MarkCells() {
  m_bHolds = false;
  if (m_pRow == nullptr || m_pRow->s_nHold == eHoldNone || !HasPicture() || m_Links.s_pGrid == nullptr) return;
  CTerrainGrid& grid = *m_Links.s_pGrid;
  m_Held = GetFrameRect();
  m_bHolds = true;
  // Off the grid nothing is held.
  int64_t x0, x1, y0, y1;
  GridSteps(m_Held.s_nLeft, m_Held.s_nRight, int64_t(grid.GetColumns()) * 8, &x0, &x1);
  GridSteps(m_Held.s_nTop, m_Held.s_nBottom, int64_t(grid.GetRows()) * 8, &y0, &y1);
  // Steps run from the frame's left and top edges, not from cell borders: edges 13 to 29 give x
  // 13, 21, 29 and so columns 1, 2, 3.
  for (int64_t x = x0; x <= x1; x += 8) {
    for (int64_t y = y0; y <= y1; y += 8) {
      if (m_pRow->s_nHold == eHoldPassable) grid.MarkStructureCellPassable(int32_t(x), int32_t(y));
      else grid.MarkStructureCell(int32_t(x), int32_t(y));
      if (m_Links.s_pScene != nullptr) m_Links.s_pScene->ReportCellHeld(int32_t(x >> 3), int32_t(y >> 3));
    }
  }
}

void CStructureBase::UnmarkCells() {
  // The cells MarkCells held, whatever frame shows now.
  if (!m_bHolds || m_Links.s_pGrid == nullptr) return;
  // Cleared so that a second call, such as Remove after an earlier release, releases nothing
  // twice. m_pRow is non-null here, since MarkCells sets the flag only with a row.
  m_bHolds = false;
  CTerrainGrid& grid = *m_Links.s_pGrid;
  int64_t x0, x1, y0, y1;
  GridSteps(m_Held.s_nLeft, m_Held.s_nRight, int64_t(grid.GetColumns()) * 8, &x0, &x1);
  GridSteps(m_Held.s_nTop, m_Held.s_nBottom, int64_t(grid.GetRows()) * 8, &y0, &y1);
  for (int64_t x = x0; x <= x1; x += 8) {
    for (int64_t y = y0; y <= y1; y += 8) {
      if (m_pRow->s_nHold == eHoldPassable) grid.UnmarkStructureCellPassable(int32_t(x), int32_t(y));
      else grid.UnmarkStructureCell(int32_t(x), int32_t(y));
      if (m_Links.s_pScene != nullptr) m_Links.s_pScene->ReportCellReleased(int32_t(x >> 3), int32_t(y >> 3));
    }
  }
}

// Appends only: pPrev must be the last node, since m_pNext is cleared and whatever followed pPrev
// would drop out. The head's m_pPrev then points to the new tail.
void CStructureBase::LinkAfter(CStructureBase* pPrev, CStructureBase* pList) {
  m_pList = pList;
  m_pPrev = pPrev;
  m_pNext = nullptr;
  pPrev->m_pNext = this;
  pList->m_pPrev = this;
}

// A structure given a list by Init must have been linked before this runs, otherwise the head's
// m_pPrev would be left pointing at the deleted node.
void CStructureBase::Remove() {
  if (m_nKind != 41) UnmarkCells();
  if (m_pList != nullptr) {
    m_pPrev->m_pNext = m_pNext;
    if (m_pNext != nullptr) m_pNext->m_pPrev = m_pPrev;
    else m_pList->m_pPrev = m_pPrev;
  }
  if (m_Links.s_pMgr != nullptr) m_Links.s_pMgr->Forget(this);
  delete this;
}

SStageRect CStructureBase::GetFrameRectLocal() const {
  if (!HasPicture()) return SStageRect{0, 0, -1, -1};
  return m_pPlayer->GetBound(0);
}

SStageRect CStructureBase::GetFrameRect() const {
  if (!HasPicture()) return SStageRect{0, 0, -1, -1};
  const SStageRect r = m_pPlayer->GetBound(0);
  return SStageRect{r.s_nLeft + m_nX, r.s_nTop + m_nY, r.s_nRight + m_nX, r.s_nBottom + m_nY};
}

SStagePoint CStructureBase::GetBodyPoint() const {
  return HasPicture() ? m_pPlayer->GetPointC(0) : SStagePoint{0, 0};
}

SStagePoint CStructureBase::GetAttackPoint() const {
  return HasPicture() ? m_pPlayer->GetPointA(m_bMirror) : SStagePoint{0, 0};
}

int32_t CStructureBase::GetAttackRadius() const { return HasPicture() ? m_pPlayer->GetAngle() : 0; }

int CStructureBase::ContainsPoint(int32_t px, int32_t py) const {
  if (!HasPicture()) return 0;
  const SStageRect r = GetFrameRect();
  return px >= r.s_nLeft && px <= r.s_nRight && py >= r.s_nTop && py <= r.s_nBottom ? 1 : 0;
}

// Rectangles with crossed edges, such as the {0, 0, -1, -1} of a structure without a picture,
// touch nothing.
bool CStructureBase::RectsTouch(const SStageRect& a, const SStageRect& b) {
  if (a.s_nLeft > a.s_nRight || a.s_nTop > a.s_nBottom || b.s_nLeft > b.s_nRight || b.s_nTop > b.s_nBottom)
    return false;
  return RectsOverlap(a, b);
}

int32_t CStructureBase::MapWidth() const { return m_Links.s_pGrid != nullptr ? m_Links.s_pGrid->GetWidth() : 0; }
int32_t CStructureBase::MapHeight() const { return m_Links.s_pGrid != nullptr ? m_Links.s_pGrid->GetHeight() : 0; }
int32_t CStructureBase::Wind() const { return m_Links.s_pScene != nullptr ? m_Links.s_pScene->GetWind() : 0; }
int32_t CStructureBase::StageIndex() const { return m_Links.s_pMgr != nullptr ? m_Links.s_pMgr->GetStageIndex() : -1; }

// The linked generator is shared, so an added or dropped draw shifts the values later callers get.
// m_OwnRand serves only a structure without the link.
CSyncRand& CStructureBase::Rand() { return m_Links.s_pRand != nullptr ? *m_Links.s_pRand : m_OwnRand; }

uint32_t CStructureBase::LocalDraw() {
  return m_Links.s_pLocalDraw != nullptr ? m_Links.s_pLocalDraw(m_Links.s_pLocalCtx) : 0;
}

CStructureBase* CStructureBase::Shadow() const {
  if (m_Links.s_pMgr == nullptr) return nullptr;
  return m_nKind == 25 ? m_Links.s_pMgr->GetManShadow() : m_Links.s_pMgr->GetWomanShadow();
}
