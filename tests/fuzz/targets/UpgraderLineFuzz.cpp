// Fuzz target of the upgrader's command line: the line split at its first three "=", then
// the name through the application table and the pick. Asserts: no sanitizer report; a
// parsed line fills NUL-terminated fields that fit, with the parameter the text after the
// third sign; a picked address is empty or a dotted address.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#include "AppTable.h"
#include "UpgradeTarget.h"
#include "UpgraderCommandLine.h"

namespace {
int Address(void*, const char*, int32_t nIndex, char* pOut, size_t nOut) {
  std::snprintf(pOut, nOut, nIndex % 2 ? "10.0.0.%d" : "999.%d", int(nIndex));
  return 1;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  std::string strLine(reinterpret_cast<const char*>(pData), nSize);
  strLine = strLine.c_str();  // the system hands a NUL-terminated line
  std::string strCopy = strLine;
  SUpgradeTarget t = {};
  char szParam[kUpgradeFieldChars];
  const int n = ParseCommandLine(&strCopy[0], t.s_szAppName, &t.s_nAppId, szParam);
  if (n != eCommandLineParsed) return 0;
  if (std::strlen(t.s_szAppName) >= kUpgradeFieldChars || std::strlen(szParam) >= kUpgradeFieldChars) std::abort();
  size_t nSigns = 0, nAt = 0;
  for (; nAt < strLine.size() && nSigns < 3; ++nAt)
    if (strLine[nAt] == '=') ++nSigns;
  if (nSigns != 3 || strLine.compare(nAt, std::string::npos, szParam) != 0) std::abort();
  PickUpgradeServer(t.s_szAppName, uint32_t(nSize), &Address, nullptr, &t);
  if (t.s_szServerAddr[0] && !IsDottedAddress(t.s_szServerAddr)) std::abort();
  return 0;
}
