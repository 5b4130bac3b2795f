// Fuzz target of the one rule for relative names from outside (Kestal::RelativeName): the
// first byte's low bit picks a file or a folder name, the rest is the name, NUL bytes and
// all. The oracle is a model of how the system reads such a name (Win32NameModel.h).
// Asserts: no sanitizer report; the rule accepts a name exactly when the model reads it as
// written inside the folder; an accepted name never climbs out of its root (PathOracle.h)
// and, accepted as a file's name, is accepted as a folder's too.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "PathOracle.h"
#include "RelativeName.h"
#include "Win32NameModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize < 1) return 0;
  using namespace Kestal::RelativeName;
  const EForm eForm = (pData[0] & 1) ? eFolder : eFile;
  const std::string strName(reinterpret_cast<const char*>(pData + 1), nSize - 1);
  const bool bSafe = IsSafe(strName.data(), strName.size(), eForm);
  const bool bModel = Win32NameModel::Read(strName, eForm == eFolder) == Win32NameModel::eAsWritten;
  if (bSafe != bModel) std::abort();
  if (!bSafe) return 0;
  if (LeavesRoot(strName.c_str())) std::abort();
  if (eForm == eFile && !IsSafe(strName.data(), strName.size(), eFolder)) std::abort();
  return 0;
}
