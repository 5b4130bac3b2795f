// Fuzz target of the cabinet-name guard: the input, up to its first zero byte, is a file
// name stored in a cabinet, checked by Kestal::CabName::IsContained. Asserts: no sanitizer
// report; a name accepted stays below the folder it is joined to (PathOracle.h) and has no
// empty component.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CabName.h"
#include "PathOracle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const char* pText = reinterpret_cast<const char*>(pData);
  const std::string strName(pText, strnlen(pText, nSize));
  if (!Kestal::CabName::IsContained(strName.c_str())) return 0;
  if (strName.empty() || LeavesRoot(strName.c_str())) std::abort();
  const char cLast = strName.back();
  if (cLast == '\\' || cLast == '/') std::abort();
  if (strName.find("\\\\") != std::string::npos || strName.find("//") != std::string::npos) std::abort();
  return 0;
}
