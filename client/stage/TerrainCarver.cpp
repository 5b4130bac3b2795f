/*
 * Init queues the mask's file and ties the carver to the map's grid and painter. Each explosion
 * then asks GetMask anew, so it picks up the mask once the queue has read it, and passes it on to
 * the carver.
 */
#include "TerrainCarver.h"

#include <new>

#include "DmsFile.h"
#include "LoadQueue.h"
#include "Map.h"

CTerrainCarver::CTerrainCarver() : m_pMap(nullptr), m_pQueue(nullptr), m_pMask(nullptr), m_Carver() {}

CTerrainCarver::~CTerrainCarver() { Release(); }

void CTerrainCarver::Release() {
  m_Carver.Release();
  // The job must be cancelled while the file still exists, as the queue was given its pointer.
  if (m_pQueue != nullptr && m_pMask != nullptr) m_pQueue->Cancel(m_pMask);
  m_pQueue = nullptr;
  delete m_pMask;
  m_pMask = nullptr;
  m_pMap = nullptr;
}

int CTerrainCarver::Init(const char* pName, const char* pFolder, CMap* pMap, CLoadQueue* pQueue) {
  Release();
  if (pMap == nullptr || pQueue == nullptr) return 0;
  m_pMask = new (std::nothrow) CDmsFile;
  if (m_pMask == nullptr || !m_Carver.Init(&pMap->GetGrid(), &pMap->GetPainter()) ||
      !pQueue->PushDms(m_pMask, pName, pFolder)) {
    // m_pQueue is still null, so this deletes the mask without a Cancel. That is enough because
    // the push is the last test: once it succeeds, this branch is not taken.
    Release();
    return 0;
  }
  m_pQueue = pQueue;
  m_pMap = pMap;
  return 1;
}

SCraterMask CTerrainCarver::GetMask() const { return SpriteMask(m_pMask); }

SCraterMask SpriteMask(const CDmsFile* pFile) {
  SCraterMask m = {};
  if (pFile == nullptr || pFile->Format() != 8 || pFile->FrameCount() < 1) return m;
  const SDmsFrame& f = pFile->Frame(0);
  const uint8_t* pRows = FrameRuns8(f);
  if (pRows == nullptr) return m;
  m.s_nWidth = f.s_Rec.s_nWidth;
  m.s_nHeight = f.s_Rec.s_nHeight;
  m.s_nOriginX = f.s_Rec.s_nOriginX;
  m.s_nOriginY = f.s_Rec.s_nOriginY;
  // The rows are not copied here, so the mask should be used only while its sprite file lives.
  m.s_pRows = pRows;
  m.s_nSize = f.s_Rec.s_nDataSize;
  return m;
}

void CTerrainCarver::Carve(int32_t x, int32_t y, ICraterShot& shot, IGroundFires* pFires) {
  const SCraterMask m = GetMask();
  if (m.s_pRows == nullptr) return;
  m_Carver.Carve(m, x, y, shot, pFires);
}

void CTerrainCarver::CarveByHook(int32_t x, int32_t y, ICraterShot& shot) {
  const SCraterMask m = GetMask();
  if (m.s_pRows == nullptr) return;
  m_Carver.CarveByHook(m, x, y, shot);
}
