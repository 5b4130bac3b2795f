// CCaretBlink: the caret blink of the game-drawn text fields: a counter stepped once per
// drawn frame, 0 to period - 1, the caret shown while it is at most half the period (26 of
// every 50 steps). Owned by the edit box and the text box; main thread only.
#ifndef Q7_UI_CORE_CARETBLINK_H
#define Q7_UI_CORE_CARETBLINK_H

#include <cstdint>

class CCaretBlink {
 public:
  explicit CCaretBlink(int32_t nPeriod = 0) : m_nPeriod(nPeriod), m_nCounter(0) {}
  // A typed key shows the caret at once.
  void Restart() { m_nCounter = 0; }
  // One step; 1 while the caret shows (always without a period).
  int32_t Step() {
    if (m_nPeriod <= 0) return 1;
    if (++m_nCounter >= m_nPeriod) m_nCounter = 0;
    return m_nCounter <= m_nPeriod / 2;
  }
  int32_t GetCounter() const { return m_nCounter; }
  int32_t GetPeriod() const { return m_nPeriod; }

 private:
  int32_t m_nPeriod;
  int32_t m_nCounter;
};

#endif
