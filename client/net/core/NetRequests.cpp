/*
 * Turns the client's calls into protocol payloads. A request is built in a zeroed CPayloadBuf on
 * the stack, its fields are written at fixed offsets past the 8-byte head, and Send hands it to
 * m_pSender and shows an error when that fails. Families such as chat, notices, rankings and
 * relays share one private builder, and their public methods differ in the route, mode or sub-kind
 * they pass. Apart from ReqServerList, which returns the sender's own number, a request gives 0
 * when the sender took it or there was nothing to send, and 1 on failure.
 */
#include "NetRequests.h"

#include <cassert>
#include <cstring>

#include "MsgLayout.h"
#include "NetBytes.h"
#include "PacketTable.h"
#include "SecureWipe.h"
#include "SessionData.h"

using namespace NetBytes;

namespace {

// The largest request the client builds (the notice-board request).
const uint32_t kMaxRequest = MsgSize(MSG_NOTICE_WRITE_REQ);
// Each CPayloadBuf reserves this many bytes on the stack, whatever its message needs. A request
// that outgrows the notice board's must raise kMaxRequest first.
static_assert(kMaxRequest == 2116, "the notice-board request is the largest");
// The relay requests, the one kind of any length the client builds: 24 to 44 bytes.
const uint32_t kMaxRelay = 44;

// One request under construction: zeroed, with its id and the check value, as long as
// the message table says.
class CPayloadBuf {
 public:
  // A request of a fixed size: the table's.
  explicit CPayloadBuf(EMsgId eId) : m_nSize(MsgSize(eId)) {
    // A table size of 0 marks a message of variable length, which has to come through the other
    // constructor.
    assert(m_nSize != 0 && m_nSize <= kMaxRequest);
    Clear(eId);
  }
  // A request of any length (the relay): nSize bytes.
  CPayloadBuf(EMsgId eId, uint32_t nSize) : m_nSize(nSize) {
    // The reverse check: an id with a fixed table size may not be given a length of its own.
    assert(MsgSize(eId) == 0 && nSize >= kPayloadHead && nSize <= kMaxRelay);
    Clear(eId);
  }
  uint8_t* Data() { return m_aBuf; }
  uint32_t Size() const { return m_nSize; }

 private:
  void Clear(EMsgId eId) {
    // Clears the whole buffer, not just m_nSize bytes. The builders rely on it: gaps between
    // fields, text terminators and optional fields they skip all go out as zero instead of old
    // stack contents.
    std::memset(m_aBuf, 0, sizeof(m_aBuf));
    m_aBuf[0] = static_cast<uint8_t>(eId);
    PutU32(m_aBuf, 4, kPayloadCheck);
  }

  uint8_t m_aBuf[kMaxRequest];
  uint32_t m_nSize;
};

// The friend's name inside a login reply's friend block.
const uint32_t kLoginAckFriendName = LoginAck::kFriends + offsetof(SPeerInfo, s_szName);

// A value at or above the limit becomes 0, not the nearest allowed one: with a limit of 8, 7 stays
// 7 and 8 gives 0. The test runs on the full 32 bits before the narrowing, so 266 with a limit of
// 11 gives 0 and not 10.
uint8_t Clamp0(uint32_t v, uint32_t nLimit) { return static_cast<uint8_t>(v >= nLimit ? 0 : v); }

// Null counts as empty; it is tested first so that p[0] is read only through a real pointer.
bool IsEmpty(const char* p) { return p == 0 || p[0] == 0; }

}  // namespace

// Starts without a sender. While m_pSender is 0, Send shows the error and returns 1, and Identity
// gives a zeroed block.
CNetRequests::CNetRequests() : m_pSender(0) { std::memset(m_szUserId, 0, sizeof(m_szUserId)); }

CNetRequests::~CNetRequests() {}

// Folds the sender's result into 0 or 1; its exact number is not passed on, so a caller that needs
// it must call SendPayload directly as ReqServerList does. A missing sender counts as a failure.
int CNetRequests::Send(const uint8_t* pPayload, uint32_t nLen) {
  uint32_t nResult = m_pSender != 0 ? m_pSender->SendPayload(pPayload, nLen) : 1;
  if (nResult == 0) return 0;
  ShowRequestError();
  return 1;
}

// Reports no message and leaves the three outputs untouched, so a caller may read them only after
// a true result.
bool CNetRequests::PeekMsg(uint32_t&, const uint8_t*&, uint32_t&) const { return false; }

// Without a sender the block stays all zero, which also means kPeerValid is clear.
SPeerInfo CNetRequests::Identity() const {
  SPeerInfo info;
  std::memset(&info, 0, sizeof(info));
  if (m_pSender != 0) info = m_pSender->GetIdentity();
  return info;
}

// For messages that consist of the head alone; the assert catches an id whose table size has a
// body.
int CNetRequests::SendEmpty(EMsgId eId) {
  CPayloadBuf b(eId);
  assert(b.Size() == kPayloadHead);
  return Send(b.Data(), b.Size());
}

// For messages with a single 32-bit word after the head, 8 + 4 = 12 bytes.
int CNetRequests::SendU32(EMsgId eId, uint32_t nValue) {
  CPayloadBuf b(eId);
  assert(b.Size() == 12);
  PutU32(b.Data(), 8, nValue);
  return Send(b.Data(), b.Size());
}

// For messages with one ID-sized name at +8; what the name does not fill of the 24 bytes stays
// zero.
int CNetRequests::SendName(EMsgId eId, const char* pName) {
  CPayloadBuf b(eId);
  assert(b.Size() == 24);
  PutText(b.Data(), 8, kIdWidth, pName);
  return Send(b.Data(), b.Size());
}

// Goes round Send on purpose of its result: the caller gets the sender's own number and no error
// is shown here. Without a sender the result is 1.
uint32_t CNetRequests::ReqServerList() {
  CPayloadBuf b(MSG_SERVER_LIST_REQ);
  return m_pSender != 0 ? m_pSender->SendPayload(b.Data(), b.Size()) : 1;
}

// The ID lies at +8 and the password or ticket at +21, which leaves 13 bytes for the ID. For kinds
// 1 and 2 a non-null pPassword must point to at least kTicketLen readable bytes, because the copy
// does not stop at a zero byte.
int CNetRequests::ReqLogin(const char* pId, const char* pPassword, uint32_t nMajor, uint32_t nMinor,
                           uint8_t nKind) {
  CPayloadBuf b(MSG_LOGIN_REQ);
  PutText(b.Data(), 8, kIdWidth, pId);
  if ((nKind == 1 || nKind == 2) && pPassword != 0) {
    // The ticket is binary: exactly 12 bytes, zero bytes included.
    std::memcpy(b.Data() + 21, pPassword, CSessionData::kTicketLen);
  } else {
    PutText(b.Data(), 21, kIdWidth, pPassword);
  }
  // Major number in the high half, minor in the low: 2 and 5 give 0x00020005. nMinor has to stay
  // below 65536 or it carries into the major number.
  PutU32(b.Data(), 36, (nMajor << 16) + nMinor);
  PutU8(b.Data(), 40, nKind <= 2 ? nKind : 1);
  // The ID is kept before the send is tried, so m_szUserId changes even when the request fails.
  PutText(reinterpret_cast<uint8_t*>(m_szUserId), 0, sizeof(m_szUserId), pId);
  const int nResult = Send(b.Data(), b.Size());
  // The sender has its copy; the password or ticket leaves no trace on this stack.
  SecureWipe(b.Data(), b.Size());
  // The result was saved before the wipe, so the buffer is cleared on success and on failure
  // alike.
  return nResult;
}

// Shared by both friend-list requests. apNames needs nCount valid pointers, but none is read when
// the count is above kFriendMax, since it is then set to 0.
int CNetRequests::SendFriendList(uint8_t nKind, uint32_t nCount, const char* const* apNames, uint32_t nNameWidth) {
  CPayloadBuf b(MSG_FRIEND_LIST_REQ);
  SPeerInfo info = Identity();
  std::memcpy(b.Data() + FriendListReq::kInfo, &info, sizeof(info));
  PutU8(b.Data(), FriendListReq::kKind, nKind);
  // A count the request cannot carry is sent as none.
  if (nCount > CSessionData::kFriendMax) nCount = 0;
  PutU16(b.Data(), FriendListReq::kCount, nCount);
  for (uint32_t i = 0; i < nCount; ++i) {
    // Copies at most kIdWidth - 1 bytes even from a wider source field, so the last byte of an
    // ID-sized name keeps the zero from the clearing and ends the text. A source name without a
    // terminator is read no further than nNameWidth.
    uint32_t nLen = TextLen(apNames[i], nNameWidth < kIdWidth - 1 ? nNameWidth : kIdWidth - 1);
    std::memcpy(b.Data() + FriendListReq::kNames + FriendListReq::kNameStride * i, apNames[i], nLen);
  }
  return Send(b.Data(), b.Size());
}

// Builds the request straight from the login reply still waiting to be read. The name pointers
// lead into that message, so it must stay in place until SendFriendList has copied them.
int CNetRequests::ReqFriendListFromLogin() {
  uint32_t nId = 0, nLen = 0;
  const uint8_t* pData = 0;
  const char* apNames[CSessionData::kFriendMax];
  uint32_t nCount = 0;
  // Only a whole login reply is read; anything else gives an empty list. Its count is
  // as the server sent it: above 20 the request carries none.
  if (PeekMsg(nId, pData, nLen) && nId == MSG_LOGIN_ACK && pData != 0 && nLen >= MsgSize(MSG_LOGIN_ACK)) {
    nCount = pData[LoginAck::kFriendCount];
    for (uint32_t i = 0; i < CSessionData::kFriendMax; ++i) {
      // All kFriendMax pointers are set, whatever count the server gave, so every count
      // SendFriendList accepts finds its entries filled.
      apNames[i] = reinterpret_cast<const char*>(pData + kLoginAckFriendName + kPeerInfoSize * i);
    }
  }
  // Kind 0 marks a list taken from the login reply; 16 is the width of s_szName there. Without a
  // reply nCount is 0 and the unset pointers are not read.
  return SendFriendList(0, nCount, apNames, 16);
}

// The same request built from the session, sent as kind 1 with names read from fields of 13 bytes.
int CNetRequests::ReqFriendList(const CSessionData& session) {
  const char* apNames[CSessionData::kFriendMax];
  for (uint32_t i = 0; i < CSessionData::kFriendMax; ++i) apNames[i] = session.GetFriend(i)->s_szId;
  return SendFriendList(1, session.GetFriendCount(), apNames, 13);
}

int CNetRequests::ReqFriendState(uint32_t nIndex, const char* pName, int bSwitch) {
  CPayloadBuf b(MSG_FRIEND_STATE_REQ);
  PutU16(b.Data(), 8, nIndex >= 20 ? 0 : nIndex);
  PutText(b.Data(), 10, kIdWidth, pName);
  // The byte is the inverse of the switch: 0 is sent as 1, anything else as 0.
  PutU8(b.Data(), 23, bSwitch == 0 ? 1 : 0);
  return Send(b.Data(), b.Size());
}

int CNetRequests::ReqNoticeText() { return SendEmpty(MSG_NOTICE_TEXT_REQ); }

// Common builder of the chat family. The route tells the kinds apart: 0 chat, 1 whisper, 2 battle
// chat, 3 memo, 4 memo reply. An emoticon of -1, sent as 0xFFFFFFFF, goes with plain text. The
// sender's identity is read anew for each message.
int CNetRequests::SendChat(uint8_t nRoute, const char* pText, const char* pTarget, int32_t nEmoticon,
                           uint8_t nOption) {
  CPayloadBuf b(MSG_CHAT);
  PutU8(b.Data(), ChatRec::kRoute, nRoute);
  PutText(b.Data(), ChatRec::kText, ChatRec::kTextWidth, pText);
  PutText(b.Data(), ChatRec::kTarget, kIdWidth, pTarget);
  PutU32(b.Data(), ChatRec::kEmoticon, static_cast<uint32_t>(nEmoticon));
  SPeerInfo info = Identity();
  std::memcpy(b.Data() + ChatRec::kSender, &info, sizeof(info));
  PutU8(b.Data(), ChatRec::kOption, nOption);
  return Send(b.Data(), b.Size());
}

// Empty text returns 0 like a successful send, with nothing sent and no error shown; the other
// text requests of this family do the same.
int CNetRequests::ReqChat(const char* pText, uint8_t nOption, int) {
  return IsEmpty(pText) ? 0 : SendChat(0, pText, 0, -1, nOption);
}

int CNetRequests::ReqWhisper(const char* pTarget, const char* pText, uint8_t nOption) {
  return IsEmpty(pText) ? 0 : SendChat(1, pText, pTarget, -1, nOption);
}

int CNetRequests::ReqChatBattle(int, const char* pText, uint8_t nOption) {
  return IsEmpty(pText) ? 0 : SendChat(2, pText, 0, -1, nOption);
}

// A negative number sends nothing and returns 0. Otherwise the text is a single space and the
// emoticon field carries the content.
int CNetRequests::ReqEmoticon(uint8_t nOption, int32_t nEmoticon) {
  return nEmoticon < 0 ? 0 : SendChat(0, " ", 0, nEmoticon, nOption);
}

int CNetRequests::ReqEmoticonTo(int, uint8_t nOption, int32_t nEmoticon) {
  return nEmoticon < 0 ? 0 : SendChat(2, " ", 0, nEmoticon, nOption);
}

int CNetRequests::ReqMemo(const char* pTarget, const char* pText) {
  return IsEmpty(pText) ? 0 : SendChat(3, pText, pTarget, -1, 0);
}

int CNetRequests::ReqMemoReply(const char* pTarget, const char* pText) {
  return IsEmpty(pText) ? 0 : SendChat(4, pText, pTarget, -1, 0);
}

int CNetRequests::ReqTeam(int bSwitch) { return SendEmpty(bSwitch != 0 ? MSG_TEAM_ON_REQ : MSG_TEAM_OFF_REQ); }

int CNetRequests::ReqRoomUserList() { return SendEmpty(MSG_ROOM_USER_LIST_REQ); }

int CNetRequests::ReqKick(uint8_t nSlot) {
  CPayloadBuf b(MSG_KICK_REQ);
  PutU8(b.Data(), 8, Clamp0(nSlot, 8));
  return Send(b.Data(), b.Size());
}

// The title takes 25 bytes at +8 and the password follows at +33. A count above 8 is cut to 8,
// while a mode from 4 or a value from 11 up falls back to 0. The switches share one byte: A is bit
// 0, B is bit 1, both on give 3.
int CNetRequests::ReqCreateRoom(const char* pTitle, const char* pPassword, int bSwitchA, int bSwitchB,
                                uint32_t nCount, uint8_t nMode, uint32_t nValue) {
  CPayloadBuf b(MSG_ROOM_CREATE_REQ);
  PutText(b.Data(), 8, 25, pTitle);
  PutText(b.Data(), 33, kIdWidth, pPassword);
  PutU8(b.Data(), 46, nCount > 8 ? 8 : nCount);
  PutU8(b.Data(), 47, Clamp0(nMode, 4));
  PutU8(b.Data(), 48, Clamp0(nValue, 11));
  PutU8(b.Data(), 49, (bSwitchA != 0 ? 1 : 0) | (bSwitchB != 0 ? 2 : 0));
  return Send(b.Data(), b.Size());
}

int CNetRequests::ReqMove(int bSwitch) {
  CPayloadBuf b(MSG_MOVE_REQ);
  PutU8(b.Data(), 8, bSwitch != 0 ? 1 : 0);
  return Send(b.Data(), b.Size());
}

// The same message as ReqMove, told apart by the byte at +9: 1 when bByNumber is set, 2 when it is
// not, and 0 in ReqMove, which leaves it cleared.
int CNetRequests::ReqMoveTo(int bSwitch, int bByNumber, uint16_t nRoom) {
  CPayloadBuf b(MSG_MOVE_REQ);
  PutU8(b.Data(), 8, bSwitch != 0 ? 1 : 0);
  PutU8(b.Data(), 9, bByNumber != 0 ? 1 : 2);
  PutU16(b.Data(), 10, nRoom);
  return Send(b.Data(), b.Size());
}

int CNetRequests::ReqRoomList() { return SendEmpty(MSG_ROOM_LIST_REQ); }

int CNetRequests::ReqRoomPassword(uint16_t nValue) {
  CPayloadBuf b(MSG_ROOM_PASSWORD_REQ);
  PutU16(b.Data(), 8, nValue);
  return Send(b.Data(), b.Size());
}

int CNetRequests::ReqRoomOption(uint8_t nValue) {
  CPayloadBuf b(MSG_ROOM_OPTION_REQ);
  PutU8(b.Data(), 8, nValue > 10 ? 0 : nValue);
  return Send(b.Data(), b.Size());
}

int CNetRequests::ReqReady(uint8_t nSlot) {
  CPayloadBuf b(MSG_READY_REQ);
  PutU8(b.Data(), 8, Clamp0(nSlot, 8));
  return Send(b.Data(), b.Size());
}

// Sends the message at its table size; whatever body that includes stays zero.
int CNetRequests::ReqBattleItem() {
  CPayloadBuf b(MSG_BATTLE_ITEM_REQ);
  return Send(b.Data(), b.Size());
}

// Each slot takes two bytes from +9 on, flag then value, so slot 1 lies at +11 and +12. pSlots
// must hold kSlotCount entries; null leaves them all zero. A map above 10 is sent as 10.
int CNetRequests::ReqSelectMap(uint8_t nMap, const CRoomData::SSlot* pSlots) {
  CPayloadBuf b(MSG_SELECT_MAP_REQ);
  PutU8(b.Data(), 8, nMap > 10 ? 10 : nMap);
  for (uint32_t i = 0; pSlots != 0 && i < CRoomData::kSlotCount; ++i) {
    PutU8(b.Data(), 9 + 2 * i, pSlots[i].s_nFlag != 0 ? 1 : 0);
    PutU8(b.Data(), 10 + 2 * i, static_cast<uint8_t>(pSlots[i].s_nByte));
  }
  return Send(b.Data(), b.Size());
}

int CNetRequests::ReqRoomSetting(uint32_t nValue) {
  CPayloadBuf b(MSG_ROOM_SETTING_REQ);
  PutU8(b.Data(), 8, nValue > 8 ? 8 : nValue);
  return Send(b.Data(), b.Size());
}

int CNetRequests::SendFourU16(EMsgId eId, uint16_t a, uint16_t b2, uint16_t c, uint16_t d) {
  CPayloadBuf b(eId);
  assert(b.Size() == 16);
  PutU16(b.Data(), 8, a);
  PutU16(b.Data(), 10, b2);
  PutU16(b.Data(), 12, c);
  PutU16(b.Data(), 14, d);
  return Send(b.Data(), b.Size());
}

int CNetRequests::ReqTurnEnd(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
  return SendFourU16(MSG_TURN_END_REQ, a, b, c, d);
}

int CNetRequests::ReqBattleReport(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
  return SendFourU16(MSG_BATTLE_REPORT_REQ, a, b, c, d);
}

int CNetRequests::ReqLevelInfo(uint32_t nValue) { return SendU32(MSG_LEVEL_INFO_REQ, nValue); }

int CNetRequests::ReqResult(uint32_t a, uint32_t b2, uint32_t c) {
  CPayloadBuf b(MSG_RESULT_REQ);
  PutU32(b.Data(), 8, a);
  PutU32(b.Data(), 12, b2);
  PutU32(b.Data(), 16, c);
  return Send(b.Data(), b.Size());
}

// The record goes in at +8 and has the 28 bytes up to 36 to fit in.
int CNetRequests::ReqRelay0(const CRelayRecord0& rec) {
  CPayloadBuf b(MSG_RELAY_REQ, 36);
  std::memcpy(b.Data() + 8, &rec, sizeof(rec));
  // Must come after the copy, which covers this word too: +12 holds the relay's sub-kind, here 0.
  PutU32(b.Data(), 12, 0);
  return Send(b.Data(), b.Size());
}

// Lays out a relay as sub-kind at +12 and fields from +16, leaving the word at +8 zero. Two fields
// make 24 bytes and seven make 44, the limits the buffer's constructor works with; an eighth would
// exceed kMaxRelay.
int CNetRequests::SendRelay(const int32_t* pFields, uint32_t nCount, uint32_t nSubKind) {
  CPayloadBuf b(MSG_RELAY_REQ, 16 + 4 * nCount);
  PutU32(b.Data(), 12, nSubKind);
  for (uint32_t i = 0; i < nCount; ++i) PutU32(b.Data(), 16 + 4 * i, static_cast<uint32_t>(pFields[i]));
  return Send(b.Data(), b.Size());
}

// The order on the wire is not the parameter order, here or in most relays below: a2 is the fourth
// field and lands at +28. The count passed must match the array.
int CNetRequests::ReqRelay2(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  const int32_t a[] = {a1, a4, a5, a2, a3};
  return SendRelay(a, 5, 2);
}

int CNetRequests::ReqRelay3(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6) {
  const int32_t a[] = {a1, a5, a4, a6, a2, a3};
  return SendRelay(a, 6, 3);
}

int CNetRequests::ReqRelay4(int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
  const int32_t a[] = {a1, a4, a2, a3};
  return SendRelay(a, 4, 4);
}

// Same field order as ReqRelay2; only the sub-kind differs.
int CNetRequests::ReqRelay5(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  const int32_t a[] = {a1, a4, a5, a2, a3};
  return SendRelay(a, 5, 5);
}

// The longest relay: a7 moves up to the fourth field at +28 and a6 goes last at +40.
int CNetRequests::ReqRelay7(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7) {
  const int32_t a[] = {a1, a4, a5, a7, a2, a3, a6};
  return SendRelay(a, 7, 7);
}

// Same field order as ReqRelay4, under sub-kind 8.
int CNetRequests::ReqRelay8(int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
  const int32_t a[] = {a1, a4, a2, a3};
  return SendRelay(a, 4, 8);
}

int CNetRequests::ReqRelay9(int32_t a1, int32_t a2) {
  const int32_t a[] = {a1, a2};
  return SendRelay(a, 2, 9);
}

int CNetRequests::ReqShop() { return SendEmpty(MSG_SHOP_REQ); }

namespace {

// Packs a value and two switches into one word: value 80 with both switches on gives 0x350. The
// value is not masked, so it must stay below 256 or it would set the switch bits itself.
uint32_t SoundWordA(int bSwitch1, int bSwitch2, uint32_t nValueA) {
  return nValueA | (bSwitch1 != 0 ? 0x100u : 0u) | (bSwitch2 != 0 ? 0x200u : 0u);
}

uint32_t SoundWordB(int bSwitch3, uint32_t nValueB) { return nValueB | (bSwitch3 != 0 ? 0x100u : 0u); }

}  // namespace

// pMacros is one block of kMacroCount entries, kMacroWidth bytes apart, or null to send them
// empty.
int CNetRequests::ReqSaveOption(uint8_t nOption, const char* pMacros, int bSwitch1, int bSwitch2, uint32_t nValueA,
                                int bSwitch3, uint32_t nValueB) {
  CPayloadBuf b(MSG_SAVE_OPTION_REQ);
  PutU8(b.Data(), 8, nOption);
  for (uint32_t i = 0; pMacros != 0 && i < CSessionData::kMacroCount; ++i) {
    // A macro is read within its own 55 bytes only.
    const char* pMacro = pMacros + CSessionData::kMacroWidth * i;
    // In the message the macros lie 70 bytes apart, the second at +79, so even a full one of 55
    // bytes is followed by 15 zeros.
    std::memcpy(b.Data() + 9 + 70 * i, pMacro, TextLen(pMacro, CSessionData::kMacroWidth));
  }
  PutU32(b.Data(), 572, SoundWordA(bSwitch1, bSwitch2, nValueA));
  PutU32(b.Data(), 576, SoundWordB(bSwitch3, nValueB));
  return Send(b.Data(), b.Size());
}

int CNetRequests::ReqSoundOption(int bSwitch1, int bSwitch2, uint32_t nValueA, int bSwitch3, uint32_t nValueB) {
  CPayloadBuf b(MSG_SOUND_OPTION_REQ);
  PutU32(b.Data(), 8, SoundWordA(bSwitch1, bSwitch2, nValueA));
  PutU32(b.Data(), 12, SoundWordB(bSwitch3, nValueB));
  return Send(b.Data(), b.Size());
}

// The arrays go out in reverse of their parameter order: pSecond at +16, pFirst at +32. Each needs
// four entries or may be null, which leaves its words zero; an entry above 24 is sent as 0.
int CNetRequests::ReqBuyItem(uint32_t nValue1, uint32_t nValue2, const uint32_t* pFirst, const uint32_t* pSecond) {
  CPayloadBuf b(MSG_BUY_ITEM_REQ);
  PutU32(b.Data(), 8, nValue1);
  PutU32(b.Data(), 12, nValue2);
  for (uint32_t i = 0; i < 4; ++i) {
    if (pSecond != 0) PutU32(b.Data(), 16 + 4 * i, pSecond[i] > 24 ? 0 : pSecond[i]);
    if (pFirst != 0) PutU32(b.Data(), 32 + 4 * i, pFirst[i] > 24 ? 0 : pFirst[i]);
  }
  return Send(b.Data(), b.Size());
}

int CNetRequests::ReqExit() { return SendEmpty(MSG_EXIT_REQ); }

int CNetRequests::ReqQuit(const char* pId, uint32_t nValue) {
  CPayloadBuf b(MSG_QUIT_REQ);
  PutText(b.Data(), 8, kIdWidth, pId);
  PutU32(b.Data(), 24, nValue);
  return Send(b.Data(), b.Size());
}

int CNetRequests::ReqNoticeList(uint32_t nPage) { return SendU32(MSG_NOTICE_LIST_REQ, nPage); }

// The same message as ReqNoticeList with page 0.
int CNetRequests::ReqNoticeBoard() { return SendU32(MSG_NOTICE_LIST_REQ, 0); }

int CNetRequests::ReqNoticeRead(uint32_t nArticle) { return SendU32(MSG_NOTICE_READ_REQ, nArticle); }

// Common builder of the notice requests: mode 0 writes, 1 deletes, 2 posts and 3 edits. The title
// has 49 bytes at +16 and the text 2049 at +65, ending at 2114, just inside the 2116 bytes of the
// message.
int CNetRequests::SendNotice(uint8_t nMode, uint32_t nArticle, const char* pTitle, const char* pText) {
  CPayloadBuf b(MSG_NOTICE_WRITE_REQ);
  PutU8(b.Data(), 8, Clamp0(nMode, 4));
  PutU32(b.Data(), 12, nArticle);
  PutText(b.Data(), 16, 49, pTitle);
  PutText(b.Data(), 65, 2049, pText);
  return Send(b.Data(), b.Size());
}

int CNetRequests::ReqNoticeWrite(const char* pTitle, const char* pText) { return SendNotice(0, 0, pTitle, pText); }

int CNetRequests::ReqNoticeDelete(uint32_t nArticle, const char* pTitle, const char* pText) {
  return SendNotice(1, nArticle, pTitle, pText);
}

int CNetRequests::ReqNoticeEdit(uint32_t nArticle, const char* pTitle, const char* pText) {
  return SendNotice(3, nArticle, pTitle, pText);
}

int CNetRequests::ReqNoticePost(uint32_t nArticle) { return SendNotice(2, nArticle, 0, 0); }

// Common builder of the ranking requests. Mode 0 opens a ranking, 1 finds a name, 2 and 3 page
// forward and back. A kind of 10 or more is sent as 0.
int CNetRequests::SendRanking(uint8_t nMode, uint8_t nKind, uint32_t nPage, const char* pName) {
  CPayloadBuf b(MSG_RANKING_REQ);
  PutU8(b.Data(), 8, nMode);
  PutU8(b.Data(), 9, Clamp0(nKind, 10));
  PutU32(b.Data(), 12, nPage);
  PutText(b.Data(), 16, kIdWidth, pName);
  return Send(b.Data(), b.Size());
}

int CNetRequests::ReqRanking(uint8_t nKind) { return SendRanking(0, nKind, 0, 0); }

int CNetRequests::ReqRankingPage(uint8_t nKind, int bForward, uint32_t nPage) {
  if (bForward != 0) return SendRanking(2, nKind, nPage, 0);
  // Paging back never sends a page below 1, so 0 goes out as 1; paging forward sends nPage
  // unchanged.
  return SendRanking(3, nKind, nPage < 1 ? 1 : nPage, 0);
}

int CNetRequests::ReqRankingFind(uint8_t nKind, const char* pName) { return SendRanking(1, nKind, 0, pName); }

// Variant 0 is a use without a position, with x and y sent as 0; variant 1 carries them. The item
// number goes last, at +16, although it is the second parameter.
int CNetRequests::SendUseItem(uint8_t nVariant, uint8_t nItem, uint8_t b2, uint8_t c, uint16_t x, uint16_t y) {
  CPayloadBuf b(MSG_USE_ITEM_REQ);
  PutU8(b.Data(), 8, nVariant);
  PutU8(b.Data(), 9, b2);
  PutU8(b.Data(), 10, c);
  PutU16(b.Data(), 12, x);
  PutU16(b.Data(), 14, y);
  PutU8(b.Data(), 16, nItem);
  return Send(b.Data(), b.Size());
}

int CNetRequests::ReqUseItem(uint8_t nItem, uint8_t b, uint8_t c) { return SendUseItem(0, nItem, b, c, 0, 0); }

int CNetRequests::ReqUseItemAt(uint8_t nItem, uint8_t b, uint8_t c, uint16_t x, uint16_t y) {
  return SendUseItem(1, nItem, b, c, x, y);
}

int CNetRequests::ReqOpNotice(const char* pLine1, const char* pLine2, const char* pLine3, const char* pLine4) {
  CPayloadBuf b(MSG_NOTICE);
  const char* apLine[4] = {pLine1, pLine2, pLine3, pLine4};
  // The four lines start at +22, +59, +96 and +133; the bytes from +8 to +21 are left zero.
  for (uint32_t i = 0; i < 4; ++i) PutText(b.Data(), 22 + 37 * i, 37, apLine[i]);
  return Send(b.Data(), b.Size());
}

int CNetRequests::ReqOpDisconnect(const char* pId) { return SendName(MSG_OP_DISCONNECT_REQ, pId); }

// The name is sent only when bWithName is set; otherwise its field stays zero and the index alone
// identifies the entry. An index of 20 or more is sent as 0.
int CNetRequests::ReqIgnore(const char* pName, uint32_t nIndex, int bWithName) {
  CPayloadBuf b(MSG_IGNORE_REQ);
  PutU16(b.Data(), 8, nIndex >= 20 ? 0 : nIndex);
  if (bWithName != 0) PutText(b.Data(), 10, kIdWidth, pName);
  return Send(b.Data(), b.Size());
}

int CNetRequests::ReqFindUser(const char* pName, int bSwitch) {
  CPayloadBuf b(MSG_FIND_USER_REQ);
  PutText(b.Data(), FindUserReq::kName, kIdWidth, pName);
  PutU8(b.Data(), FindUserReq::kOption, bSwitch != 0 ? 1 : 0);
  return Send(b.Data(), b.Size());
}

int CNetRequests::ReqServerStatus() { return SendEmpty(MSG_SERVER_STATUS_REQ); }

int CNetRequests::ReqNickname(const char* pNickname) { return SendName(MSG_NICKNAME_REQ, pNickname); }

int CNetRequests::ReqTicker() { return SendEmpty(MSG_TICKER_REQ); }

int CNetRequests::ReqOpBlock(const char* pId, uint8_t nAction, uint32_t x, uint32_t y, uint32_t z) {
  CPayloadBuf b(MSG_OP_BLOCK_REQ);
  PutText(b.Data(), 8, kIdWidth, pId);
  PutU8(b.Data(), 21, nAction);
  // Packs three numbers into one word: 30, 12 and 5 give 0x1E0C05. y and z must stay below 256, or
  // they carry into the number above them.
  PutU32(b.Data(), 24, (x << 16) + (y << 8) + z);
  return Send(b.Data(), b.Size());
}

int CNetRequests::ReqOpFindId(const char* pId) { return SendName(MSG_OP_FIND_ID_REQ, pId); }
