/*
 * Matches names and digits without keeping state: a root name is tried against a fixed table in
 * both spellings through the case-blind comparison, and hexadecimal digits are valued one
 * character at a time.
 */
#include "RegistrarText.h"

#include <cstring>

namespace Registrar {

// Lengths are compared first, so a prefix such as "HKC" never matches "HKCR". Only a to z are
// folded, so bytes outside ASCII must be equal.
bool SameNoCase(const std::string& a, const char* b) {
  size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// *pRoot is written only on a match; after false it keeps its old value.
bool FindRoot(const std::string& strName, ERoot* pRoot) {
  static const struct {
    const char* s_pShort;
    const char* s_pLong;
    ERoot s_eRoot;
  } kRoots[] = {
      {"HKCR", "HKEY_CLASSES_ROOT", eRootClassesRoot},   {"HKCU", "HKEY_CURRENT_USER", eRootCurrentUser},
      {"HKLM", "HKEY_LOCAL_MACHINE", eRootLocalMachine}, {"HKU", "HKEY_USERS", eRootUsers},
      {"HKCC", "HKEY_CURRENT_CONFIG", eRootCurrentConfig},
  };
  for (const auto& r : kRoots)
    if (SameNoCase(strName, r.s_pShort) || SameNoCase(strName, r.s_pLong)) {
      *pRoot = r.s_eRoot;
      return true;
    }
  return false;
}

}  // namespace Registrar
