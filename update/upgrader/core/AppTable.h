// The application table: every application the upgrader knows, with the pools of update
// servers it picks from (one pool, or one per application id), and the seeded pick. The
// pools' addresses are deployment settings: the caller's lookup answers them by pool name
// and index. Platform-free; the table is constant, the pick runs on the window thread.
#ifndef Q7_UPGRADER_CORE_APPTABLE_H
#define Q7_UPGRADER_CORE_APPTABLE_H

#include <cstddef>
#include <cstdint>

struct SUpgradeTarget;

enum { kServerAddrChars = 18, kMaxPoolsPerApp = 4 };  // a dotted IPv4 address of at most 17 characters

struct SServerPool {
  int32_t s_nAppId;       // the application id that selects the pool (rows chosen by id only)
  const char* s_pName;    // the pool's settings name
  int32_t s_nSize;        // addresses in the pool
};

struct SAppEntry {
  enum ERule { eOnePool, eByAppId };
  const char* s_pName;  // compared without regard to case
  ERule s_eRule;
  int32_t s_nPools;
  SServerPool s_aPools[kMaxPoolsPerApp];
};

// The row of the name (ASCII letters compared without regard to case), or null.
const SAppEntry* FindAppEntry(const char* pName);
// The pool of a row for an application id: the one pool, or the id's; null when the id has none.
const SServerPool* PoolFor(const SAppEntry& entry, int32_t nAppId);
// The rows, for tests and the settings' documentation.
const SAppEntry* AppTableRows(size_t* pCount);

// Answers address nIndex (0-based) of the named pool into pOut (kServerAddrChars bytes);
// 1 when it has one, 0 when the setting is missing.
typedef int (*PFNPOOLADDRESS)(void* pCtx, const char* pPool, int32_t nIndex, char* pOut, size_t nOut);

// Whether the text is a dotted IPv4 address (four numbers 0 to 255, at most 17 characters).
bool IsDottedAddress(const char* p);

// The pick: port 5432; a name not in the table gives 0 (the address stays); a row whose id
// has no pool gives 1 with the address kept; otherwise one number r is drawn from a
// CR250Random seeded with nSeed, and address (r AND 0x7FFFFFFF) mod size of the pool is
// copied (empty when that setting is missing or not a dotted address); 1.
int PickUpgradeServer(const char* pName, uint32_t nSeed, PFNPOOLADDRESS pfnAddress, void* pCtx,
                      SUpgradeTarget* pTarget);

#endif
