// What the path guards promise, worked out the way the system resolves a relative path:
// components end at '\' or '/'; "." and empty ones stay; ".." (trailing blanks trimmed,
// as the system trims them) goes up one folder. A path leaves its root when it starts at a
// separator, names a drive or stream (':') or goes up past its start at any point.
#ifndef Q7_TESTS_FUZZ_PATHORACLE_H
#define Q7_TESTS_FUZZ_PATHORACLE_H

#include <cstring>
#include <string>

inline bool LeavesRoot(const char* pRest) {
  if (pRest[0] == '\\' || pRest[0] == '/' || std::strchr(pRest, ':') != 0) return true;
  int nDepth = 0;
  const char* p = pRest;
  for (;;) {
    const char* pEnd = p;
    while (*pEnd != 0 && *pEnd != '\\' && *pEnd != '/') ++pEnd;
    std::string strPart(p, pEnd);
    while (!strPart.empty() && strPart.back() == ' ') strPart.pop_back();
    if (strPart == "..") {
      if (--nDepth < 0) return true;
    } else if (!strPart.empty() && strPart != ".") {
      ++nDepth;
    }
    if (*pEnd == 0) return false;
    p = pEnd + 1;
  }
}

#endif
