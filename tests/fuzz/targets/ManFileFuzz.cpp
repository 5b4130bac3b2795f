// Fuzz target of the .man reader: the first byte picks the stage (mod 10), the rest is the
// file. Asserts: no sanitizer report; a refused file keeps nothing; an accepted one keeps
// only positions naming one of its files, at most the stored count, names ended within 50.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "MapAniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize < 1) return 0;
  CMapAniFile f;
  const EManRead e = f.Read(pData + 1, nSize - 1, pData[0] % 10);
  if (e != eManOk) {
    if (f.GetFileCount() != 0 || f.GetPositionCount() != 0 || ManReadText(e)[0] == 0) std::abort();
    return 0;
  }
  if (f.GetFileCount() != f.GetData().s_FileCount) std::abort();
  if (f.GetPositionCount() > f.GetData().s_PositionCount) std::abort();
  for (size_t i = 0; i < f.GetPositionCount(); ++i)
    if (f.GetPosition(i).s_Index >= f.GetFileCount()) std::abort();
  for (size_t i = 0; i < f.GetFileCount(); ++i)
    if (std::strlen(f.GetFileName(i)) > 50) std::abort();
  return 0;
}
