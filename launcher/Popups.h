// The frame's three popup windows (WS_POPUP, clip siblings and children), drawn from the
// skin atlas: CMemberPanel, the 593 x 33 bar under the frame that scrolls the marquee and
// carries the customer-centre button; CTextPopup, a whole notice block in a read-only-in-
// practice edit control; CNoticePopup, a two-line message box nobody fills. The frame owns
// and creates them; window thread.
#ifndef Q7_LAUNCHER_POPUPS_H
#define Q7_LAUNCHER_POPUPS_H

#include "DibDC.h"
#include "ImageButton.h"
#include "NoticeFile.h"
#include "PanelBase.h"

class CMemberPanel : public CPanelBase, public CCommandTarget {
 public:
  CMemberPanel();
  void OnCommand(int32_t nId) override;

  int32_t m_nScrollOffset;
  RECT m_rcText;  // 17, 4, 461, 24: what the scroll timer repaints
  CMemDC m_text;
  CMemDC m_strip;
  char m_szMarquee[100];
  CImageButton m_button;

 protected:
  bool ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void OnCreate();
  void OnPaint();
};

// The caption drag of a popup by its top strip.
class CPopupDrag {
 public:
  CPopupDrag() : m_nStripWidth(0) { m_ptStart.x = m_ptStart.y = 0; }
  // Handles the three mouse messages; true when it took one.
  bool Handle(HWND hWnd, UINT nMsg, LPARAM lParam);
  int m_nStripWidth;

 private:
  CDragOutline m_outline;
  POINT m_ptStart;
};

class CTextPopup : public CPanelBase, public CCommandTarget {
 public:
  CTextPopup();
  ~CTextPopup() override;
  void OnCommand(int32_t nId) override;
  // Shows the block's lines up to its "@@", placed over the frame.
  void ShowNotice(const SNoticeBlock& block);

  SNoticeBlock m_notice;
  CImageButton m_button;
  HWND m_hEdit;
  HBRUSH m_hEditBrush;

 protected:
  bool ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void OnCreate();
  void OnPaint();
  CPopupDrag m_drag;
  class CEditHook;
  CEditHook* m_pEditHook;
};

class CNoticePopup : public CPanelBase, public CCommandTarget {
 public:
  CNoticePopup();
  void OnCommand(int32_t nId) override;

  CImageButton m_button;
  char m_szLine1[256];
  char m_szLine2[256];

 protected:
  bool ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void OnPaint();
  CPopupDrag m_drag;
};

#endif
