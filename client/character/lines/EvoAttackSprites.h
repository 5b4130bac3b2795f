// CEvoAttackSprites: the sprites of one projectile kind: up to nine flight sprites (one per
// direction of flight), a crater mask's carver and, for black-form shots, a palette
// holder; all owned. The files are queued on the load queue given to the loaders and read
// later; the destructor cancels the jobs not yet run. Made and loaded by the battle object
// manager at battle set-up, read by the projectiles, deleted at the battle's end; main thread.
#ifndef Q7_CHARACTER_LINES_EVOATTACKSPRITES_H
#define Q7_CHARACTER_LINES_EVOATTACKSPRITES_H

#include <cstddef>
#include <cstdint>

#include "GameObject.h"
#include "LineSpriteTables.h"

class CDmsFile;
class CLoadQueue;
class CMap;
class CTerrainCarver;

class CEvoAttackSprites : public CGameObject {
 public:
  CEvoAttackSprites();
  ~CEvoAttackSprites() override;

  // The names (ended by a null entry) decide the layout: 10 names fill the nine flight
  // slots and the mask, 2 slot 0 and the mask, 1 slot 0; any other count loads nothing.
  // 1, or 0 at the first job refused (what was made stays, for the destructor).
  virtual int Init(const char* const* ppNames, CMap* pMap, CLoadQueue* pQueue, const char* pFolder);
  // The fixed lists of the derived classes; here only LoadPalette's result.
  virtual int LoadSprites(CMap* pMap, CLoadQueue* pQueue);
  // The black-form palette; 1 here, loading nothing.
  virtual int LoadPalette();
  // The folder followed by the name into pBuf; 0 (empty) when it does not fit nSize.
  virtual int MakePath(char* pBuf, size_t nSize, const char* pFolder, const char* pName) const;

  // Flight sprite n (0..8); null when empty.
  CDmsFile* GetSprite(int32_t n) const { return n >= 0 && n < ShotSprites::kFlightSlots ? m_apSprite[n] : nullptr; }
  CDmsFile* GetPaletteHolder() const { return m_pPaletteHolder; }
  // The black-form palette; null for other shots and for one that did not read.
  const uint16_t* GetPalette() const;
  CTerrainCarver* GetCarver() const { return m_pCarver; }

 protected:
  // A new file in flight slot n, queued; 0 when refused (the file stays in its slot).
  int QueueSprite(int32_t n, const char* pName, const char* pFolder, CLoadQueue* pQueue);
  // The sprites of a fixed list and its mask, if any.
  int QueueFixed(const ShotSprites::SFixed& list, CMap* pMap, CLoadQueue* pQueue);
  // A new carver in rpCarver on the mask (name, folder); 0 when its Init fails (the
  // carver stays, cleared).
  static int MakeCarver(CTerrainCarver*& rpCarver, const char* pName, const char* pFolder, CMap* pMap,
                        CLoadQueue* pQueue);
  static void FreeCarver(CTerrainCarver*& rpCarver);
  // Flight slot n's file released and deleted, its waiting job cancelled.
  void FreeSprite(int32_t n);
  // The holder with "ia_effect.pal" of the folder in palette 0; 1 whatever the read gave.
  int ReadBlackPalette(const char* pFolder);

  CDmsFile* m_apSprite[ShotSprites::kFlightSlots];
  CDmsFile* m_pPaletteHolder;
  CTerrainCarver* m_pCarver;
  CLoadQueue* m_apQueue[ShotSprites::kFlightSlots];  // the queue of each flight sprite's job

 private:
  CEvoAttackSprites(const CEvoAttackSprites&) = delete;
  CEvoAttackSprites& operator=(const CEvoAttackSprites&) = delete;
};

// Projectile kind 34: seven flight sprites (no +-90 degrees) and a mask.
class CEvoAttackSprites1 : public CEvoAttackSprites {
 public:
  int LoadSprites(CMap* pMap, CLoadQueue* pQueue) override;
};

// Projectile kind 25: nine flight sprites and a small and a large mask; the crater mask is
// the large one (owned once, as the large mask).
class CEvoAttackSprites2 : public CEvoAttackSprites {
 public:
  CEvoAttackSprites2();
  ~CEvoAttackSprites2() override;
  int LoadSprites(CMap* pMap, CLoadQueue* pQueue) override;
  virtual int LoadCracks(CMap* pMap, CLoadQueue* pQueue);
  CTerrainCarver* GetSmallCarver() const { return m_pSmallCarver; }
  CTerrainCarver* GetLargeCarver() const { return m_pLargeCarver; }

 protected:
  int LoadCrackPair(const ShotSprites::SCracks& cracks, CMap* pMap, CLoadQueue* pQueue);

  CTerrainCarver* m_pSmallCarver;
  CTerrainCarver* m_pLargeCarver;
};

// Projectile kind 35: the same shot in black form, its own masks and palette.
class CEvoAttackSprites2B : public CEvoAttackSprites2 {
 public:
  int LoadSprites(CMap* pMap, CLoadQueue* pQueue) override;
  int LoadPalette() override;
  int LoadCracks(CMap* pMap, CLoadQueue* pQueue) override;
};

// Projectile kind 46: the two gate sprites, no mask.
class CEvoAttackSprites3 : public CEvoAttackSprites {
 public:
  int LoadSprites(CMap* pMap, CLoadQueue* pQueue) override;
};

// Black forms of list-driven shots: the common Init, then the palette of their folder.
class CEvoAttackSprites4B : public CEvoAttackSprites {
 public:
  int Init(const char* const* ppNames, CMap* pMap, CLoadQueue* pQueue, const char* pFolder) override;
  int LoadPalette() override;
};

class CEvoAttackSprites5B : public CEvoAttackSprites {
 public:
  int Init(const char* const* ppNames, CMap* pMap, CLoadQueue* pQueue, const char* pFolder) override;
  int LoadPalette() override;
};

class CEvoAttackSprites6B : public CEvoAttackSprites {
 public:
  int Init(const char* const* ppNames, CMap* pMap, CLoadQueue* pQueue, const char* pFolder) override;
  int LoadPalette() override;
};

#endif
