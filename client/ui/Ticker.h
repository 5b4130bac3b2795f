// CTicker: the one-line news strip of the menu screens: the frame and mask sprites
// ("ticker\ticker_1.dms", "ticker\ticker_2.dms"), a 6 x 12 font and the four lines with
// their scroll (CTickerLines). Owns sprites and font; the engine is the application's.
// Main thread: Load at start-up, Select / Scroll / Draw from the screens, Save at exit,
// Release (also from the destructor).
#ifndef Q7_UI_TICKER_H
#define Q7_UI_TICKER_H

#include "Font.h"
#include "InputMgr.h"
#include "SpriteAni.h"
#include "TickerLines.h"

class CTicker {
 public:
  CTicker();
  virtual ~CTicker();

  // Frame and mask (0 when one fails: both freed), then the lines from "ticker.txt" below
  // the data root (or the default lines), then the font with pFace.
  int Load(CSpeedEngineManager* pEngine, const char* pFace);
  // Frees the two sprites and the font; idempotent.
  void Release();

  void SetLine(int32_t k, const char* pText) { m_Lines.SetLine(k, pText); }
  const char* GetLine(int32_t k) const { return m_Lines.GetLine(k); }
  void Select(int32_t k) { m_Lines.Select(k); }
  void Scroll() { m_Lines.Scroll(); }
  // The frame at (x + 6, y + 6); at rest (x = y = 0) also the line and the mask over it.
  void Draw();
  void SetPos(int32_t x, int32_t y) {
    m_Pos.s_nX = x;
    m_Pos.s_nY = y;
  }
  // The strip's place, for the screens' point movers.
  SPoint* GetPosPtr() { return &m_Pos; }
  // Size of the frame sprite's current frame ((0, 0) before Load).
  void GetSize(SAniPoint& size) const;
  // Writes the four lines to pPath below the data root (a relative name such as
  // "ticker.txt" joins it); a file that cannot be created is skipped without a message.
  void Save(const char* pPath) const;

  const CTickerLines& GetLines() const { return m_Lines; }

 private:
  CSpeedEngineManager* m_pEngine;
  CTickerLines m_Lines;
  CSpriteAni m_Frame;
  CSpriteAni m_Mask;
  CFont m_Font;
  SPoint m_Pos;
  bool m_bLoaded;

  CTicker(const CTicker&) = delete;
  CTicker& operator=(const CTicker&) = delete;
};

#endif
