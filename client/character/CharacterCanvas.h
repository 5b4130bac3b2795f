// CCharacterCanvas: the name labels' text output on the blitter's surface with the battle's
// name font. Links the blitter and the font (both the battle scene's, outliving it); made
// by the battle scene, used from the characters' overlay draws on the main thread, within
// one frame: BeginText, TextOut..., EndText.
#ifndef Q7_CHARACTER_CHARACTERCANVAS_H
#define Q7_CHARACTER_CHARACTERCANVAS_H

#include <windows.h>

// The member carries this name; the system function is TextOutA.
#undef TextOut

#include "CharacterSeams.h"

class CSpeedEngineManager;

class CCharacterCanvas : public ICharacterCanvas {
 public:
  CCharacterCanvas(CSpeedEngineManager* pBlitter, HFONT hFont) : m_pBlitter(pBlitter), m_hFont(hFont), m_bOpen(false) {}
  ~CCharacterCanvas() override { EndText(); }

  // Opens the text bracket; nothing without a blitter.
  void BeginText() override;
  void TextOut(int32_t x, int32_t y, const char* pText, uint32_t nColour) override;
  // Closes an open bracket; idempotent.
  void EndText() override;

 private:
  CSpeedEngineManager* m_pBlitter;
  HFONT m_hFont;
  bool m_bOpen;
};

#endif
