/*
 * WalkMask hands the mask's pixels to a sink, which calls the shot's hooks and, on solid terrain,
 * CarvePixel to damage the grid. After the walk, Carve removes ordinary fires around the crater,
 * sets the fire look, and for explosion type 1 leaves new fires on the ground that remains.
 * CarveByHook walks the mask in the same way but only reports the pixels to the shot, without
 * damaging the grid itself.
 */
#include "CraterCarver.h"

#include "MapPainter.h"
#include "TerrainGrid.h"

namespace {

// Splash and radius hooks for every pixel inside the map's width, terrain at solid ones.
class CCarveSink : public IMaskPixelSink {
 public:
  CCarveSink(CCraterCarver& carver, const CTerrainGrid& grid, ICraterShot& shot)
      : m_Carver(carver), m_Grid(grid), m_Shot(shot) {}
  void OnMaskPixel(int32_t x, int32_t y, uint8_t v) override {
    if (x < 0 || x >= m_Grid.GetWidth()) return;
    // The splash hook runs before this pixel's terrain is damaged and the radius hook after it, so
    // the order decides which terrain each one sees.
    m_Shot.DamageSplash(x, y);
    if (m_Grid.IsSolid(x, y)) m_Carver.CarvePixel(x, y, v, m_Shot);
    m_Shot.DamageInRadius(x, y);
  }

 private:
  CCraterCarver& m_Carver;
  const CTerrainGrid& m_Grid;
  ICraterShot& m_Shot;
};

class CHookSink : public IMaskPixelSink {
 public:
  CHookSink(int32_t nWidth, ICraterShot& shot) : m_nWidth(nWidth), m_Shot(shot) {}
  void OnMaskPixel(int32_t x, int32_t y, uint8_t) override {
    if (x >= 0 && x < m_nWidth) m_Shot.OnSpecialHit(x, y);
  }

 private:
  int32_t m_nWidth;
  ICraterShot& m_Shot;
};

}  // namespace

CCraterCarver::CCraterCarver() : m_pGrid(nullptr), m_pPainter(nullptr), m_nFireLook(0) {}

CCraterCarver::~CCraterCarver() { Release(); }

int CCraterCarver::Init(CTerrainGrid* pGrid, CMapPainter* pPainter) {
  Release();
  if (pGrid == nullptr) return 0;
  m_pGrid = pGrid;
  m_pPainter = pPainter;
  return 1;
}

void CCraterCarver::Release() {
  m_pGrid = nullptr;
  m_pPainter = nullptr;
  m_nFireLook = 0;
}

void CCraterCarver::Carve(const SCraterMask& mask, int32_t x, int32_t y, ICraterShot& shot, IGroundFires* pFires) {
  if (m_pGrid == nullptr) return;
  CCarveSink sink(*this, *m_pGrid, shot);
  WalkMask(mask, x, y, m_pGrid->GetHeight(), sink);
  // Clearing comes before LeaveFire, so it cannot take out the fires this crater is about to
  // leave.
  if (pFires != nullptr && mask.s_pRows != nullptr) ClearHazards(mask, x, y, *pFires);
  const int32_t nKind = shot.GetKind();
  // Set before LeaveFire, which passes it on with each fire; it also stays readable after the
  // explosion.
  m_nFireLook = nKind == 8 ? 1 : (nKind == 15 ? 2 : 0);
  if (pFires != nullptr && mask.s_pRows != nullptr && shot.GetExplosionType() == 1) LeaveFire(mask, x, y, *pFires);
}

void CCraterCarver::CarveByHook(const SCraterMask& mask, int32_t x, int32_t y, ICraterShot& shot) {
  if (m_pGrid == nullptr) return;
  CHookSink sink(m_pGrid->GetWidth(), shot);
  WalkMask(mask, x, y, m_pGrid->GetHeight(), sink);
}

void CCraterCarver::CarvePixel(int32_t x, int32_t y, uint8_t nValue, ICraterShot& shot) {
  // Only the pixel at offset 4, 4 of each 8 by 8 cell acts, so the mask's value there decides the
  // cell's damage. Pixel (20, 12) hits cell (2, 1); a cell whose centre the mask misses is left
  // alone.
  if ((x & 7) != 4 || (y & 7) != 4) return;
  const int32_t nType = shot.GetExplosionType();
  switch (nType) {
    case 0: case 1: case 2: case 6: case 7: {
      const int32_t nKind = shot.GetKind();
      // Kinds 49 and 22 damage the terrain as the others do but throw no debris.
      if (m_pGrid->Damage(x, y, nValue, nType) == 1 && nKind != 49 && nKind != 22) shot.SpawnDebris(x, y);
      break;
    }
    case 4: case 5: {
      // The shot marks the cell before Damage can change it.
      shot.MarkTerrainCell(x, y);
      if (m_pGrid->Damage(x, y, nValue, nType) == 1) shot.SpawnDebris(x, y);
      // Read after the damage, so the flash depends on what the cell is now, not on what it was
      // before the hit.
      const uint32_t nAttr = m_pGrid->GetAttribute(x, y);
      if ((nAttr == 2 || nAttr == 3) && m_pPainter != nullptr) m_pPainter->StartFlash(x >> 3, y >> 3);
      break;
    }
    default:  // 3 and 8 carve no terrain
      break;
  }
}

void CCraterCarver::ClearHazards(const SCraterMask& mask, int32_t x, int32_t y, IGroundFires& fires) {
  const int32_t nW = m_pGrid->GetWidth(), nH = m_pGrid->GetHeight();
  // The box is wider than the mask and reaches further left than right: with x 100, origin 20 and
  // width 40 it spans 68 to 124. The 64-bit sums cannot overflow before they are clipped to the
  // map.
  int64_t l = int64_t(x) - mask.s_nOriginX - 12, r = int64_t(x) - mask.s_nOriginX + 4 + mask.s_nWidth;
  int64_t t = int64_t(y) - mask.s_nOriginY - 18, b = int64_t(y) - mask.s_nOriginY - 2 + mask.s_nHeight;
  if (l < 0) l = 0;
  if (t < 0) t = 0;
  if (r >= nW) r = nW - 1;
  if (b >= nH) b = nH - 1;
  for (IGroundFires::HFire h = fires.FirstFire(); h != nullptr;) {
    // The next handle is fetched first, because h may no longer be usable once the fire is
    // removed.
    IGroundFires::HFire hNext = fires.NextFire(h);
    if (fires.GetFireType(h) == IGroundFires::kFireOrdinary) {
      int32_t fx = 0, fy = 0;
      fires.GetFirePos(h, &fx, &fy);
      if (fx >= l && fx <= r && fy >= t && fy <= b) fires.Remove(h);
    }
    h = hNext;
  }
}

int32_t CCraterCarver::FindGround(int32_t x, int32_t y) const { return m_pGrid->FindGround(x, y); }

void CCraterCarver::LeaveFire(const SCraterMask& mask, int32_t x, int32_t y, IGroundFires& fires) {
  const int32_t nW = m_pGrid->GetWidth(), nH = m_pGrid->GetHeight();
  int64_t l = int64_t(x) - mask.s_nOriginX - 8, r = int64_t(x) - mask.s_nOriginX + 8 + mask.s_nWidth;
  if (l < 0) l = 0;
  if (r >= nW) r = nW - 1;
  // Both ends snap down to a cell's left edge. With x 100, origin 20 and width 40 they are 72 and
  // 128, and the loop tries 72, 88, 104 and 120: every second cell, the right end left out.
  l &= ~int64_t(7);
  r &= ~int64_t(7);
  // Ground this far down is too deep for a fire: with y 200 and a mask 40 high, the limit is 228.
  const int64_t nDeepest = int64_t(y) + 8 + mask.s_nHeight / 2;
  for (int64_t c = l; c < r; c += 16) {
    const int32_t g = FindGround(int32_t(c), y);
    // Skips columns without ground inside the map, and ground with a solid cell right above it,
    // where a fire would have no open space.
    if (g >= nH || m_pGrid->IsSolid(int32_t(c), g - 8)) continue;
    const uint32_t nAttr = m_pGrid->GetAttribute(int32_t(c), g);
    // Ground with attribute 0, 6 or 7 takes no fire.
    if (nAttr == 0 || nAttr == 6 || nAttr == 7) continue;
    if (g >= nDeepest) continue;
    // The 4 added puts the fire at the middle of its 8-pixel cell.
    fires.SpawnFireSpread(int32_t(c) + 4, g, m_nFireLook);
  }
}
