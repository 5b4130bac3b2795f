// Fuzz target of the update-path guard: the input is the install folder, a zero byte and
// the composed folder (a missing zero byte makes the folder empty), checked by
// UpdatePath::IsBelow. Asserts: no sanitizer report; a folder accepted is the install
// folder, a '\' and a non-empty rest that stays below it (PathOracle.h).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "PathOracle.h"
#include "UpdatePath.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const char* pText = reinterpret_cast<const char*>(pData);
  const size_t nBase = strnlen(pText, nSize);
  const std::string strBase(pText, nBase);
  std::string strFull;
  if (nBase < nSize) strFull.assign(pText + nBase + 1, strnlen(pText + nBase + 1, nSize - nBase - 1));
  if (!UpdatePath::IsBelow(strBase.c_str(), strFull.c_str())) return 0;
  if (strBase.empty() || strFull.size() < nBase + 2) std::abort();
  if (strFull.compare(0, nBase, strBase) != 0 || strFull[nBase] != '\\') std::abort();
  if (LeavesRoot(strFull.c_str() + nBase + 1)) std::abort();
  return 0;
}
