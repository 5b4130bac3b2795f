/*
 * Keeps the windows in a doubly linked list behind a head window, offers them the mouse front to
 * back and draws them back to front. HandleMouse fills one shared record per tick; the window that
 * takes it clears s_bOn, so those behind are still called but find no mouse in it. Attach takes
 * ownership, and Remove or RemoveAll deletes.
 */
#include "WindowMgr.h"

CWindowMgr::CWindowMgr()
    : m_pInput(0), m_pHead(new CWindowBase()), m_pCursor(0), m_Mouse{0, 0, 0, 0}, m_Walk(), m_nWalk(0) {
  // Pointing at itself, the head doubles as the back window of an empty list, so Attach links the
  // first window with no special case.
  m_pHead->m_pPrev = m_pHead;
}

CWindowMgr::~CWindowMgr() { RemoveAll(); }

void CWindowMgr::Attach(CWindowBase* pWindow) {
  if (!pWindow || !m_pHead) return;
  CWindowBase* pBack = m_pHead->m_pPrev;
  pWindow->m_pPrev = pBack;
  pWindow->m_pNext = 0;
  pBack->m_pNext = pWindow;
  m_pHead->m_pPrev = pWindow;
  pWindow->SetMgr(m_pHead);
}

void CWindowMgr::HandleMouse() {
  if (!m_pHead) return;
  m_Mouse.s_bOn = 1;
  m_Mouse.s_bButton = m_pInput && m_pInput->IsLButton() ? 1 : 0;
  SPoint pt = {0, 0};
  if (m_pInput) m_pInput->GetMousePos(&pt);
  m_Mouse.s_nX = pt.s_nX;
  m_Mouse.s_nY = pt.s_nY;
  // A window brought to the front moves at once, so the walk runs on a copy of the order.
  m_nWalk = 0;
  for (CWindowBase* p = m_pHead->m_pNext; p && m_nWalk < kMaxWalk; p = p->m_pNext) m_Walk[m_nWalk++] = p;
  for (int i = 0; i < m_nWalk; ++i) {
    m_pCursor = m_Walk[i];
    if (m_pCursor) m_pCursor->HandleMouse(m_Mouse);
  }
  m_pCursor = 0;
  m_nWalk = 0;
}

void CWindowMgr::Draw() {
  if (!m_pHead) return;
  // The front window's m_pPrev is the head, which ends the loop without being drawn; an empty list
  // ends at once.
  for (CWindowBase* p = m_pHead->m_pPrev; p && p != m_pHead; p = p->m_pPrev) p->Draw();
}

CWindowBase* CWindowMgr::Find(int32_t nId) const {
  if (!m_pHead) return 0;
  for (CWindowBase* p = m_pHead->m_pNext; p; p = p->m_pNext)
    if (p->GetId() == nId) return p;
  return 0;
}

void CWindowMgr::Show(int32_t nId, bool bShow) {
  if (CWindowBase* p = Find(nId)) p->Show(bShow);
}

int32_t CWindowMgr::IsVisible(int32_t nId) const {
  CWindowBase* p = Find(nId);
  return p ? p->IsVisible() : 0;
}

void CWindowMgr::Remove(int32_t nId) {
  CWindowBase* p = Find(nId);
  if (!p) return;
  p->m_pPrev->m_pNext = p->m_pNext;
  if (p->m_pNext)
    p->m_pNext->m_pPrev = p->m_pPrev;
  else
    m_pHead->m_pPrev = p->m_pPrev;  // its predecessor is the new back window
  for (int i = 0; i < m_nWalk; ++i)
    if (m_Walk[i] == p) m_Walk[i] = 0;  // removed by a window in front during the walk
  delete p;
}

void CWindowMgr::RemoveAll() {
  if (!m_pHead) return;
  CWindowBase* p = m_pHead->m_pNext;
  while (p) {
    CWindowBase* pNext = p->m_pNext;
    delete p;
    p = pNext;
  }
  delete m_pHead;
  // The null head turns later calls to Attach, Find, Draw and HandleMouse into no-ops, and lets
  // the destructor run RemoveAll a second time.
  m_pHead = 0;
  m_pCursor = 0;
  m_nWalk = 0;
}
