/*
 * Shows a game's gateways in a list, measures their echo times one after another, and starts the
 * game with the chosen gateway written to the registry. A refresh starts the first row's socket;
 * the socket's callbacks only post the row's end to the window, and EndRow then fills the cell and
 * starts the next row. List, buttons and m_nMeasuring are thus handled on the window thread, with
 * the posted message as the bridge from the receive threads. The two games differ by their layout
 * table, gateway table, install record and registry writer.
 */
#include "GatewayPanel.h"

#include <commctrl.h>

#include "GatewayWriters.h"
#include "InstallProbes.h"
#include "PortalSys.h"
#include "ProgramStart.h"
#include "SkinImage.h"

using namespace GatewayRules;

// One game's panel: atlas pieces, buttons and texts.
struct SGatewayLayout {
  int32_t s_anHeader[4];  // w, h, atlas x, y (drawn at 37, 26)
  int32_t s_anTitle[4];   // w, h, atlas x, y (drawn at 16, 7)
  // Indexed from 0, while the button ids sent to OnCommand start at 1.
  const char* s_apToolTips[CGatewayPanel::eButtons];
  int32_t s_anAtlas[CGatewayPanel::eButtons][4];  // normal x, y; pressed and hover x, y
  const char* s_apPages[3];                       // the page settings of buttons 2 to 4
  const char* s_pNotInstalled;
  const char* s_pStartKey;
};

namespace {

const char kRefresh[] = "\xB8\xAE\xBD\xBA\xC6\xAE \xBB\xF5\xB7\xCE\xB0\xED\xC4\xA7";  // 리스트 새로고침
const char kSelectServer[] = "\xBC\xAD\xB9\xF6\xB8\xA6 \xBC\xB1\xC5\xC3\xC7\xCF\xBD\xCA\xBD\xC3\xBF\xC0.";  // 서버를 선택하십시오.
const char kFailed[] = "\xBD\xC7\xC6\xD0";  // 실패
const char kError[] = "\xBF\xC0\xB7\xF9";   // 오류
// 레지스트리 작성 실패입니다.\n배틀넷에 접속하여 패치를 설치한 후 재시도 해보십시오.
const char kRegistryFailed[] =
    "\xB7\xB9\xC1\xF6\xBD\xBA\xC6\xAE\xB8\xAE \xC0\xDB\xBC\xBA \xBD\xC7\xC6\xD0\xC0\xD4\xB4\xCF\xB4\xD9.\n"
    "\xB9\xE8\xC6\xB2\xB3\xDD\xBF\xA1 \xC1\xA2\xBC\xD3\xC7\xCF\xBF\xA9 \xC6\xD0\xC4\xA1\xB8\xA6 \xBC\xB3\xC4\xA1\xC7\xD1 "
    "\xC8\xC4 \xC0\xE7\xBD\xC3\xB5\xB5 \xC7\xD8\xBA\xB8\xBD\xCA\xBD\xC3\xBF\xC0.";
// 가 설치되어 있지 않거나 실행파일이 없습니다.
#define NOT_INSTALLED                                                                                         \
  "\xB0\xA1 \xBC\xB3\xC4\xA1\xB5\xC7\xBE\xEE \xC0\xD6\xC1\xF6 \xBE\xCA\xB0\xC5\xB3\xAA \xBD\xC7\xC7\xE0\xC6\xC4" \
  "\xC0\xCF\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9."

// Each button has two atlas pieces of its window's size. For the first four the pressed piece lies
// 22 pixels above the normal one (284 and 262); for the start button it lies 103 below (524 and
// 627).
const SGatewayLayout kStarCraftLayout = {
    {475, 11, 594, 1066},
    {128, 17, 73, 1050},
    {kRefresh, "Q7Game \xBD\xBA\xC5\xB8\xC5\xA9\xB7\xA1\xC7\xC1\xC6\xAE \xC8\xA8\xC6\xE4\xC0\xCC\xC1\xF6", "Star News",
     "\xBA\xED\xB8\xAE\xC0\xDA\xB5\xE5 \xB0\xA1\xB1\xE2",
     "\xBD\xBA\xC5\xB8\xC5\xA9\xB7\xA1\xC7\xC1\xC6\xAE \xBD\xC7\xC7\xE0\xC7\xCF\xB1\xE2"},
    {{1026, 284, 1026, 262}, {1026, 329, 1026, 307}, {953, 374, 953, 352}, {1051, 374, 1051, 352}, {775, 524, 775, 627}},
    {"StarCraftPage", "StarCraftNewsPage", "BlizzardSite"},
    "StarCraft" NOT_INSTALLED,
    "STARCRAFT"};

// The start button's tooltip is split before the digit 2, because a hex escape takes in every hex
// digit that follows and would swallow it.
const SGatewayLayout kDiabloLayout = {
    {484, 11, 594, 1078},
    {104, 16, 0, 999},
    {kRefresh, "\xB7\xCE\xB9\xAB\xC4\xAB\xB6\xF3 \xC8\xA8\xB0\xA1\xB1\xE2", "Battlenet News",
     "\xC1\xA6\xC0\xDB\xBB\xE7 \xC8\xA8\xB0\xA1\xB1\xE2",
     "\xB5\xF0\xBE\xC6\xBA\xED\xB7\xCE" "2 \xBD\xC7\xC7\xE0\xC7\xCF\xB1\xE2"},
    {{733, 284, 733, 262}, {733, 329, 733, 307}, {660, 374, 660, 352}, {758, 374, 758, 352}, {882, 524, 882, 627}},
    {"FanSite", "FanSiteNewsPage", "BlizzardSite"},
    "Diablo2" NOT_INSTALLED,
    "DIABLO2"};

// The buttons' windows (left, top, right, bottom), the same on both panels.
const int32_t kButtonWindows[CGatewayPanel::eButtons][4] = {
    {479, 54, 576, 76}, {479, 81, 576, 103}, {479, 108, 576, 130}, {479, 135, 576, 157}, {357, 54, 463, 157}};

const int32_t kPayload = eEchoPayload;
const DWORD kSocketTimeoutMs = 5000;

// A row's end in a posted message's lParam: the state in the low byte, the time above.
LPARAM PackEnd(ERowState eState, int32_t nMs) {
  // The time has 24 bits, so it is clamped to 0..0xFFFFFF to keep the packed value within 32 bits.
  // With 37 ms the upper part is 37 * 256 = 9472, and the state is added in the low byte.
  uint32_t nTime = nMs < 0 ? 0 : (nMs > 0xFFFFFF ? 0xFFFFFF : static_cast<uint32_t>(nMs));
  return static_cast<LPARAM>((nTime << 8) | static_cast<uint32_t>(eState));
}

// The arguments run size, atlas position, target position. Without a loaded atlas nothing is
// drawn.
void CopyAtlas(HDC hDC, int w, int h, int nFromX, int nFromY, int x, int y) {
  if (SkinAtlas().m_hDC) BitBlt(hDC, x, y, w, h, SkinAtlas().m_hDC, nFromX, nFromY, SRCCOPY);
}

}  // namespace

CGatewayPanel::CGatewayPanel(EGame eGame)
    : m_eGame(eGame),
      m_hList(0),
      m_nRows(0),
      m_layout(eGame == eStarCraft ? kStarCraftLayout : kDiabloLayout),
      m_hNotify(0),
      m_nMeasuring(-1) {
  // The buttons exist from here on, but their windows are made in OnCreate. The ids 1 to 5 are the
  // cases of OnCommand.
  for (int i = 0; i < eButtons; ++i) m_apButtons[i] = new CImageButton(this, i + 1, m_layout.s_apToolTips[i], 0, false);
  // Tells each socket its row, which comes back as nRow in the callbacks.
  for (int r = 0; r < eMaxRows; ++r) m_aSockets[r].Bind(this, r);
}

CGatewayPanel::~CGatewayPanel() {
  // First, because the sockets call back into this object.
  StopMeasurements();
  for (int i = eButtons - 1; i >= 0; --i) delete m_apButtons[i];
}

bool CGatewayPanel::ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (nMsg) {
    case WM_CREATE:
      OnCreate();
      break;
    case WM_DESTROY:
      StopMeasurements();
      for (CImageButton* p : m_apButtons) p->DestroyWindow();
      break;
    case WM_PAINT:
      OnPaint();
      break;
    case WM_NOTIFY:
      OnNotify(reinterpret_cast<const NMHDR*>(lParam));
      break;
    case eMsgRowEnd:
      // Undoes PackEnd: 9472 plus the state gives 37 ms. The unsigned cast keeps the shift from
      // spreading a sign bit when the time is 0x800000 or more.
      EndRow(static_cast<int32_t>(wParam), static_cast<ERowState>(lParam & 0xFF),
             static_cast<int32_t>(static_cast<uint32_t>(lParam) >> 8));
      break;
    default:
      return CPanelBase::ProcessMessage(nMsg, wParam, lParam, pResult);
  }
  *pResult = 0;
  return true;
}

void CGatewayPanel::ReadRows() {
  // The call also sets m_nRows, which bounds every later use of the row arrays.
  const SGatewayRow* pRows = GatewayTable(m_eGame, m_nRows);
  for (int32_t r = 0; r < m_nRows; ++r) {
    char sz[256];
    LauncherSetting(pRows[r].s_pAddressSetting, sz);
    m_astrAddress[r] = sz;
    if (pRows[r].s_pName) {
      m_astrName[r] = pRows[r].s_pName;
    } else {
      // A row without a fixed name takes the portal's name from the settings. The buffer can be
      // reused because the address has already been copied.
      LauncherSetting(kPortalNameSetting, sz);
      m_astrName[r] = sz;
    }
  }
}

void CGatewayPanel::OnCreate() {
  m_hNotify = m_hWnd;  // before any receive thread starts; cleared once all have ended
  HDC hAtlas = SkinAtlas().m_hDC;
  for (int i = 0; i < eButtons; ++i) {
    const int32_t* w = kButtonWindows[i];
    const int32_t* a = m_layout.s_anAtlas[i];
    // The windows are stored as edges, so the first button is 576 - 479 = 97 wide and 76 - 54 = 22
    // high.
    int cx = w[2] - w[0], cy = w[3] - w[1];
    RECT rcNormal = SkinRect(a[0], a[1], cx, cy), rcPressed = SkinRect(a[2], a[3], cx, cy);
    m_apButtons[i]->SetImages(hAtlas, rcNormal, rcPressed, rcPressed, rcNormal, 0);
    m_apButtons[i]->Create(m_hWnd, SkinRect(w[0], w[1], cx, cy));
  }
  // Registers the list view class, without which the window below could not be created.
  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&icc);
  // The list covers x 17 to 346 and y 55 to 155, just inside the frame that OnPaint draws. Its
  // header cannot be clicked to sort, so a list row keeps the index of its address and name.
  m_hList = CreateWindowExA(0, WC_LISTVIEWA, "",
                            WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER,
                            17, 55, 330, 101, m_hWnd, 0, GetModuleHandleA(0), 0);
  // Without a list m_nRows stays 0: a refresh does nothing and a start asks for a server.
  if (!m_hList) return;
  ListView_SetExtendedListViewStyle(m_hList, LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
  ListView_SetTextColor(m_hList, RGB(0x63, 0x65, 0x63));
  const char* const apColumns[3] = {"Server", "IP", "Time"};
  const int anWidths[3] = {140, 100, 60};
  for (int c = 0; c < 3; ++c) {
    LVCOLUMNA col = LVCOLUMNA();
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    col.pszText = const_cast<char*>(apColumns[c]);
    col.cx = anWidths[c];
    col.iSubItem = c;
    SendMessageA(m_hList, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&col));
  }
  ReadRows();
  for (int32_t r = 0; r < m_nRows; ++r) {
    LVITEMA item = LVITEMA();
    item.mask = LVIF_TEXT;
    item.iItem = r;
    item.pszText = const_cast<char*>(m_astrName[r].c_str());
    // Creates the row with its first column; the other two cells can be set only once the row
    // exists.
    SendMessageA(m_hList, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    SetCell(r, 1, m_astrAddress[r]);
    SetCell(r, eColumnTime, RowText(eRowUnmeasured));
  }
}

void CGatewayPanel::OnPaint() {
  PAINTSTRUCT ps;
  HDC hDC = BeginPaint(m_hWnd, &ps);
  // The background goes first, as the header and title pieces are drawn over it.
  CopyAtlas(hDC, 593, 171, 594, 852, 0, 0);
  const int32_t* h = m_layout.s_anHeader;
  CopyAtlas(hDC, h[0], h[1], h[2], h[3], 37, 26);
  const int32_t* t = m_layout.s_anTitle;
  CopyAtlas(hDC, t[0], t[1], t[2], t[3], 16, 7);
  HPEN hPen = CreatePen(PS_SOLID, 1, RGB(0x94, 0x92, 0x94));
  HGDIOBJ hOldPen = SelectObject(hDC, hPen);
  // The null brush makes Rectangle draw the outline only and leave the background visible.
  HGDIOBJ hOldBrush = SelectObject(hDC, GetStockObject(NULL_BRUSH));
  Rectangle(hDC, 16, 54, 348, 157);  // the frame's last pixels are (347, 156)
  SelectObject(hDC, hOldBrush);
  // The pen must be out of the device context before it is deleted.
  SelectObject(hDC, hOldPen);
  DeleteObject(hPen);
  EndPaint(m_hWnd, &ps);
}

void CGatewayPanel::OnNotify(const NMHDR* pHeader) {
  if (!pHeader || pHeader->hwndFrom != m_hList || !m_hList || pHeader->code != static_cast<UINT>(NM_DBLCLK)) return;
  // The index is -1 for a double click beside the rows. The check below ignores it, where
  // StartWithRow would show its message box.
  int32_t nRow = reinterpret_cast<const NMITEMACTIVATE*>(pHeader)->iItem;
  if (nRow >= 0 && nRow < m_nRows) StartWithRow(nRow);
}

void CGatewayPanel::OnCommand(int32_t nId) {
  switch (nId) {
    case 1:
      RefreshGateways();
      break;
    case 2:
    case 3:
    case 4: {
      char szAddress[512];
      // Buttons 2 to 4 map to page entries 0 to 2.
      SitePage(m_layout.s_apPages[nId - 2], "", szAddress);
      OpenPage(szAddress);
      break;
    }
    case 5:
      // With no row selected this passes -1, which StartWithRow answers with the request to select
      // a server.
      StartWithRow(m_hList ? ListView_GetNextItem(m_hList, -1, LVNI_SELECTED) : -1);
      break;
  }
}

void CGatewayPanel::RefreshGateways() {
  // A value of 0 or more means that a pass is under way; a second one would move m_nMeasuring
  // under the first.
  if (!m_hList || m_nMeasuring >= 0) return;
  for (int32_t r = 0; r < 20; ++r)
    if (r < m_nRows) SetCell(r, eColumnTime, RowText(eRowUnmeasured));
  // Stays disabled until EndRow has handled the last row.
  EnableWindow(m_apButtons[0]->m_hWnd, FALSE);
  MeasureRow(0);
}

void CGatewayPanel::MeasureRow(int32_t nRow) {
  m_nMeasuring = nRow;
  // A callback may come before the waiting text is set, but its end is posted and so handled only
  // after this method returns. A failed start is posted too, so the pass goes on to the next row
  // without recursion.
  if (m_aSockets[nRow].Start(m_astrAddress[nRow].c_str(), kPayload, kSocketTimeoutMs) == CIcmpSocket::eStarted)
    SetCell(nRow, eColumnTime, RowText(eRowWaiting));
  else
    PostEnd(nRow, eRowSocketError, 0);
}

void CGatewayPanel::EndRow(int32_t nRow, ERowState eState, int32_t nMs) {
  if (nRow != m_nMeasuring) return;  // a pass stopped meanwhile
  SetCell(nRow, eColumnTime, RowText(eState, nMs));
  // With three rows the pass runs 0, 1, 2 and then falls through to the reset.
  if (nRow + 1 < m_nRows) {
    MeasureRow(nRow + 1);
    return;
  }
  m_nMeasuring = -1;
  EnableWindow(m_apButtons[0]->m_hWnd, TRUE);
}

void CGatewayPanel::StopMeasurements() {
  for (CIcmpSocket& s : m_aSockets) s.Close();
  // Ends still in the message queue now match no row, so EndRow drops them.
  m_nMeasuring = -1;
  m_hNotify = 0;
}

void CGatewayPanel::PostEnd(int32_t nRow, ERowState eState, int32_t nMs) {
  // Posted, not sent: a sending receive thread would wait for the window thread, which may itself
  // be waiting for that thread to end.
  if (m_hNotify) PostMessageA(m_hNotify, eMsgRowEnd, static_cast<WPARAM>(nRow), PackEnd(eState, nMs));
}

void CGatewayPanel::OnPingFailed(int32_t nRow) { PostEnd(nRow, eRowNoReply, 0); }

void CGatewayPanel::OnEchoReply(int32_t nRow, const uint8_t* pPacket, int32_t nLength, const sockaddr_in& sender) {
  (void)sender;  // the socket took only the destination's replies
  // A negative length becomes 0 before the cast, which would otherwise turn it into a huge size.
  int32_t nMs = EchoMs(pPacket, nLength > 0 ? static_cast<size_t>(nLength) : 0, PortalSys::NowMs());
  // A negative result means the packet gave no time; the row then ends as unanswered and PackEnd
  // stores 0.
  PostEnd(nRow, nMs < 0 ? eRowNoReply : eRowTime, nMs);
}

void CGatewayPanel::OnSendResult(int32_t nRow, int32_t nCode) {
  // A whole send ends nothing yet: the row waits for its reply or for OnPingFailed.
  if (nCode != eSendWhole) PostEnd(nRow, SendEnd(static_cast<ESendResult>(nCode)), 0);
}

// Checks the row, then the installation, then writes the gateways. The start is requested only
// after a successful write; each failure shows its own message and changes nothing further.
void CGatewayPanel::StartWithRow(int32_t nRow) {
  if (nRow < 0 || nRow >= m_nRows) {
    LauncherBox(0, kSelectServer, "Q7Launcher", MB_TASKMODAL | MB_ICONWARNING);
    return;
  }
  const SInstallInfo& game = m_eGame == eStarCraft ? InstallRecords().s_starCraft : InstallRecords().s_diablo2;
  if (!game.s_nFound) {
    LauncherBox(0, m_layout.s_pNotInstalled, kFailed, MB_TASKMODAL | MB_ICONWARNING);
    return;
  }
  SEntry chosen = ChosenEntry(m_astrAddress[nRow], m_astrName[nRow]);
  int nWritten = m_eGame == eStarCraft ? WriteStarCraftGateways(kBattleNetKey, chosen)
                                       : WriteDiabloGateways(kBattleNetKey, chosen);
  if (nWritten)
    RequestDeferredStart(m_layout.s_pStartKey);
  else
    LauncherBox(0, kRegistryFailed, kError, MB_TASKMODAL | MB_ICONERROR);
}

std::string CGatewayPanel::CellText(int32_t nRow, int32_t nColumn) const {
  if (!m_hList || nRow < 0 || nRow >= m_nRows) return "";
  // Starts empty, so a failed read returns an empty text. At most 127 bytes of a cell come back.
  char sz[128] = "";
  LVITEMA item = LVITEMA();
  item.iSubItem = nColumn;
  item.pszText = sz;
  item.cchTextMax = sizeof(sz);
  SendMessageA(m_hList, LVM_GETITEMTEXTA, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&item));
  return sz;
}

void CGatewayPanel::SetCell(int32_t nRow, int32_t nColumn, const std::string& strText) {
  LVITEMA item = LVITEMA();
  item.iSubItem = nColumn;
  // The cast is harmless because the list view copies the text and does not write to it.
  item.pszText = const_cast<char*>(strText.c_str());
  SendMessageA(m_hList, LVM_SETITEMTEXTA, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&item));
}
