// CWindowBase: the platform-free part of an in-game window: its rectangle and home, its own
// copy of the mouse, the title-area drag with its clamped outline, folding, the handler
// sets of its states and its links in the window manager's z-list. CWindow adds the sprites
// and fold buttons. Owned by CWindowMgr once attached (deleted through this base); main
// thread only. Calls: the derived Load, Create, SetId, CWindowMgr::Attach, then per tick
// HandleMouse (through the manager) and per frame Draw.
//
// States and their handlers (input / draw / button / button draw):
//   hidden:  ResetMouse / none      / unchanged / unchanged   -> shown (Show true)
//   shown:   Update     / DrawBody  / FoldStep  / DrawFold    -> hidden, folded (fold click)
//   folded:  UpdateDrag / DrawFolded/ UnfoldStep/ DrawUnfold  -> shown (unfold click), hidden
#ifndef Q7_UI_CORE_WINDOWBASE_H
#define Q7_UI_CORE_WINDOWBASE_H

#include <cstdint>

#include "InputMgr.h"

class CSpeedEngineManager;

// The manager's mouse record of one tick; on stays 1 until a window takes it.
struct SWindowMouse {
  int32_t s_bOn;
  int32_t s_nX;
  int32_t s_nY;
  int32_t s_bButton;
};

class CWindowBase {
 public:
  static const int32_t kNoId = -99999;
  static const int32_t kScreenWidth = 800;
  static const int32_t kScreenHeight = 600;

  CWindowBase();
  virtual ~CWindowBase() {}

  // Stores the rectangle and the title area, sets the home, computes the largest position,
  // installs the shown handlers and ends hidden (owners show it by id), whatever bShow says.
  virtual void Create(CSpeedEngineManager* pEngine, CInputMgr* pInput, int32_t x, int32_t y, int32_t nWidth,
                      int32_t nHeight, int32_t nDragWidth, int32_t nDragHeight, int32_t bShow);
  // The derived window's sprites and controls; 1 here.
  virtual int Load(CSpeedEngineManager* pEngine, CInputMgr* pInput);
  // The derived window's per-tick logic; reads the window mouse.
  virtual void Process() {}
  // What the derived window draws on its body.
  virtual void DrawContents() {}
  // Offers the manager's record to the window (see the handler sets above).
  virtual void HandleMouse(SWindowMouse& mouse);
  // Window mouse (-1, -1, up).
  virtual void ResetMouse();
  // The drag, then Process: the input handler while shown.
  virtual void Update(SWindowMouse& mouse);
  // When visible: the draw handler, then the button-draw handler.
  virtual void Draw();
  // Body and the drag outline; empty here (no sprites).
  virtual void DrawBody() {}
  virtual void DrawFolded() {}
  // Visible flag, home position, shown or hidden handlers; forgets the mouse, ends a drag.
  virtual void Show(bool bShow);
  // The button handlers and their draws; a window without fold buttons keeps these empty.
  virtual void FoldStep() {}
  virtual void UnfoldStep() {}
  virtual void DrawFoldButton() {}
  virtual void DrawUnfoldButton() {}
  // 1 when the derived Load made fold and unfold buttons (Create installs their handlers).
  virtual int HasFoldButtons() const { return 0; }

  // The title-area drag (the folded window's whole input handler).
  void UpdateDrag(SWindowMouse& mouse);

  void SetId(int32_t nId) { m_nId = nId; }
  int32_t GetId() const { return m_nId; }
  int32_t IsVisible() const { return m_bVisible; }
  int32_t IsFolded() const { return m_bFolded; }
  int32_t IsDragging() const { return m_bDragging; }
  int32_t IsConsumed() const { return m_bConsumed; }
  void SetMgr(CWindowBase* pHead) { m_pHead = pHead; }
  void SetFoldedPos(int32_t x, int32_t y) {
    m_nFoldedX = x;
    m_nFoldedY = y;
  }
  // To the front of the manager's list; nothing when already first or not attached.
  void BringToFront();
  // True when pWindow is the front window of this window's list.
  bool IsTop(const CWindowBase* pWindow) const;

  int32_t GetX() const { return m_nX; }
  int32_t GetY() const { return m_nY; }
  int32_t GetWidth() const { return m_nWidth; }
  int32_t GetHeight() const { return m_nHeight; }
  int32_t GetOutlineX() const { return m_nOutlineX; }
  int32_t GetOutlineY() const { return m_nOutlineY; }
  int32_t GetMouseX() const { return m_nMouseX; }
  int32_t GetMouseY() const { return m_nMouseY; }
  int32_t GetMouseButton() const { return m_bMouseButton; }

  CWindowBase* GetPrev() const { return m_pPrev; }
  CWindowBase* GetNext() const { return m_pNext; }

 protected:
  friend class CWindowMgr;  // keeps the z-list links

  typedef void (CWindowBase::*PfnInput)(SWindowMouse&);
  typedef void (CWindowBase::*PfnStep)();

  void InstallShown();
  void InstallFolded();
  // The fold and unfold clicks: new size (the sprite's frame), title width = width, and the
  // folded or the home position.
  void Fold(int32_t nWidth, int32_t nHeight);
  void Unfold(int32_t nWidth, int32_t nHeight);
  // While a fold button is held: no mouse for the window and no drag.
  void HoldForButton() {
    ResetMouse();
    m_bDragging = 0;
  }
  void Nothing() {}
  // The hidden input handler.
  void HiddenInput(SWindowMouse&) { ResetMouse(); }

  int32_t m_nId;
  CSpeedEngineManager* m_pEngine;
  CInputMgr* m_pInput;
  CWindowBase* m_pHead;
  CWindowBase* m_pPrev;  // towards the front (the head before the front window)
  CWindowBase* m_pNext;  // the window behind; null for the back window
  int32_t m_nBlendMode;
  int32_t m_nBlendLevel;
  int32_t m_nMouseX;
  int32_t m_nMouseY;
  int32_t m_bMouseButton;
  int32_t m_nWidth;
  int32_t m_nHeight;
  int32_t m_nDragWidth;
  int32_t m_nDragHeight;
  int32_t m_nX;
  int32_t m_nY;
  int32_t m_nOutlineX;
  int32_t m_nOutlineY;
  int32_t m_nHomeX;
  int32_t m_nHomeY;
  int32_t m_nGrabX;
  int32_t m_nGrabY;
  int32_t m_nFoldX;  // fold-button offset from the window position
  int32_t m_nFoldY;
  int32_t m_nUnfoldX;
  int32_t m_nUnfoldY;
  int32_t m_nFoldedX;
  int32_t m_nFoldedY;
  int32_t m_nLargestX;
  int32_t m_nLargestY;
  int32_t m_bVisible;
  int32_t m_bFolded;
  int32_t m_bDragging;
  int32_t m_bConsumed;
  int32_t m_bDragArmed;
  PfnInput m_pfnInput;
  PfnStep m_pfnDraw;
  PfnStep m_pfnButton;
  PfnStep m_pfnButtonDraw;

 private:
  CWindowBase(const CWindowBase&) = delete;
  CWindowBase& operator=(const CWindowBase&) = delete;
};

#endif
