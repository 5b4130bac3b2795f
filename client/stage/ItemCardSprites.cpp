/*
 * Holds the one sprite file that the cards share and keeps its pending load job in step with its
 * lifetime.
 */
#include "ItemCardSprites.h"

#include <new>

#include "DmsFile.h"
#include "LoadQueue.h"

CItemCardSprites::CItemCardSprites() : m_pSprite(nullptr), m_pQueue(nullptr) {}

CItemCardSprites::~CItemCardSprites() { Release(); }

int CItemCardSprites::Load(CLoadQueue* pQueue) {
  Release();
  if (pQueue == nullptr) return 0;
  m_pSprite = new (std::nothrow) CDmsFile;
  if (m_pSprite == nullptr) return 0;
  if (!pQueue->PushDms(m_pSprite, "item_card.dms", "data\\Ceffect\\item\\")) {
    Release();
    return 0;
  }
  // Stored only after the push succeeds, so the Release on the failure path above has no job to
  // cancel.
  m_pQueue = pQueue;
  return 1;
}

void CItemCardSprites::Release() {
  // A job still queued would load into the freed file.
  if (m_pQueue != nullptr && m_pSprite != nullptr) m_pQueue->Cancel(m_pSprite);
  m_pQueue = nullptr;
  delete m_pSprite;
  m_pSprite = nullptr;
}
