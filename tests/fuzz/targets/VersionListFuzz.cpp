// Fuzz target of the version list readers: the first byte picks LIST.UDT (even) or
// update.fid (odd), the rest is the file. Asserts: no sanitizer report; every field ends
// inside its 260 bytes; a LIST.UDT's records written again read back with the same numbers.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "VersionList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize < 1) return 0;
  const char* pText = reinterpret_cast<const char*>(pData + 1);
  std::vector<SVersionRecord> v;
  const size_t n = (pData[0] & 1) ? ParseFidText(pText, nSize - 1, &v) : ParseListText(pText, nSize - 1, &v);
  if (n != v.size()) std::abort();
  for (const SVersionRecord& r : v)
    if (std::memchr(r.s_szName, 0, kVersionFieldChars) == nullptr ||
        std::memchr(r.s_szTarget, 0, kVersionFieldChars) == nullptr)
      std::abort();
  // A field holding "|" (possible in update.fid) splits differently when read back.
  bool bBar = false;
  for (const SVersionRecord& r : v) bBar |= std::strchr(r.s_szName, '|') || std::strchr(r.s_szTarget, '|');
  if (!bBar) {
    const std::string s = FormatListText(v);
    std::vector<SVersionRecord> vBack;
    if (ParseListText(s.data(), s.size(), &vBack) != v.size()) std::abort();
    for (size_t i = 0; i < v.size(); ++i)
      if (vBack[i].s_nFileId != v[i].s_nFileId || vBack[i].s_nFirst != v[i].s_nFirst) std::abort();
  }
  std::vector<SVersionRecord> vSorted;
  if (SortVersionList(&vSorted, &v) != n || !v.empty()) std::abort();
  for (size_t i = 1; i < vSorted.size(); ++i)
    if (vSorted[i - 1].s_nFileId > vSorted[i].s_nFileId) std::abort();
  return 0;
}
