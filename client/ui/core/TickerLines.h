// CTickerLines: the news ticker's four lines (one per kind of screen), the selected one
// and its scroll from the right edge to the left, one pixel a tick, and the lines' file
// ("ticker.txt": four lines ending in CR LF). Owned by the ticker; main thread. Read (or
// the defaults), Select, Scroll each tick, Save at exit. Platform-free.
#ifndef Q7_UI_CORE_TICKERLINES_H
#define Q7_UI_CORE_TICKERLINES_H

#include <cstdint>

class CTickerLines {
 public:
  static constexpr int32_t kLines = 4;
  static constexpr uint32_t kLineSize = 256;  // 255 bytes and the terminator
  static constexpr int32_t kStartX = 800;     // the text enters at the screen's right edge
  static constexpr int32_t kCharWidth = 6;
  static const char* const kFileName;     // "ticker.txt", below the data root

  CTickerLines();

  // The four default lines (CP949).
  void SetDefaults();
  static const char* DefaultLine(int32_t k);
  // Lines 0..3 from the file's first four lines (a missing line leaves its line empty);
  // 1, or 0 with the default lines when the file cannot be read.
  int Read(const char* pPath);
  // Writes the four lines, each followed by CR LF, bytes as they are; 0 when the file
  // cannot be created or written (nothing is reported).
  int Save(const char* pPath) const;

  // Copies the text into line k (cut to 255 bytes); null empties it; k outside 0..3 is ignored.
  void SetLine(int32_t k, const char* pText);
  // Line k, or null outside 0..3.
  const char* GetLine(int32_t k) const { return k >= 0 && k < kLines ? m_aszLine[k] : 0; }

  // Current line = line k (outside 0..3: empty); restarts the scroll: width = length x 6
  // and text x = 800, both 0 for an empty line.
  void Select(int32_t k);
  // One tick: text x - 1; once text x <= -width it starts again at 800. A stopped (empty)
  // line stays at 0.
  void Scroll();

  const char* GetCurrent() const { return m_pCurrent; }
  int32_t GetTextX() const { return m_nTextX; }
  int32_t GetTextWidth() const { return m_nTextWidth; }

 private:
  char m_aszLine[kLines][kLineSize];
  const char* m_pCurrent;
  int32_t m_nTextWidth;
  int32_t m_nTextX;
};

#endif
