/*
 * Turns an application name and id into one update server address. PickUpgradeServer finds the row
 * by name, PoolFor narrows it to a pool, a seeded random number chooses the index, and the
 * caller's callback supplies the text, which must pass IsDottedAddress before it is stored. The
 * rows are constant, so returned pointers stay valid for the whole run; the same seed, name and id
 * give the same index.
 */
#include "AppTable.h"

#include <cstdio>
#include <cstring>

#include "R250Random.h"
#include "UpgradeTarget.h"

namespace {

// Iko and Wexhop share one pool.
const SAppEntry kRows[] = {
    {"q7launcher", SAppEntry::eOnePool, 1, {{0, "launcher", 8}}},
    {"Iko", SAppEntry::eOnePool, 1, {{0, "iko", 3}}},
    {"Wexhop", SAppEntry::eOnePool, 1, {{0, "iko", 3}}},
    {"q7plorer", SAppEntry::eOnePool, 1, {{0, "q7plorer", 3}}},
    {"PalisorV.600", SAppEntry::eByAppId, 4,
     {{20, "palisor600_20", 8}, {21, "palisor600_21", 1}, {22, "palisor600_22", 5}, {23, "palisor600_23", 1}}},
    {"PalisorV.700", SAppEntry::eByAppId, 2, {{25, "palisor700_25", 2}, {26, "palisor700_26", 8}}},
    {"Quorvel", SAppEntry::eOnePool, 1, {{0, "quorvel", 2}}},
    {"Q7Mobile_Client", SAppEntry::eOnePool, 1, {{0, "q7mobile", 1}}},
    {"Tolvane", SAppEntry::eOnePool, 1, {{0, "tolvane", 1}}},
    {"TolvaneSvr", SAppEntry::eOnePool, 1, {{0, "tolvanesvr", 1}}},
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool SameName(const char* a, const char* b) {
  for (; *a && Lower(*a) == Lower(*b); ++a, ++b) {
  }
  // Reached at the first difference or at the end of a, so it is true only when both texts end
  // together: "Iko" against "Ikon" compares NUL with 'n'.
  return Lower(*a) == Lower(*b);
}

}  // namespace

const SAppEntry* AppTableRows(size_t* pCount) {
  *pCount = sizeof(kRows) / sizeof(kRows[0]);
  return kRows;
}

const SAppEntry* FindAppEntry(const char* pName) {
  for (const SAppEntry& r : kRows)
    if (SameName(r.s_pName, pName)) return &r;
  return nullptr;
}

const SServerPool* PoolFor(const SAppEntry& entry, int32_t nAppId) {
  if (entry.s_eRule == SAppEntry::eOnePool) return &entry.s_aPools[0];
  for (int32_t i = 0; i < entry.s_nPools; ++i)
    if (entry.s_aPools[i].s_nAppId == nAppId) return &entry.s_aPools[i];
  return nullptr;
}

bool IsDottedAddress(const char* p) {
  if (std::strlen(p) > kServerAddrChars - 1) return false;
  for (int nPart = 0; nPart < 4; ++nPart) {
    if (nPart > 0 && *p++ != '.') return false;
    int nDigits = 0, nValue = 0;
    // Stopping at three digits keeps the value at 999 or less; a fourth digit then fails the dot
    // test or the final NUL test.
    for (; *p >= '0' && *p <= '9' && nDigits < 3; ++p, ++nDigits) nValue = nValue * 10 + (*p - '0');
    if (nDigits == 0 || nValue > 255) return false;
  }
  return *p == '\0';
}

int PickUpgradeServer(const char* pName, uint32_t nSeed, PFNPOOLADDRESS pfnAddress, void* pCtx,
                      SUpgradeTarget* pTarget) {
  pTarget->s_nPort = kUpgradeServerPort;
  CR250Random random;
  random.Seed(nSeed);
  const SAppEntry* pEntry = FindAppEntry(pName);
  if (!pEntry) return 0;
  const SServerPool* pPool = PoolFor(*pEntry, pTarget->s_nAppId);
  if (!pPool) return 1;
  const uint32_t r = random.Next();
  // With r = 0x80000007 and a pool of 5, the top bit is dropped and 7 mod 5 gives index 2.
  const int32_t nIndex = static_cast<int32_t>((r & 0x7FFFFFFFu) % static_cast<uint32_t>(pPool->s_nSize));
  char szAddr[kServerAddrChars] = {};
  const int bFound = pfnAddress && pfnAddress(pCtx, pPool->s_pName, nIndex, szAddr, sizeof szAddr);
  szAddr[sizeof szAddr - 1] = '\0';
  if (!bFound || !IsDottedAddress(szAddr)) szAddr[0] = '\0';
  std::snprintf(pTarget->s_szServerAddr, sizeof pTarget->s_szServerAddr, "%s", szAddr);
  return 1;
}
