// The launcher's fixed tables: the first command-line token that picks the opening tab,
// the tabs' panels and tab states, the deferred start's game keys and the shell's error
// texts, the start-error box texts, file-version order, the frame's place on the screen.
// Platform-free; read on the window thread.
#ifndef Q7_LAUNCHER_LAUNCHERRULES_H
#define Q7_LAUNCHER_LAUNCHERRULES_H

#include <cstdint>
#include <string>

namespace LauncherRules {

// Strip widget ids of the tabs.
enum ETab {
  eTabComix = 3,
  eTabPalisor2 = 4,
  eTabIko = 5,
  eTabWexhop = 6,
  eTabPalisor3 = 7,
  eTabQuorvel = 15,
  eTabMobile = 17,
  eTabRokkadan = 20
};

// The tab that the first command-line token selects ("APPID[020]" ...), compared whole;
// 0 for any other token (the browse menu opens).
int32_t TabOfFirstToken(const char* pToken);

struct STabSelection {
  int32_t s_nTab;
  int32_t s_nPanel;      // the container's panel number
  int32_t s_nTabStates;  // the index of SetTabStates
  int32_t s_nStartButton;  // the start button shown in the tab's place
};
// The selection of a tab id; 0 when the id is no tab.
const STabSelection* TabSelection(int32_t nTab);
// The selection whose tab-state index is nIndex; 0 for none.
const STabSelection* TabSelectionOfIndex(int32_t nIndex);

// The games a deferred start can run, by key compared without case.
enum EDeferredGame { eDeferredNone, eDeferredStarCraft, eDeferredDiablo2, eDeferredQuorvel };
EDeferredGame DeferredGameOf(const char* pKey);

// The box text of a failed shell start (results 0 to 32); 0 when the table has none.
const char* ShellErrorText(intptr_t nResult);

// StartProgram's box text for RunProgram's result (2 missing, 1157 a library missing,
// others with the code).
std::string StartErrorText(int32_t nResult, const char* pPath);

// File versions as (most, least) significant words: <0, 0 or >0.
int CompareVersions(uint32_t nMostA, uint32_t nLeastA, uint32_t nMostB, uint32_t nLeastB);

// The frame's top-left corner: centred horizontally, vertically as if 292 pixels high.
void FrameOrigin(int32_t nScreenWidth, int32_t nScreenHeight, int32_t& nLeft, int32_t& nTop);

}  // namespace LauncherRules

#endif
