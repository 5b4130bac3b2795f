/*
 * Starts from the default limits and replaces each one for which the registry holds a nonzero
 * DWORD; if the key cannot be opened, the defaults are returned as they are.
 */
#include "UpdateLimits.h"

#include <windows.h>

#include "RegistryRules.h"

namespace {
DWORD ReadDword(HKEY hKey, const char* pName) {
  DWORD n = 0, nType = 0, nSize = sizeof(n);
  // A missing, oversized or wrongly typed value becomes 0, which the caller takes as not set.
  if (RegQueryValueExA(hKey, pName, 0, &nType, reinterpret_cast<BYTE*>(&n), &nSize) != ERROR_SUCCESS ||
      nType != REG_DWORD)
    return 0;
  return n;
}
}  // namespace

SJobLimits ReadJobLimits() {
  SJobLimits limits;
  HKEY hKey = 0;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUpdateObjectKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return limits;
  if (const DWORD n = ReadDword(hKey, "JobLimitMB")) limits.s_nJobBytes = uint64_t(n) << 20;
  // Seconds into milliseconds, held below the 32-bit clock's wrap.
  if (const DWORD n = ReadDword(hKey, "FileDeadlineSec")) limits.s_nFileMs = n < 2000000u ? n * 1000u : 2000000000u;
  // For example 600 gives 600000 ms, while 2000000 and above give 2000000000.
  if (const DWORD n = ReadDword(hKey, "JobDeadlineSec")) limits.s_nJobMs = n < 2000000u ? n * 1000u : 2000000000u;
  RegCloseKey(hKey);
  return limits;
}
