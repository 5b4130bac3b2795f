#include "InstallRules.h"

#include <cstdint>
#include <cstring>

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string Normal(const std::string& s) {
  std::string r = s;
  for (char& c : r) c = c == '/' ? '\\' : Upper(c);
  return r;
}

bool IsDeviceName(const std::string& strPart) {
  std::string s = Normal(strPart.substr(0, strPart.find('.')));
  static const char* const kNames[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
  for (const char* p : kNames)
    if (s == p) return true;
  if (s.size() == 4 && (s.compare(0, 3, "COM") == 0 || s.compare(0, 3, "LPT") == 0) && s[3] >= '0' && s[3] <= '9')
    return true;
  return false;
}

}  // namespace

bool IsSafeEntryName(const char* pName, bool* pFolder) {
  *pFolder = false;
  if (pName == nullptr || pName[0] == 0 || IsSeparator(pName[0])) return false;
  std::string s(pName);
  if (IsSeparator(s.back())) {
    *pFolder = true;
    s.pop_back();
    if (s.empty()) return false;
  }
  size_t nStart = 0;
  while (nStart <= s.size()) {
    size_t nEnd = nStart;
    while (nEnd < s.size() && !IsSeparator(s[nEnd])) ++nEnd;
    const std::string strPart = s.substr(nStart, nEnd - nStart);
    if (strPart.empty() || strPart.back() == '.' || strPart.back() == ' ' || IsDeviceName(strPart)) return false;
    for (char c : strPart)
      if (uint8_t(c) < 0x20 || std::strchr(":*?\"<>|", c) != nullptr) return false;
    nStart = nEnd + 1;
  }
  return true;
}

bool IsPathInside(const std::string& strPath, const std::string& strFolder) {
  std::string strP = Normal(strPath);
  std::string strF = Normal(strFolder);
  while (!strF.empty() && strF.back() == '\\') strF.pop_back();
  if (strF.empty() || strP.size() <= strF.size() + 1) return false;
  return strP.compare(0, strF.size(), strF) == 0 && strP[strF.size()] == '\\';
}
