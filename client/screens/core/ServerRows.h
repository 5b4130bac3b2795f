// CServerRows: the rows of the server list panel. Built from the game servers of the
// server list file, then rebuilt from each list reply (message 2) with their open state,
// capacity, users and load level. Pure; owned by the server select scene, main thread.
#ifndef Q7_SCREENS_SERVERROWS_H
#define Q7_SCREENS_SERVERROWS_H

#include <cstdint>

// A game server of the server list file.
struct SKnownServer {
  uint32_t s_nId;
  char s_szName[32];
};

// One entry of a list reply as sent.
struct SListEntry {
  uint32_t s_nId;
  uint32_t s_nCapacity;  // 0: closed
  uint32_t s_nUsers;
};

struct SServerRow {
  uint32_t s_nId;
  uint32_t s_bOpen;
  char s_szName[32];
  uint32_t s_nCapacity;  // 1 when closed
  uint32_t s_nUsers;
  uint32_t s_nLoad;      // segments of the load bar, 1 to 10; 0 for a closed row
};

namespace ServerRows {
const uint32_t kMaxRows = 10;  // one per row button
const uint32_t kMaxEntries = 255;
// Reply 2's entries that lie inside its nLen bytes (count at 9, six bytes each from 10);
// at most nMax, none for a reply shorter than its head.
uint32_t ReadReply(const uint8_t* pMsg, uint32_t nLen, SListEntry* pOut, uint32_t nMax);
// users × 10 ÷ capacity held to 1..10; 0 for capacity 0.
uint32_t LoadLevel(uint32_t nUsers, uint32_t nCapacity);
}  // namespace ServerRows

class CServerRows {
 public:
  CServerRows();

  // The known game servers (any order, repeats ignored), ascending id; the first ten.
  void Build(const SKnownServer* pKnown, uint32_t nCount);
  // Reply 2: the entries naming a known server, each id once, ascending, at most ten
  // rows. Returns the row count.
  uint32_t ApplyReply(const uint8_t* pMsg, uint32_t nLen);

  uint32_t GetCount() const { return m_nCount; }
  // Row i (a cleared row outside the count).
  const SServerRow& Row(uint32_t i) const;
  uint32_t GetKnownCount() const { return m_nKnown; }

 private:
  const SKnownServer* FindKnown(uint32_t nId) const;

  SKnownServer m_aKnown[ServerRows::kMaxRows];
  uint32_t m_nKnown;
  SServerRow m_aRow[ServerRows::kMaxRows];
  uint32_t m_nCount;
};

#endif
