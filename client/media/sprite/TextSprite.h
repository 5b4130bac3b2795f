// CTextSprite: one line of text painted with GDI over a background sprite set and read
// back as an in-memory sprite set "temp.dms" of one 16-bit frame, drawn through its
// animation like any other sprite. Owns the background, both pictures, the font, the built
// set and the animation. Made by the messenger window on the main thread: Init, SetText
// (each call replaces the sprite), draw through GetAni, Release.
#ifndef Q7_MEDIA_SPRITE_TEXTSPRITE_H
#define Q7_MEDIA_SPRITE_TEXTSPRITE_H

#include <windows.h>

#include <vector>

#include "Display.h"
#include "DmsFile.h"
#include "SpeedEngineManager.h"
#include "SpriteAni.h"
#include "Font.h"

class CTextSprite {
 public:
  CTextSprite();
  virtual ~CTextSprite();

  // Loads the background (0 after its box) and decodes its first frame; the font is
  // made in the face given, the memory bitmaps are compatible with the window.
  int Init(const char* pName, const char* pFolder, CDisplay* pDisplay, CSpeedEngineManager* pEngine, HWND hWnd,
           const char* pFontFace);
  // Paints the background and the text (GDI colour) at (0, 2), reads it back, Build.
  void SetText(const char* pText, COLORREF nColor);
  // Makes the built set and the animation from the captured picture.
  void Build();
  // Frees everything; idempotent.
  void Release();

  CSpriteAni* GetAni() const { return m_pAni; }
  CDmsFile* GetBuilt() const { return m_pBuilt; }
  int32_t GetWidth() const { return m_nWidth; }
  int32_t GetHeight() const { return m_nHeight; }
  int32_t GetTextWidth() const { return m_nTextWidth; }
  // Bytes of one 24-bit row as GDI stores it (padded to 4).
  int32_t Stride() const { return (m_nWidth * 3 + 3) & ~3; }

 private:
  CDmsFile m_Background;
  CDisplay* m_pDisplay;
  CSpeedEngineManager* m_pEngine;
  CFont m_Font;
  CSpriteAni* m_pAni;
  CDmsFile* m_pBuilt;
  HWND m_hWnd;
  std::vector<uint8_t> m_vBackground;  // top row first, Stride() bytes a row
  std::vector<uint8_t> m_vCaptured;    // bottom row first, Stride() bytes a row
  char m_szFolder[100];
  int32_t m_nWidth;
  int32_t m_nHeight;
  int32_t m_nTextWidth;

  CTextSprite(const CTextSprite&) = delete;
  CTextSprite& operator=(const CTextSprite&) = delete;
};

#endif
