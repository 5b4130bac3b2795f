// CToolTipCore: the platform-free rules of the help balloon: tip mode, the balloon shown
// while the secondary button is held, its place at the pointer (flipped left and up near
// the screen's right and bottom edges) and the cursor mode each tick asks for. CToolTip
// owns one; main thread only; owns nothing.
#ifndef Q7_UI_CORE_TOOLTIPCORE_H
#define Q7_UI_CORE_TOOLTIPCORE_H

#include <cstdint>

#include "InputMgr.h"

class CToolTipCore {
 public:
  // Cursor modes the balloon asks for (the application's cursor numbers).
  enum ECursorAsk { eCursorNone = 0, eCursorArrow = 1, eCursorTip = 5, eCursorTipPush = 6 };
  static const int32_t kTexts = 19;

  CToolTipCore() : m_nText(0), m_bActive(0), m_bShown(0), m_nX(0), m_nY(0) {}

  // Tip mode on with a text number; numbers outside the table show the first text.
  void SetText(int32_t nText) {
    m_nText = nText >= 0 && nText < kTexts ? nText : 0;
    m_bActive = 1;
  }
  // Tip mode off, balloon hidden; the caller sets the arrow cursor.
  void Close() { m_bActive = m_bShown = 0; }
  // The tick on a tip of nWidth x nHeight; returns the cursor mode to set (none while off).
  ECursorAsk Update(const CInputMgr& input, int32_t nWidth, int32_t nHeight);

  // The balloon's top-left for a pointer: flipped left when x + w > 799, up when y + h > 599.
  static SPoint Place(SPoint pointer, int32_t nWidth, int32_t nHeight);

  int32_t GetText() const { return m_nText; }
  int32_t IsActive() const { return m_bActive; }
  int32_t IsShown() const { return m_bShown; }
  int32_t GetX() const { return m_nX; }
  int32_t GetY() const { return m_nY; }

 private:
  int32_t m_nText;
  int32_t m_bActive;
  int32_t m_bShown;
  int32_t m_nX;
  int32_t m_nY;
};

#endif
