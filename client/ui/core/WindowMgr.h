// CWindowMgr: the application's z-ordered list of in-game windows. Owns the windows given
// to Attach and a plain head window that anchors the list. Created by the application's
// input set-up; per tick HandleMouse (after CInputMgr::Poll, before the screen), per frame
// Draw (after the screen); RemoveAll once at the end. Main thread only.
// Links: head.next is the front window, each next lies behind, the back window's next is
// null; head.prev is the back window (the head itself when the list is empty).
#ifndef Q7_UI_CORE_WINDOWMGR_H
#define Q7_UI_CORE_WINDOWMGR_H

#include "WindowBase.h"

// The ids by which screens and the application find their windows.
enum EWindowId {
  eWindowMinimap = 0,
  eWindowTurnOrder = 1,
  eWindowSound = 2,
  eWindowWarning = 3,
  eWindowMessenger = 4,
  eWindowEmoticon = 5,
};

class CWindowMgr {
 public:
  typedef SWindowMouse SMouse;

  CWindowMgr();
  ~CWindowMgr();

  void SetInput(CInputMgr* pInput) { m_pInput = pInput; }
  // At the back, under every window there; the manager owns it from now on. Null is ignored.
  void Attach(CWindowBase* pWindow);
  // Offers the mouse front to back in the order the list had when the walk began.
  void HandleMouse();
  // Back to front: the front window is drawn last.
  void Draw();
  // The first window (front to back) with the id; nothing when none has it.
  void Show(int32_t nId, bool bShow);
  int32_t IsVisible(int32_t nId) const;
  // Unlinks and deletes the first window with the id. During a walk a window behind the one
  // being visited may be removed (it is then skipped); the visited window must not remove itself.
  void Remove(int32_t nId);
  // Deletes every window and the head; idempotent.
  void RemoveAll();

  CWindowBase* Find(int32_t nId) const;
  CWindowBase* GetFront() const { return m_pHead ? m_pHead->m_pNext : 0; }
  CWindowBase* GetBack() const { return m_pHead && m_pHead->m_pPrev != m_pHead ? m_pHead->m_pPrev : 0; }
  const SMouse& GetMouse() const { return m_Mouse; }

 private:
  static const int kMaxWalk = 64;  // windows of one walk; the game has six

  CInputMgr* m_pInput;
  CWindowBase* m_pHead;
  CWindowBase* m_pCursor;
  SMouse m_Mouse;
  CWindowBase* m_Walk[kMaxWalk];  // this tick's order, front to back
  int m_nWalk;

  CWindowMgr(const CWindowMgr&) = delete;
  CWindowMgr& operator=(const CWindowMgr&) = delete;
};

#endif
