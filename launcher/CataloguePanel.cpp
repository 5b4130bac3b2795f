/*
 * Runs a launcher panel whose pictures, texts, buttons and commands come from PanelTables. The
 * constructor makes the button objects, OnCreate gives them images and windows, WM_DESTROY takes
 * the windows away and the destructor frees the objects. OnCommand looks a button id up in the
 * table and opens a page, switches the comix list or starts a program. The Start methods probe the
 * installation again on each call and fall back to a web page when nothing is found. m_nListMode,
 * when not 0, makes the comix panel show its list in place of the notice.
 */
#include "CataloguePanel.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "InstallProbes.h"
#include "LauncherFrame.h"
#include "LauncherRules.h"
#include "ProgramStart.h"
#include "SkinImage.h"
#include "UsageLogSend.h"

using PanelTables::SCommand;
using PanelTables::SLayout;
using PanelTables::SWidget;

namespace {

const char kGulim[] = "\xB1\xBC\xB8\xB2";  // 굴림

RECT WidgetRect(const int32_t (&a)[4]) {
  RECT rc = {a[0], a[1], a[2], a[3]};
  return rc;
}

// The n-th setup mirror of a list setting ("<name>0", "<name>1", ...).
void Mirror(const char* pName, int32_t n, char (&szAddress)[256]) {
  char szName[64];
  _snprintf(szName, sizeof(szName) - 1, "%s%d", pName, static_cast<int>(n));
  // _snprintf writes no zero when the text fills its limit, so the last byte is set by hand.
  // "QuorvelSetupMirror" with n = 2 asks for the setting "QuorvelSetupMirror2".
  szName[sizeof(szName) - 1] = 0;
  LauncherSetting(szName, szAddress);
}

}  // namespace

// Gives 0..nCount-1, so 12 mirrors use the suffixes 0 to 11. A count of 0 or less gives 0 and
// avoids a division by zero.
int32_t MirrorPick(int32_t nCount) { return nCount > 0 ? rand() % nCount : 0; }

CCataloguePanel::CCataloguePanel(PanelTables::EPanel ePanel)
    : m_layout(PanelTables::Layout(ePanel)), m_nListMode(0), m_pComixLists(0) {
  memset(&m_block, 0, sizeof(m_block));
  for (int i = 0; i < eMaxWidgets; ++i) {
    m_apWidgets[i] = 0;
    // Slots beyond the layout's widgets stay null; the WM_DESTROY loop tests for that, and delete
    // accepts null.
    if (i >= m_layout.s_nWidgets) continue;
    const SWidget& w = m_layout.s_pWidgets[i];
    // The class chosen here must agree with OnCreate, which casts to CAnimButton on the strength
    // of the same s_bStart flag.
    m_apWidgets[i] = w.s_bStart ? new CAnimButton(this, w.s_nId, w.s_pToolTip, 0, false)
                                : new CImageButton(this, w.s_nId, w.s_pToolTip, 0, false);
  }
}

CCataloguePanel::~CCataloguePanel() {
  for (int i = eMaxWidgets - 1; i >= 0; --i) delete m_apWidgets[i];
}

bool CCataloguePanel::ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (nMsg) {
    case WM_CREATE:
      OnCreate();
      break;
    case WM_DESTROY:
      // The parent receives WM_DESTROY before its child windows are destroyed, so the buttons'
      // windows still exist here. The objects themselves live on until the destructor.
      for (int i = 0; i < eMaxWidgets; ++i)
        if (m_apWidgets[i]) m_apWidgets[i]->DestroyWindow();
      break;
    case WM_PAINT:
      OnPaint();
      break;
    case WM_LBUTTONDOWN:
      OnLButtonDown(lParam);
      break;
    default:
      return CPanelBase::ProcessMessage(nMsg, wParam, lParam, pResult);
  }
  *pResult = 0;
  return true;
}

void CCataloguePanel::OnCreate() {
  HDC hAtlas = SkinAtlas().m_hDC;
  for (int i = 0; i < m_layout.s_nWidgets; ++i) {
    const SWidget& w = m_layout.s_pWidgets[i];
    CImageButton* p = m_apWidgets[i];
    const int32_t* f = w.s_anFace;
    if (w.s_bStart) {
      CAnimButton* pStart = static_cast<CAnimButton*>(p);
      // The delay list ends at the first negative entry or after six pairs, so a table row with
      // fewer pairs needs a negative value to close it.
      for (int k = 0; k < 6 && w.s_anDelays[k][0] >= 0; ++k)
        pStart->m_timeline.AddDelay(w.s_anDelays[k][0], static_cast<uint32_t>(w.s_anDelays[k][1]));
      pStart->m_timeline.SetLoop(0, true);
      if (w.s_bHoverLoops) pStart->m_timeline.SetLoop(2, true);
      pStart->SetAnimImages(hAtlas, SkinRect(f[0], f[1], f[2], f[3]), 0, 0, w.s_nHoverLast, 0, 0xFFFFFF);
    } else {
      RECT rcNormal = SkinRect(f[0], f[1], f[2], f[3]);
      // The pressed face has only its own position in the skin; its last two values are those of
      // the normal face, so both pictures must match in size.
      RECT rcPressed = SkinRect(w.s_anPressed[0], w.s_anPressed[1], f[2], f[3]);
      p->SetImages(hAtlas, rcNormal, rcPressed, rcPressed, rcNormal, 0);
    }
    p->Create(m_hWnd, WidgetRect(w.s_anWindow));
  }
}

// Both ends count: x runs from 16 to 341 and y from 49 to 162, in the panel's client coordinates.
bool CCataloguePanel::InNoticeArea(int x, int y) const { return x >= 16 && x <= 341 && y >= 49 && y <= 162; }

void CCataloguePanel::OnLButtonDown(LPARAM lParam) {
  if (!m_layout.s_bNoticeClick) return;
  // While the comix panel shows its list the notice is not painted, so a click on its place must
  // not open it.
  if (m_layout.s_ePanel == PanelTables::eComix && m_nListMode != 0) return;
  // The casts to short keep the sign of the packed coordinates; without them -1 would arrive as
  // 65535.
  int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
  if (InNoticeArea(x, y) && LauncherFrame()) LauncherFrame()->m_textPopup.ShowNotice(m_block);
}

// Paints the skin pieces first, then either the notice text or the comix list over them. The
// buttons are not drawn here, as they have windows of their own.
void CCataloguePanel::OnPaint() {
  PAINTSTRUCT ps;
  HDC hDC = BeginPaint(m_hWnd, &ps);
  HDC hAtlas = SkinAtlas().m_hDC;
  const bool bComixList = m_layout.s_ePanel == PanelTables::eComix && m_nListMode != 0;
  for (const PanelTables::SPiece& p : m_layout.s_aPieces) {
    // A piece of width 0 closes the list, so entries after it are not drawn.
    if (!p.s_nW) break;
    if (bComixList && p.s_nAtX == 33 && p.s_nAtY == 59) continue;  // the notice's caption
    if (hAtlas) BitBlt(hDC, p.s_nAtX, p.s_nAtY, p.s_nW, p.s_nH, hAtlas, p.s_nFromX, p.s_nFromY, SRCCOPY);
  }
  bool bText = m_layout.s_bText && !bComixList;
  if (bText) {
    HFONT hBold = CreateFontA(12, 0, 0, 0, FW_BOLD, 0, 0, 0, HANGUL_CHARSET, 0, 0, 0, 0x32, kGulim);
    HGDIOBJ hOld = SelectObject(hDC, hBold);
    SetTextColor(hDC, 0);
    SetBkMode(hDC, TRANSPARENT);
    // The text is shortened to the layout's limit before drawing, because TextOutA neither wraps
    // nor limits the width.
    std::string s = EllipsizeLine(m_block.s_Title, m_layout.s_anTitle[2]);
    TextOutA(hDC, m_layout.s_anTitle[0], m_layout.s_anTitle[1], s.c_str(), static_cast<int>(s.size()));
    CFontHolder font;
    font.CreateByName(90, kGulim, 0);
    SelectObject(hDC, font.m_hFont);
    SetTextColor(hDC, 0x4D4D4D);
    for (int i = 0; i < m_layout.s_anLines[2]; ++i) {
      s = EllipsizeLine(m_block.s_Lines[i], m_layout.s_anLines[3]);
      // Lines stand 13 pixels apart, so the third one is 26 below the first.
      TextOutA(hDC, m_layout.s_anLines[0], m_layout.s_anLines[1] + 13 * i, s.c_str(), static_cast<int>(s.size()));
    }
    SetTextColor(hDC, m_layout.s_nTagColour);
    // The length is bounded by the array, so a tag that fills it without a closing zero is still
    // read within its limits.
    size_t nTag = strnlen(m_block.s_Tag, sizeof(m_block.s_Tag));
    TextOutA(hDC, m_layout.s_anTag[0], m_layout.s_anTag[1], m_block.s_Tag, static_cast<int>(nTag));
    // The original font goes back first, since a GDI font must not be deleted while it is selected
    // and the DC must not keep a font that belongs to this block.
    SelectObject(hDC, hOld);
    DeleteObject(hBold);
  }
  if (bComixList) PaintComixList(hDC);
  EndPaint(m_hWnd, &ps);
}

void CCataloguePanel::Page(const SCommand& c) {
  char szAddress[512];
  SitePage(c.s_pSetting, c.s_pPath, szAddress);
  OpenPage(szAddress, c.s_bQuoted);
}

void CCataloguePanel::OnCommand(int32_t nId) {
  // An id without a command in this panel's table yields null and is ignored.
  const SCommand* p = PanelTables::Command(m_layout.s_ePanel, nId);
  if (!p) return;
  // This is a reference to the shared records, read as they stand: unlike the Start methods below,
  // this method does not probe for the upgrader itself.
  const SInstallInfo& upgrader = InstallRecords().s_upgrader;
  switch (p->s_eAction) {
    case PanelTables::eActionPage:
      Page(*p);
      break;
    case PanelTables::eActionUpgrader:
      AddUsageLog(p->s_nEvent);
      // The event is logged whether or not the upgrader is found; if it is not, the command's page
      // opens instead. The upgrader-only action below logs nothing and does nothing without it.
      if (upgrader.s_nFound) {
        StartProgram(upgrader.s_szExePath, p->s_pCommandLine);
        ClearStartFlag();
      } else {
        Page(*p);
      }
      break;
    case PanelTables::eActionUpgraderOnly:
      if (upgrader.s_nFound) {
        StartProgram(upgrader.s_szExePath, p->s_pCommandLine);
        ClearStartFlag();
      }
      break;
    case PanelTables::eActionEventPage:
      AddUsageLog(p->s_nEvent);
      Page(*p);
      break;
    case PanelTables::eActionComixList:
      // The mode is set before the tab is selected and the panel invalidated, so a repaint caused
      // by either already uses the new view. FALSE leaves the background unerased, and OnPaint
      // draws over it.
      m_nListMode = p->s_nMode;
      if (LauncherFrame()) LauncherFrame()->SelectTab(LauncherRules::eTabComix);
      InvalidateRect(m_hWnd, 0, FALSE);
      break;
    case PanelTables::eActionPalisor2:
      StartPalisor2();
      break;
    case PanelTables::eActionPalisor3:
      StartPalisor3();
      break;
    case PanelTables::eActionQuorvel:
      StartQuorvel();
      break;
    case PanelTables::eActionRokkadan:
      StartRokkadan();
      break;
    case PanelTables::eActionNone:
      break;
  }
}

// Tries three routes in order: the installed program through the upgrader with a fixed command
// line, the maker's own copy directly with a launch key from the settings, and last the download
// page.
void CCataloguePanel::StartPalisor2() {
  AddUsageLog(eUsagePalisor2);
  SInstallRecords& r = InstallRecords();
  // The maker's record is refreshed only when the first probe gives something other than 1. The
  // tests below then read s_nFound, so the first record wins if both are set.
  if (ProbeAppValue(r.s_palisor2, kPalisor2Key) != 1) ProbeLocationExe(r.s_palisor2Maker, kPalisor2MakerKey);
  if (r.s_palisor2.s_nFound) {
    StartProgram(r.s_upgrader.s_szExePath, PanelTables::kPalisor2CommandLine);
    ClearStartFlag();
  } else if (r.s_palisor2Maker.s_nFound) {
    char szKey[256];
    LauncherSetting("Palisor2LaunchKey", szKey);
    ShellStart(r.s_palisor2Maker.s_szExePath, szKey, r.s_palisor2Maker.s_szFolder, SW_SHOWNORMAL);
  } else {
    char szAddress[512];
    SitePage("Palisor2DownloadSite", "", szAddress);
    OpenPage(szAddress);
  }
}

void CCataloguePanel::StartPalisor3() {
  AddUsageLog(eUsagePalisor3);
  SInstallRecords& r = InstallRecords();
  // Any result other than 0 counts as installed here, whereas StartPalisor2 compares its probe
  // with 1.
  if (ProbeAppValue(r.s_palisor3, kPalisor3Key)) {
    StartProgram(r.s_upgrader.s_szExePath, PanelTables::kPalisor3CommandLine);
    ClearStartFlag();
    return;
  }
  char szAddress[256];
  Mirror("Palisor3SetupMirror", MirrorPick(12), szAddress);
  OpenPage(szAddress);
}

void CCataloguePanel::StartQuorvel() {
  AddUsageLog(eUsageQuorvel);
  SInstallRecords& r = InstallRecords();
  ProbeQuorvel(r.s_quorvel, kQuorvelKey);
  if (r.s_quorvel.s_nFound) {
    // The name is handed over for a deferred start; unlike the other routes, nothing is launched
    // directly from here.
    RequestDeferredStart("QUORVEL");
    return;
  }
  char szAddress[256];
  Mirror("QuorvelSetupMirror", MirrorPick(3), szAddress);
  OpenPage(szAddress);
}

void CCataloguePanel::StartRokkadan() {
  AddUsageLog(eUsageRokkadan);
  SInstallRecords& r = InstallRecords();
  FindRokkadan(r.s_rokkadan);
  if (r.s_rokkadan.s_nFound) {
    // The program runs from its own path with its folder passed along, not through the upgrader.
    // If it is missing, a single configured address is opened, with no choice of mirrors.
    ShellStart(r.s_rokkadan.s_szExePath, "", r.s_rokkadan.s_szFolder, SW_SHOWNORMAL);
    return;
  }
  char szAddress[256];
  LauncherSetting("RokkadanSetupAddress", szAddress);
  OpenPage(szAddress);
}
