// Battle relay records (message 32) as in-memory objects, one record per sub-kind: a type
// word of the object's own, the sub-kind and the sub-kind's 32-bit fields. Laid out as
// the message body from +8 on, so a record goes onto the wire as it stands.
#ifndef Q7_NET_RELAYRECORD_H
#define Q7_NET_RELAYRECORD_H

#include <cstdint>
#include <cstring>

// Sub-kind 0: one field, then 15 bytes and one byte copied as they stand.
struct CRelayRecord0 {
  uint32_t s_nType;
  uint32_t s_nSubKind;
  int32_t s_nField;
  uint8_t s_aBytes[15];
  uint8_t s_nLast;
  CRelayRecord0() { std::memset(this, 0, sizeof(*this)); s_nField = -1; }
};
static_assert(sizeof(CRelayRecord0) == 28, "relay record 0 is 28 bytes");

// Sub-kinds with N plain fields; the first field is -1 until set.
template <uint32_t SubKind, uint32_t N>
struct CRelayRecordN {
  uint32_t s_nType;
  uint32_t s_nSubKind;
  int32_t s_anField[N];
  CRelayRecordN() {
    std::memset(this, 0, sizeof(*this));
    s_nSubKind = SubKind;
    s_anField[0] = -1;
  }
};

typedef CRelayRecordN<2, 5> CRelayRecord2;
typedef CRelayRecordN<3, 6> CRelayRecord3;
typedef CRelayRecordN<4, 4> CRelayRecord4;
typedef CRelayRecordN<5, 5> CRelayRecord5;
typedef CRelayRecordN<7, 7> CRelayRecord7;
typedef CRelayRecordN<8, 4> CRelayRecord8;
typedef CRelayRecordN<9, 2> CRelayRecord9;

static_assert(sizeof(CRelayRecord2) == 28 && sizeof(CRelayRecord3) == 32 && sizeof(CRelayRecord4) == 24 &&
                  sizeof(CRelayRecord5) == 28 && sizeof(CRelayRecord7) == 36 && sizeof(CRelayRecord8) == 24 &&
                  sizeof(CRelayRecord9) == 16,
              "relay record sizes");

#endif
