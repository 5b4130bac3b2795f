/*
 * Runs tip mode a tick at a time: a held secondary button places the balloon afresh at the
 * pointer, its release hides it, and a primary click ends the mode.
 */
#include "ToolTipCore.h"

SPoint CToolTipCore::Place(SPoint pointer, int32_t nWidth, int32_t nHeight) {
  SPoint p = pointer;
  // A tip 200 wide at x 700 would reach 900, so it starts at 500 and ends at the pointer.
  if (int64_t(p.s_nX) + nWidth > 799) p.s_nX -= nWidth;
  if (int64_t(p.s_nY) + nHeight > 599) p.s_nY -= nHeight;
  return p;
}

CToolTipCore::ECursorAsk CToolTipCore::Update(const CInputMgr& input, int32_t nWidth, int32_t nHeight) {
  if (!m_bActive) return eCursorNone;
  if (input.IsLButton()) {  // tested first: a primary click ends tip mode even while held
    Close();
    return eCursorArrow;
  }
  if (input.IsRButton()) {
    SPoint pt;
    input.GetMousePos(&pt);
    SPoint at = Place(pt, nWidth, nHeight);
    m_nX = at.s_nX;
    m_nY = at.s_nY;
    m_bShown = 1;
    return eCursorTipPush;
  }
  m_bShown = 0;
  return eCursorTip;
}
