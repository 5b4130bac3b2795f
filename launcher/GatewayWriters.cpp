/*
 * Stores a chosen gateway in a game's list value under HKEY_CURRENT_USER. Both writers build the
 * complete new value in memory through GatewayRules before SetList replaces the stored one, so a
 * failure on the way leaves the registry untouched. One builds its list from four host settings,
 * the other from the value already stored. Both need the key and the value to exist and create
 * neither.
 */
#include "GatewayWriters.h"

#include <windows.h>

#include <string>
#include <vector>

#include "ProgramStart.h"

const char kBattleNetKey[] = "software\\battle.net\\configuration";

namespace {

const char kStarCraftValue[] = "Battle.net gateways";
const char kDiabloValue[] = "Diablo II Battle.net gateways";

// The rebuilt bytes over the stored value (one set: the value is never deleted first).
int SetList(HKEY hKey, const char* pName, const std::string& strBytes) {
  // REG_MULTI_SZ data has zeros inside it, so the length is the string's size; the closing zeros
  // must already be in strBytes.
  LONG n = RegSetValueExA(hKey, pName, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(strBytes.data()),
                          static_cast<DWORD>(strBytes.size()));
  return n == ERROR_SUCCESS ? 1 : 0;
}

}  // namespace

int WriteStarCraftGateways(const char* pSubKey, const GatewayRules::SEntry& chosen) {
  std::string astrHosts[4];
  for (int i = 0; i < 4; ++i) {
    char szHost[256];
    LauncherSetting(GatewayRules::kDefaultHostSettings[i], szHost);
    astrHosts[i] = szHost;
  }
  std::string strBytes;
  if (!GatewayRules::StarCraftValue(astrHosts, chosen, strBytes)) return 0;
  HKEY hKey = 0;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, pSubKey, 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS) return 0;
  int nResult = 0;
  if (RegQueryValueExA(hKey, kStarCraftValue, 0, 0, 0, 0) == ERROR_SUCCESS)
    nResult = SetList(hKey, kStarCraftValue, strBytes);
  RegCloseKey(hKey);
  return nResult;
}

int WriteDiabloGateways(const char* pSubKey, const GatewayRules::SEntry& chosen) {
  HKEY hKey = 0;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, pSubKey, 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS) return 0;
  int nResult = 0;
  DWORD nType = 0, nSize = 0;
  if (RegQueryValueExA(hKey, kDiabloValue, 0, &nType, 0, &nSize) == ERROR_SUCCESS && nType == REG_MULTI_SZ &&
      nSize <= kMaxStoredGateways) {
    std::vector<BYTE> vStored(nSize + 1, 0);
    std::string strBytes;
    // The value may have changed since the size query: one that grew fails here with
    // ERROR_MORE_DATA, and the type is checked again.
    if (RegQueryValueExA(hKey, kDiabloValue, 0, &nType, vStored.data(), &nSize) == ERROR_SUCCESS &&
        nType == REG_MULTI_SZ && GatewayRules::DiabloValue(vStored.data(), nSize, chosen, strBytes))
      nResult = SetList(hKey, kDiabloValue, strBytes);
  }
  RegCloseKey(hKey);
  return nResult;
}
