// The creature-line table: one row per factory case 0..7 (the line's name, the projectile
// kind of its base-form shot, the height above the feet of its extra action's launch
// effect). Constant data; any thread.
#ifndef Q7_CHARACTER_LINES_CORE_LINETABLE_H
#define Q7_CHARACTER_LINES_CORE_LINETABLE_H

#include <cstdint>

enum ECreatureLine {
  eLineGorrox = 0,
  eLineHalvinder = 1,
  eLineWistra = 2,
  eLineZeppik = 3,
  eLineJuxlan = 4,
  eLineLumsey = 5,
  eLineOzzrik = 6,
  eLineFennox = 7,
  eLineCount = 8
};

struct SLineInfo {
  int32_t s_nCase;
  const char* s_pName;
  int32_t s_nShotKind;
  int32_t s_nLaunchRise;  // the launch effect shows at (x, y - rise)
};

namespace LineTable {

// The row of a factory case; null outside 0..7.
const SLineInfo* Find(int32_t nCase);

}  // namespace LineTable

#endif
