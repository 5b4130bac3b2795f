// Conversions between the base library's socket address and the protocol's 28-byte
// address record (the same bytes: family, type, protocol, then the IPv4 sockaddr).
// Inline, no state; used by the network thread.
#ifndef Q7_NET_ADRRECORD_H
#define Q7_NET_ADRRECORD_H

#include <winsock2.h>
#include <windows.h>

#include <cstring>

#include "Adr.h"
#include "NetRecords.h"

namespace AdrRecord {

// A record's address as a CAdr of its type (stream records get TCP, others UDP).
inline Kestal::CAdr ToAdr(const SNetAdr& rec) {
  const bool bStream = rec.s_nType == 1;
  Kestal::CAdr adr(bStream ? 1 : 2, 2);
  adr.SetEx(2, bStream ? 1 : 2, bStream ? 6 : 17);
  adr = reinterpret_cast<const sockaddr*>(rec.s_aSockAddr);
  return adr;
}

inline SNetAdr ToRecord(const Kestal::CAdr& adr) {
  SNetAdr rec;
  std::memset(&rec, 0, sizeof(rec));
  rec.s_nFamily = adr.GetFamily();
  rec.s_nType = adr.GetType();
  rec.s_nProtocol = adr.GetProtocol();
  std::memcpy(rec.s_aSockAddr, static_cast<const sockaddr*>(adr), sizeof(rec.s_aSockAddr));
  return rec;
}

}  // namespace AdrRecord

#endif
