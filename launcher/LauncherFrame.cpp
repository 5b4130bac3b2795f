/*
 * Runs the launcher's main strip: a 593 x 113 window with home, minimise and close buttons and a
 * row of tabs, below which a marquee bar and a panel container float as separate popups. OnCreate
 * builds all of it, and OnMove keeps the popups attached. Widgets report clicks to OnCommand and
 * state changes to OnState; both lead to SelectTab, at once or after a hover delay, which shows
 * the tab's panel and swaps the tab for its start button. OnDestroy stops the background workers,
 * sends the usage log and ends the message loop.
 */
#include "LauncherFrame.h"

#include <string.h>

#include "InstallProbes.h"
#include "LauncherRules.h"
#include "NoticeReader.h"
#include "PortalSys.h"
#include "ProgramStart.h"
#include "SkinImage.h"
#include "UsageLogSend.h"

namespace {

// Set by OnCreate, so LauncherFrame() returns null until the window is being created. Not an
// owner.
CLauncherFrame* g_pFrame = 0;

const char kFrameClass[] = "Q7DAVEDA LAUNCHER";
const char kGulim[] = "\xB1\xBC\xB8\xB2";  // 굴림
// 로그 서버 주소 읽기 실패 logsvr.cfg, 오류
const char kLogServerText[] = "\xB7\xCE\xB1\xD7 \xBC\xAD\xB9\xF6 \xC1\xD6\xBC\xD2 \xC0\xD0\xB1\xE2 \xBD\xC7\xC6\xD0 logsvr.cfg";
const char kErrorCaption[] = "\xBF\xC0\xB7\xF9";

const StripTables::SButton& FrameButton(int i) { return StripTables::kFrameButtons[i]; }

void SetButtonImages(CImageButton& b, const StripTables::SButton& t) {
  const int32_t* n = t.s_anNormal;
  // The pressed image has only its own corner in the table; its size is the normal image's.
  RECT rcNormal = SkinRect(n[0], n[1], n[2], n[3]), rcPressed = SkinRect(t.s_anPressed[0], t.s_anPressed[1], n[2], n[3]);
  b.SetImages(SkinAtlas().m_hDC, rcNormal, rcPressed, rcPressed, rcNormal, 0xFFFFFF);
}

RECT WindowOf(const int32_t (&a)[4]) { return SkinRect(a[0], a[1], a[2], a[3]); }

}  // namespace

CLauncherFrame* LauncherFrame() { return g_pFrame; }
void SetLauncherFrame(CLauncherFrame* p) { g_pFrame = p; }

// Makes the widget objects only; their windows follow in OnCreate. The ids 0, 1 and 2 are the ones
// OnCommand handles by number, so tab and start ids must differ from them.
CLauncherFrame::CLauncherFrame()
    : m_comixTop(CComixWorker::eTop10),
      m_comixNew(CComixWorker::eNewComix),
      m_home(this, 0, FrameButton(0).s_pToolTip, 0, false),
      m_minimise(this, 1, FrameButton(1).s_pToolTip, 0, false),
      m_close(this, 2, FrameButton(2).s_pToolTip, 0, false),
      m_nHoverTab(0),
      m_pfnStartComixWorker(&StartComixWorker) {
  m_szLogServer[0] = 0;
  m_ptDragStart.x = m_ptDragStart.y = 0;
  for (int i = 0; i < StripTables::eTabs; ++i) {
    const StripTables::STab& t = StripTables::kTabs[i];
    m_apTabs[i] = new CAnimButton(this, t.s_nId, t.s_pToolTip, 0, false);
    m_apStarts[i] = new CImageButton(this, t.s_nStartId, t.s_pStartToolTip, 0, false);
  }
}

CLauncherFrame::~CLauncherFrame() {
  for (int i = StripTables::eTabs - 1; i >= 0; --i) {
    delete m_apStarts[i];
    delete m_apTabs[i];
  }
}

HWND CLauncherFrame::CreateFrame(const RECT& rc, const char* pTitle, HICON hIcon) {
  // A system colour cast to a brush must be given plus one, as RegisterClass requires.
  if (!RegisterClassOnce(kFrameClass, CS_DBLCLKS, LoadCursor(0, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1),
                         hIcon))
    return 0;
  return CWindowBase::Create(kFrameClass, 0, rc, pTitle, WS_OVERLAPPEDWINDOW, 0);
}

bool CLauncherFrame::ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (nMsg) {
    case WM_CREATE:
      OnCreate();
      break;
    case WM_DESTROY:
      OnDestroy();
      break;
    case WM_MOVE:
      OnMove();
      break;
    case WM_PAINT:
      OnPaint();
      break;
    // Reported as erased without drawing, because OnPaint covers the whole strip; erasing first
    // would flicker.
    case WM_ERASEBKGND:
      *pResult = 1;
      return true;
    case WM_GETMINMAXINFO: {
      MINMAXINFO* p = reinterpret_cast<MINMAXINFO*>(lParam);
      // Equal minimum and maximum sizes fix the strip at the size of its background image.
      p->ptMinTrackSize.x = p->ptMaxTrackSize.x = 593;
      p->ptMinTrackSize.y = p->ptMaxTrackSize.y = 113;
      break;
    }
    case WM_TIMER:
      OnTimer(wParam);
      break;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      OnCaptionMouse(nMsg, lParam);
      break;
    default:
      return CSkinWindow::ProcessMessage(nMsg, wParam, lParam, pResult);
  }
  *pResult = 0;
  return true;
}

void CLauncherFrame::OnCreate() {
  SetLauncherFrame(this);
  RECT rcWindow;
  GetWindowRect(m_hWnd, &rcWindow);
  UsageLog().Reset();
  LONG nStyle = GetWindowLongA(m_hWnd, GWL_STYLE);
  SetWindowLongA(m_hWnd, GWL_STYLE, nStyle & ~(WS_CAPTION | WS_THICKFRAME));
  // Windows keeps the old frame until SWP_FRAMECHANGED makes it recalculate. Position and size are
  // left alone by the flags, and the rectangle is read again before the popups are placed by it.
  SetWindowPos(m_hWnd, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER | SWP_FRAMECHANGED);
  GetWindowRect(m_hWnd, &rcWindow);
  m_font.CreateByName(90, kGulim, 0);
  const DWORD nPopup = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  // The strip's centre places the popups: with left 100 and right 693, cx is 396, so the 191-wide
  // notice popup starts at 301 and the 400-wide text popup at 196.
  int cx = (rcWindow.left + rcWindow.right) / 2, cy = (rcWindow.top + rcWindow.bottom) / 2;
  m_noticePopup.Create(m_hWnd, SkinRect(cx - 95, cy - 32, 191, 124), nPopup);
  m_textPopup.Create(m_hWnd, SkinRect(cx - 200, cy - 70, 400, 300), nPopup);
  // The bar hangs directly under the strip and is 33 high; the container starts 41 below the
  // strip, which leaves a gap of 8. OnMove repeats these numbers, so change both together.
  m_bar.Create(m_hWnd, SkinRect(rcWindow.left, rcWindow.bottom, 593, 33), nPopup);
  // The strip's widgets.
  CImageButton* apButtons[3] = {&m_home, &m_minimise, &m_close};
  for (int i = 0; i < 3; ++i) {
    SetButtonImages(*apButtons[i], FrameButton(i));
    apButtons[i]->Create(m_hWnd, WindowOf(FrameButton(i).s_anWindow));
  }
  for (int i = 0; i < StripTables::eTabs; ++i) {
    const StripTables::STab& t = StripTables::kTabs[i];
    CAnimButton& tab = *m_apTabs[i];
    for (int k = 0; k < 7; ++k) tab.m_timeline.AddDelay(StripTables::kDelayKeys[k], t.s_anDelays[k]);
    tab.m_timeline.SetLoop(0, true);
    const int32_t* l = StripTables::kTabLastFrames;
    tab.SetAnimImages(SkinAtlas().m_hDC,
                      SkinRect(t.s_anGrid[0], t.s_anGrid[1], StripTables::kTabFrameWidth, StripTables::kTabFrameHeight),
                      l[0], l[1], l[2], l[3], 0xFFFFFF);
    tab.Create(m_hWnd, WindowOf(t.s_anWindow));
    RECT rcStart = SkinRect(t.s_anStart[0], t.s_anStart[1], t.s_anStart[2], t.s_anStart[3]);
    m_apStarts[i]->SetImages(SkinAtlas().m_hDC, rcStart, rcStart, rcStart, rcStart, 0xFFFFFF);
    // The start button lies on the same rectangle as its tab and is created hidden; SetTabStates
    // shows one of the two.
    m_apStarts[i]->Create(m_hWnd, WindowOf(t.s_anWindow), CSkinWindow::kDefaultStyle & ~WS_VISIBLE);
  }
  char szUpgrader[1024];
  if (GetUpgraderPath(szUpgrader, sizeof(szUpgrader))) SyncUpgraderFiles(szUpgrader);
  m_comixLists.Create();  // silent: without the object the lists keep their placeholder
  // The lists and the notices are put into the panels before the container's window exists, so its
  // first paint already has them.
  m_container.m_comix.m_pComixLists = &m_comixLists;
  ReadNotices();
  m_container.Create(m_hWnd, SkinRect(rcWindow.left, rcWindow.bottom + 41, 593, 171), nPopup | WS_VISIBLE);
  // Shown without activation, so the bar does not take the focus from the strip.
  ShowWindow(m_bar.m_hWnd, SW_SHOWNOACTIVATE);
  SetTimer(m_hWnd, eTimerMarquee, 50, 0);
  // The start is logged only when a server address was read. Otherwise the address is emptied, the
  // user gets a box and the launcher carries on.
  if (ReadLogServer(m_szLogServer)) {
    AddUsageLog(eUsageLauncherStarted);
  } else {
    m_szLogServer[0] = 0;
    PortalSys::ShowMessageBox(m_hWnd, kLogServerText, kErrorCaption, MB_OK);
  }
}

// The notice file into the bar's marquee and the panels' blocks (before the panels paint).
void CLauncherFrame::ReadNotices() {
  SNoticeFile file;
  file.s_apBlocks[eNoticePalisor] = &m_container.m_palisor.m_block;
  file.s_apBlocks[eNoticePalisor3] = &m_container.m_palisor3.m_block;
  file.s_apBlocks[eNoticeRokkadan] = &m_container.m_rokkadan.m_block;
  file.s_apBlocks[eNoticeComix] = &m_container.m_comix.m_block;
  file.s_apBlocks[eNoticeQuorvel] = &m_container.m_quorvel.m_block;
  file.s_apBlocks[eNoticeIko] = &m_container.m_iko.m_block;
  file.s_apBlocks[eNoticeWexhop] = &m_container.m_wexhop.m_block;
  file.s_apBlocks[eNoticeMobile] = &m_container.m_mobile.m_block;
  ReadNoticeFile(file);
  // Copies as many bytes as the bar's buffer holds, so s_szMarquee must be at least that large.
  memcpy(m_bar.m_szMarquee, file.s_szMarquee, sizeof(m_bar.m_szMarquee));
}

void CLauncherFrame::OnDestroy() {
  // Both workers are waited for before the log is sent and the font and widgets go, so closing can
  // take as long as they need to stop.
  m_comixTop.StopAndWait();
  m_comixNew.StopAndWait();
  SendUsageLog(m_szLogServer);
  m_font.Release();
  m_home.DestroyWindow();
  m_minimise.DestroyWindow();
  m_close.DestroyWindow();
  for (int i = 0; i < StripTables::eTabs; ++i) {
    m_apTabs[i]->DestroyWindow();
    m_apStarts[i]->DestroyWindow();
  }
  PostQuitMessage(0);
}

void CLauncherFrame::OnMove() {
  // WM_MOVE can arrive before the container has been created.
  if (!m_container.m_hWnd) return;
  RECT rc, rcContainer;
  GetWindowRect(m_hWnd, &rc);
  GetWindowRect(m_container.m_hWnd, &rcContainer);
  // The container keeps its current height, read from its window, while the bar's is fixed. With
  // the strip's bottom at 213, the bar goes to 213 and the container to 254.
  MoveWindow(m_container.m_hWnd, rc.left, rc.bottom + 41, 593, rcContainer.bottom - rcContainer.top, TRUE);
  if (m_bar.m_hWnd) MoveWindow(m_bar.m_hWnd, rc.left, rc.bottom, 593, 33, TRUE);
}

void CLauncherFrame::OnPaint() {
  PAINTSTRUCT ps;
  // BeginPaint and EndPaint run even without a skin image: they validate the window, and without
  // them WM_PAINT would keep coming.
  HDC hDC = BeginPaint(m_hWnd, &ps);
  if (SkinAtlas().m_hDC) BitBlt(hDC, 0, 0, 593, 113, SkinAtlas().m_hDC, 0, 852, SRCCOPY);
  EndPaint(m_hWnd, &ps);
}

void CLauncherFrame::OnTimer(UINT_PTR nId) {
  if (nId == eTimerMarquee) {
    // Set anew on each tick because SelectTab starts this timer with 1000 ms; after that longer
    // first pause the marquee returns to 50 ms steps.
    KillTimer(m_hWnd, eTimerMarquee);
    if (m_bar.m_hWnd) InvalidateRect(m_bar.m_hWnd, &m_bar.m_rcText, FALSE);
    SetTimer(m_hWnd, eTimerMarquee, 50, 0);
  } else if (nId == eTimerHover) {
    // One shot: the hover selects once and must be armed again by OnState.
    KillTimer(m_hWnd, eTimerHover);
    RECT rc;
    POINT pt;
    GetWindowRect(m_hWnd, &rc);
    // Leaves out the caption's 22 rows and a thin border. For a strip from (100,100) to (693,213)
    // the cursor must be within x 101 to 691 and y 122 to 209, as PtInRect excludes the right and
    // bottom edges.
    rc.left += 1;
    rc.right -= 1;
    rc.top += 22;
    rc.bottom -= 3;
    if (GetCursorPos(&pt) && PtInRect(&rc, pt)) SelectTab(m_nHoverTab);
  }
}

// Drags the window by its top 22 rows, as it has no system caption. Only an outline follows the
// mouse; the window stays put until the button is released, so the distance is always measured
// from the starting point.
void CLauncherFrame::OnCaptionMouse(UINT nMsg, LPARAM lParam) {
  POINT pt;
  GetCursorPos(&pt);
  if (nMsg == WM_LBUTTONDOWN) {
    // Client coordinates are signed 16-bit values, hence the cast to short; the drag itself uses
    // screen coordinates.
    int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    if (x < 0 || y < 0 || x >= 593 || y >= 22) return;
    m_outline.Begin();
    SetCapture(m_hWnd);
    m_ptDragStart = pt;
    return;
  }
  // Without the capture no drag began here, so other moves and releases are ignored.
  if (GetCapture() != m_hWnd) return;
  RECT rc;
  GetWindowRect(m_hWnd, &rc);
  int dx = pt.x - m_ptDragStart.x, dy = pt.y - m_ptDragStart.y;
  if (nMsg == WM_MOUSEMOVE) {
    RECT rcOutline = rc;
    if (m_container.m_hWnd) {
      RECT rcContainer;
      GetWindowRect(m_container.m_hWnd, &rcContainer);
      // Strip, bar and panels move together, so the outline reaches down to the container's
      // bottom.
      rcOutline.bottom = rcContainer.bottom;
    }
    OffsetRect(&rcOutline, dx, dy);
    m_outline.Move(rcOutline);
  } else if (nMsg == WM_LBUTTONUP) {
    m_outline.End();
    ReleaseCapture();
    // Pressed at (300,110) and released at (340,90), the window moves by 40 and -20. The move
    // raises WM_MOVE, and OnMove brings the bar and container along.
    MoveWindow(m_hWnd, rc.left + dx, rc.top + dy, rc.right - rc.left, rc.bottom - rc.top, TRUE);
  }
}

// Entering a tab starts a one-second wait, and entering another tab starts it afresh with the new
// id. Entering a start button cancels it, so a tab passed on the way there is not selected
// afterwards.
void CLauncherFrame::OnState(int32_t nId, int32_t nState) {
  if (nState != CSkinWindow::eStateHover || !m_hWnd) return;
  if (StripTables::Tab(nId)) {
    m_nHoverTab = nId;
    KillTimer(m_hWnd, eTimerHover);
    SetTimer(m_hWnd, eTimerHover, 1000, 0);
    return;
  }
  for (const StripTables::STab& t : StripTables::kTabs)
    if (t.s_nStartId == nId) KillTimer(m_hWnd, eTimerHover);
}

void CLauncherFrame::OnCommand(int32_t nId) {
  CPanelContainer& c = m_container;
  switch (nId) {
    case 0:
      c.ShowPanel(1);
      SetTabStates(0);
      return;
    case 1:
      ShowWindow(m_hWnd, SW_MINIMIZE);
      return;
    case 2:
      PostQuitMessage(0);
      return;
  }
  // A tab selects its panel first; tab and start button then send the panel's start.
  const StripTables::STab* pTab = StripTables::Tab(nId);
  if (pTab) {
    // A click overtakes a pending hover, which would otherwise select a tab again later.
    KillTimer(m_hWnd, eTimerHover);
    SelectTab(nId);
  } else {
    for (const StripTables::STab& t : StripTables::kTabs)
      if (t.s_nStartId == nId) pTab = &t;
    if (!pTab) return;
  }
  const LauncherRules::STabSelection* pSel = LauncherRules::TabSelection(pTab->s_nId);
  // The start command goes to the panel whose container number matches the selection. Without a
  // selection none matches and nothing starts.
  for (int e = 0; e < PanelTables::ePanels; ++e) {
    CCataloguePanel& p = c.Panel(static_cast<PanelTables::EPanel>(e));
    if (pSel && p.m_layout.s_nContainerPanel == pSel->s_nPanel) p.OnCommand(p.m_layout.s_nStartCommand);
  }
}

// Reached by click and by hover; an id without a selection changes nothing. For the comix tab the
// worker is started with the panel's current list mode before the panel is shown. The marquee then
// goes back to its beginning and rests for a second.
void CLauncherFrame::SelectTab(int32_t nTab) {
  const LauncherRules::STabSelection* pSel = LauncherRules::TabSelection(nTab);
  if (!pSel) return;
  if (nTab == LauncherRules::eTabComix && m_pfnStartComixWorker)
    m_pfnStartComixWorker(this, m_container.m_comix.m_nListMode);
  m_container.ShowPanel(pSel->s_nPanel);
  SetTabStates(pSel->s_nTabStates);
  m_bar.m_nScrollOffset = 0;
  if (m_bar.m_hWnd) InvalidateRect(m_bar.m_hWnd, 0, FALSE);
  KillTimer(m_hWnd, eTimerMarquee);
  SetTimer(m_hWnd, eTimerMarquee, 1000, 0);
}

// Puts all tabs back first and then swaps the selected one for its start button, so at most one
// start button shows whatever was selected before. An index without a selection leaves all tabs
// visible.
void CLauncherFrame::SetTabStates(int32_t nIndex) {
  for (int i = 0; i < StripTables::eTabs; ++i) {
    ShowWindow(m_apTabs[i]->m_hWnd, SW_SHOW);
    ShowWindow(m_apStarts[i]->m_hWnd, SW_HIDE);
  }
  const LauncherRules::STabSelection* pSel = LauncherRules::TabSelectionOfIndex(nIndex);
  if (!pSel) return;
  for (int i = 0; i < StripTables::eTabs; ++i)
    if (StripTables::kTabs[i].s_nId == pSel->s_nTab) {
      ShowWindow(m_apTabs[i]->m_hWnd, SW_HIDE);
      ShowWindow(m_apStarts[i]->m_hWnd, SW_SHOW);
    }
}
