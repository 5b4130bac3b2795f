/*
 * Plays a grid of frames by redrawing on a window timer. Restart asks the timeline for the state's
 * first step, draws it and starts a timer; each WM_TIMER then goes to OnAnimTimer, which draws the
 * next frame or restarts. m_nState picks the row and m_nFrame the column, so a state change has to
 * pass through Restart to reset the column.
 */
#include "AnimButton.h"

CAnimButton::CAnimButton(CCommandTarget* pOwner, int32_t nId, const char* pToolTip, HCURSOR hCursor, bool bShaped)
    : CImageButton(pOwner, nId, pToolTip, hCursor, bShaped), m_nFrame(0), m_nTimerId(0), m_nTimerDelay(0) {}

void CAnimButton::SetAnimImages(HDC hAtlas, const RECT& rcFirst, int32_t nLast0, int32_t nLast1, int32_t nLast2,
                                int32_t nLast3, COLORREF nKey) {
  m_timeline.SetLastFrames(nLast0, nLast1, nLast2, nLast3);
  int w = rcFirst.right - rcFirst.left, h = rcFirst.bottom - rcFirst.top, nColumns = m_timeline.Columns();
  m_nImageWidth = w;
  m_nImageHeight = h;
  m_nKeyColour = nKey;
  if (m_face.Create(nColumns * w, 4 * h, 0xFFFFFF) && hAtlas) {
    BitBlt(m_face.m_hDC, 0, 0, nColumns * w, 4 * h, hAtlas, rcFirst.left, rcFirst.top, SRCCOPY);
    GdiFlush();
  }
  if (m_hWnd) Restart();
}

void CAnimButton::Rerender() { Restart(); }

void CAnimButton::StartTimer(uint32_t nDelay) {
  // One id per state: button 7 in state 2 uses 207. The id is kept because m_nState may already
  // have changed when the timer is killed.
  m_nTimerId = static_cast<UINT_PTR>(m_nId + m_nState * 100);
  m_nTimerDelay = nDelay;
  SetTimer(m_hWnd, m_nTimerId, nDelay, 0);
}

void CAnimButton::KillAnimTimer() {
  if (m_nTimerId && m_hWnd) KillTimer(m_hWnd, m_nTimerId);
  m_nTimerId = 0;
}

void CAnimButton::Restart() {
  if (!m_hWnd) return;
  KillAnimTimer();
  CAnimTimeline::SStep step = m_timeline.Start(m_nState);
  m_nFrame = step.s_nFrame;
  Render();
  StartTimer(step.s_nDelay);
}

void CAnimButton::OnAnimTimer() {
  CAnimTimeline::SStep step = m_timeline.Tick(m_nState, m_nFrame);
  if (step.s_bRestart) {
    Restart();
    return;
  }
  m_nFrame = step.s_nFrame;
  KillAnimTimer();
  Render();
  // Without a new timer the frame just drawn stays until something restarts the animation.
  if (step.s_bTimer) StartTimer(step.s_nDelay);
}

bool CAnimButton::ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (nMsg == WM_TIMER && wParam >= static_cast<WPARAM>(m_nId) && wParam <= static_cast<WPARAM>(m_nId + 300)) {
    OnAnimTimer();
    *pResult = 0;
    return true;
  }
  if (nMsg == WM_DESTROY) KillAnimTimer();
  return CImageButton::ProcessMessage(nMsg, wParam, lParam, pResult);
}

void CAnimButton::DrawFace(HDC hDC) {
  if (m_face.m_hDC) {
    int nRow = m_nState >= 0 && m_nState < 4 ? m_nState : 0;
    BitBlt(hDC, 0, 0, m_nImageWidth, m_nImageHeight, m_face.m_hDC, m_nImageWidth * m_nFrame, m_nImageHeight * nRow,
           SRCCOPY);
  }
  DrawLabelText(hDC, m_nImageWidth);
}

void CAnimButton::AfterCreate() {
  // The shape comes from the face's top-left cell, frame 0 of state 0, and is not rebuilt as
  // frames change.
  ApplyCursorAndRegion();
  Restart();
}
