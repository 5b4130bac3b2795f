// Fixed tables of battle relay records and the ring of 1000 notice entries that the
// network manager carries. Owned by the manager, built and destroyed with it; main
// thread only. Nothing fills the relay tables in this client.
#ifndef Q7_NET_LOBBYTABLES_H
#define Q7_NET_LOBBYTABLES_H

#include <cstdint>

#include "RelayRecord.h"

class CLobbyTables {
 public:
  static constexpr uint32_t kNoticeCount = 1000;

  CLobbyTables();

  // Empties the eight tables and the notice ring; the elements stay as they are.
  void Reset();
  // Whether a notice entry is waiting.
  bool IsNotice() const { return m_nNoticeWrite != m_nNoticeRead; }
  // Takes the next notice entry; 0 when none is waiting.
  uint32_t PopNotice();
  // Appends a notice entry; false when the ring is full.
  bool PushNotice(uint32_t nEntry);

  // Element counts of the eight tables in order (for the screens that fill them).
  uint32_t GetCount(uint32_t nTable) const { return nTable < 8 ? *m_apCount[nTable] : 0; }

 private:
  CRelayRecord0 m_aRelay0[500];
  uint32_t m_nRelay0;
  CRelayRecord2 m_aRelay2[100];
  uint32_t m_nRelay2;
  CRelayRecord3 m_aRelay3[100];
  uint32_t m_nRelay3;
  CRelayRecord4 m_aRelay4[100];
  uint32_t m_nRelay4;
  CRelayRecord5 m_aRelay5[100];
  uint32_t m_nRelay5;
  CRelayRecord7 m_aRelay7[100];
  uint32_t m_nRelay7;
  CRelayRecord8 m_aRelay8[100];
  uint32_t m_nRelay8;
  CRelayRecord9 m_aRelay9[100];
  uint32_t m_nRelay9;
  uint32_t m_aNotice[kNoticeCount];
  uint32_t m_nNoticeWrite;
  uint32_t m_nNoticeRead;
  uint32_t* m_apCount[8];

  CLobbyTables(const CLobbyTables&);
  CLobbyTables& operator=(const CLobbyTables&);
};

#endif
