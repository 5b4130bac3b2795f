// CTextButton: a click and hover area whose look its owner paints in the render hooks,
// reading the button's state. Reports OnCommand(id) on release, OnCommand(id + 1000) when
// the pointer enters, state 3 while disabled; an optional tooltip. Owns its font holder
// and its tooltip window. Constructed with owner, id, tooltip text. Window thread.
#ifndef Q7_LAUNCHER_TEXTBUTTON_H
#define Q7_LAUNCHER_TEXTBUTTON_H

#include "TextLabel.h"

class CTextButton : public CTextLabel {
 public:
  enum EAlign { eAlignNone = 0, eAlignAfterImage = 1, eAlignCentre = 2, eAlignRight = 3 };
  // The hover command of a widget: its id plus this.
  static const int32_t kHoverCommand = 1000;

  CTextButton(CCommandTarget* pOwner, int32_t nId, const char* pToolTip);
  ~CTextButton() override;

  CFontHolder m_font;  // none: no text
  COLORREF m_nTextColour;
  COLORREF m_nHoverTextColour;
  int32_t m_nAlign;
  int32_t m_nGap;
  int32_t m_nCharExtra;
  int32_t m_nTextX;
  int32_t m_nTextY;
  char m_szText[260];
  char m_szToolTip[260];
  HWND m_hToolTip;

 protected:
  bool ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnCreate() override;
  virtual void OnLButtonDown(POINT pt);
  virtual void OnLButtonUp(POINT pt);
  virtual void OnMouseMove(POINT pt);
  virtual void OnMouseLeave();
  virtual void OnEnable(bool bEnabled);
  // The display text by the alignment rules, nFaceWidth being the image's width.
  void DrawLabelText(HDC hDC, int nFaceWidth);
  // Asks for WM_MOUSELEAVE.
  void TrackLeave();
};

#endif
