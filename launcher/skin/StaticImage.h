// CStaticImage: a skinned window that renders into its back buffer only when its look
// changes (WM_SIZE, sent by Rerender) and answers WM_PAINT by copying from it; the
// background is never erased. Window thread.
#ifndef Q7_LAUNCHER_STATICIMAGE_H
#define Q7_LAUNCHER_STATICIMAGE_H

#include "SkinWindow.h"

class CStaticImage : public CSkinWindow {
 public:
  // Renders again (sends WM_SIZE to itself); animated buttons restart instead.
  virtual void Rerender();
  // Renders now: WM_SIZE to itself.
  void Render();

 protected:
  bool ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // The back buffer at the client size in the background colour; invalidates the window.
  virtual void OnSize();
  void OnPaint();
};

#endif
