/*
 * Owns the item cards and passes ticks, draws and freezing on to them. Both spawn calls go through
 * Keep, which places a card and stores it, or deletes it. Update drops each card whose own Update
 * returns 0. m_bFrozen is remembered here so that a card spawned during a freeze starts frozen.
 */
#include "ItemCardEffectMgr.h"

#include <new>

#include "ItemCard.h"

CItemCardEffectMgr::CItemCardEffectMgr()
    : m_pScene(nullptr), m_Services(), m_pGrid(nullptr), m_pSprites(nullptr), m_bFrozen(false) {}

CItemCardEffectMgr::~CItemCardEffectMgr() { Release(); }

int CItemCardEffectMgr::Init(IStageScene* pScene, const SStageServices& services, const CTerrainGrid* pGrid,
                             CItemCardSprites* pSprites) {
  Release();
  m_pScene = pScene;
  m_Services = services;
  m_pGrid = pGrid;
  m_pSprites = pSprites;
  return 1;
}

void CItemCardEffectMgr::Release() {
  for (CItemCard* p : m_vCards) delete p;
  m_vCards.clear();
  m_bFrozen = false;
}

// Takes ownership of pCard at once: each failure path deletes it, and a null from a failed
// allocation simply returns 0.
int CItemCardEffectMgr::Keep(CItemCard* pCard, int32_t x, int32_t y, int32_t nItem) {
  if (pCard == nullptr) return 0;
  if (!pCard->Create(m_pScene, m_Services, m_pGrid, m_pSprites, x, y, nItem, m_bFrozen)) {
    delete pCard;
    return 0;
  }
  try {
    // Growing the vector can throw; without the catch the placed card would have no owner.
    m_vCards.push_back(pCard);
  } catch (...) {
    delete pCard;
    return 0;
  }
  return 1;
}

int CItemCardEffectMgr::SpawnCard(int32_t nItem, int32_t x) {
  return Keep(new (std::nothrow) CItemCardTurn, x, 0, nItem);
}

int CItemCardEffectMgr::SpawnStructureCard(int32_t x, int32_t y) {
  return Keep(new (std::nothrow) CItemCardStructure, x, y, 0);
}

void CItemCardEffectMgr::Update() {
  // Compacts in place and keeps the order: if the second of three cards ends, the third moves to
  // index 1 and the vector shrinks to 2.
  size_t nKept = 0;
  for (size_t i = 0; i < m_vCards.size(); ++i) {
    if (m_vCards[i]->Update()) m_vCards[nKept++] = m_vCards[i];
    else delete m_vCards[i];
  }
  m_vCards.resize(nKept);
}

void CItemCardEffectMgr::Draw() {
  for (CItemCard* p : m_vCards) p->Draw();
}

int CItemCardEffectMgr::IsIdle() const {
  for (const CItemCard* p : m_vCards)
    if (!p->IsSettled()) return 0;
  return 1;
}

void CItemCardEffectMgr::Freeze() {
  m_bFrozen = true;
  for (CItemCard* p : m_vCards) p->Freeze();
}

void CItemCardEffectMgr::Thaw() {
  m_bFrozen = false;
  for (CItemCard* p : m_vCards) p->Thaw();
}
