// The catalogue panels' tables: per panel its widgets (ids, tooltips, windows, atlas faces,
// start-button frames and delays), its paint pieces and text places, and what each command
// id does (open a page of a site setting, start through the upgrader, the games' own start
// rules, the comics list modes). Platform-free; the panels read them on the window thread.
#ifndef Q7_LAUNCHER_PANELTABLES_H
#define Q7_LAUNCHER_PANELTABLES_H

#include <cstdint>

#include "NoticeFile.h"

namespace PanelTables {

enum EPanel { eIko, ePalisor, eWexhop, eComix, eQuorvel, eMobile, ePalisor3, eRokkadan, ePanels };

struct SWidget {
  int32_t s_nId;
  bool s_bStart;  // an animated start button; else a link button
  const char* s_pToolTip;
  int32_t s_anWindow[4];  // left, top, right, bottom
  int32_t s_anFace[4];    // link: normal x, y, w, h; start: first frame x, y, w, h
  int32_t s_anPressed[2];  // link: pressed and hover top-left corner
  int32_t s_nHoverLast;    // start: last hover frame
  int32_t s_anDelays[6][2];  // start: key, ms; key -1 ends the list
  bool s_bHoverLoops;
};

struct SPiece {
  int32_t s_nW, s_nH, s_nFromX, s_nFromY, s_nAtX, s_nAtY;
};

struct SLayout {
  EPanel s_ePanel;
  ENoticeBlock s_eBlock;
  int32_t s_nContainerPanel;  // its number in the container
  int32_t s_nStartCommand;    // the command the frame's start button sends
  int32_t s_nHeight;          // 171, or 193 for Quorvel
  bool s_bNoticeClick;
  const SWidget* s_pWidgets;
  int32_t s_nWidgets;
  SPiece s_aPieces[7];  // background and notice area first; w 0 ends the list
  bool s_bText;         // title, lines and tag drawn
  int32_t s_anTitle[3];  // x, y, cut bytes
  int32_t s_anLines[4];  // x, first y, count, cut bytes
  int32_t s_anTag[2];
  uint32_t s_nTagColour;  // 0x00BBGGRR
};

const SLayout& Layout(EPanel ePanel);

enum EAction {
  eActionNone,
  eActionPage,          // the site setting + path, optionally in double quotation marks
  eActionUpgrader,      // event, then the upgrader with the command line, else the fallback page
  eActionPalisor2,      // the Palisor 2 start rules
  eActionPalisor3,
  eActionQuorvel,
  eActionRokkadan,
  eActionComixList,     // list mode := s_nMode, then the comics tab
  eActionEventPage,     // event, then the page
  eActionUpgraderOnly   // when the upgrader is installed: the command line; else nothing
};

struct SCommand {
  int32_t s_nId;
  EAction s_eAction;
  const char* s_pSetting;  // the site setting of the page (or the fallback page)
  const char* s_pPath;     // appended to the setting
  bool s_bQuoted;
  uint16_t s_nEvent;
  const char* s_pCommandLine;
  int32_t s_nMode;
};

// The panel's action for the id; 0 for ids without one (the hover ids + 1000 included).
const SCommand* Command(EPanel ePanel, int32_t nId);

// The upgrader command lines of the games started through it.
extern const char kPalisor2CommandLine[];  // "=PalisorV.600=20="
extern const char kPalisor3CommandLine[];  // "=PalisorV.700=26="

}  // namespace PanelTables

#endif
