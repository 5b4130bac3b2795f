/*
 * Pumps a thread's messages. Run lets the idle handlers work while the queue is empty, then waits
 * for a message, offers it to the filters and dispatches it if none takes it. The kind of message
 * decides whether another idle round may follow. Register and Unregister keep a per-thread chain
 * of loops; Run does not call them.
 */
#include "MessageLoop.h"

#include <algorithm>

namespace {
thread_local CMessageLoop* t_pCurrent = 0;

template <class T>
void Remove(std::vector<T*>* pV, T* p) {
  pV->erase(std::remove(pV->begin(), pV->end(), p), pV->end());
}
}  // namespace

CMessageLoop::CMessageLoop() : m_pPrevious(0), m_bRegistered(false) {}

CMessageLoop::~CMessageLoop() { Unregister(); }

void CMessageLoop::AddFilter(IMessageFilter* p) { m_vFilters.push_back(p); }
void CMessageLoop::RemoveFilter(IMessageFilter* p) { Remove(&m_vFilters, p); }
void CMessageLoop::AddIdleHandler(IIdleHandler* p) { m_vIdle.push_back(p); }
void CMessageLoop::RemoveIdleHandler(IIdleHandler* p) { Remove(&m_vIdle, p); }

void CMessageLoop::Register() {
  if (m_bRegistered) return;
  m_pPrevious = t_pCurrent;
  t_pCurrent = this;
  m_bRegistered = true;
}

void CMessageLoop::Unregister() {
  if (!m_bRegistered) return;
  // Loops should unregister in reverse order: one that is not the current loop leaves t_pCurrent
  // as it is.
  if (t_pCurrent == this) t_pCurrent = m_pPrevious;
  m_pPrevious = 0;
  m_bRegistered = false;
}

CMessageLoop* CMessageLoop::Current() { return t_pCurrent; }

bool CMessageLoop::PreTranslate(MSG* pMsg) {
  // Newest filter first; a copy, so a filter may remove itself.
  std::vector<IMessageFilter*> v(m_vFilters);
  for (size_t i = v.size(); i-- > 0;)
    if (v[i]->PreTranslateMessage(pMsg)) return true;
  return false;
}

bool CMessageLoop::Idle() {
  std::vector<IIdleHandler*> v(m_vIdle);
  bool bMore = false;
  // OnIdle stands left of the ||, so each handler runs even after an earlier one asked for more.
  for (IIdleHandler* p : v) bMore = p->OnIdle() || bMore;
  return bMore;
}

int CMessageLoop::Run() {
  MSG msg;
  bool bIdle = true;
  for (;;) {
    while (bIdle && !PeekMessageA(&msg, 0, 0, 0, PM_NOREMOVE)) bIdle = Idle();
    BOOL bGot = GetMessageA(&msg, 0, 0, 0);
    if (bGot == -1) return -1;
    if (!bGot) return static_cast<int>(msg.wParam);
    if (!PreTranslate(&msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    // Input and paints are worth an idle pass; timers and the like are not.
    bIdle = msg.message != WM_TIMER && msg.message != 0x118 /* the caret's blink */;
  }
}
