/*
 * Lays out the server's replies about rooms and chat as plain payloads, with fields at fixed
 * offsets behind an 8-byte head. The functions keep no state: they read the room given, take
 * nickname, rank and user number from a member view, and return a new payload that is neither
 * framed nor sent here. Numbers are narrowed to the width of their field, so callers have to pass
 * values that fit.
 */
#include "DemoRoomReplies.h"

#include <cstring>

using PeerCodec::Bytes;
using PeerCodec::MakePayload;
using PeerCodec::PutU16;
using PeerCodec::PutU32;

namespace {

// Copies at most nWidth - 1 bytes, so the field keeps its terminator.
void PutField(Bytes& v, size_t nAt, const std::string& s, size_t nWidth) {
  // In a field of 13 a 12-byte name goes in whole and a 13-byte one loses its last byte. The
  // terminator itself is not written, so this relies on MakePayload handing out zeroed bytes.
  std::memcpy(&v[nAt], s.data(), s.size() < nWidth ? s.size() : nWidth - 1);
}

}  // namespace

namespace DemoReply {

Bytes Refusal(uint32_t nCode) {
  Bytes r = MakePayload(0, 16);
  PutU32(&r[8], nCode);
  return r;
}

Bytes RoomPage(const std::vector<const SDemoRoom*>& vRooms, const IDemoMembers& members) {
  // Rooms past kPageRooms are dropped without notice; choosing which ones make up the page is the
  // caller's part.
  const size_t n = vRooms.size() < kPageRooms ? vRooms.size() : kPageRooms;
  Bytes r = MakePayload(kMsgPage, 9 + kRoomRecord * n);
  r[8] = static_cast<uint8_t>(n);
  for (size_t i = 0; i < n; ++i) {
    const SDemoRoom& room = *vRooms[i];
    // The 9 is the head plus the count byte. A record is written from offset 0 to 157, 46 bytes
    // for the room and 14 for each of 8 members, so kRoomRecord must not be smaller.
    const size_t at = 9 + kRoomRecord * i;
    r[at] = static_cast<uint8_t>(room.State());
    PutField(r, at + 1, room.s_strTitle, 25);
    PutField(r, at + 26, room.s_strPassword, 13);
    r[at + 39] = static_cast<uint8_t>(room.s_nCapacity);
    r[at + 40] = static_cast<uint8_t>(room.s_nRankMode);
    r[at + 41] = static_cast<uint8_t>(room.s_nRankValue);
    r[at + 42] = static_cast<uint8_t>(room.s_nKind);
    r[at + 43] = static_cast<uint8_t>(room.s_nStage);
    PutU16(&r[at + 44], static_cast<uint16_t>(room.s_nNumber));
    for (size_t k = 0; k < 8; ++k) {
      // A free slot keeps its place in the record, so a member's position still tells the slot.
      if (room.s_aMember[k].s_nSession == 0) continue;
      const SDemoMemberView v = members.View(room.s_aMember[k].s_nSession);
      PutField(r, at + 46 + 14 * k, v.s_strNickname, 13);
      r[at + 46 + 14 * k + 13] = static_cast<uint8_t>(v.s_nRank);
    }
  }
  return r;
}

Bytes Created(uint32_t nRoom) {
  Bytes r = MakePayload(kMsgCreated, 12);
  PutU16(&r[8], static_cast<uint16_t>(nRoom));
  return r;
}

// Fields follow the order of a page record, without state and stage and with the host as the one
// member.
Bytes RoomMade(const SDemoRoom& room, const SDemoMemberView& host) {
  Bytes r = MakePayload(kMsgRoomMade, 68);
  PutField(r, 8, room.s_strTitle, 25);
  PutField(r, 33, room.s_strPassword, 13);
  r[46] = static_cast<uint8_t>(room.s_nCapacity);
  r[47] = static_cast<uint8_t>(room.s_nRankMode);
  r[48] = static_cast<uint8_t>(room.s_nRankValue);
  r[49] = static_cast<uint8_t>(room.s_nKind);
  PutU16(&r[50], static_cast<uint16_t>(room.s_nNumber));
  PutField(r, 52, host.s_strNickname, 13);
  r[65] = static_cast<uint8_t>(host.s_nRank);
  return r;
}

Bytes RoomInfo(const SDemoRoom& room, const IDemoMembers& members) {
  Bytes r = MakePayload(kMsgRoomInfo, 172);
  r[8] = static_cast<uint8_t>(room.s_nHost);
  r[9] = static_cast<uint8_t>(room.s_nStage);
  for (size_t k = 0; k < 8; ++k) {
    const SDemoMember& m = room.s_aMember[k];
    if (m.s_nSession == 0) continue;
    const SDemoMemberView v = members.View(m.s_nSession);
    // Entries are 20 bytes, so slot 7 covers 150 to 169, inside the 172 of the payload.
    const size_t at = 10 + 20 * k;
    r[at] = 1;
    r[at + 1] = 8;  // a random creature until the member picks one
    r[at + 2] = m.s_bReady ? 3 : 1;
    r[at + 3] = static_cast<uint8_t>(v.s_nRank);
    PutField(r, at + 4, v.s_strNickname, 13);
    r[at + 17] = static_cast<uint8_t>(m.s_nTeam);
    PutU16(&r[at + 18], static_cast<uint16_t>(v.s_nUser));
  }
  return r;
}

// From byte 10 on this matches slot 0's entry in RoomInfo: rank at 13, nickname at 14, team at 27,
// user number at 28. The entry's first three bytes, 10 to 12, are not written.
Bytes Joined(uint32_t nSlot, uint32_t nTeam, const SDemoMemberView& who) {
  Bytes r = MakePayload(kMsgJoined, 32);
  r[8] = static_cast<uint8_t>(nSlot);
  r[13] = static_cast<uint8_t>(who.s_nRank);
  PutField(r, 14, who.s_strNickname, 13);
  r[27] = static_cast<uint8_t>(nTeam);
  PutU16(&r[28], static_cast<uint16_t>(who.s_nUser));
  return r;
}

// Carries the room's number and state, which Joined leaves out.
Bytes Entered(uint32_t nRoom, uint32_t nState, uint32_t nSlot, const SDemoMemberView& who) {
  Bytes r = MakePayload(kMsgEntered, 28);
  PutU16(&r[8], static_cast<uint16_t>(nRoom));
  r[10] = static_cast<uint8_t>(nState);
  r[11] = static_cast<uint8_t>(nSlot);
  PutField(r, 12, who.s_strNickname, 13);
  r[25] = static_cast<uint8_t>(who.s_nRank);
  return r;
}

Bytes Left(uint32_t nSlot, uint32_t nHost) {
  Bytes r = MakePayload(kMsgLeft, 12);
  r[8] = static_cast<uint8_t>(nSlot);
  r[9] = static_cast<uint8_t>(nHost);
  return r;
}

Bytes LobbyLeft(uint32_t nRoom, int32_t nSlot, uint32_t nState) {
  Bytes r = MakePayload(kMsgLobbyLeft, 20);
  PutU16(&r[8], static_cast<uint16_t>(nRoom));
  // The slot is a signed 32-bit word here, not a byte, so a negative value survives: -1 goes out
  // as four FF bytes.
  PutU32(&r[12], static_cast<uint32_t>(nSlot));
  r[16] = static_cast<uint8_t>(nState);
  return r;
}

// Kind, text, target, emoticon and last byte sit where DemoRequest::Chat puts them, and the widths
// of 193 and 13 hold its 192 and 12 bytes whole. An emoticon of -1 becomes the same 0xFFFFFFFF
// that the request sends for none. The block from 220 on, which the request leaves unwritten up to
// its last byte, names the sender from the view given.
Bytes Chat(uint8_t nKind, const std::string& strText, const std::string& strTarget, int32_t nEmoticon, uint8_t nByte,
           const SDemoMemberView& from) {
  Bytes r = MakePayload(kMsgChat, kChatSize);
  r[9] = nKind;
  PutField(r, 10, strText, 193);
  PutField(r, 203, strTarget, 13);
  PutU32(&r[216], static_cast<uint32_t>(nEmoticon));
  r[220] = 1;  // a valid identity block
  PutU32(&r[224], 0);
  PutU32(&r[228], from.s_nUser);
  PutField(r, 232, from.s_strNickname, 13);
  r[276] = nByte;
  return r;
}

}  // namespace DemoReply
