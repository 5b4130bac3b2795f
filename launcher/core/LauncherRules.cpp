/*
 * Answers the launcher's lookup questions from constant tables and a little arithmetic, keeping no
 * state between calls. Tokens, tabs and shell results are found by a linear search that returns
 * the first matching row, or 0 or a null pointer when there is none. The pointers handed out refer
 * to these tables or to string literals, so they stay valid for the whole run and must not be
 * freed.
 */
#include "LauncherRules.h"

#include <cstdio>
#include <cstring>

namespace LauncherRules {

namespace {

const struct {
  const char* s_pToken;
  int32_t s_nTab;
} kFirstTokens[] = {
    {"APPID[020]", eTabPalisor2},
    {"APPID[011]", eTabIko},
    {"APPID[012]", eTabWexhop},
    {"APPID[013]", eTabQuorvel},
};

// Searched by s_nTab and also by s_nTabStates, so both columns must stay free of duplicates or the
// later row is never found. eTabIko (5), for example, gives panel 4, tab states 3 and start button
// 11.
const STabSelection kSelections[] = {
    {eTabComix, 2, 1, 9},      {eTabPalisor2, 3, 2, 10}, {eTabIko, 4, 3, 11},     {eTabWexhop, 5, 4, 12},
    {eTabPalisor3, 11, 5, 19}, {eTabQuorvel, 9, 7, 16},  {eTabMobile, 10, 8, 18}, {eTabRokkadan, 20, 20, 21},
};

const struct {
  intptr_t s_nResult;
  const char* s_pText;
} kShellErrors[] = {
    {0, "The operating system is out of memory or resources."},
    {2, "The specified file was not found."},
    {3, "The specified path was not found."},
    {5, "The operating system denied access to the specified file."},
    {8, "There was not enough memory to complete the operation."},
    // The registered sign in CP949.
    {11, "The .exe file is invalid (non-Win32\xA2\xE7 .exe or error in .exe image)."},
    {26, "A sharing violation occurred."},
    {27, "The file name association is incomplete or invalid."},
    {28, "The DDE transaction could not be completed because the request timed out."},
    {29, "The DDE transaction failed."},
    {30, "The DDE transaction could not be completed because other DDE transactions were being processed."},
    {31, "There is no application associated with the given file name extension. This error will also be returned "
         "if you attempt to print a file that is not printable. "},
    {32, "The specified dynamic-link library was not found."},
};

// 설치된 프로그램 %s 을 찾을 수 없습니다.
const char kMissingProgram[] =
    "\xBC\xB3\xC4\xA1\xB5\xC8 \xC7\xC1\xB7\xCE\xB1\xD7\xB7\xA5 %s \xC0\xBB \xC3\xA3\xC0\xBB \xBC\xF6 "
    "\xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";
// 프로그램 %s 을 실행하기 위한 구성요소를 사용할 수 없습니다..
const char kMissingLibrary[] =
    "\xC7\xC1\xB7\xCE\xB1\xD7\xB7\xA5 %s \xC0\xBB \xBD\xC7\xC7\xE0\xC7\xCF\xB1\xE2 \xC0\xA7\xC7\xD1 "
    "\xB1\xB8\xBC\xBA\xBF\xE4\xBC\xD2\xB8\xA6 \xBB\xE7\xBF\xEB\xC7\xD2 \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9..";
// 프로그램 %s 을 실행 실패 (%d).
const char kStartFailed[] = "\xC7\xC1\xB7\xCE\xB1\xD7\xB7\xA5 %s \xC0\xBB \xBD\xC7\xC7\xE0 \xBD\xC7\xC6\xD0 (%d).";

// ASCII letters compared without case.
bool EqualsNoCase(const char* a, const char* b) {
  // The difference is tested before the end, so a shorter string fails where its NUL meets a
  // character, and a zero x means that both strings ended together.
  for (;; ++a, ++b) {
    char x = (*a >= 'a' && *a <= 'z') ? static_cast<char>(*a - 32) : *a;
    char y = (*b >= 'a' && *b <= 'z') ? static_cast<char>(*b - 32) : *b;
    if (x != y) return false;
    if (!x) return true;
  }
}

}  // namespace

int32_t TabOfFirstToken(const char* pToken) {
  if (!pToken) return 0;
  for (const auto& t : kFirstTokens)
    if (std::strcmp(pToken, t.s_pToken) == 0) return t.s_nTab;
  return 0;
}

const STabSelection* TabSelection(int32_t nTab) {
  for (const STabSelection& s : kSelections)
    if (s.s_nTab == nTab) return &s;
  return nullptr;
}

const STabSelection* TabSelectionOfIndex(int32_t nIndex) {
  for (const STabSelection& s : kSelections)
    if (s.s_nTabStates == nIndex) return &s;
  return nullptr;
}

EDeferredGame DeferredGameOf(const char* pKey) {
  if (!pKey) return eDeferredNone;
  if (EqualsNoCase(pKey, "STARCRAFT")) return eDeferredStarCraft;
  if (EqualsNoCase(pKey, "DIABLO2")) return eDeferredDiablo2;
  if (EqualsNoCase(pKey, "QUORVEL")) return eDeferredQuorvel;
  return eDeferredNone;
}

// Codes the table leaves out, such as 1 or 4, give a null pointer, so the result has to be tested
// before it is shown.
const char* ShellErrorText(intptr_t nResult) {
  for (const auto& e : kShellErrors)
    if (e.s_nResult == nResult) return e.s_pText;
  return nullptr;
}

std::string StartErrorText(int32_t nResult, const char* pPath) {
  char sz[1024];
  // A null path is shown as empty text, because passing null for %s is undefined. snprintf cuts a
  // message that would pass 1023 bytes and still terminates it.
  const char* pPathText = pPath ? pPath : "";
  if (nResult == 2)
    std::snprintf(sz, sizeof(sz), kMissingProgram, pPathText);
  else if (nResult == 1157)
    std::snprintf(sz, sizeof(sz), kMissingLibrary, pPathText);
  else
    std::snprintf(sz, sizeof(sz), kStartFailed, pPathText, static_cast<int>(nResult));
  return sz;
}

// The least significant words count only when the most significant ones are equal. Comparing
// instead of subtracting keeps the order right over the whole unsigned range: 0 against 0xFFFFFFFF
// gives -1, while the difference would wrap to 1.
int CompareVersions(uint32_t nMostA, uint32_t nLeastA, uint32_t nMostB, uint32_t nLeastB) {
  if (nMostA != nMostB) return nMostA < nMostB ? -1 : 1;
  if (nLeastA != nLeastB) return nLeastA < nLeastB ? -1 : 1;
  return 0;
}

// On a 1024 x 768 screen this gives left (1024 - 593) / 2 = 215 and top (768 - 292) / 2 = 238. A
// screen smaller than the frame gives negative coordinates.
void FrameOrigin(int32_t nScreenWidth, int32_t nScreenHeight, int32_t& nLeft, int32_t& nTop) {
  nLeft = (nScreenWidth - 593) / 2;
  nTop = (nScreenHeight - 292) / 2;
}

}  // namespace LauncherRules
