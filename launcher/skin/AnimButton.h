// CAnimButton: an image button whose face is a grid of frames, one row per state, one
// column per frame, played on a window timer (ids id .. id + 300) by its timeline. Every
// state change starts the new state's animation at frame 0. The owner fills the timeline
// (last frames come with SetAnimImages) before Create; window thread.
#ifndef Q7_LAUNCHER_ANIMBUTTON_H
#define Q7_LAUNCHER_ANIMBUTTON_H

#include "AnimTimeline.h"
#include "ImageButton.h"

class CAnimButton : public CImageButton {
 public:
  CAnimButton(CCommandTarget* pOwner, int32_t nId, const char* pToolTip, HCURSOR hCursor, bool bShaped);

  // The grid of (columns x w) by (4 x h) pixels at the rectangle's top-left corner, w and
  // h from the rectangle; the last frame of each state. Restarts when the window exists.
  void SetAnimImages(HDC hAtlas, const RECT& rcFirst, int32_t nLast0, int32_t nLast1, int32_t nLast2, int32_t nLast3,
                     COLORREF nKey);
  // Frame 0 of the current state, and its timer.
  void Restart();
  void Rerender() override;

  CAnimTimeline m_timeline;
  int32_t m_nFrame;
  UINT_PTR m_nTimerId;     // 0 while no timer runs
  uint32_t m_nTimerDelay;  // the delay the running timer was started with

 protected:
  bool ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void DrawFace(HDC hDC) override;
  void AfterCreate() override;
  void OnAnimTimer();

 private:
  void StartTimer(uint32_t nDelay);
  void KillAnimTimer();
};

#endif
