// CLauncherFrame: the launcher's main window, a borderless 593 x 113 strip (class
// "Q7DAVEDA LAUNCHER"): home, minimise and close, eight animated catalogue tabs and their
// start buttons, the caption drag, timers 300 (marquee) and 400 (hover selection). It owns
// the panel container, the bar and the two popups, which travel with it; it does the
// start-up work that needs a window and sends the usage log when it is destroyed.
// One object per run, made before WinMain; RunMainWindow creates and deletes it.
#ifndef Q7_LAUNCHER_LAUNCHERFRAME_H
#define Q7_LAUNCHER_LAUNCHERFRAME_H

#include "AnimButton.h"
#include "ComixLists.h"
#include "ComixWorker.h"
#include "ImageButton.h"
#include "NoticeFile.h"
#include "PanelContainer.h"
#include "Popups.h"
#include "SkinWindow.h"
#include "StripTables.h"

class CLauncherFrame : public CSkinWindow, public CCommandTarget {
 public:
  enum { eTimerMarquee = 300, eTimerHover = 400 };

  CLauncherFrame();
  ~CLauncherFrame() override;
  // The top-level window at the rectangle; the handle, or 0.
  HWND CreateFrame(const RECT& rc, const char* pTitle, HICON hIcon);

  void OnCommand(int32_t nId) override;
  void OnState(int32_t nId, int32_t nState) override;
  // Shows the tab's panel and swaps the tab for its start button (comics: its worker first).
  void SelectTab(int32_t nTab);
  // 0 every tab shown; otherwise that tab-state index's tab swapped for its start button.
  void SetTabStates(int32_t nIndex);

  CFontHolder m_font;
  CComixLists m_comixLists;  // filled by the comics workers, read by the comics panel
  CPanelContainer m_container;
  CNoticePopup m_noticePopup;
  CTextPopup m_textPopup;
  CMemberPanel m_bar;
  CDragOutline m_outline;
  // The workers of the two comics lists; stopped and waited for before the windows go, and
  // destroyed before the container and the lists.
  CComixWorker m_comixTop, m_comixNew;
  CImageButton m_home, m_minimise, m_close;
  CAnimButton* m_apTabs[StripTables::eTabs];      // owned
  CImageButton* m_apStarts[StripTables::eTabs];   // owned
  int32_t m_nHoverTab;
  char m_szLogServer[65];  // the log server's address text; empty when unread

  // Asked to start the worker of the comics panel's list when the comics tab is selected
  // (StartComixWorker; tests may set another).
  void (*m_pfnStartComixWorker)(CLauncherFrame* pFrame, int32_t nListMode);

 protected:
  bool ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void OnCreate();
  void OnDestroy();
  void OnMove();
  void OnPaint();
  void OnTimer(UINT_PTR nId);
  void OnCaptionMouse(UINT nMsg, LPARAM lParam);
  void ReadNotices();
  POINT m_ptDragStart;
};

// The one frame of the run (0 before it is made and after it is deleted).
CLauncherFrame* LauncherFrame();
void SetLauncherFrame(CLauncherFrame* p);

#endif
