// CWindow: the in-game window drawn by the game on the back buffer: CWindowBase's rules plus
// its body and folded-body sprites and its optional fold and unfold buttons, all owned and
// made by the derived window's Load. Deleted by CWindowMgr (Remove, RemoveAll) through the
// base; main thread only. Calls: the derived Load (sprites, buttons, then Create), SetId,
// CWindowMgr::Attach, then the manager's ticks and draws.
#ifndef Q7_UI_WINDOW_H
#define Q7_UI_WINDOW_H

#include "Button.h"
#include "SpriteAni.h"
#include "WindowBase.h"

class CWindow : public CWindowBase {
 public:
  CWindow();
  // Frees the two sprites and the two buttons.
  ~CWindow() override;

  // Body sprite with the blend mode and level, the contents, then the drag outline.
  void DrawBody() override;
  // Folded-body sprite, then the drag outline.
  void DrawFolded() override;
  void FoldStep() override;
  void UnfoldStep() override;
  void DrawFoldButton() override;
  void DrawUnfoldButton() override;
  int HasFoldButtons() const override { return m_pFoldButton || m_pUnfoldButton; }

 protected:
  // For the derived Load: the sprites and buttons it made (owned from here on) and the
  // buttons' offsets from the window position.
  void SetSprites(CSpriteAni* pBody, CSpriteAni* pFolded);
  void SetFoldButtons(CButton* pFold, int32_t nFoldX, int32_t nFoldY, CButton* pUnfold, int32_t nUnfoldX,
                      int32_t nUnfoldY);
  // The gray rectangle of the drag preview.
  void DrawOutline();

  CSpriteAni* m_pBody;
  CSpriteAni* m_pFoldedBody;
  CButton* m_pFoldButton;
  CButton* m_pUnfoldButton;

 private:
  // The size of a sprite's current frame; false without a frame.
  static bool FrameSize(const CSpriteAni* pSprite, int32_t& nWidth, int32_t& nHeight);
};

#endif
