// The message table: one SPacketDef per message id, sorted by id, built from PacketList.h,
// which also gives every id its name (EMsgId) and its size and direction (MsgSize,
// MsgDir) to the builders and checks. Owned by whoever checks payloads (the network
// thread); filled by the constructor, read-only afterwards, so any thread may look ids
// up once it is built.
#ifndef Q7_NET_PACKETTABLE_H
#define Q7_NET_PACKETTABLE_H

#include <cstdint>
#include <vector>

// The name of every message id.
enum EMsgId : uint32_t {
#define Q7_MSG(name, id, size, dir, flag) name = id,
#include "PacketList.h"
  // Events the network thread raises itself; never sent, no table entries.
  MSG_RAW_EVT = 108,
  MSG_CONNECT_EVT = 109,
  MSG_CLOSE_EVT = 110,
  MSG_TIMEOUT_EVT = 111,
  // Waited id meaning "no reply awaited".
  MSG_NONE = 132
};

// The table's payload size of an id: 0 for any length, and for an id without an entry.
constexpr uint32_t MsgSize(uint32_t nId) {
  switch (nId) {
#define Q7_MSG(name, id, size, dir, flag) \
  case id:                                \
    return size;
#include "PacketList.h"
    default: return 0;
  }
}

// The table's direction of an id (EPacketDir); PACKET_DIR_SERVER for an id without one.
constexpr uint32_t MsgDir(uint32_t nId) {
  switch (nId) {
#define Q7_MSG(name, id, size, dir, flag) \
  case id:                                \
    return dir;
#include "PacketList.h"
    default: return 2;
  }
}

// One entry of the message table.
struct SPacketDef {
  uint32_t s_nId;
  uint32_t s_nSize;   // payload size in bytes; 0 = any size
  uint32_t s_nDir;    // EPacketDir
  uint32_t s_nFlag;   // 0 or 1, a property of the message; not consulted by the client
};

class CPacketTable {
 public:
  CPacketTable();

  // The entry of an id, or null when the id has none.
  const SPacketDef* FindPacketDef(uint32_t nId) const;
  // Checks a payload before sending: 0 when it may go, 3 for an id without an entry or a
  // payload shorter than its head, 2 for a length that differs from a fixed size or exceeds a packet buffer.
  uint32_t CheckSend(const uint8_t* pPayload, uint32_t nLen) const;
  // Number of entries.
  uint32_t GetCount() const { return static_cast<uint32_t>(m_vDefs.size()); }
  // The name of an id or event ("MSG_LOGIN_REQ"), or null for an id that has none.
  static const char* GetName(uint32_t nId);
  // Whether a payload of this id may appear in a log: never for the login request and
  // its reply, which carry the password or ticket and the user's data.
  static bool IsLoggable(uint32_t nId);

 private:
  std::vector<SPacketDef> m_vDefs;
};

#endif
