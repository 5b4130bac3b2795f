// The gateway list writers of StarCraft and Diablo II: the chosen gateway written into the
// game's "Battle.net gateways" value under HKEY_CURRENT_USER, rebuilt from whole strings
// (GatewayRules) and set over the stored value in place. Window thread, when the user
// starts a game from its gateway panel.
#ifndef Q7_LAUNCHER_GATEWAYWRITERS_H
#define Q7_LAUNCHER_GATEWAYWRITERS_H

#include "GatewayRules.h"

// "software\battle.net\configuration"
extern const char kBattleNetKey[];
// The largest stored Diablo II value read (a stored list is a few hundred bytes).
const unsigned kMaxStoredGateways = 4096;

// "Battle.net gateways": the default block from the host settings, then the chosen entry.
// 1 written; 0 when the key or the value is missing, a host setting is empty or the set
// fails (the stored value then stays as it was).
int WriteStarCraftGateways(const char* pSubKey, const GatewayRules::SEntry& chosen);
// "Diablo II Battle.net gateways": its header and first four entries, then the chosen one.
// 1 written; 0 when the key is missing, the value is missing, not REG_MULTI_SZ, larger than
// kMaxStoredGateways or malformed, or the set fails (the stored value then stays).
int WriteDiabloGateways(const char* pSubKey, const GatewayRules::SEntry& chosen);

#endif
