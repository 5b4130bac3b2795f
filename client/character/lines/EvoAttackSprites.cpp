/*
 * Loads and owns the sprites, crater carvers and black palette of one projectile kind. Init takes
 * a list of names from the caller, LoadSprites uses a fixed list in the derived classes; both go
 * through QueueSprite for flight slots and MakeCarver for the mask. Sprite files are queued, while
 * black palettes are read at once into a holder. Each flight slot remembers its queue so that
 * FreeSprite can cancel a job before deleting the file. In the second kind m_pCarver is a borrowed
 * alias of the large carver, which shapes its loading and destruction order.
 */
#include "EvoAttackSprites.h"

#include <new>

#include "DmsFile.h"
#include "LoadQueue.h"
#include "TerrainCarver.h"

using namespace ShotSprites;

CEvoAttackSprites::CEvoAttackSprites() : m_apSprite(), m_pPaletteHolder(nullptr), m_pCarver(nullptr), m_apQueue() {}

CEvoAttackSprites::~CEvoAttackSprites() {
  for (int32_t n = 0; n < kFlightSlots; ++n) FreeSprite(n);
  if (m_pPaletteHolder != nullptr) {
    m_pPaletteHolder->Release();
    delete m_pPaletteHolder;
    m_pPaletteHolder = nullptr;
  }
  FreeCarver(m_pCarver);
}

// Does not check n: the destructor's loop and QueueSprite's range test keep it within the flight
// slots.
void CEvoAttackSprites::FreeSprite(int32_t n) {
  CDmsFile*& rp = m_apSprite[n];
  if (rp == nullptr) return;
  // A job still waiting must not load into a freed file.
  if (m_apQueue[n] != nullptr) m_apQueue[n]->Cancel(rp);
  rp->Release();
  delete rp;
  rp = nullptr;
  m_apQueue[n] = nullptr;
}

int CEvoAttackSprites::MakePath(char* pBuf, size_t nSize, const char* pFolder, const char* pName) const {
  return LineSprites::JoinText(pBuf, nSize, pFolder, pName);
}

int CEvoAttackSprites::QueueSprite(int32_t n, const char* pName, const char* pFolder, CLoadQueue* pQueue) {
  if (n < 0 || n >= kFlightSlots || pQueue == nullptr) return 0;
  FreeSprite(n);
  CDmsFile*& rp = m_apSprite[n];
  rp = new (std::nothrow) CDmsFile;
  if (rp == nullptr) return 0;
  // Recorded before the push, so a file whose job was refused is still cancelled and freed by
  // FreeSprite.
  m_apQueue[n] = pQueue;
  return pQueue->PushDms(rp, pName, pFolder);
}

void CEvoAttackSprites::FreeCarver(CTerrainCarver*& rpCarver) {
  if (rpCarver == nullptr) return;
  rpCarver->Release();  // cancels the mask's job when it has not run
  delete rpCarver;
  rpCarver = nullptr;
}

// Works on a reference to the member, so the old carver is freed and its replacement stored in one
// place. A failed Init leaves the new carver there for the owner to free.
int CEvoAttackSprites::MakeCarver(CTerrainCarver*& rpCarver, const char* pName, const char* pFolder, CMap* pMap,
                                  CLoadQueue* pQueue) {
  FreeCarver(rpCarver);
  rpCarver = new (std::nothrow) CTerrainCarver;
  return rpCarver != nullptr && rpCarver->Init(pName, pFolder, pMap, pQueue);
}

int CEvoAttackSprites::Init(const char* const* ppNames, CMap* pMap, CLoadQueue* pQueue, const char* pFolder) {
  // Counts up to the null entry; a null list counts as 0 and ends in the final return 1.
  int32_t n = 0;
  while (ppNames != nullptr && ppNames[n] != nullptr) ++n;
  // Names 0 to 8 go to the flight slots of the same number and name 9 is the mask. A count such as
  // 3 matches no layout, so nothing is queued and the result is still 1.
  if (n == 10) {
    for (int32_t k = 0; k < 9; ++k)
      if (!QueueSprite(k, ppNames[k], pFolder, pQueue)) return 0;
    return MakeCarver(m_pCarver, ppNames[9], pFolder, pMap, pQueue);
  }
  if (n == 2) return QueueSprite(0, ppNames[0], pFolder, pQueue) && MakeCarver(m_pCarver, ppNames[1], pFolder, pMap, pQueue);
  if (n == 1) return QueueSprite(0, ppNames[0], pFolder, pQueue);
  return 1;
}

// LoadPalette is virtual, so a class that overrides only that gets its palette read through this
// call.
int CEvoAttackSprites::LoadSprites(CMap* /*pMap*/, CLoadQueue* /*pQueue*/) { return LoadPalette() != 0; }

int CEvoAttackSprites::LoadPalette() { return 1; }

const uint16_t* CEvoAttackSprites::GetPalette() const {
  return m_pPaletteHolder != nullptr ? m_pPaletteHolder->GetSlot(0) : nullptr;
}

int CEvoAttackSprites::QueueFixed(const SFixed& list, CMap* pMap, CLoadQueue* pQueue) {
  for (int32_t k = 0; k < list.s_nNames; ++k)
    if (!QueueSprite(k, list.s_ppNames[k], list.s_pFolder, pQueue)) return 0;
  // Without a mask name the list is complete once its sprites are queued, and m_pCarver is left
  // untouched.
  return list.s_pCrack == nullptr || MakeCarver(m_pCarver, list.s_pCrack, list.s_pFolder, pMap, pQueue);
}

int CEvoAttackSprites::ReadBlackPalette(const char* pFolder) {
  // An existing holder is reused, so a repeated read puts the palette into slot 0 again instead of
  // making a second holder.
  if (m_pPaletteHolder == nullptr) m_pPaletteHolder = new (std::nothrow) CDmsFile;
  // Even a failed allocation reports 1, so a missing palette does not fail the loaders that chain
  // on this result; GetPalette then returns null.
  if (m_pPaletteHolder == nullptr) return 1;
  char szPath[256];
  // A missing file has shown its box and leaves the palette null.
  if (MakePath(szPath, LineSprites::kPathSize, pFolder, kBlackPalette))
    m_pPaletteHolder->PutSlot(0, CDmsFile::LoadPalette(szPath));
  return 1;
}

int CEvoAttackSprites1::LoadSprites(CMap* pMap, CLoadQueue* pQueue) { return QueueFixed(kZimbrola, pMap, pQueue); }

CEvoAttackSprites2::CEvoAttackSprites2() : m_pSmallCarver(nullptr), m_pLargeCarver(nullptr) {}

CEvoAttackSprites2::~CEvoAttackSprites2() {
  // The crater mask is the large carver: freed once, as the large one.
  if (m_pCarver == m_pLargeCarver || m_pCarver == m_pSmallCarver) m_pCarver = nullptr;
  // The base destructor runs after this one and frees m_pCarver. The reset above keeps it from
  // deleting the large carver a second time, while a separate carver is still left for it to free.
  FreeCarver(m_pSmallCarver);
  FreeCarver(m_pLargeCarver);
}

int CEvoAttackSprites2::LoadSprites(CMap* pMap, CLoadQueue* pQueue) {
  // LoadCracks is virtual, so the black form runs this same body with its own pair of masks.
  return QueueFixed(kVaskorin, pMap, pQueue) && LoadCracks(pMap, pQueue);
}

int CEvoAttackSprites2::LoadCrackPair(const SCracks& cracks, CMap* pMap, CLoadQueue* pQueue) {
  // The alias has to be dropped before MakeCarver replaces the pair; otherwise m_pCarver would
  // point at a deleted carver and be freed again below.
  if (m_pCarver == m_pLargeCarver || m_pCarver == m_pSmallCarver) m_pCarver = nullptr;
  if (!MakeCarver(m_pSmallCarver, cracks.s_pSmall, cracks.s_pSmallFolder, pMap, pQueue) ||
      !MakeCarver(m_pLargeCarver, cracks.s_pLarge, cracks.s_pLargeFolder, pMap, pQueue))
    return 0;
  // Frees a separate mask that QueueFixed may have made, before the pointer is reused as the
  // alias.
  FreeCarver(m_pCarver);
  m_pCarver = m_pLargeCarver;
  return 1;
}

int CEvoAttackSprites2::LoadCracks(CMap* pMap, CLoadQueue* pQueue) { return LoadCrackPair(kVaskorinCracks, pMap, pQueue); }

int CEvoAttackSprites2B::LoadSprites(CMap* pMap, CLoadQueue* pQueue) {
  // The qualified call runs the shared loading, which reaches this class's LoadCracks; the palette
  // is read only when that succeeded.
  return CEvoAttackSprites2::LoadSprites(pMap, pQueue) && LoadPalette();
}

int CEvoAttackSprites2B::LoadCracks(CMap* pMap, CLoadQueue* pQueue) {
  return LoadCrackPair(kVaskorinBlackCracks, pMap, pQueue);
}

int CEvoAttackSprites2B::LoadPalette() { return ReadBlackPalette(kBlack2B); }

int CEvoAttackSprites3::LoadSprites(CMap* pMap, CLoadQueue* pQueue) { return QueueFixed(kHolyGate, pMap, pQueue); }

int CEvoAttackSprites4B::Init(const char* const* ppNames, CMap* pMap, CLoadQueue* pQueue, const char* pFolder) {
  // The base name avoids calling this override again. The palette comes last and always gives 1,
  // so the result is that of the common Init.
  return CEvoAttackSprites::Init(ppNames, pMap, pQueue, pFolder) && LoadPalette();
}

int CEvoAttackSprites4B::LoadPalette() { return ReadBlackPalette(kBlack4B); }

int CEvoAttackSprites5B::Init(const char* const* ppNames, CMap* pMap, CLoadQueue* pQueue, const char* pFolder) {
  // Same order as in the 4B class; only the palette folder, chosen by the LoadPalette override,
  // differs.
  return CEvoAttackSprites::Init(ppNames, pMap, pQueue, pFolder) && LoadPalette();
}

int CEvoAttackSprites5B::LoadPalette() { return ReadBlackPalette(kBlack5B); }

int CEvoAttackSprites6B::Init(const char* const* ppNames, CMap* pMap, CLoadQueue* pQueue, const char* pFolder) {
  return CEvoAttackSprites::Init(ppNames, pMap, pQueue, pFolder) && LoadPalette();
}

int CEvoAttackSprites6B::LoadPalette() { return ReadBlackPalette(kBlack6B); }
