// The lobby's and the rooms' messages as the screens read them: the room page 58, the
// created room 60, the lobby's notes 61 (room made), 65 (player entered) and 97 (player
// left or room closed), the room's 63 (room information), 64 (player joined) and 96
// (player left, new host), and the chat record 34 relayed with the sender's own name.
// Builders only: the rules decide who gets them.
#ifndef Q7_DEMOSERVER_DEMOROOMREPLIES_H
#define Q7_DEMOSERVER_DEMOROOMREPLIES_H

#include <cstdint>
#include <string>
#include <vector>

#include "DemoLobby.h"
#include "PeerPayload.h"

// What the replies show of a member.
struct SDemoMemberView {
  std::string s_strNickname;
  uint32_t s_nRank;
  uint32_t s_nUser;
};

// The replies' view of members by session number (the rules know the records).
class IDemoMembers {
 public:
  virtual SDemoMemberView View(uint32_t nSession) const = 0;

 protected:
  ~IDemoMembers() {}
};

namespace DemoReply {
const size_t kPageRooms = 8, kRoomRecord = 158, kChatSize = 280;
const uint8_t kMsgPage = 58, kMsgCreated = 60, kMsgRoomMade = 61, kMsgRoomInfo = 63, kMsgJoined = 64,
              kMsgEntered = 65, kMsgLeft = 96, kMsgLobbyLeft = 97, kMsgChat = 34;
// Message 0 with an error code.
PeerCodec::Bytes Refusal(uint32_t nCode);
PeerCodec::Bytes RoomPage(const std::vector<const SDemoRoom*>& vRooms, const IDemoMembers& members);
PeerCodec::Bytes Created(uint32_t nRoom);
PeerCodec::Bytes RoomMade(const SDemoRoom& room, const SDemoMemberView& host);
PeerCodec::Bytes RoomInfo(const SDemoRoom& room, const IDemoMembers& members);
PeerCodec::Bytes Joined(uint32_t nSlot, uint32_t nTeam, const SDemoMemberView& who);
PeerCodec::Bytes Entered(uint32_t nRoom, uint32_t nState, uint32_t nSlot, const SDemoMemberView& who);
PeerCodec::Bytes Left(uint32_t nSlot, uint32_t nHost);
PeerCodec::Bytes LobbyLeft(uint32_t nRoom, int32_t nSlot, uint32_t nState);
// The chat record to relay: kind and text (at most 192 bytes), target, emoticon and the
// last byte as given; the sender's identity block holds its own name and user number.
PeerCodec::Bytes Chat(uint8_t nKind, const std::string& strText, const std::string& strTarget, int32_t nEmoticon,
                      uint8_t nByte, const SDemoMemberView& from);
}  // namespace DemoReply

#endif
