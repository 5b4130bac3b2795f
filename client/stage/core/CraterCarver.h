// The crater of an explosion: lays the mask over the terrain, calls the shot's hooks for
// every mask pixel inside the map's width, damages the grid at cell centres by the shot's
// explosion type, puts out the ordinary fires around the crater and, for type 1, leaves
// fire on the ground below it. Links the grid and the painter (for the flash); owns
// nothing. CTerrainCarver calls it with its mask on the main thread.
#ifndef Q7_STAGE_CORE_CRATERCARVER_H
#define Q7_STAGE_CORE_CRATERCARVER_H

#include <cstdint>

#include "CraterShot.h"
#include "MaskWalker.h"

class CMapPainter;
class CTerrainGrid;

class CCraterCarver {
 public:
  CCraterCarver();
  ~CCraterCarver();

  // pPainter may be null (no flash then). 1, or 0 (cleared) without a grid.
  int Init(CTerrainGrid* pGrid, CMapPainter* pPainter);
  void Release();

  // The whole explosion at (x, y); pFires may be null (no fires then).
  void Carve(const SCraterMask& mask, int32_t x, int32_t y, ICraterShot& shot, IGroundFires* pFires);
  // The same walk, giving every pixel inside the map's width to the shot's special hook only.
  void CarveByHook(const SCraterMask& mask, int32_t x, int32_t y, ICraterShot& shot);
  // One mask value at a pixel: at cell centres only, by the explosion type.
  void CarvePixel(int32_t x, int32_t y, uint8_t nValue, ICraterShot& shot);
  void ClearHazards(const SCraterMask& mask, int32_t x, int32_t y, IGroundFires& fires);
  void LeaveFire(const SCraterMask& mask, int32_t x, int32_t y, IGroundFires& fires);
  // The top of the first solid cell at or below (x, y), aligned down to 8; H or more when none.
  int32_t FindGround(int32_t x, int32_t y) const;
  int32_t GetFireLook() const { return m_nFireLook; }

 private:
  CTerrainGrid* m_pGrid;
  CMapPainter* m_pPainter;
  int32_t m_nFireLook;
};

#endif
