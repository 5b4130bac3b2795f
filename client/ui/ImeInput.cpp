/*
 * Replaces the window's procedure with Proc, which finds the one attached input through
 * s_pInstance and passes the message to Handle. While the core is active, Handle turns keys,
 * characters and IME messages into calls on the core and ends them there. Everything else goes on
 * to the procedure that was there before. Detach undoes the replacement and also runs by itself
 * when the window is destroyed.
 */
#include "ImeInput.h"

#include <vector>

#include "AnsiText.h"
#include "ImmTable.h"

namespace {

const UINT kScanLeft = 0x4B;
const UINT kScanRight = 0x4D;
const DWORD kMaxCandidateBytes = 64 * 1024;  // more than any IME's list

}  // namespace

CImeInput* CImeInput::s_pInstance = 0;
WNDPROC CImeInput::s_pPrevious = 0;

CImeInput::CImeInput() : m_hImc(0), m_hWnd(0), m_Core(AnsiText::CodePage()) {}

CImeInput::~CImeInput() { Detach(); }

int CImeInput::Attach(HWND hWnd) {
  if (!hWnd || s_pInstance || m_hWnd) return 0;
  m_hWnd = hWnd;
  // The instance is set before the swap, so Proc can find it from the first message it gets.
  s_pInstance = this;
  s_pPrevious = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc)));
  return 1;
}

void CImeInput::Detach() {
  // Only the attached input may undo the swap; for another one, or on a second call, nothing
  // happens.
  if (s_pInstance != this) return;
  if (IsWindow(m_hWnd) && s_pPrevious) SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_pPrevious));
  s_pInstance = 0;
  s_pPrevious = 0;
  m_hWnd = 0;
}

LRESULT CALLBACK CImeInput::Proc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (s_pInstance && s_pInstance->m_hWnd == hWnd) return s_pInstance->Handle(hWnd, nMsg, wParam, lParam);
  return s_pPrevious ? CallWindowProcA(s_pPrevious, hWnd, nMsg, wParam, lParam)
                     : DefWindowProcA(hWnd, nMsg, wParam, lParam);
}

LRESULT CImeInput::Handle(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  // Detach clears s_pPrevious, so the copy is what still carries WM_NCDESTROY to the old procedure
  // below.
  WNDPROC pPrevious = s_pPrevious;
  if (nMsg == WM_NCDESTROY) Detach();  // the window goes: hand it back first
  if (m_Core.IsActive()) {
    switch (nMsg) {
      case WM_KEYDOWN:
        KeyDown(wParam, lParam);
        return 0;
      case WM_CHAR:
        // A negative GetKeyState means the key is held. Ctrl combinations and Tab are not text and
        // go on to the window.
        if (GetKeyState(VK_CONTROL) < 0 || wParam == '\t') break;
        m_Core.Char(static_cast<uint8_t>(wParam));
        return 0;
      case WM_IME_STARTCOMPOSITION:
        // Ending the message here keeps the system from opening its own composition window.
        return 0;
      case WM_IME_COMPOSITION:
        if (!m_Core.CanCompose()) break;
        Composition(lParam);
        // The default handling would send the result string again as characters, so it must not
        // see a message the core has taken.
        return 0;
      case WM_IME_NOTIFY:
        if (m_Core.IsFull()) break;
        Notify(wParam);
        return 0;
      default:
        break;
    }
  }
  return pPrevious ? CallWindowProcA(pPrevious, hWnd, nMsg, wParam, lParam) : DefWindowProcA(hWnd, nMsg, wParam, lParam);
}

void CImeInput::KeyDown(WPARAM wParam, LPARAM lParam) {
  switch (wParam) {
    case VK_END:
      m_Core.End();
      break;
    case VK_HOME:
      m_Core.Home();
      break;
    case VK_LEFT:
      m_Core.Left();
      break;
    case VK_RIGHT:
      m_Core.Right();
      break;
    case VK_DELETE:
      m_Core.Delete();
      break;
    case VK_PROCESSKEY: {
      // The arrow keys while the IME holds them page the candidates.
      const UINT nScan = (static_cast<UINT>(lParam) >> 16) & 0xFF;
      if (nScan == kScanLeft) m_Core.PageCandidates(-CImeInputCore::kPage);
      if (nScan == kScanRight) m_Core.PageCandidates(CImeInputCore::kPage);
      break;
    }
    default:
      break;
  }
  m_Core.ClearCompositionBuffer();
}

void CImeInput::Composition(LPARAM lParam) {
  // One message can carry both strings; the finished result then wins and the composition string
  // is not read. The bytes have no terminator, so the count goes along with them.
  if (lParam & GCS_RESULTSTR) {
    char result[CImeInputCore::kTextBytes];
    m_Core.CompositionResult(result, ReadComposition(m_hWnd, GCS_RESULTSTR, result, sizeof(result)));
  } else if (lParam & GCS_COMPSTR) {
    char comp[CImeInputCore::kCompBytes];
    m_Core.CompositionUpdate(comp, ReadComposition(m_hWnd, GCS_COMPSTR, comp, sizeof(comp)));
  }
}

void CImeInput::Notify(WPARAM wParam) {
  if (wParam == IMN_CLOSECANDIDATE) {
    m_Core.CloseCandidates();
    return;
  }
  if (wParam != IMN_OPENCANDIDATE && wParam != IMN_CHANGECANDIDATE) return;
  m_hImc = Imm().s_pGetContext(m_hWnd);
  if (!m_hImc) return;
  // The first call only asks for the size. An empty list or one above the limit is skipped, but
  // the context is still released below.
  const DWORD nBytes = Imm().s_pGetCandidateListA(m_hImc, 0, nullptr, 0);
  if (nBytes > 0 && nBytes <= kMaxCandidateBytes) {
    std::vector<uint8_t> list(nBytes);
    const DWORD nGot = Imm().s_pGetCandidateListA(m_hImc, 0, reinterpret_cast<LPCANDIDATELIST>(list.data()), nBytes);
    m_Core.SetCandidates(list.data(), nGot < nBytes ? nGot : nBytes);
  }
  Imm().s_pReleaseContext(m_hWnd, m_hImc);
  m_hImc = 0;
}
