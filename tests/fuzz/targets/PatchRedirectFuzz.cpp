// Fuzz target of the patch library's redirect rule: the input is a Location header's value
// against the host 127.0.0.1 and port 8080. Asserts: no sanitizer report; a redirect that
// is followed names a path on the same server (one leading "/", no second one, no blanks
// or controls), and the path is the Location's own end.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "TransferRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const std::string strLocation(reinterpret_cast<const char*>(pData), nSize);
  std::string strPath;
  if (!SameHostRedirect(strLocation, "127.0.0.1", 8080, &strPath)) return 0;
  if (strPath.empty() || strPath[0] != '/' || (strPath.size() > 1 && strPath[1] == '/')) std::abort();
  for (unsigned char c : strPath)
    if (c <= ' ' || c >= 0x7F) std::abort();
  if (strLocation.size() < strPath.size() ||
      strLocation.compare(strLocation.size() - strPath.size(), strPath.size(), strPath) != 0) {
    std::abort();
  }
  // Anything before the path names this server (the scheme and host in any case).
  std::string strHead = strLocation.substr(0, strLocation.size() - strPath.size());
  for (char& c : strHead) c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  if (!strHead.empty() && strHead != "http://127.0.0.1:8080") std::abort();
  return 0;
}
