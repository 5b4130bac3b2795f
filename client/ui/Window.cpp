/*
 * Implements the sprite side of a window: it owns the body and folded-body images and the two fold
 * buttons, and draws whichever form is asked for. The fold and unfold steps update their button
 * and, when it reports a click, resize the window to the frame of the other image. Position, size,
 * blend and drag state are shared with the base class.
 */
#include "Window.h"

CWindow::CWindow() : m_pBody(0), m_pFoldedBody(0), m_pFoldButton(0), m_pUnfoldButton(0) {}

CWindow::~CWindow() {
  delete m_pBody;
  delete m_pFoldedBody;
  delete m_pFoldButton;
  delete m_pUnfoldButton;
}

void CWindow::SetSprites(CSpriteAni* pBody, CSpriteAni* pFolded) {
  // Passing the sprite already held keeps it alive; a different one, or null, frees the old one
  // first.
  if (pBody != m_pBody) delete m_pBody;
  if (pFolded != m_pFoldedBody) delete m_pFoldedBody;
  m_pBody = pBody;
  m_pFoldedBody = pFolded;
}

void CWindow::SetFoldButtons(CButton* pFold, int32_t nFoldX, int32_t nFoldY, CButton* pUnfold, int32_t nUnfoldX,
                             int32_t nUnfoldY) {
  if (pFold != m_pFoldButton) delete m_pFoldButton;
  if (pUnfold != m_pUnfoldButton) delete m_pUnfoldButton;
  m_pFoldButton = pFold;
  m_pUnfoldButton = pUnfold;
  m_nFoldX = nFoldX;
  m_nFoldY = nFoldY;
  m_nUnfoldX = nUnfoldX;
  m_nUnfoldY = nUnfoldY;
}

bool CWindow::FrameSize(const CSpriteAni* pSprite, int32_t& nWidth, int32_t& nHeight) {
  if (!pSprite || !pSprite->GetDms() || pSprite->GetDms()->FrameCount() == 0) return false;
  SAniPoint size;
  pSprite->GetSize(size);
  nWidth = size.x;
  nHeight = size.y;
  return true;
}

void CWindow::DrawOutline() {
  if (!m_bDragging || !m_pEngine) return;
  // The rectangle has the window's size but its own position, so the body stays at m_nX, m_nY
  // while the preview moves.
  m_pEngine->DrawRect(m_nOutlineX, m_nOutlineY, m_nOutlineX + m_nWidth, m_nOutlineY + m_nHeight,
                      m_pEngine->MakeColor(128, 128, 128));
}

void CWindow::DrawBody() {
  if (m_pBody) m_pBody->DrawBlend(m_nX, m_nY, m_nBlendMode, m_nBlendLevel);
  DrawContents();
  // Drawn last so that the preview lies over the body and its contents.
  DrawOutline();
}

void CWindow::DrawFolded() {
  if (m_pFoldedBody) m_pFoldedBody->DrawBlend(m_nX, m_nY, m_nBlendMode, m_nBlendLevel);
  DrawOutline();
}

void CWindow::FoldStep() {
  if (!m_bConsumed || !m_pFoldButton) return;
  m_pFoldButton->Update();
  int32_t w = 0, h = 0;
  // If the folded image has no frame there is no size to fold to, and the click changes nothing.
  if (m_pFoldButton->GetState() && FrameSize(m_pFoldedBody, w, h)) Fold(w, h);
  if (m_pFoldButton->IsPressedInside()) HoldForButton();  // pressing the button never drags
}

void CWindow::UnfoldStep() {
  if (!m_bConsumed || !m_pUnfoldButton) return;
  m_pUnfoldButton->Update();
  int32_t w = 0, h = 0;
  if (m_pUnfoldButton->GetState() && FrameSize(m_pBody, w, h)) Unfold(w, h);
  if (m_pUnfoldButton->IsPressedInside()) HoldForButton();
}

void CWindow::DrawFoldButton() {
  // Offsets are relative to the window, so the button follows it when it moves.
  if (m_pFoldButton) m_pFoldButton->DrawAt(m_nX + m_nFoldX, m_nY + m_nFoldY, 0, 32);
}

void CWindow::DrawUnfoldButton() {
  if (m_pUnfoldButton) m_pUnfoldButton->DrawAt(m_nX + m_nUnfoldX, m_nY + m_nUnfoldY, 0, 32);
}
