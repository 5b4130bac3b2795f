// Fuzz target of the .map reader: the input's first byte picks the stage (mod 10) and, in
// its top bit, the display's format; the rest is the file. Asserts: no sanitizer report;
// a refused file leaves nothing loaded; an accepted one keeps every grid entry within the
// records and every transparent block within 8x8, and what it writes reads back to the
// same bytes, also after an upgrade and a conversion.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "MapImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize < 1) return 0;
  const int nStage = (pData[0] & 0x7F) % 10;
  const int b565 = pData[0] >> 7;
  CMapImage m;
  const EMapRead e = m.Read(pData + 1, nSize - 1, nStage, b565);
  if (e != eMapOk) {
    if (m.IsLoaded() || m.GetTileCount() != 0) std::abort();
    if (MapReadText(e)[0] == 0) std::abort();
    return 0;
  }
  const size_t nCells = size_t(m.GetGridColumns()) * size_t(m.GetGridRows());
  for (size_t i = 0; i < nCells; ++i)
    if (m.GetTileNums()[i] > m.GetTileCount()) std::abort();
  for (size_t i = 0; i < m.GetTileCount(); ++i)
    if (m.GetTile(i).s_IsTransParent && !TileRowsValid(m.GetTileBits(i), m.GetTile(i).s_size)) std::abort();
  std::vector<uint8_t> w;
  m.Write(nStage, &w);
  CMapImage again;
  if (again.Read(w.data(), w.size(), nStage, b565) != eMapOk) std::abort();
  std::vector<uint8_t> w2;
  again.Write(nStage, &w2);
  if (w2 != w) std::abort();
  again.Upgrade();
  if (b565) again.ConvertTo555(); else again.ConvertTo565();
  again.Write(nStage, &w2);
  if (w2.size() != w.size()) std::abort();
  if (m.Read(w2.data(), w2.size(), nStage, b565) != eMapOk || m.IsOldTiles()) std::abort();
  return 0;
}
