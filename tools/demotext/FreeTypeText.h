// CFreeTypeText: the demo art's font painter on FreeType: UTF-8 text from a TrueType face
// (the NanumGothic font of the test set-up) blended by coverage into RGB565 pictures.
// Host build only; owns the library and the face. Open, Install, draw, then destroy.
#ifndef Q7_TOOLS_FREETYPETEXT_H
#define Q7_TOOLS_FREETYPETEXT_H

#include <cstdint>

#include "DemoText.h"

class CFreeTypeText {
 public:
  CFreeTypeText();
  ~CFreeTypeText();

  // 1 when the font file opened as a face.
  int Open(const char* pPath);
  // Makes this the demo art's painter (until destroyed).
  void Install();

 private:
  static void Draw(void* pCtx, uint16_t* pPixels, int32_t nWidth, int32_t nHeight, int32_t x, int32_t y,
                   const char* pUtf8, uint16_t nColor, int32_t nSize);
  static int32_t Width(void* pCtx, const char* pUtf8, int32_t nSize);
  int32_t Run(uint16_t* pPixels, int32_t nWidth, int32_t nHeight, int32_t x, int32_t y, const char* pUtf8,
              uint16_t nColor, int32_t nSize);

  void* m_pLibrary;
  void* m_pFace;
  bool m_bInstalled;

  CFreeTypeText(const CFreeTypeText&) = delete;
  CFreeTypeText& operator=(const CFreeTypeText&) = delete;
};

#endif
