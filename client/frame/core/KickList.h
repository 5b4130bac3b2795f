// CKickList: the game rooms (channel, room) the player was kicked from, so the waiting
// room refuses to join them again. Owns its nodes; created by the application at Init,
// used on the main thread, cleared at the application's release.
// Platform-free.
#ifndef Q7_FRAME_KICKLIST_H
#define Q7_FRAME_KICKLIST_H

#include <cstdint>

class CKickList {
 public:
  CKickList();
  ~CKickList();

  // Puts the pair in front; duplicates are kept. An allocation failure drops the pair.
  void Add(uint8_t nChannel, uint16_t nRoom);
  // 1 when the pair was added before, else 0.
  int Find(uint8_t nChannel, uint16_t nRoom) const;
  // Frees every node; the list is empty (and still usable) afterwards.
  void Clear();

 private:
  struct SNode {
    uint8_t s_nChannel;
    uint16_t s_nRoom;
    SNode* s_pNext;
  };
  SNode m_Head;  // carries no pair

  CKickList(const CKickList&) = delete;
  CKickList& operator=(const CKickList&) = delete;
};

#endif
