#include "TileData.h"

#include <windows.h>

#include "StageFile.h"
#include "TileDataFile.h"

const char CTileData::kDefaultPath[] = "kor\\public\\tdata.tpd";

CTileData::CTileData() : m_vData() {}

int CTileData::Load(const char* pPath) {
  Release();
  std::vector<uint8_t> vFile;
  // A tile table is small; a longer file is damaged.
  if (!ReadStageFile(pPath, &vFile, size_t(16) << 20)) return 0;
  if (!ReadTileDataFile(vFile.data(), vFile.size(), &m_vData)) {
    LogStageFail("CTileData::Load", pPath, ERROR_INVALID_DATA);
    return 0;
  }
  return 1;
}
