// CImageButton: a button with four state images (normal, pressed, hover, disabled) stacked
// in its own 24-bit face, optional text, cursor and shape (a window region of the face's
// pixels that differ from the key colour). Press, drag out and release sends nothing;
// release inside sends OnCommand(id) then OnState(id, 4). Owns face and region holder.
// Construct, SetImages, Create; window thread.
#ifndef Q7_LAUNCHER_IMAGEBUTTON_H
#define Q7_LAUNCHER_IMAGEBUTTON_H

#include "DibDC.h"
#include "TextButton.h"

class CImageButton : public CTextButton {
 public:
  CImageButton(CCommandTarget* pOwner, int32_t nId, const char* pToolTip, HCURSOR hCursor, bool bShaped);

  // The face from the atlas: the normal rectangle whole, and blocks of its size from the
  // top-left corners of the other three. Re-renders when the window exists.
  void SetImages(HDC hAtlas, const RECT& rcNormal, const RECT& rcPressed, const RECT& rcHover,
                 const RECT& rcDisabled, COLORREF nKey);
  // Stores the state, reports it and renders again.
  void SetState(int32_t nState);

  bool m_bShaped;
  HCURSOR m_hCursor;
  CRgnHolder m_region;
  CDibDC m_face;
  COLORREF m_nKeyColour;
  bool m_bOutside;  // the pointer left the button while it was pressed
  int m_nImageWidth;
  int m_nImageHeight;

 protected:
  bool ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void DrawFace(HDC hDC) override;
  void AfterCreate() override;
  // The cursor, and the window region when shaped.
  void ApplyCursorAndRegion();
  void OnLButtonDown(POINT pt) override;
  void OnLButtonUp(POINT pt) override;
  void OnMouseMove(POINT pt) override;
  void OnMouseLeave() override;
};

#endif
