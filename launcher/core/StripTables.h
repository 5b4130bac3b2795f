// The frame strip's widgets: the home, minimise and close buttons, the eight catalogue
// tabs (animated, with their frame delays) and the eight start buttons shown in a tab's
// place; the browse menu's four buttons. Platform-free; read on the window thread.
#ifndef Q7_LAUNCHER_STRIPTABLES_H
#define Q7_LAUNCHER_STRIPTABLES_H

#include <cstdint>

namespace StripTables {

struct SButton {
  int32_t s_nId;
  const char* s_pToolTip;
  int32_t s_anWindow[4];   // left, top, width, height
  int32_t s_anNormal[4];   // x, y, w, h in the atlas
  int32_t s_anPressed[2];  // pressed and hover top-left corner
};

struct STab {
  int32_t s_nId;
  const char* s_pToolTip;
  int32_t s_anWindow[4];  // left, top, width, height
  int32_t s_anGrid[2];    // the grid's top-left corner; frames of 73 x 87
  uint32_t s_anDelays[7];  // keys 0, 1, 100, 200, 201, 202, 203
  int32_t s_nStartId;
  const char* s_pStartToolTip;
  int32_t s_anStart[4];  // the start button's image: x, y, w, h
};

enum { eFrameButtons = 3, eTabs = 8, eBrowseButtons = 4 };
extern const SButton kFrameButtons[eFrameButtons];
extern const STab kTabs[eTabs];
extern const SButton kBrowseButtons[eBrowseButtons];
extern const int32_t kDelayKeys[7];
// The tabs' frames and last frames per state.
const int32_t kTabFrameWidth = 73;
const int32_t kTabFrameHeight = 87;
extern const int32_t kTabLastFrames[4];

const STab* Tab(int32_t nId);

}  // namespace StripTables

#endif
