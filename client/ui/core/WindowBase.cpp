/*
 * Runs a window as a small state machine: Show, Fold and Unfold swap four member-function
 * pointers, and HandleMouse and Draw call through them. HandleMouse copies the tick's mouse
 * record, claims it when the pointer is inside or a drag is running, then calls the button handler
 * before the input handler, so a button step can blank the mouse before UpdateDrag reads it. A
 * drag moves only the outline until the release. Create sets the home position, and Show and
 * Unfold return the window there, dropping any dragged position.
 */
#include "WindowBase.h"

CWindowBase::CWindowBase()
    : m_nId(kNoId), m_pEngine(0), m_pInput(0), m_pHead(0), m_pPrev(0), m_pNext(0), m_nBlendMode(0),
      m_nBlendLevel(32), m_nMouseX(-1), m_nMouseY(-1), m_bMouseButton(0), m_nWidth(0), m_nHeight(0),
      m_nDragWidth(0), m_nDragHeight(0), m_nX(0), m_nY(0), m_nOutlineX(0), m_nOutlineY(0), m_nHomeX(0),
      m_nHomeY(0), m_nGrabX(0), m_nGrabY(0), m_nFoldX(0), m_nFoldY(0), m_nUnfoldX(0), m_nUnfoldY(0),
      m_nFoldedX(0), m_nFoldedY(0), m_nLargestX(0), m_nLargestY(0), m_bVisible(0), m_bFolded(0), m_bDragging(0),
      m_bConsumed(0), m_bDragArmed(0), m_pfnInput(&CWindowBase::HiddenInput), m_pfnDraw(&CWindowBase::Nothing),
      m_pfnButton(&CWindowBase::Nothing), m_pfnButtonDraw(&CWindowBase::Nothing) {}

void CWindowBase::Create(CSpeedEngineManager* pEngine, CInputMgr* pInput, int32_t x, int32_t y, int32_t nWidth,
                         int32_t nHeight, int32_t nDragWidth, int32_t nDragHeight, int32_t) {
  m_pEngine = pEngine;
  m_pInput = pInput;
  m_nX = m_nHomeX = x;
  m_nY = m_nHomeY = y;
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  m_nDragWidth = nDragWidth;
  m_nDragHeight = nDragHeight;
  // Top-left limits that keep the whole window on screen: a window 200 wide gets 800 - 200 = 600.
  m_nLargestX = kScreenWidth - nWidth;
  m_nLargestY = kScreenHeight - nHeight;
  // InstallShown has to run although the window ends hidden: Show swaps only the input and draw
  // handlers, so the button handlers must be set here.
  InstallShown();
  Show(false);  // owners show it through the manager by id
}

int CWindowBase::Load(CSpeedEngineManager*, CInputMgr*) { return 1; }

void CWindowBase::InstallShown() {
  m_pfnInput = &CWindowBase::Update;
  m_pfnDraw = &CWindowBase::DrawBody;
  bool bButtons = HasFoldButtons() != 0;
  m_pfnButton = bButtons ? &CWindowBase::FoldStep : &CWindowBase::Nothing;
  m_pfnButtonDraw = bButtons ? &CWindowBase::DrawFoldButton : &CWindowBase::Nothing;
}

void CWindowBase::InstallFolded() {
  m_pfnInput = &CWindowBase::UpdateDrag;
  m_pfnDraw = &CWindowBase::DrawFolded;
  bool bButtons = HasFoldButtons() != 0;
  m_pfnButton = bButtons ? &CWindowBase::UnfoldStep : &CWindowBase::Nothing;
  m_pfnButtonDraw = bButtons ? &CWindowBase::DrawUnfoldButton : &CWindowBase::Nothing;
}

void CWindowBase::Show(bool bShow) {
  m_bVisible = bShow ? 1 : 0;
  m_nX = m_nHomeX;
  m_nY = m_nHomeY;
  if (bShow) {
    m_pfnInput = &CWindowBase::Update;
    m_pfnDraw = &CWindowBase::DrawBody;
  } else {
    m_pfnInput = &CWindowBase::HiddenInput;
    m_pfnDraw = &CWindowBase::Nothing;
  }
  ResetMouse();
  m_bDragging = 0;
}

void CWindowBase::ResetMouse() {
  m_nMouseX = m_nMouseY = -1;
  m_bMouseButton = 0;
}

void CWindowBase::HandleMouse(SWindowMouse& mouse) {
  if (!m_bVisible) return;
  m_bConsumed = 0;
  if (!mouse.s_bOn) {
    ResetMouse();  // a window in front took the record
  } else {
    m_nMouseX = mouse.s_nX;
    m_nMouseY = mouse.s_nY;
    m_bMouseButton = mouse.s_bButton ? 1 : 0;
    // The sums are 64-bit so that position plus size cannot overflow. Both edges count as inside:
    // x 100 with width 50 takes 100 to 150.
    int64_t px = mouse.s_nX, py = mouse.s_nY;
    if (m_nX <= px && px <= int64_t(m_nX) + m_nWidth && m_nY <= py && py <= int64_t(m_nY) + m_nHeight) {
      mouse.s_bOn = 0;
      m_bConsumed = 1;
      if (mouse.s_bButton) BringToFront();
    } else if (m_bDragging) {
      mouse.s_bOn = 0;  // a drag keeps the mouse when the pointer leaves the window
      m_bConsumed = 1;
    }
  }
  (this->*m_pfnButton)();
  (this->*m_pfnInput)(mouse);
  if (m_bConsumed && m_pInput) m_pInput->SetClickReady(0);
}

void CWindowBase::Update(SWindowMouse& mouse) {
  // The drag goes first, so Process sees a blank mouse while the outline moves; on the release
  // tick the pointer with the button up still reaches it.
  UpdateDrag(mouse);
  Process();
}

void CWindowBase::UpdateDrag(SWindowMouse&) {
  // The mouse is -1 after ResetMouse, as when a window in front took the record; a running drag
  // then waits with its outline unchanged.
  if (m_nMouseX == -1) return;
  if (m_bDragging) {
    if (!m_bMouseButton) {
      m_nX = m_nOutlineX;  // the window moves once, at the release
      m_nY = m_nOutlineY;
      m_bDragging = 0;
      return;
    }
    // The grab offset is window minus pointer at the press: window 100 and pointer 130 give -30,
    // so a pointer at 200 puts the outline at 170. With a largest x of 600, a pointer at 700 gives
    // 670, which is clamped to 600.
    int64_t ox = int64_t(m_nMouseX) + m_nGrabX, oy = int64_t(m_nMouseY) + m_nGrabY;
    if (ox < 0) ox = 0;
    if (ox > m_nLargestX) ox = m_nLargestX;
    if (oy < 0) oy = 0;
    if (oy > m_nLargestY) oy = m_nLargestY;
    m_nOutlineX = static_cast<int32_t>(ox);
    m_nOutlineY = static_cast<int32_t>(oy);
    ResetMouse();  // the derived window sees no mouse while a drag runs
    return;
  }
  int64_t px = m_nMouseX, py = m_nMouseY;
  bool bTitle = m_nX <= px && px <= int64_t(m_nX) + m_nDragWidth && m_nY <= py && py <= int64_t(m_nY) + m_nDragHeight;
  if (!bTitle) {
    // Disarming off the title means that a press begun elsewhere and slid onto the title starts no
    // drag.
    m_bDragArmed = 0;
  } else if (!m_bMouseButton) {
    m_bDragArmed = 1;  // a drag needs a press after the pointer rested on the title
  } else if (m_bDragArmed) {
    m_bDragging = 1;
    m_nGrabX = m_nX - m_nMouseX;
    m_nGrabY = m_nY - m_nMouseY;
    m_nOutlineX = m_nX;
    m_nOutlineY = m_nY;
  }
}

void CWindowBase::Draw() {
  if (!m_bVisible) return;
  (this->*m_pfnDraw)();
  (this->*m_pfnButtonDraw)();
}

void CWindowBase::Fold(int32_t nWidth, int32_t nHeight) {
  m_bFolded = 1;
  InstallFolded();
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  m_nDragWidth = nWidth;
  m_nX = m_nFoldedX;
  m_nY = m_nFoldedY;
}

void CWindowBase::Unfold(int32_t nWidth, int32_t nHeight) {
  m_bFolded = 0;
  InstallShown();
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  m_nDragWidth = nWidth;
  m_nX = m_nHomeX;
  m_nY = m_nHomeY;
}

void CWindowBase::BringToFront() {
  CWindowBase* pHead = m_pHead;
  if (!pHead || pHead->m_pNext == this || !m_pPrev) return;
  // With the order A, B, C and C raised, B becomes the back window and C goes between the head and
  // A, giving C, A, B.
  m_pPrev->m_pNext = m_pNext;
  if (m_pNext)
    m_pNext->m_pPrev = m_pPrev;
  else
    pHead->m_pPrev = m_pPrev;  // this was the back window
  m_pNext = pHead->m_pNext;
  if (m_pNext) m_pNext->m_pPrev = this;
  m_pPrev = pHead;
  pHead->m_pNext = this;
  if (!m_pNext) pHead->m_pPrev = this;
}

bool CWindowBase::IsTop(const CWindowBase* pWindow) const { return m_pHead && m_pHead->m_pNext == pWindow; }
