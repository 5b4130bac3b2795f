/*
 * Switches the child panels inside the popup under the strip and plays the slide between them.
 * WM_CREATE makes the panels hidden, then lets the first command-line token choose the opening
 * one. After that, ShowPanel hides them all, sets the container's height and shows the child whose
 * number matches. Browse, Diablo II and StarCraft have their numbers fixed in the code, while the
 * catalogue panels carry theirs in their layout.
 */
#include "PanelContainer.h"

#include <stdlib.h>

#include "LauncherFrame.h"
#include "LauncherRules.h"
#include "ProgramStart.h"
#include "SkinImage.h"
#include "StripTables.h"

DWORD CPanelContainer::s_anSlideMs[3] = {250, 100, 250};

namespace {

const char* g_pFirstTokenOverride = 0;

void CopyAtlas(HDC hDC, int w, int h, int nFromX, int nFromY, int x, int y) {
  if (SkinAtlas().m_hDC) BitBlt(hDC, x, y, w, h, SkinAtlas().m_hDC, nFromX, nFromY, SRCCOPY);
}

}  // namespace

// Never returns null: without a usable argument vector the token is an empty string.
const char* FirstToken() {
  if (g_pFirstTokenOverride) return g_pFirstTokenOverride;
  return __argc > 0 && __argv && __argv[0] ? __argv[0] : "";
}

// Keeps the pointer, not a copy, so the text must stay valid while it is set; 0 brings back the
// argument vector.
void SetFirstTokenForTests(const char* pToken) { g_pFirstTokenOverride = pToken; }

// ---- CBrowsePanel

CBrowsePanel::CBrowsePanel() {
  for (int i = 0; i < 4; ++i) {
    const StripTables::SButton& b = StripTables::kBrowseButtons[i];
    m_apButtons[i] = new CImageButton(this, b.s_nId, b.s_pToolTip, 0, false);
  }
}

CBrowsePanel::~CBrowsePanel() {
  for (int i = 3; i >= 0; --i) delete m_apButtons[i];
}

bool CBrowsePanel::ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (nMsg) {
    case WM_CREATE:
      for (int i = 0; i < 4; ++i) {
        const StripTables::SButton& b = StripTables::kBrowseButtons[i];
        const int32_t* n = b.s_anNormal;
        // The pressed image has only its position in the table and takes its size from the normal
        // image, so both must be equally large in the atlas.
        RECT rcNormal = SkinRect(n[0], n[1], n[2], n[3]), rcPressed = SkinRect(b.s_anPressed[0], b.s_anPressed[1], n[2], n[3]);
        m_apButtons[i]->SetImages(SkinAtlas().m_hDC, rcNormal, rcPressed, rcPressed, rcNormal, 0);
        m_apButtons[i]->Create(m_hWnd, SkinRect(b.s_anWindow[0], b.s_anWindow[1], b.s_anWindow[2], b.s_anWindow[3]));
      }
      break;
    // Only the button windows go here; the button objects live until the destructor.
    case WM_DESTROY:
      for (int i = 0; i < 4; ++i) m_apButtons[i]->DestroyWindow();
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hDC = BeginPaint(m_hWnd, &ps);
      // The 593 x 171 background comes first, since the smaller pieces are painted over it.
      CopyAtlas(hDC, 593, 171, 594, 852, 0, 0);
      CopyAtlas(hDC, 120, 113, 202, 999, 17, 28);
      CopyAtlas(hDC, 593, 1, 594, 1126, 0, 27);
      CopyAtlas(hDC, 45, 5, 109, 1016, 44, 14);
      CopyAtlas(hDC, 426, 108, 632, 1329, 149, 28);
      EndPaint(m_hWnd, &ps);
      break;
    }
    default:
      return CPanelBase::ProcessMessage(nMsg, wParam, lParam, pResult);
  }
  *pResult = 0;
  return true;
}

void CBrowsePanel::OnCommand(int32_t nId) {
  static const char* const kSites[4] = {"Q7DavedaSite", "ComixSite", "Q7PortalGameSite", "MobileSite"};
  // The id is used as an index below: 1 gives the first site name and 4 the last, so other ids
  // must stop here.
  if (nId < 1 || nId > 4) return;
  char szAddress[512];
  SitePage(kSites[nId - 1], "", szAddress);
  OpenPage(szAddress);
}

// ---- CPanelContainer

CPanelContainer::CPanelContainer()
    : m_nShown(0),
      m_iko(PanelTables::eIko),
      m_palisor(PanelTables::ePalisor),
      m_palisor3(PanelTables::ePalisor3),
      m_wexhop(PanelTables::eWexhop),
      m_comix(PanelTables::eComix),
      m_quorvel(PanelTables::eQuorvel),
      m_mobile(PanelTables::eMobile),
      m_rokkadan(PanelTables::eRokkadan) {
  // Slots are filled by enum value, not member order, because Panel() indexes this array with the
  // enum.
  m_apPanels[PanelTables::eIko] = &m_iko;
  m_apPanels[PanelTables::ePalisor] = &m_palisor;
  m_apPanels[PanelTables::eWexhop] = &m_wexhop;
  m_apPanels[PanelTables::eComix] = &m_comix;
  m_apPanels[PanelTables::eQuorvel] = &m_quorvel;
  m_apPanels[PanelTables::eMobile] = &m_mobile;
  m_apPanels[PanelTables::ePalisor3] = &m_palisor3;
  m_apPanels[PanelTables::eRokkadan] = &m_rokkadan;
}

bool CPanelContainer::ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (nMsg) {
    case WM_CREATE:
      OnCreate();
      break;
    case WM_DESTROY:
      m_browse.DestroyWindow();
      m_starCraft.DestroyWindow();
      m_diablo2.DestroyWindow();
      for (CCataloguePanel* p : m_apPanels) p->DestroyWindow();
      break;
    case WM_SIZE:
      InvalidateRect(m_hWnd, 0, FALSE);
      break;
    // Swallowed, so the default handling cannot destroy the container on a close request or erase
    // its background.
    case WM_CLOSE:
    case WM_ERASEBKGND:
      break;
    default:
      return CPanelBase::ProcessMessage(nMsg, wParam, lParam, pResult);
  }
  *pResult = 0;
  return true;
}

void CPanelContainer::OnCreate() {
  RECT rc;
  GetClientRect(m_hWnd, &rc);
  const DWORD nHidden = CSkinWindow::kDefaultStyle & ~WS_VISIBLE;
  m_browse.Create(m_hWnd, rc, nHidden);
  m_starCraft.Create(m_hWnd, rc, nHidden);
  m_diablo2.Create(m_hWnd, rc, nHidden);
  for (CCataloguePanel* p : m_apPanels) {
    RECT rcPanel = {0, 0, 593, p->m_layout.s_nHeight};
    p->Create(m_hWnd, rcPanel, nHidden);
  }
  // SelectTab is a method of the frame, so without a frame, or with no tab for the token, the
  // browse panel opens instead.
  int32_t nTab = LauncherRules::TabOfFirstToken(FirstToken());
  if (nTab && LauncherFrame())
    LauncherFrame()->SelectTab(nTab);
  else
    ShowPanel(1);
}

// Runs on the caller's thread and returns when the slide is over: with the default times about 250
// + 100 + 250 = 600 ms.
void CPanelContainer::SlidePanel() {
  typedef BOOL(WINAPI * PFNANIMATE)(HWND, DWORD, DWORD);
  HMODULE hUser = GetModuleHandleA("user32.dll");
  // Looked up at run time, so the program still loads where user32 lacks AnimateWindow. If it is
  // missing or fails, plain ShowWindow calls do the same hide and show.
  PFNANIMATE pfnAnimate = hUser ? reinterpret_cast<PFNANIMATE>(reinterpret_cast<void*>(GetProcAddress(hUser, "AnimateWindow"))) : 0;
  if (!pfnAnimate || !pfnAnimate(m_hWnd, s_anSlideMs[0], AW_HIDE | AW_SLIDE | AW_VER_POSITIVE))
    ShowWindow(m_hWnd, SW_HIDE);
  Sleep(s_anSlideMs[1]);
  if (!pfnAnimate || !pfnAnimate(m_hWnd, s_anSlideMs[2], AW_ACTIVATE | AW_SLIDE | AW_VER_POSITIVE))
    ShowWindow(m_hWnd, SW_SHOW);
}

void CPanelContainer::ShowPanel(int32_t nNumber) {
  // The lists are hidden before the slide, the panels themselves only after it. A list handle may
  // still be 0, hence the tests.
  if (m_starCraft.m_hList) ShowWindow(m_starCraft.m_hList, SW_HIDE);
  if (m_diablo2.m_hList) ShowWindow(m_diablo2.m_hList, SW_HIDE);
  SlidePanel();
  ShowWindow(m_browse.m_hWnd, SW_HIDE);
  ShowWindow(m_starCraft.m_hWnd, SW_HIDE);
  ShowWindow(m_diablo2.m_hWnd, SW_HIDE);
  for (CCataloguePanel* p : m_apPanels) ShowWindow(p->m_hWnd, SW_HIDE);
  // Back to the common height first, because number 9 may have left the container 193 high.
  SetWindowPos(m_hWnd, 0, 0, 0, 593, 171, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_nShown = 0;
  HWND hShow = 0;
  if (nNumber == 1) hShow = m_browse.m_hWnd;
  if (nNumber == 6) hShow = m_diablo2.m_hWnd;
  if (nNumber == 7) hShow = m_starCraft.m_hWnd;
  for (CCataloguePanel* p : m_apPanels)
    if (p->m_layout.s_nContainerPanel == nNumber) hShow = p->m_hWnd;
  // An unknown number leaves every panel hidden and m_nShown at 0.
  if (!hShow) return;
  if (nNumber == 9) SetWindowPos(m_hWnd, 0, 0, 0, 593, 193, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(hShow, SW_SHOW);
  if (nNumber == 6 && m_diablo2.m_hList) ShowWindow(m_diablo2.m_hList, SW_SHOW);
  if (nNumber == 7 && m_starCraft.m_hList) ShowWindow(m_starCraft.m_hList, SW_SHOW);
  m_nShown = nNumber;
}
