/*
 * Reads the header of one stage file. The stage number picks the same row in the folder and file
 * tables, the row gives the path, and ParseSmpHeader checks the bytes against the table's file
 * name and fills m_Header, which GetStartPos reads.
 */
#include "MapHeader.h"

#include <cstdio>
#include <string>

#include "AppSys.h"
#include "DmsFile.h"
#include "SmpHeader.h"

// Row order must match g_aStageFiles; rows left out are zero-filled.
const char g_aStageFolders[16][50] = {
    "data\\map\\seoul\\", "data\\map\\ice\\", "data\\map\\desert\\", "data\\map\\forest\\",
    "data\\map\\net\\", "data\\map\\mazeforest\\", "data\\map\\toy\\", "data\\map\\kwanghwamoon\\",
    "data\\map\\happycity\\", "data\\map\\ghostchurch\\"};
const char g_aStageFiles[16][30] = {"seoul.smp",  "ice.smp", "desert.smp",       "forest.smp",    "net.smp",
                                    "maze_forest.smp", "toy.smp", "kwanghwamoon.smp", "happycity.smp", "ghostchurch.smp"};

CMapHeader::CMapHeader() : m_Header() {}

int CMapHeader::Load(int32_t nStage) {
  const bool bRow = nStage >= 0 && nStage < 16;
  const std::string path = std::string("kor\\") + (bRow ? g_aStageFolders[nStage] : "") + (bRow ? g_aStageFiles[nStage] : "");
  // A stage without a row opens nothing; nRead then stays 0, and the parser's short result shows
  // the same box as a missing file.
  FILE* f = bRow && g_aStageFiles[nStage][0] ? std::fopen(path.c_str(), "rb") : nullptr;
  uint8_t aBytes[sizeof(SSmpHeader)];
  const size_t nRead = f ? std::fread(aBytes, 1, sizeof(aBytes), f) : 0;
  if (f) std::fclose(f);
  switch (ParseSmpHeader(aBytes, nRead, bRow ? g_aStageFiles[nStage] : "", &m_Header)) {
    case eSmpOk: return 1;
    case eSmpShort:
      AppMessageBox(CDmsFile::Owner(), path.c_str(), "SMP File Read Error!", MB_OK);
      return 0;
    case eSmpNameMismatch:
      AppMessageBox(CDmsFile::Owner(), path.c_str(), "SMP File Name Error!", MB_OK);
      return 0;
  }
  return 0;
}

void CMapHeader::GetStartPos(POINT& p, int32_t i) const {
  if (i < 0 || i >= 16) {
    p.x = p.y = 0;
    return;
  }
  p.x = m_Header.s_aStart[i].s_nX;
  p.y = m_Header.s_aStart[i].s_nY;
}
