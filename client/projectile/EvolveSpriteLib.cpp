/*
 * Builds a stage's sprite sets from the EvolveFiles tables. The library makes one set per slot;
 * each set reads its palettes directly, then creates a CDmsFile per listed sprite and pushes it on
 * the load queue. Sets own their members and keep the queue pointer to cancel pending loads, so
 * the queue must outlive them.
 */
#include "EvolveSpriteLib.h"

#include <string>

#include "DmsFile.h"
#include "LoadQueue.h"

using namespace EvolveFiles;

CEvolveSpriteSet::CEvolveSpriteSet(int32_t nMembers) : m_apMember(), m_nMembers(nMembers), m_pQueue(nullptr) {}

CEvolveSpriteSet::~CEvolveSpriteSet() { Release(); }

int CEvolveSpriteSet::Load(const SSlot& slot, CLoadQueue* pQueue) {
  m_pQueue = pQueue;
  // Palettes are read at once; a missing one has shown its box and stays empty.
  if (slot.s_pBlackFolder) {
    CDmsFile* pHolder = new CDmsFile;
    pHolder->PutSlot(0, CDmsFile::LoadPalette((std::string(slot.s_pBlackFolder) + kBlackPalette).c_str()));
    m_apMember[eBlackPalette] = pHolder;
  }
  // Sets whose member range ends before eWingPalette have no place for this holder.
  if (slot.s_pWingFolder && m_nMembers >= eWingPalette) {
    CDmsFile* pHolder = new CDmsFile;
    for (int32_t i = 0; i < kWingPalettes; ++i)
      pHolder->PutSlot(i, CDmsFile::LoadPalette((std::string(slot.s_pWingFolder) + WingPalette(i)).c_str()));
    m_apMember[eWingPalette] = pHolder;
  }
  for (int32_t i = 0; i < slot.s_nFiles; ++i) {
    const SFile& f = slot.s_pFiles[i];
    if (f.s_nMember < 1 || f.s_nMember > m_nMembers) return 0;
    CDmsFile* pFile = new CDmsFile;
    // Stored before the push, so Release still finds and frees the file if the queue refuses it.
    m_apMember[f.s_nMember] = pFile;
    if (!pQueue || !pQueue->PushDms(pFile, f.s_pName, slot.s_pFolder)) return 0;
  }
  return 1;
}

void CEvolveSpriteSet::Release() {
  for (int32_t n = 1; n <= m_nMembers; ++n) {
    CDmsFile*& p = m_apMember[n];
    if (!p) continue;
    // A file still waiting on the queue must not be loaded after it is gone.
    if (m_pQueue) m_pQueue->Cancel(p);
    p->Release();
    delete p;
    p = nullptr;
  }
}

CEvolveSpriteLib::CEvolveSpriteLib(int32_t nStage) : m_apSet(), m_nStage(nStage), m_nSlots(SlotCount(nStage)) {}

CEvolveSpriteLib::~CEvolveSpriteLib() {
  for (int32_t n = 1; n <= m_nSlots; ++n) {
    delete m_apSet[n];
    m_apSet[n] = nullptr;
  }
}

CEvolveSpriteSet* CEvolveSpriteLib::MakeSet() const {
  if (m_nStage == 1) return new CEvolveSpriteSet1;
  if (m_nStage == 2) return new CEvolveSpriteSet2;
  // Other stages never get here, because their slot count is 0.
  return new CEvolveSpriteSet3;
}

int CEvolveSpriteLib::Load(CLoadQueue* pQueue) {
  for (int32_t n = 1; n <= m_nSlots; ++n) {
    if (!m_apSet[n]) m_apSet[n] = MakeSet();
    // Slot cannot return null here, since n stays within SlotCount of the same stage.
    if (!m_apSet[n]->Load(*Slot(m_nStage, n), pQueue)) return 0;
  }
  return 1;
}

uint16_t* CEvolveSpriteLib::GetBlackPalette(int32_t nIndex) const {
  // A bad index gives slot 0, for which Set returns null, so the result is null too.
  const CEvolveSpriteSet* pSet = Set(BlackSlot(m_nStage, nIndex));
  const CDmsFile* pHolder = pSet ? pSet->m_apMember[eBlackPalette] : nullptr;
  return pHolder ? pHolder->Palette() : nullptr;
}
