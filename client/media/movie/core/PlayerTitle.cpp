/*
 * Assembles the title from the player's state and scans a file name for the playlist extension.
 */
#include "PlayerTitle.h"

#include <cctype>
#include <cstdio>

std::string PlayerTitle(const char* pFile, bool bAudioOnly, bool bMuted, bool bPaused, double dRate) {
  if (pFile == nullptr || pFile[0] == '\0') return "PlayWnd Media Player";
  char szRate[32] = "";
  // Normal speed leaves the mark empty; 1.5 gives "(Rate:1.50)".
  if (dRate != 1.0) std::snprintf(szRate, sizeof(szRate), "(Rate:%2.2f)", dRate);
  std::string title(pFile);
  title += bAudioOnly ? " [Audio] " : " [Video] ";
  if (bMuted) title += "(Muted)";
  if (bPaused) title += "(Paused)";
  title += szRate;
  return title;
}

bool IsAsxPlaylist(const char* pFile) {
  if (pFile == nullptr) return false;
  for (const char* p = pFile; *p != '\0'; ++p) {
    // The && chain stops at the NUL, so a name ending in "." is not read past its end.
    if (p[0] == '.' && std::tolower((unsigned char)p[1]) == 'a' && std::tolower((unsigned char)p[2]) == 's' &&
        std::tolower((unsigned char)p[3]) == 'x') {
      return true;
    }
  }
  return false;
}
