/*
 * Binds C++ objects to windows through a window property and one shared window procedure. Create
 * passes the object along and WindowProc binds it at WM_NCCREATE; SubclassWindow binds an existing
 * window and keeps its old procedure in m_pfnSuper. Messages go to ProcessMessage first and, if it
 * declines, to DefaultProc. WM_NCDESTROY undoes the binding, and OnFinalMessage is the last call
 * on the object.
 */
#include "WindowBase.h"

#include <string.h>

namespace {

const char kObjectProp[] = "Q7WindowObject";

// Registered class names; a handful per program, touched only by UI threads.
CRITICAL_SECTION* ClassLock() {
  static CRITICAL_SECTION lock;
  static LONG nMade = 0;
  static volatile LONG nReady = 0;
  // The first caller makes the lock. The others wait for nReady, because nMade is already 1 while
  // the lock is still being initialised.
  if (InterlockedCompareExchange(&nMade, 1, 0) == 0) {
    InitializeCriticalSection(&lock);
    InterlockedExchange(&nReady, 1);
  }
  while (!nReady) Sleep(0);
  return &lock;
}

struct SClass {
  char s_szName[128];
  ATOM s_nAtom;
};
SClass g_aClasses[64];
int g_nClasses = 0;

}  // namespace

CWindowBase::CWindowBase() : m_hWnd(0), m_pfnSuper(0) {}

CWindowBase::~CWindowBase() {
  // The window itself stays alive. One made by Create then gets default handling, as WindowProc no
  // longer finds an object.
  if (m_hWnd) {
    // The object goes first: the window must not call into it any more.
    if (m_pfnSuper) UnsubclassWindow();
    else RemovePropA(m_hWnd, kObjectProp);
    m_hWnd = 0;
  }
}

ATOM CWindowBase::RegisterClassOnce(const char* pClassName, UINT nStyle, HCURSOR hCursor, HBRUSH hBackground,
                                    HICON hIcon) {
  // At most 127 characters: a longer name would be cut in the table and never match again.
  if (!pClassName || strlen(pClassName) >= sizeof(g_aClasses[0].s_szName)) return 0;
  CRITICAL_SECTION* pLock = ClassLock();
  EnterCriticalSection(pLock);
  ATOM nAtom = 0;
  // Case is ignored, as Windows does for class names. A match returns the first registration's
  // atom, and the other arguments have no effect.
  for (int i = 0; i < g_nClasses && !nAtom; ++i)
    if (lstrcmpiA(g_aClasses[i].s_szName, pClassName) == 0) nAtom = g_aClasses[i].s_nAtom;
  if (!nAtom && g_nClasses < static_cast<int>(sizeof(g_aClasses) / sizeof(g_aClasses[0]))) {
    WNDCLASSEXA wc = WNDCLASSEXA();
    wc.cbSize = sizeof(wc);
    wc.style = nStyle;
    wc.lpfnWndProc = &CWindowBase::WindowProc;
    wc.hInstance = GetModuleHandleA(0);
    wc.hCursor = hCursor;
    wc.hbrBackground = hBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = pClassName;
    nAtom = RegisterClassExA(&wc);
    if (nAtom) {
      lstrcpynA(g_aClasses[g_nClasses].s_szName, pClassName, sizeof(g_aClasses[0].s_szName));
      g_aClasses[g_nClasses].s_nAtom = nAtom;
      ++g_nClasses;
    }
  }
  LeaveCriticalSection(pLock);
  return nAtom;
}

HWND CWindowBase::Create(const char* pClassName, HWND hParent, const RECT& rc, const char* pTitle, DWORD nStyle,
                         DWORD nExStyle, HMENU hMenuOrId) {
  if (m_hWnd) return 0;
  HWND hWnd = CreateWindowExA(nExStyle, pClassName, pTitle, nStyle, rc.left, rc.top, rc.right - rc.left,
                              rc.bottom - rc.top, hParent, hMenuOrId, GetModuleHandleA(0), this);
  if (!hWnd) m_hWnd = 0;  // a failed creation may have got as far as WM_NCCREATE
  return hWnd;
}

BOOL CWindowBase::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

BOOL CWindowBase::SubclassWindow(HWND hWnd) {
  if (m_hWnd || !hWnd || GetPropA(hWnd, kObjectProp)) return FALSE;
  // The property is set before the procedure is swapped; otherwise a message in between would find
  // no object and go to DefWindowProcA instead of the window's own procedure.
  if (!SetPropA(hWnd, kObjectProp, this)) return FALSE;
  m_hWnd = hWnd;
  m_pfnSuper = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWindowBase::WindowProc)));
  if (!m_pfnSuper) {
    RemovePropA(hWnd, kObjectProp);
    m_hWnd = 0;
    return FALSE;
  }
  return TRUE;
}

HWND CWindowBase::UnsubclassWindow() {
  HWND hWnd = m_hWnd;
  if (!hWnd || !m_pfnSuper) return 0;
  // The reverse order of SubclassWindow, for the same reason.
  SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  RemovePropA(hWnd, kObjectProp);
  m_pfnSuper = 0;
  m_hWnd = 0;
  return hWnd;
}

bool CWindowBase::ProcessMessage(UINT, WPARAM, LPARAM, LRESULT*) { return false; }

void CWindowBase::OnFinalMessage(HWND) {}

LRESULT CWindowBase::DefaultProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return CallWindowProcA(m_pfnSuper, m_hWnd, nMsg, wParam, lParam);
  return DefWindowProcA(m_hWnd, nMsg, wParam, lParam);
}

LRESULT CALLBACK CWindowBase::WindowProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  CWindowBase* pSelf = static_cast<CWindowBase*>(GetPropA(hWnd, kObjectProp));
  // Messages that arrive before WM_NCCREATE find no object and get default handling.
  if (!pSelf && nMsg == WM_NCCREATE) {
    const CREATESTRUCTA* pCreate = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    pSelf = static_cast<CWindowBase*>(pCreate->lpCreateParams);
    if (pSelf) {
      SetPropA(hWnd, kObjectProp, pSelf);
      pSelf->m_hWnd = hWnd;
    }
  }
  if (!pSelf) return DefWindowProcA(hWnd, nMsg, wParam, lParam);
  LRESULT nResult = 0;
  if (!pSelf->ProcessMessage(nMsg, wParam, lParam, &nResult)) nResult = pSelf->DefaultProc(nMsg, wParam, lParam);
  // Done after the message was handled, because DefaultProc still needs m_hWnd and m_pfnSuper.
  // ProcessMessage must therefore not delete the object.
  if (nMsg == WM_NCDESTROY) {
    WNDPROC pfnSuper = pSelf->m_pfnSuper;
    RemovePropA(hWnd, kObjectProp);
    if (pfnSuper) SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnSuper));
    pSelf->m_pfnSuper = 0;
    pSelf->m_hWnd = 0;
    // Nothing touches pSelf after this call, so an override may delete the object; nResult is a
    // local.
    pSelf->OnFinalMessage(hWnd);
  }
  return nResult;
}
