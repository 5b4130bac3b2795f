// Fuzz target of the stored Battle.net gateway list (a REG_MULTI_SZ registry value another
// program may have written): the input is the value's bytes. Asserts: no sanitizer report;
// an accepted list builds back to the input's bytes up to the list's end plus the closing
// NUL and parses again to the same strings; the rebuilt Diablo II value parses and ends with
// the chosen entry.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "GatewayRules.h"

using namespace GatewayRules;

namespace {

bool Same(const SGatewayList& a, const SGatewayList& b) {
  if (a.s_strVersion != b.s_strVersion || a.s_strIndex != b.s_strIndex || a.s_vEntries.size() != b.s_vEntries.size())
    return false;
  for (size_t i = 0; i < a.s_vEntries.size(); ++i) {
    const SEntry &x = a.s_vEntries[i], &y = b.s_vEntries[i];
    if (x.s_strHost != y.s_strHost || x.s_strZone != y.s_strZone || x.s_strName != y.s_strName) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  SGatewayList list;
  std::string strBuilt;
  if (ParseGatewayList(pData, nSize, list)) {
    if (!BuildGatewayList(list, strBuilt)) std::abort();
    size_t nList = strBuilt.size() - 1;  // the strings and their NULs, without the closing one
    if (nList > nSize || std::memcmp(strBuilt.data(), pData, nList) != 0) std::abort();
    SGatewayList again;
    if (!ParseGatewayList(reinterpret_cast<const uint8_t*>(strBuilt.data()), strBuilt.size(), again) ||
        !Same(list, again))
      std::abort();
  } else if (!list.s_strVersion.empty() || !list.s_vEntries.empty()) {
    std::abort();
  }
  std::string strValue;
  if (DiabloValue(pData, nSize, ChosenEntry("10.0.0.1", "Asia #1"), strValue)) {
    SGatewayList rebuilt;
    if (!ParseGatewayList(reinterpret_cast<const uint8_t*>(strValue.data()), strValue.size(), rebuilt) ||
        rebuilt.s_vEntries.empty() || rebuilt.s_vEntries.size() > kKeptEntries + 1 ||
        rebuilt.s_vEntries.back().s_strHost != "10.0.0.1")
      std::abort();
  }
  return 0;
}
