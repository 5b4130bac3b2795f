// The guide mascot's three text tables (program data, CP949): 38 messages, 23 item names
// (indexed from 0) and 24 item texts (numbered from 1; the first line is the title).
// Read-only and process-wide; any thread. Platform-free.
#ifndef Q7_UI_CORE_GUIDETEXTS_H
#define Q7_UI_CORE_GUIDETEXTS_H

#include <cstdint>

// A message or an item text: up to 6 lines of 100 bytes and the count in use.
struct SGuideText {
  char s_aszLine[6][100];
  int32_t s_nCount;
};

// An item name: up to 2 lines of 50 bytes and the count in use.
struct SGuideName {
  char s_aszLine[2][50];
  int32_t s_nCount;
};

namespace CGuideTexts {

const int32_t kMessages = 38;
const int32_t kItemNames = 23;
const int32_t kItemTexts = 24;

// The tables (kMessages, kItemNames, kItemTexts records; item text n is entry n - 1).
const SGuideText* Messages();
const SGuideName* ItemNames();
const SGuideText* ItemTexts();

// One record, or null outside its range (message 0..37, name 0..22, item text 1..24).
const SGuideText* Message(int32_t n);
const SGuideName* ItemName(int32_t n);
const SGuideText* ItemText(int32_t n);

}  // namespace CGuideTexts

#endif
