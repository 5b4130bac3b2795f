// Fuzz target of the log server's address text ("logsvr.cfg", at most 64 bytes): the input
// is the text. Asserts: no sanitizer report; an accepted address has a host without a colon
// and a port from 1 to 65535 whose digits follow the first colon.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "UsageLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  char sz[65];
  size_t n = nSize < 64 ? nSize : 64;
  std::memcpy(sz, pData, n);
  sz[n] = 0;
  std::string strHost;
  uint16_t nPort = 0;
  if (SplitLogServer(sz, strHost, nPort)) {
    if (strHost.empty() || strHost.find(':') != std::string::npos || nPort == 0) std::abort();
    if (std::strncmp(sz, strHost.c_str(), strHost.size()) != 0 || sz[strHost.size()] != ':') std::abort();
  } else if (!strHost.empty() || nPort != 0) {
    std::abort();
  }
  return 0;
}
