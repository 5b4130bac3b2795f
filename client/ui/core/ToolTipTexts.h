// CToolTipTexts: the help balloon's table of 19 texts, each six CP949 lines of 37 bytes
// (at most 36 bytes padded with spaces, then a zero); line 0 is the centred title, lines
// 1 to 5 the body. Read-only data; any thread.
#ifndef Q7_UI_CORE_TOOLTIPTEXTS_H
#define Q7_UI_CORE_TOOLTIPTEXTS_H

#include <cstdint>

class CToolTipTexts {
 public:
  static const int32_t kEntries = 19;
  static const int32_t kLines = 6;
  static const int32_t kLineBytes = 37;
  // Line i (0 to 5) of entry n; entry 0 for numbers outside the table, line 0 for lines outside.
  static const char* Line(int32_t n, int32_t i);
};

extern const char kToolTipTexts[CToolTipTexts::kEntries][CToolTipTexts::kLines][CToolTipTexts::kLineBytes];

#endif
