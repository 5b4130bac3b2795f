// CChatList: the scrolling chat and message list of the lobby and the battle screen:
// CChatLines' store drawn bottom-up with its own GDI font through the application's
// blitter (nothing is drawn without one). Owns the font; the screen that made it deletes
// it. Main thread: Init (SetFont), AddLine, Update each tick, a Draw form each frame.
#ifndef Q7_UI_CHATLIST_H
#define Q7_UI_CHATLIST_H

#include <windows.h>

#include "ChatLines.h"
#include "Font.h"

class CSpeedEngineManager;

class CChatList : public CChatLines {
 public:
  CChatList();
  ~CChatList() override;

  // The newest line at (x, y), older ones above it, at most a page (top ignored).
  void Draw() override;
  // The blitter, a 6 x 12 font of pFace, the store's capacity (above 1024: 1024), page,
  // default colour and life (0: no fading). 1, or 0 when the font cannot be made.
  virtual int Init(CSpeedEngineManager* pEngine, const char* pFace, int32_t x, int32_t y, int32_t nCapacity,
                   int32_t nPage, uint32_t nDefaultColour, int32_t nLife);
  // A new font and its metrics; 0 when GDI refuses it (the old font is gone then).
  virtual int SetFont(int32_t nWidth, int32_t nHeight, int32_t bBold, const char* pFace);
  // The page that starts at top, its last line at y (or every line while fewer than a page).
  virtual void DrawAt(int32_t x, int32_t y);
  // As Draw at (x, y), each line first one pixel to the right in the shadow colour.
  virtual void DrawShadowAt(int32_t x, int32_t y, COLORREF nShadow);
  virtual void DrawShadow(COLORREF nShadow) { DrawShadowAt(m_nX, m_nY, nShadow); }

 private:
  void DrawPlaces(bool bAtTop, int32_t x, int32_t y, bool bShadow, COLORREF nShadow);

  CSpeedEngineManager* m_pEngine;
  CFont m_Font;

  CChatList(const CChatList&) = delete;
  CChatList& operator=(const CChatList&) = delete;
};

#endif
