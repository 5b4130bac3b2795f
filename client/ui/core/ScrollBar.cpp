/*
 * Turns mouse input into a list position and a thumb place. Update is a small state machine: a
 * tick with the button up over the track arms the bar, and a press then either pages once or
 * starts a drag that lasts until release. Position and thumb y are kept as two values, so each
 * path that changes one has to set the other. Most of the arithmetic rests on Largest (range less
 * page) and Travel (track less thumb).
 */
#include "ScrollBar.h"

namespace {

// a * b / c in 64 bits; 0 for a zero divisor (a track no taller than its thumb, an empty
// range): the guarded case moves nothing.
int32_t MulDiv32(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return 0;
  // The product is formed in 64 bits and the quotient drops its fraction, so results lean towards
  // zero.
  return static_cast<int32_t>(int64_t(a) * b / c);
}

}  // namespace

CScrollBar::CScrollBar()
    : m_nX(0), m_nY(0), m_nWidth(0), m_nHeight(0), m_nThumbWidth(0), m_nThumbHeight(0), m_nThumbX(0), m_nThumbY(0),
      m_pInput(0), m_bArmed(0), m_bDragging(0), m_Pos{0, 0}, m_Range{0, 0}, m_Page{0, 0} {}

void CScrollBar::Create(int32_t x, int32_t y, int32_t nWidth, int32_t nHeight, int32_t nThumbWidth,
                        int32_t nThumbHeight, CInputMgr* pInput) {
  m_nX = m_nThumbX = x;
  m_nY = m_nThumbY = y;
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  m_nThumbWidth = nThumbWidth;
  m_nThumbHeight = nThumbHeight;
  m_pInput = pInput;
}

void CScrollBar::PlaceThumb() {
  // With a track of 100, a thumb of 20, range 50 and page 10, Travel is 80 and Largest 40:
  // position 10 puts the thumb 20 below the top. The last position takes the exact bottom without
  // a division.
  if (m_Pos.s_nSecond < Largest())
    m_nThumbY = m_nY + MulDiv32(Travel(), m_Pos.s_nSecond, Largest());
  else
    m_nThumbY = Bottom();
}

void CScrollBar::SetPos(int32_t nFirst, int32_t nSecond) {
  m_Pos = SScrollPair{nFirst, nSecond};
  // Range and page must be set before this call, as they decide here whether the bar can move at
  // all.
  if (m_Page.s_nSecond >= m_Range.s_nSecond) {
    m_Pos.s_nSecond = 0;  // inert: the thumb stays
    return;
  }
  if (m_Pos.s_nSecond == 0)
    m_nThumbY = m_nY;
  else
    m_nThumbY = m_nY + MulDiv32(Travel(), m_Pos.s_nSecond, Largest());
}

void CScrollBar::ScrollUp() {
  if (m_Pos.s_nSecond == 0) return;
  --m_Pos.s_nSecond;
  PlaceThumb();
}

void CScrollBar::ScrollDown() {
  // When everything fits on one page Largest is zero or less, so a bar at position 0 stops here
  // too.
  if (m_Pos.s_nSecond >= Largest()) return;
  ++m_Pos.s_nSecond;
  PlaceThumb();
}

void CScrollBar::PageUp() {
  const int32_t nPage = m_Page.s_nSecond;
  if (nPage <= 0) return;  // page steps divide by the page
  int32_t nOld = m_Pos.s_nSecond;
  m_Pos.s_nSecond = nOld - nPage;
  // Looks one more page ahead: with page 10, position 15 becomes 5, and 5 - 10 is negative, so it
  // goes to 0.
  if (m_Pos.s_nSecond - nPage < 0) {
    m_Pos.s_nSecond = 0;  // less than a page from the top
    m_nThumbY = m_nY;
    return;
  }
  // The thumb covers one of the n pages that lay above it: from position 30 to 20 with page 10, n
  // is 3 and a thumb 60 below the top rises by 20.
  int32_t n = m_Pos.s_nSecond / nPage + 1;
  m_nThumbY -= (m_nThumbY - m_nY) / n;
}

void CScrollBar::PageDown() {
  const int32_t nPage = m_Page.s_nSecond, nRange = m_Range.s_nSecond;
  if (m_Pos.s_nSecond >= nRange || nPage <= 0) return;
  if (nPage >= nRange) {
    m_Pos.s_nSecond = 0;
    return;
  }
  int32_t nOld = m_Pos.s_nSecond;
  m_Pos.s_nSecond = nOld + nPage;
  // With page 10 and range 50, position 35 becomes 45; another page would pass the end, so the
  // position is set to 40, the start of the last full page.
  if (m_Pos.s_nSecond + nPage < nRange) {
    int32_t n = (nRange - nOld) / nPage;
    if (n > 0) m_nThumbY += (Bottom() - m_nThumbY) / n;
  } else {
    m_nThumbY = Bottom();
    m_Pos.s_nSecond = Largest();
  }
}

void CScrollBar::Drag(int32_t py) {
  if (m_Page.s_nSecond >= m_Range.s_nSecond) {
    m_Pos.s_nSecond = 0;
    return;
  }
  // Centres the thumb on the pointer, then holds it inside the track.
  int32_t y = py - m_nThumbHeight / 2;
  if (y < m_nY) y = m_nY;
  if (y > Bottom()) y = Bottom();
  m_nThumbY = y;
  // The thumb keeps its exact pixel while the position is rounded down: with Largest 40 and Travel
  // 80, both 30 and 31 pixels below the top give 15.
  m_Pos.s_nSecond = y == Bottom() ? Largest() : MulDiv32(Largest(), y - m_nY, Travel());
}

int CScrollBar::HitTest() const {
  if (!m_pInput || !m_pInput->IsLButton()) return 0;
  SPoint pt;
  m_pInput->GetMousePos(&pt);
  return m_nX < pt.s_nX && pt.s_nX < m_nX + m_nWidth && m_nY < pt.s_nY && pt.s_nY < m_nY + m_nHeight;
}

void CScrollBar::Update() {
  if (!m_pInput) return;
  SPoint pt;
  m_pInput->GetMousePos(&pt);
  const bool bDown = m_pInput->IsLButton() != 0;
  // Handled before any area test, so a drag goes on when the pointer leaves the track sideways.
  if (m_bDragging) {
    if (!bDown)
      m_bDragging = 0;
    else
      Drag(pt.s_nY);
    return;
  }
  const bool bColumns = m_nX <= pt.s_nX && pt.s_nX <= m_nX + m_nWidth;
  const bool bTrack = bColumns && m_nY <= pt.s_nY && pt.s_nY <= m_nY + m_nHeight;
  if (!m_bArmed) {
    // Arming needs the button up, so a press begun elsewhere and slid onto the track does nothing.
    if (!bDown && bTrack) m_bArmed = 1;
    return;
  }
  if (bDown && bColumns) {
    // In this order: the thumb's top edge pages up, its bottom edge pages down.
    if (m_nY <= pt.s_nY && pt.s_nY <= m_nThumbY) {
      PageUp();
      // Disarmed after the step: holding the button pages once, and the next step needs a release
      // over the track.
      m_bArmed = 0;
      return;
    }
    if (m_nThumbY + m_nThumbHeight <= pt.s_nY && pt.s_nY <= m_nY + m_nHeight) {
      PageDown();
      m_bArmed = 0;
      return;
    }
    if (m_nThumbY <= pt.s_nY && pt.s_nY <= m_nThumbY + m_nThumbHeight) {
      // The thumb stays put on this tick; Drag first runs on the next one with the button still
      // down.
      m_bDragging = 1;
      m_bArmed = 0;
      return;
    }
  }
  if (!bTrack) m_bArmed = 0;
}
