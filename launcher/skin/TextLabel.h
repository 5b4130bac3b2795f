// CTextLabel: a skinned window whose look its owner paints: each render fills the back
// buffer, calls the owner's OnPrePaint, the label's DrawFace (empty here) and the owner's
// OnPostPaint. Constructed with owner, id and background colour. Window thread.
#ifndef Q7_LAUNCHER_TEXTLABEL_H
#define Q7_LAUNCHER_TEXTLABEL_H

#include "StaticImage.h"

class CTextLabel : public CStaticImage {
 public:
  CTextLabel(CCommandTarget* pOwner, int32_t nId, COLORREF nBackColour);

 protected:
  bool ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnSize() override;
  // Draws the widget's own face into the back buffer's context.
  virtual void DrawFace(HDC hDC);
  // Runs at WM_CREATE, once the window exists.
  virtual void AfterCreate();
  virtual void OnCreate();
};

#endif
