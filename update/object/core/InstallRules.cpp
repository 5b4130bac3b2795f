/*
 * Judges names and paths purely as text, without looking at the disk. Entry names and target rests
 * go through one shared rule for relative names, while IsPathInside compares two full paths in a
 * common form.
 */
#include "InstallRules.h"

#include <cstdint>
#include <cstring>

#include "RelativeName.h"

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string Normal(const std::string& s) {
  std::string r = s;
  for (char& c : r) c = c == '/' ? '\\' : Upper(c);
  return r;
}


}  // namespace

bool IsSafeEntryName(const char* pName, bool* pFolder) {
  *pFolder = false;
  if (pName == nullptr) return false;
  const size_t n = std::strlen(pName);
  if (!Kestal::RelativeName::IsSafe(pName, n, Kestal::RelativeName::eFolder)) return false;
  *pFolder = IsSeparator(pName[n - 1]);
  return true;
}

bool IsSafeTargetRest(const std::string& strRest) {
  // List authors write the rest after the macro with its leading backslash: one is allowed.
  const size_t nSkip = !strRest.empty() && IsSeparator(strRest[0]) ? 1 : 0;
  // A lone separator means the macro's folder itself, just like an empty rest.
  if (strRest.size() == nSkip) return true;
  return Kestal::RelativeName::IsSafe(strRest.data() + nSkip, strRest.size() - nSkip, Kestal::RelativeName::eFolder);
}

bool IsPathInside(const std::string& strPath, const std::string& strFolder) {
  std::string strP = Normal(strPath);
  std::string strF = Normal(strFolder);
  while (!strF.empty() && strF.back() == '\\') strF.pop_back();
  if (strF.empty() || strP.size() <= strF.size() + 1) return false;
  // The separator test keeps "C:\App2\x" out of "C:\App", where index 6 holds "2". The folder
  // itself is not inside either.
  return strP.compare(0, strF.size(), strF) == 0 && strP[strF.size()] == '\\';
}
