/*
 * Both load calls clear the old set and hand a table to LoadRows, which creates, stores and queues
 * one file for each row of the wanted stage. The queue still holds pointers to these files after
 * the load returns, so Release cancels a file's job before deleting the file.
 */
#include "StructureSpriteSet.h"

#include <new>

#include "DmsFile.h"
#include "LoadQueue.h"
#include "StageTable.h"

CStructureSpriteSet::CStructureSpriteSet() : m_pSprite(), m_pKindSprite(), m_pQueue(nullptr) {}

CStructureSpriteSet::~CStructureSpriteSet() { Release(); }

void CStructureSpriteSet::Release() {
  for (CDmsFile*& p : m_pSprite) {
    if (p != nullptr && m_pQueue != nullptr) m_pQueue->Cancel(p);
    delete p;
    p = nullptr;
  }
  // These are links to files already deleted above, so they are only cleared.
  for (CDmsFile*& p : m_pKindSprite) p = nullptr;
  m_pQueue = nullptr;
}

int CStructureSpriteSet::Load(int32_t nStage, CLoadQueue* pQueue) {
  Release();
  if (!IsStageIndex(nStage) || pQueue == nullptr) return 0;
  size_t nRows = 0;
  const SStructureSpriteRow* pRows = StructureSpriteRows(&nRows);
  return LoadRows(pRows, nRows, nStage, pQueue);
}

int CStructureSpriteSet::LoadDrumStage(CLoadQueue* pQueue) {
  Release();
  if (pQueue == nullptr) return 0;
  size_t nRows = 0;
  const SStructureSpriteRow* pRows = DrumStageSpriteRows(&nRows);
  return LoadRows(pRows, nRows, 0, pQueue);
}

int CStructureSpriteSet::LoadRows(const SStructureSpriteRow* pRows, size_t nRows, int32_t nStage,
                                  CLoadQueue* pQueue) {
  // Kept before the first push, so that Release can cancel the queued jobs even when the loop
  // stops halfway.
  m_pQueue = pQueue;
  for (size_t i = 0; i < nRows; ++i) {
    const SStructureSpriteRow& r = pRows[i];
    if (r.s_nStage != nStage) continue;
    CDmsFile* p = new (std::nothrow) CDmsFile;
    if (p == nullptr) return 0;
    delete m_pSprite[r.s_nSlot];  // the table gives each slot once per stage
    // Stored before the push, so a file the queue refuses is still freed by Release.
    m_pSprite[r.s_nSlot] = p;
    if (!pQueue->PushDms(p, r.s_pName, r.s_pFolder)) return 0;
    // A negative kind marks a row that is no kind's base sprite.
    if (r.s_nKind >= 0) m_pKindSprite[r.s_nKind] = p;
  }
  return 1;
}
