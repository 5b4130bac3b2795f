// CFont: one GDI font of the client's text drawing. Owns the font handle; created by
// the object that draws with it (lists, windows, the console) on the main thread.
// Create (again at will), hand GetHandle to GDI, Release.
#ifndef Q7_MEDIA_DISPLAY_FONT_H
#define Q7_MEDIA_DISPLAY_FONT_H

#include <windows.h>

class CFont {
 public:
  CFont();
  ~CFont();

  // Deletes the current font, then makes the new one (weight 900 when bold, else 400);
  // returns its handle, null when GDI refused (callers pass it on unchanged).
  HFONT Create(int nWidth, int nHeight, int bBold, const char* pFace);
  HFONT GetHandle() const { return m_hFont; }
  // Deletes the font; safe to call twice.
  void Release();

 private:
  HFONT m_hFont;
  int m_nWidth;
  int m_nHeight;
  BOOL m_bBold;

  CFont(const CFont&) = delete;
  CFont& operator=(const CFont&) = delete;
};

#endif
