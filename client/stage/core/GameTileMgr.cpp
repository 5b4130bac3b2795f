/*
 * Counts down temporary changes to terrain cells and puts the saved cell and grid entry back when
 * the count runs out. The records hang behind a head whose back link holds the tail, so Add
 * appends without a walk and Unlink must keep that link right. Create has to come before Add,
 * which otherwise drops the record.
 */
#include "GameTileMgr.h"

#include <new>

#include "KestalSys.h"

GameTile::GameTile()
    : m_pNext(nullptr), m_pPrev(nullptr), m_pMgr(nullptr), m_pCell(nullptr), m_Saved(), m_pEntry(nullptr),
      m_nSavedEntry(0), m_nTurns(0) {}

GameTile::~GameTile() {}

void GameTile::Set(CGameTileMgr* pMgr, STerrainCell* pCell, const STerrainCell& saved, uint32_t* pEntry,
                   uint32_t nSaved, int32_t nTurns) {
  m_pMgr = pMgr;
  m_pCell = pCell;
  m_Saved = saved;
  m_pEntry = pEntry;
  m_nSavedEntry = nSaved;
  m_nTurns = nTurns;
}

void GameTile::Tick() {
  // A record set with 10 turns returns here nine times and goes on at the tenth.
  if (--m_nTurns >= 1) return;
  // A cell blown open in the meantime stays open.
  if (m_pCell != nullptr && m_pCell->s_IsSolid) {
    *m_pCell = m_Saved;
    if (m_pEntry != nullptr) *m_pEntry = m_nSavedEntry;
  }
  // Unlink deletes this object, so no member may be touched after it.
  Unlink();
}

void GameTile::Unlink() {
  GameTile* pHead = m_pMgr != nullptr ? m_pMgr->GetHead() : nullptr;
  if (m_pPrev != nullptr) m_pPrev->m_pNext = m_pNext;
  // The last record has no next link; the head's tail link then moves back, to the head itself
  // when the list becomes empty.
  if (m_pNext != nullptr) m_pNext->m_pPrev = m_pPrev;
  else if (pHead != nullptr && pHead->m_pPrev == this) pHead->m_pPrev = m_pPrev;
  delete this;
}

CGameTileMgr::CGameTileMgr() : m_pHead(nullptr) {}

CGameTileMgr::~CGameTileMgr() { Release(); }

int CGameTileMgr::Create() {
  if (m_pHead != nullptr) {
    Kestal::Sys::ShowMessageBox(nullptr, "GameTile Class Header Create!", "Error", 0);
    Release();
  }
  m_pHead = new (std::nothrow) GameTile;
  if (m_pHead == nullptr) return 0;
  // An empty list's tail is the head, so the first Add needs no special case.
  m_pHead->m_pPrev = m_pHead;
  return 1;
}

void CGameTileMgr::Add(STerrainCell* pCell, const STerrainCell& saved, uint32_t* pEntry, uint32_t nSaved,
                       int32_t nTurns) {
  if (m_pHead == nullptr) return;
  GameTile* p = new (std::nothrow) GameTile;
  if (p == nullptr) return;
  p->Set(this, pCell, saved, pEntry, nSaved, nTurns);
  GameTile* pTail = m_pHead->m_pPrev;
  p->m_pPrev = pTail;
  pTail->m_pNext = p;
  m_pHead->m_pPrev = p;
}

void CGameTileMgr::Update() {
  if (m_pHead == nullptr) return;
  for (GameTile* p = m_pHead->m_pNext; p != nullptr;) {
    GameTile* pNext = p->m_pNext;
    p->Tick();
    p = pNext;
  }
}

void CGameTileMgr::Release() {
  if (m_pHead == nullptr) return;
  for (GameTile* p = m_pHead->m_pNext; p != nullptr;) {
    GameTile* pNext = p->m_pNext;
    delete p;
    p = pNext;
  }
  delete m_pHead;
  m_pHead = nullptr;
}

int CGameTileMgr::Count() const {
  int n = 0;
  if (m_pHead != nullptr)
    for (GameTile* p = m_pHead->m_pNext; p != nullptr; p = p->m_pNext) ++n;
  return n;
}
