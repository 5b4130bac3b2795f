// CMapHeader: the 192-byte header of a stage file (.smp): its stored name and the 16
// start positions of the players. Made by the battle scene when a battle starts, on the
// main thread: Load (stage 0 .. 9), GetStartPos.
#ifndef Q7_MEDIA_SPRITE_MAPHEADER_H
#define Q7_MEDIA_SPRITE_MAPHEADER_H

#include <windows.h>

#include "DmsFormat.h"

// The stages' folders (50 bytes) and file names (30 bytes); rows 10 and above are empty.
extern const char g_aStageFolders[16][50];
extern const char g_aStageFiles[16][30];

class CMapHeader {
 public:
  CMapHeader();
  ~CMapHeader() {}

  // 1, or 0 after the "SMP File Read Error!" box (missing or short file, a stage without
  // a row) or the "SMP File Name Error!" box (ParseSmpHeader's checks).
  int Load(int32_t nStage);
  // Start position i (0 .. 15), else (0, 0).
  void GetStartPos(POINT& p, int32_t i) const;

 private:
  SSmpHeader m_Header;
};

#endif
