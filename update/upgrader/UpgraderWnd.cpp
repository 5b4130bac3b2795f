// The window's life: the update object and its sink, the face built at WM_CREATE, the start
// of the update, the messages, the abort command and the drag. Drawing: UpgraderWnd_Draw.cpp.
#include "UpgraderWnd.h"

#include <stdio.h>

#include "ComHolders.h"
#include "ErrorLog.h"
#include "Q7Exception.h"
#include "UpgraderFace.h"
#include "UpgraderIds.h"
#include "UpgraderSink.h"
#include "UpgraderSystem.h"
#include "UpgraderTexts.h"

namespace {
// FindRunning compares against its own copy of this name in UpgraderMain.cpp; change both
// together.
const char kMainClass[] = "Q7WINDOW";

// The caller owns the returned string and frees it with SysFreeString. Null is taken as an empty
// text.
BSTR AllocAnsi(const char* p) {
  CBstr b = CBstr::FromAnsi(p ? p : "");
  return b.Detach();
}
}  // namespace

CUpgraderWnd::CUpgraderWnd()
    : m_pSink(0),
      m_nPercent(0),
      m_nPreviousPercent(0),
      m_pText(0),
      m_hResources(0),
      m_nBarWidth(0),
      m_nBarHeight(0),
      m_StatusSize(),
      m_Abort(this, ID_ABORT, kTextAbortTip, 0, false),
      m_pTarget(0),
      m_bstrName(0),
      m_bstrParam(0),
      m_rcPress(),
      m_ptPress() {
  m_pText = static_cast<char*>(VirtualAlloc(0, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
}

// Repeats the cleanup UpgraderMain does, for a window object deleted without it; parts already
// released are skipped by the tests.
CUpgraderWnd::~CUpgraderWnd() {
  if (m_hWnd) DestroyWindow();
  ReleaseSink();
  if (m_bstrName) SysFreeString(m_bstrName);
  if (m_bstrParam) SysFreeString(m_bstrParam);
  if (m_pText) VirtualFree(m_pText, 0, MEM_RELEASE);
  m_pText = 0;
}

// Any negative result means failure to the caller: -1 without a sink, -2 after an exception whose
// box was shown here, otherwise the HRESULT of the creation or of Connect. On failure a sink
// already made stays in m_pSink until ReleaseSink.
LONG CUpgraderWnd::CreateUpdateObject() {
  CQ7Translator translator;
  try {
    m_pSink = CUpgraderSink::Create();
    if (!m_pSink) return -1;
    IDispatch* pUpdater = 0;
    // The dual interface is asked for and kept as the IDispatch it begins with.
    HRESULT hr = CoCreateInstance(kClsidQ7OUpdater, 0, CLSCTX_INPROC_SERVER, kIidQ7OUpdater,
                                  reinterpret_cast<void**>(&pUpdater));
    if (FAILED(hr)) return hr;
    m_pSink->SetUpdater(pUpdater);
    // The sink took its own reference in SetUpdater, so the one from CoCreateInstance is given
    // back here.
    pUpdater->Release();
    return m_pSink->Connect();
  } catch (const CQ7Exception& e) {
    char sz[1024];
    snprintf(sz, sizeof sz, kTextInitControl, e.m_szMessage);
    UpgraderBox(sz, kCaptionFault, MB_ICONERROR);
    return -2;
  }
}

// Puts a given object in place of the created one. Events are not connected here, and the caller
// keeps its own reference.
int CUpgraderWnd::UseUpdateObject(IDispatch* pUpdater) {
  ReleaseSink();
  m_pSink = CUpgraderSink::Create();
  if (!m_pSink) return 0;
  m_pSink->SetUpdater(pUpdater);
  return 1;
}

// Only the pointer to the target is kept, so it must stay valid until StartUpdateJob has run; the
// name and parameter are copied. Calling it again frees the earlier copies.
void CUpgraderWnd::SetTarget(const SUpgradeTarget* pTarget, const char* pParam) {
  m_pTarget = pTarget;
  if (m_bstrName) SysFreeString(m_bstrName);
  if (m_bstrParam) SysFreeString(m_bstrParam);
  m_bstrName = AllocAnsi(pTarget ? pTarget->s_szAppName : "");
  m_bstrParam = AllocAnsi(pParam);
}

void CUpgraderWnd::ReleaseSink() {
  if (!m_pSink) return;
  CQ7Translator translator;
  try {
    CUpgraderSink* p = m_pSink;
    // Cleared before the calls below, so a nested call or an exception cannot make a later
    // ReleaseSink release the same sink twice.
    m_pSink = 0;
    p->Disconnect();  // the object holds the sink until then
    p->SetWindow(0);
    p->Release();
  } catch (const CQ7Exception& e) {
    e.Log("error.log");
  }
}

HWND CUpgraderWnd::CreateMain(const RECT& rc, HINSTANCE hResources) {
  // Stored before Create because WM_CREATE, and with it OnCreate, runs before that call returns.
  m_hResources = hResources;
  if (!RegisterClassOnce(kMainClass, CS_DBLCLKS, LoadCursor(0, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)))
    return 0;
  return Create(kMainClass, 0, rc, 0, WS_OVERLAPPEDWINDOW);
}

void CUpgraderWnd::OnCreate() {
  CQ7Translator translator;
  try {
    BuildFace();
    StartUpdateJob();
  } catch (const CQ7Exception& e) {
    // The exception ends here: ProcessMessage still answers 0 to WM_CREATE, so the creation of the
    // window goes on.
    char sz[128];
    snprintf(sz, sizeof sz, "%s", e.m_szMessage);
    UpgraderBox(sz, kCaptionUpgraderFault, MB_ICONERROR);
  }
}

void CUpgraderWnd::StartUpdateJob() {
  if (!m_pSink || !m_pTarget) return;
  // The sink must know the window before StartUpdate, since events may come from the object's
  // worker thread from then on.
  m_pSink->SetWindow(m_hWnd);
  // These hold the converted strings until the function ends; PutString only borrows them.
  CBstr exe = CBstr::FromAnsi(m_pTarget->s_szExecutable), folder = CBstr::FromAnsi(m_pTarget->s_szInstallDir),
        addr = CBstr::FromAnsi(m_pTarget->s_szServerAddr);
  // The order is the object's: it reads nothing until StartUpdate.
  const HRESULT aResults[] = {
      m_pSink->PutString(eDispAppExecutable, exe),   m_pSink->PutLong(eDispAppId, m_pTarget->s_nAppId),
      m_pSink->PutString(eDispAppName, m_bstrName),  m_pSink->PutString(eDispAppPath, folder),
      m_pSink->PutLong(eDispCloseAfterLaunch, 1),    m_pSink->PutString(eDispCommandParam, m_bstrParam),
      m_pSink->PutString(eDispUpgradeServerAddr, addr), m_pSink->PutLong(eDispUpgradeServerPort, m_pTarget->s_nPort),
  };
  // A failed property is logged and does not stop the start. The number logged is the place in the
  // array from 0, so 2 is the application name.
  for (size_t i = 0; i < sizeof aResults / sizeof aResults[0]; ++i)
    if (FAILED(aResults[i]))
      AppendErrorLog("error.log", "\r\nCUpgraderWnd::StartUpdateJob property %d: 0x%lX", int(i), aResults[i]);
  m_pSink->CallMethod(eDispStartUpdate);
}

void CUpgraderWnd::OnCommand(int32_t nId) {
  // The abort only asks the object to stop. The window stays until the End event arrives as
  // WM_QUIT and UpgraderMain destroys it.
  if (nId != ID_ABORT || !m_pSink) return;
  CQ7Translator translator;
  try {
    m_pSink->CallMethod(eDispAbortUpdating);
  } catch (const CQ7Exception&) {
  }
}

// True means the message was handled and *pResult holds the answer; other messages go to the base
// class.
bool CUpgraderWnd::ProcessMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (nMsg) {
    case WM_CREATE:
      OnCreate();
      *pResult = 0;
      return true;
    // Posts no quit message, because the loop is ended by the sink's WM_QUIT and the window is
    // destroyed after that.
    case WM_DESTROY:
      *pResult = 0;
      return true;
    case WM_CLOSE:
      // Closing by the system is the abort button: the window goes with the End the abort
      // raises, so no hidden upgrader is left waiting for an End that never comes.
      OnCommand(ID_ABORT);
      *pResult = 0;
      return true;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint and EndPaint run even without a back buffer: they validate the area, and
      // without them WM_PAINT would keep coming.
      HDC hDC = BeginPaint(m_hWnd, &ps);
      if (m_BackBuffer.m_hDC)
        BitBlt(hDC, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, m_BackBuffer.m_hDC, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
      EndPaint(m_hWnd, &ps);
      *pResult = 0;
      return true;
    }
    case WM_LBUTTONDOWN:
      // The drag starts from the window's rectangle and the cursor at the press, both in screen
      // coordinates, because client coordinates shift as the window moves.
      GetWindowRect(m_hWnd, &m_rcPress);
      m_ptPress.x = static_cast<short>(LOWORD(lParam));
      m_ptPress.y = static_cast<short>(HIWORD(lParam));
      ClientToScreen(m_hWnd, &m_ptPress);
      SetCapture(m_hWnd);
      *pResult = 0;
      return true;
    case WM_MOUSEMOVE:
      if (GetCapture() == m_hWnd) {
        // While the mouse is captured the position can lie left of or above the window, so the
        // words are read as signed.
        POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ClientToScreen(m_hWnd, &pt);
        // The offset is taken from the press, not from the last move, so rounding or skipped moves
        // do not add up: pressed at x 500 with the left edge at 300, a cursor at 520 puts the edge
        // at 320.
        MoveWindow(m_hWnd, m_rcPress.left + (pt.x - m_ptPress.x), m_rcPress.top + (pt.y - m_ptPress.y),
                   m_rcPress.right - m_rcPress.left, m_rcPress.bottom - m_rcPress.top, TRUE);
      }
      *pResult = 0;
      return true;
    case WM_LBUTTONUP:
      if (GetCapture() == m_hWnd) ReleaseCapture();
      *pResult = 0;
      return true;
    case WM_UPGRADER_PROGRESS:
      // Undoes the sink's cast to WPARAM through a signed type of the same width, so a negative
      // value would keep its sign.
      DrawProgress(static_cast<int>(static_cast<INT_PTR>(wParam)));
      *pResult = 0;
      return true;
    case WM_UPGRADER_TEXT:
      // lParam is only tested, not read through: the text is copied under the sink's lock into a
      // buffer as large as the sink's own, so it is neither cut nor changed while being drawn.
      if (lParam && m_pSink) {
        char sz[CUpgraderSink::kTextBytes];
        m_pSink->CopyText(sz, sizeof sz);
        DrawStatus(sz);
      }
      *pResult = 0;
      return true;
    default:
      return CWindowBase::ProcessMessage(nMsg, wParam, lParam, pResult);
  }
}
