// The portal pairs of a stage and the open pair's geometry: which pair the server opens,
// the two zone rectangles (the portal sprite's first-frame bound moved to each point, so
// every client agrees whatever frame its animation shows), and where a shot that entered
// one zone leaves the other. Platform-free value logic; CDigitalZone owns the sprites and
// the sound. Init, Activate / Deactivate per turn, Teleport per shot step.
#ifndef Q7_STAGE_CORE_PORTALZONE_H
#define Q7_STAGE_CORE_PORTALZONE_H

#include <cstdint>

#include "DigitalZoneFile.h"

struct SPortalRect {
  int32_t s_nLeft, s_nTop, s_nRight, s_nBottom;  // edges included
};

struct SPortalExit {
  int32_t s_nX, s_nY;
  int32_t s_nVx;  // hundredths of a pixel per tick, its sign the side left by
};

class CPortalZone {
 public:
  CPortalZone();

  // The pairs read from the stage's file and the sprite's first-frame bound relative to
  // its origin.
  void Init(const SDigitalZoneFile& file, const SPortalRect& bound);
  // Opens pair k; nothing while a pair is open or for a pair the file did not hold.
  // 1 when it opened.
  int Activate(int32_t k);
  // Closes the open pair; 1 when one was open.
  int Deactivate();
  bool IsActive() const { return m_bActive; }
  const SPortalRect& GetFirstRect() const { return m_First; }
  const SPortalRect& GetSecondRect() const { return m_Second; }
  int32_t GetPairCount() const { return m_File.s_nPairsRead; }

  // A shot at (x, y) with horizontal speed vx: 1 and its exit when the point lies in an
  // open zone, else 0. The side: right exactly when (vx >> 6) mod 2 is not 0.
  int Teleport(int32_t x, int32_t y, int32_t vx, SPortalExit* pExit) const;

 private:
  static bool Inside(const SPortalRect& r, int32_t x, int32_t y) {
    return x >= r.s_nLeft && x <= r.s_nRight && y >= r.s_nTop && y <= r.s_nBottom;
  }
  static void Leave(const SPortalRect& from, const SPortalRect& to, int32_t y, int32_t vx, SPortalExit* pExit);

  SDigitalZoneFile m_File;
  SPortalRect m_Bound;
  SPortalRect m_First;
  SPortalRect m_Second;
  bool m_bActive;
};

#endif
