/*
 * Implements the life of an item card, from placing to pick-up. CItemCard::Create is a fixed
 * sequence that calls two virtual steps: SetSprites picks the sprite and perhaps the item, and
 * TestSpot decides whether the card may stay. The turn card adds falling, the camera and the
 * pick-up test in its Update, whose 0 tells the owner to delete the card. The structure card
 * reuses all that but settles before its spot test and draws its own item.
 */
#include "ItemCard.h"

#include <windows.h>

#include <new>

#include "ItemCardSprites.h"
#include "SoundList.h"
#include "SpriteAni.h"
#include "StageScene.h"

namespace {

const int32_t kCardLevel = 32;

// A local draw from the performance counter: only this client sees a structure card's item.
uint32_t CounterDraw(void*) {
  LARGE_INTEGER n;
  QueryPerformanceCounter(&n);
  return uint32_t(n.LowPart);
}

}  // namespace

CItemCard::CItemCard()
    : m_pScene(nullptr), m_pGrid(nullptr), m_pSprites(nullptr), m_pSprite(nullptr), m_pAni(nullptr), m_Services(),
      m_Motion(), m_nX(0), m_nY(0), m_nItem(0), m_nMode(0), m_bFrozen(false) {}

CItemCard::~CItemCard() { Release(); }

void CItemCard::Release() {
  delete m_pAni;
  m_pAni = nullptr;
}

// The shared sprite is filled through a load queue, so a card can exist before its sprite has
// frames. Advancing, measuring and drawing all ask here first.
int CItemCard::HasFrames() const {
  return m_pAni != nullptr && m_pAni->GetDms() != nullptr && m_pAni->GetFrameCount() > 0;
}

SStageRect CItemCard::FrameBound() const {
  if (!HasFrames()) return SStageRect{0, 0, 0, 0};
  SAniRect r;
  m_pAni->GetBound(r, 0);
  return SStageRect{r.left, r.top, r.right, r.bottom};
}

// The order matters: SetSprites may replace m_nItem and sets m_pSprite, the animation must be
// attached before FrameBound can measure it, and the motion takes both the bound and the item.
// TestSpot works on that motion, so it comes last, before any sound or burst.
int CItemCard::Create(IStageScene* pScene, const SStageServices& services, const CTerrainGrid* pGrid,
                      CItemCardSprites* pSprites, int32_t x, int32_t y, int32_t nItem, int bFrozen) {
  Release();
  m_pScene = pScene;
  m_Services = services;
  m_pGrid = pGrid;
  m_pSprites = pSprites;
  m_pSprite = nullptr;
  m_nX = x;
  m_nY = y;
  m_nItem = CardItemId(nItem);
  if (bFrozen) Freeze();
  else Thaw();
  SetSprites();
  m_pAni = new (std::nothrow) CSpriteAni;
  if (m_pAni == nullptr) return 0;
  m_pAni->Share(services.s_pBlitter, nullptr);
  if (m_pSprite != nullptr) m_pAni->Attach(m_pSprite);
  m_Motion.Init(m_pGrid, FrameBound(), m_nX, m_nY, m_nItem);
  if (!TestSpot()) {
    Release();
    return 0;
  }
  if (m_Services.s_pSounds != nullptr) m_Services.s_pSounds->PlayPly04();
  if (m_pScene != nullptr) m_pScene->SpawnBurst(x, 0);
  return 1;
}

int CItemCard::Update() {
  if (HasFrames()) m_pAni->Advance();
  return 1;
}

void CItemCard::Draw() {
  if (!HasFrames() || m_Services.s_pBlitter == nullptr || m_pScene == nullptr) return;
  int32_t nViewX = 0, nViewY = 0;
  m_pScene->GetViewOrigin(&nViewX, &nViewY);
  m_pAni->DrawBlend(m_Motion.GetX() - nViewX, m_Motion.GetY() - nViewY, m_nMode, kCardLevel);
}

SStageRect CItemCard::GetRect() const { return m_Motion.GetRect(); }

// Only the draw mode and the flag change; Update reads neither of them.
void CItemCard::Freeze() {
  m_nMode = 4;
  m_bFrozen = true;
}

void CItemCard::Thaw() {
  m_nMode = 0;
  m_bFrozen = false;
}

void CItemCardTurn::SetSprites() {
  m_pSprite = m_pSprites != nullptr ? m_pSprites->GetSprite() : nullptr;
}

int CItemCardTurn::TestSpot() { return m_Motion.TestSpot(); }

void CItemCardTurn::FollowCamera() {
  if (m_pScene != nullptr && !m_Motion.IsSettled()) m_pScene->Focus(m_Motion.GetX(), m_Motion.GetY());
}

// Characters are tried in index order, so when two overlap the card the lower index takes it. The
// card is used up whoever takes it, but AddItem runs only for the local character.
int CItemCardTurn::CheckPickUp() {
  if (m_pScene == nullptr) return 0;
  const SStageRect r = GetRect();
  const size_t nCount = m_pScene->GetCharacterCount();
  for (size_t i = 0; i < nCount; ++i) {
    IStageCharacter* p = m_pScene->GetCharacter(i);
    if (p == nullptr || !p->IsAlive() || !RectsOverlap(p->GetWorldRect(), r)) continue;
    if (m_Services.s_pSounds != nullptr) m_Services.s_pSounds->PlayPly10();
    if (p == m_pScene->GetLocalCharacter()) m_pScene->AddItem(m_Motion.GetItem());
    return 1;
  }
  return 0;
}

int CItemCardTurn::Update() {
  if (m_pAni == nullptr) return 1;
  if (HasFrames()) m_pAni->Advance();
  // Sampled before Step, so the camera follows only if the card was falling before the step and is
  // still falling after it; the tick that lands leaves the camera alone.
  const bool bWasSettled = m_Motion.IsSettled();
  m_Motion.Step();
  // A tick that found no ground moved the card: the camera follows.
  if (!bWasSettled && !m_Motion.IsSettled()) FollowCamera();
  if (CheckPickUp()) return 0;
  return m_Motion.IsGone() ? 0 : 1;
}

void CItemCardStructure::SetSprites() {
  // Replaces the item number given to Create, which the manager passes as 0. It must happen in
  // this step, because Create hands m_nItem to the motion right afterwards.
  m_nItem = DrawStructureItem(&CounterDraw, nullptr);
  CItemCardTurn::SetSprites();
  if (m_Services.s_pSounds != nullptr) m_Services.s_pSounds->PlayPly04();
}

int CItemCardStructure::TestSpot() {
  // Settled at once: a structure card never falls.
  m_Motion.SetSettled();
  return m_Motion.TestSpot();
}
