/*
 * Times a banner that slides away, stays closed and slides back, and turns pointer and button
 * states into hover events. Tick moves the counter through the closed and opening phases, PartRow
 * converts it into a first visible row, and Hover answers only while open.
 */
#include "BannerPhase.h"

CBannerPhase::CBannerPhase() : m_ePhase(eOpen), m_nCounter(0), m_nSlide(0), m_nClosed(0), m_bInside(false) {}

void CBannerPhase::SetTimes(int32_t nSlide, int32_t nClosed) {
  m_nSlide = nSlide;
  m_nClosed = nClosed;
}

void CBannerPhase::Reset() {
  m_nCounter = 0;
  m_ePhase = eClosed;
}

void CBannerPhase::Open() {
  m_nCounter = 0;
  m_ePhase = eOpen;
  m_bInside = false;
}

bool CBannerPhase::Tick() {
  if (m_ePhase == eClosed) {
    // Counted before comparing: 3 closed ticks end on the third call, and 0 or less on the first.
    if (++m_nCounter >= m_nClosed) {
      m_nCounter = 0;
      m_ePhase = eOpening;
    }
    return false;
  }
  if (m_ePhase == eOpening) {
    if (++m_nCounter >= m_nSlide) {
      m_nCounter = 0;
      m_ePhase = eOpen;
      m_bInside = false;
      return true;
    }
  }
  return false;
}

int32_t CBannerPhase::PartRow(int32_t nHeight) const {
  if (m_ePhase == eOpen || nHeight <= 0) return 0;
  if (m_nSlide <= 0) return m_ePhase == eClosed ? nHeight : 0;
  const int64_t nSteps = m_ePhase == eClosed ? m_nCounter : int64_t(m_nSlide) - m_nCounter;
  // With height 60 and 10 slide ticks, closed counter 5 gives row 30 and counter 20 gives 120, cut
  // to 60; opening counter 4 gives 36.
  int64_t nRow = int64_t(nHeight) * nSteps / m_nSlide;
  // The closed phase outlasts the slide: the part stays fully away.
  if (nRow > nHeight) nRow = nHeight;
  if (nRow < 0) nRow = 0;
  return int32_t(nRow);
}

CBannerPhase::EHover CBannerPhase::Hover(int32_t nMouseX, int32_t nMouseY, bool bButton) {
  if (m_ePhase != eOpen) return eHoverNone;
  const bool bIn = InHotArea(nMouseX, nMouseY);
  if (!m_bInside) {
    // Entering needs the button up, so a press begun elsewhere and dragged in is no click. A click
    // also clears the flag, so holding the button does not repeat it.
    if (bIn && !bButton) {
      m_bInside = true;
      return eHoverHand;
    }
    return eHoverNone;
  }
  if (!bIn) {
    m_bInside = false;
    return eHoverArrow;
  }
  if (bButton) {
    m_bInside = false;
    return eHoverClick;
  }
  return eHoverNone;
}

const char* CBannerPhase::PhaseName(EPhase e) {
  switch (e) {
    case eOpen: return "open";
    case eClosed: return "closed";
    case eOpening: return "opening";
  }
  return "?";
}
