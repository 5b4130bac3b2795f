// CTerrainCarver: the crater of one projectile kind. Owns its crater mask (an 8-bit
// sprite set queued on the load queue at Init and read later by the loading screen) and a
// CCraterCarver over the battle map's grid. Made by the kind's sprite resource, main
// thread: Init, then Carve or CarveByHook per explosion, Release. A mask not loaded yet,
// without frames or not 8-bit carves nothing.
#ifndef Q7_STAGE_TERRAINCARVER_H
#define Q7_STAGE_TERRAINCARVER_H

#include <cstdint>

#include "CraterCarver.h"

class CDmsFile;
class CLoadQueue;
class CMap;

// The first frame of an 8-bit sprite set as a crater mask; an empty mask (no rows) for a
// null set, one without frames or not 8-bit.
SCraterMask SpriteMask(const CDmsFile* pFile);

class CTerrainCarver {
 public:
  CTerrainCarver();
  ~CTerrainCarver();

  // Keeps the map and queues the mask (name, folder); 1, or 0 (cleared) when it cannot be
  // queued.
  int Init(const char* pName, const char* pFolder, CMap* pMap, CLoadQueue* pQueue);
  void Release();

  void Carve(int32_t x, int32_t y, ICraterShot& shot, IGroundFires* pFires);
  void CarveByHook(int32_t x, int32_t y, ICraterShot& shot);
  int32_t GetFireLook() const { return m_Carver.GetFireLook(); }
  // The mask's first frame, or an empty mask (no rows) when there is none to use.
  SCraterMask GetMask() const;
  CDmsFile* GetMaskFile() const { return m_pMask; }

 private:
  CMap* m_pMap;
  CLoadQueue* m_pQueue;  // cancels the mask's job when released before it was read
  CDmsFile* m_pMask;
  CCraterCarver m_Carver;

  CTerrainCarver(const CTerrainCarver&) = delete;
  CTerrainCarver& operator=(const CTerrainCarver&) = delete;
};

#endif
