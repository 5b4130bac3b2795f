/*
 * Init picks the look, while the position comes from Respawn, which draws the offsets, the speed
 * and the start frame. Step runs once a tick: it turns kind 7 with the wind, places an object that
 * has left the map anew, then moves it. Every random value goes through Draw, which gives 0
 * without a source.
 */
#include "AmbientMotion.h"

CAmbientMotion::CAmbientMotion()
    : m_nKind(0), m_nSlot(0), m_pWind(nullptr), m_nMapHeight(0), m_pRandom(nullptr), m_pCtx(nullptr), m_nX(0),
      m_nY(0), m_nSpeed(1), m_nRow(0), m_Look(), m_nFacing(0) {}

void CAmbientMotion::Init(int32_t nKind, int32_t nSlot, const int32_t* pWind, int32_t nMapHeight,
                          AmbientRandom pRandom, void* pCtx) {
  m_nKind = nKind;
  m_nSlot = nSlot;
  m_pWind = pWind;
  m_nMapHeight = nMapHeight;
  m_pRandom = pRandom;
  m_pCtx = pCtx;
  m_Look = SAmbientLook();
  m_nFacing = 0;
  if (nKind == 5) m_Look.s_nChoice = int32_t(Draw() % 3);
  else if (nKind == 6) m_Look.s_nChoice = int32_t(Draw() % 4);
  else if (nKind == 7) m_Look.s_nChoice = int32_t(Draw() % 3);
}

void CAmbientMotion::Place() {
  const bool bRising = IsRising(m_nKind);
  // Slot 10 starts at 10 * 50 - 1900 = -1400 when falling and at -900 when rising; the two draws
  // below add 0 to 99.
  m_nX = m_nSlot * (bRising ? 100 : 50) - 1900;
  m_nX += int32_t(Draw() % 10) * 10;
  m_nX += int32_t(Draw() % 10);
  m_nSpeed = int32_t(Draw() % 4) + 1;
  m_nRow = int32_t(Draw() % 10);
  // Rising objects start 864 to 1764 down, falling ones 0 to 900 above the map's top.
  m_nY = bRising ? 100 * m_nRow + kAmbientStartDepth : -100 * m_nRow;
}

int32_t CAmbientMotion::Respawn(int32_t nFrames) {
  Place();
  // An animation without frames stays at frame 0.
  return nFrames > 0 ? int32_t(Draw() % uint32_t(nFrames)) : 0;
}

bool CAmbientMotion::HasLeft() const {
  switch (m_nKind) {
    case 0: case 1: case 2: case 5: return m_nY > m_nMapHeight;
    case 3: case 4: return m_nY < 0;
    default: return m_nY < kAmbientRiseLimit;
  }
}

int CAmbientMotion::FaceWind() {
  const int32_t nWind = m_pWind != nullptr ? *m_pWind : 0;
  int32_t nState;
  if (nWind == 0) nState = 0;
  else if (nWind < -10) nState = 1;
  else if (nWind > 10) nState = 2;
  else return 0;
  if (nState == m_nFacing) return 0;
  m_nFacing = nState;
  m_Look.s_bSide = nState != 0;
  m_Look.s_bMirror = nState == 1;
  return 1;
}

int CAmbientMotion::Step(int32_t nFrames, int32_t* pFrame) {
  const int bTurned = m_nKind == 7 ? FaceWind() : 0;
  if (HasLeft()) {
    const int32_t nFrame = Respawn(nFrames);
    if (pFrame != nullptr) *pFrame = nFrame;
  }
  // The division drops the remainder: wind 25 drifts 2 pixels a tick, and wind from -9 to 9 none.
  m_nX += (m_pWind != nullptr ? *m_pWind : 0) / 10;
  m_nY += IsRising(m_nKind) ? -m_nSpeed : m_nSpeed;
  return bTurned;
}
