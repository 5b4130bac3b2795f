/*
 * Checks the bytes that CNetRequests builds for its requests. Cases() makes a table that pairs one
 * call with the expected message id, payload length and fields; RequestRows replays each row
 * against a recording sender and passes the recorded payload to the packet table's send check.
 * Separate tests cover what a row can't show: input that sends nothing, identity data, binary
 * tickets, failed sends and friend lists. Offsets count from the start of the payload, where byte
 * 0 is the id, bytes 4 to 7 hold kPayloadCheck and the rows' fields start at 8 or later.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "NetBytes.h"
#include "NetRecorder.h"
#include "PacketTable.h"
#include "SessionData.h"

namespace {

// One expected field of a payload: a number of 1, 2 or 4 bytes, or a text field of
// `width` bytes holding exactly `text` followed by zero bytes.
struct SField {
  uint32_t s_nOff;
  uint32_t s_nWidth;
  uint32_t s_nValue;
  // Null marks a number field, compared through s_nValue; otherwise s_nValue is ignored and the
  // text is compared.
  const char* s_pText;
};
SField N8(uint32_t off, uint32_t v) { return SField{off, 1, v, nullptr}; }
SField N16(uint32_t off, uint32_t v) { return SField{off, 2, v, nullptr}; }
SField N32(uint32_t off, uint32_t v) { return SField{off, 4, v, nullptr}; }
SField Text(uint32_t off, uint32_t width, const char* t) { return SField{off, width, 0, t}; }

struct SReqCase {
  const char* s_pName;
  std::function<void(CNetRequests&)> s_Call;
  uint8_t s_nId;
  uint32_t s_nLen;
  // Offsets left out of this list are not compared. A row without fields still has its id, length
  // and check word tested.
  std::vector<SField> s_vFields;
};

const char* const k13 = "abcdefghijklm";  // 13 characters: cut to 12

CRoomData::SSlot g_aSlots[8];

// Builds the rows for ValuesIn. The lambdas run later, when the tests do, so the arrays and the
// record they read have static storage; plain locals would be gone by then.
std::vector<SReqCase> Cases() {
  for (int i = 0; i < 8; ++i) {
    g_aSlots[i] = CRoomData::SSlot();
    // Even slots get 7 and odd slots 0. The SelectMap row expects 1 at +9 for slot 0, so a nonzero
    // flag must go out as 1 and not as its own value.
    g_aSlots[i].s_nFlag = static_cast<uint8_t>(i % 2 == 0 ? 7 : 0);
    // Runs from -4 to 3 to cover the sign. Slot i takes two bytes from 9 + 2 * i, so the -4 of
    // slot 0 is expected as 0xFC at +10.
    g_aSlots[i].s_nByte = static_cast<int8_t>(i - 4);
  }
  static char s_aMacros[8 * 55];
  std::memset(s_aMacros, 'm', sizeof(s_aMacros));  // macro 0..6 without a terminator in 55 bytes
  // The five bytes include the terminator, and the rest of this macro stays 'm'. The SaveOption
  // row expects zeros after the word, so the copy must stop at the terminator and not take all 55
  // bytes.
  std::memcpy(s_aMacros + 7 * 55, "last", 5);
  // In the BuyItem row 24 passes, while 25 and 30 are sent as 0. The second array is expected
  // first, from +16 as 0, 2, 0, 24, and this one from +32 as 1, 24, 0, 3.
  static const uint32_t s_aFirst[4] = {1, 24, 25, 3};
  static const uint32_t s_aSecond[4] = {30, 2, 0, 24};
  static CRelayRecord0 s_Rec0;
  // A type that must not reach the payload: the Relay0 row expects 0 at +12 instead.
  s_Rec0.s_nType = 0xDEADBEEF;
  s_Rec0.s_nField = 77;
  // Rising values reveal a shifted or shortened copy: 0xA0 is expected at +20 and 0xAE at +34,
  // right before s_nLast at +35.
  for (int i = 0; i < 15; ++i) s_Rec0.s_aBytes[i] = static_cast<uint8_t>(0xA0 + i);
  s_Rec0.s_nLast = 0x5A;

  // Rows that share an id often differ in one argument to pin a rule. A value over its limit is
  // either clamped or dropped to 0: ReqCreateRoom turns 9 into 8 at +46, while ReqKick turns 9
  // into 0. Arguments may also share a word: ReqSoundOption(0, 1, 0x33, 0, 0x44) gives 0x233, with
  // the first flag in bit 8, the second in bit 9 and 0x33 in the low byte. ReqLogin puts its third
  // argument in the upper half of the word at +36 and its fourth in the lower, so 3 and 5 give
  // 0x30005.
  return {
      {"ServerList", [](CNetRequests& r) { r.ReqServerList(); }, 1, 40, {}},
      {"LoginTyped", [](CNetRequests& r) { r.ReqLogin("user", "secret", 3, 0, 0); }, 3, 44,
       {Text(8, 13, "user"), Text(21, 13, "secret"), N32(36, 3u << 16), N8(40, 0)}},
      {"LoginKind7", [](CNetRequests& r) { r.ReqLogin(k13, "pw", 3, 5, 7); }, 3, 44,
       {Text(8, 13, "abcdefghijkl"), Text(21, 13, "pw"), N32(36, (3u << 16) + 5), N8(40, 1)}},
      {"FriendState", [](CNetRequests& r) { r.ReqFriendState(20, "pal", 0); }, 44, 24,
       {N16(8, 0), Text(10, 13, "pal"), N8(23, 1)}},
      {"FriendStateOn", [](CNetRequests& r) { r.ReqFriendState(19, "pal", 1); }, 44, 24, {N16(8, 19), N8(23, 0)}},
      {"NoticeText", [](CNetRequests& r) { r.ReqNoticeText(); }, 16, 8, {}},
      {"Chat", [](CNetRequests& r) { r.ReqChat("hello", 3, 99); }, 34, 280,
       {N8(8, 0), N8(9, 0), Text(10, 193, "hello"), Text(203, 13, ""), N32(216, 0xFFFFFFFFu), N8(276, 3)}},
      {"Whisper", [](CNetRequests& r) { r.ReqWhisper(k13, "psst", 1); }, 34, 280,
       {N8(9, 1), Text(10, 193, "psst"), Text(203, 13, "abcdefghijkl"), N8(276, 1)}},
      {"ChatBattle", [](CNetRequests& r) { r.ReqChatBattle(5, "go", 2); }, 34, 280,
       {N8(9, 2), Text(10, 193, "go"), Text(203, 13, ""), N8(276, 2)}},
      {"Emoticon", [](CNetRequests& r) { r.ReqEmoticon(4, 12); }, 34, 280,
       {N8(9, 0), Text(10, 193, " "), N32(216, 12), N8(276, 4)}},
      {"EmoticonTo", [](CNetRequests& r) { r.ReqEmoticonTo(0, 4, 0); }, 34, 280,
       {N8(9, 2), Text(10, 193, " "), N32(216, 0)}},
      {"Memo", [](CNetRequests& r) { r.ReqMemo("pal", "note"); }, 34, 280,
       {N8(9, 3), Text(10, 193, "note"), Text(203, 13, "pal"), N8(276, 0)}},
      {"MemoNoTarget", [](CNetRequests& r) { r.ReqMemo(nullptr, "note"); }, 34, 280,
       {N8(9, 3), Text(203, 13, "")}},
      {"MemoReply", [](CNetRequests& r) { r.ReqMemoReply("pal", "back"); }, 34, 280,
       {N8(9, 4), Text(10, 193, "back"), Text(203, 13, "pal")}},
      {"TeamOn", [](CNetRequests& r) { r.ReqTeam(5); }, 76, 8, {}},
      {"TeamOff", [](CNetRequests& r) { r.ReqTeam(0); }, 78, 8, {}},
      {"RoomUserList", [](CNetRequests& r) { r.ReqRoomUserList(); }, 54, 8, {}},
      {"Kick", [](CNetRequests& r) { r.ReqKick(7); }, 98, 12, {N8(8, 7)}},
      {"KickSlot9", [](CNetRequests& r) { r.ReqKick(9); }, 98, 12, {N8(8, 0)}},
      {"CreateRoom", [](CNetRequests& r) { r.ReqCreateRoom("title", "pw", 1, 0, 9, 4, 11); }, 59, 52,
       {Text(8, 25, "title"), Text(33, 13, "pw"), N8(46, 8), N8(47, 0), N8(48, 0), N8(49, 1)}},
      {"CreateRoomKept", [](CNetRequests& r) { r.ReqCreateRoom("t", "", 0, 3, 4, 3, 10); }, 59, 52,
       {N8(46, 4), N8(47, 3), N8(48, 10), N8(49, 2)}},
      {"Move", [](CNetRequests& r) { r.ReqMove(9); }, 57, 12, {N8(8, 1), N8(9, 0), N16(10, 0)}},
      {"MoveToNumber", [](CNetRequests& r) { r.ReqMoveTo(0, 1, 513); }, 57, 12, {N8(8, 0), N8(9, 1), N16(10, 513)}},
      {"MoveToOther", [](CNetRequests& r) { r.ReqMoveTo(1, 0, 7); }, 57, 12, {N8(8, 1), N8(9, 2), N16(10, 7)}},
      {"RoomList", [](CNetRequests& r) { r.ReqRoomList(); }, 55, 8, {}},
      {"RoomPassword", [](CNetRequests& r) { r.ReqRoomPassword(4321); }, 62, 12, {N16(8, 4321)}},
      {"RoomOption", [](CNetRequests& r) { r.ReqRoomOption(10); }, 66, 12, {N8(8, 10)}},
      {"RoomOption11", [](CNetRequests& r) { r.ReqRoomOption(11); }, 66, 12, {N8(8, 0)}},
      {"Ready", [](CNetRequests& r) { r.ReqReady(8); }, 71, 12, {N8(8, 0)}},
      {"BattleItem", [](CNetRequests& r) { r.ReqBattleItem(); }, 88, 12, {N8(8, 0)}},
      {"SelectMap", [](CNetRequests& r) { r.ReqSelectMap(11, g_aSlots); }, 80, 28,
       {N8(8, 10), N8(9, 1), N8(10, 0xFC), N8(11, 0), N8(12, 0xFD), N8(21, 1), N8(22, 2), N8(23, 0), N8(24, 3)}},
      {"RoomSetting12", [](CNetRequests& r) { r.ReqRoomSetting(12); }, 69, 12, {N8(8, 8)}},
      {"RoomSetting", [](CNetRequests& r) { r.ReqRoomSetting(5); }, 69, 12, {N8(8, 5)}},
      {"TurnEnd", [](CNetRequests& r) { r.ReqTurnEnd(1, 2, 3, 65535); }, 86, 16,
       {N16(8, 1), N16(10, 2), N16(12, 3), N16(14, 65535)}},
      {"BattleReport", [](CNetRequests& r) { r.ReqBattleReport(5, 6, 7, 8); }, 83, 16,
       {N16(8, 5), N16(10, 6), N16(12, 7), N16(14, 8)}},
      {"LevelInfo", [](CNetRequests& r) { r.ReqLevelInfo(0x01020304); }, 128, 12, {N32(8, 0x01020304)}},
      {"Result", [](CNetRequests& r) { r.ReqResult(1, 2, 3); }, 91, 20, {N32(8, 1), N32(12, 2), N32(16, 3)}},
      {"Relay0", [](CNetRequests& r) { r.ReqRelay0(s_Rec0); }, 32, 36,
       {N32(12, 0), N32(16, 77), N8(20, 0xA0), N8(34, 0xAE), N8(35, 0x5A)}},
      {"Relay2", [](CNetRequests& r) { r.ReqRelay2(1, 2, 3, 4, 5); }, 32, 36,
       {N32(12, 2), N32(16, 1), N32(20, 4), N32(24, 5), N32(28, 2), N32(32, 3)}},
      {"Relay3", [](CNetRequests& r) { r.ReqRelay3(1, 2, 3, 4, 5, 6); }, 32, 40,
       {N32(12, 3), N32(16, 1), N32(20, 5), N32(24, 4), N32(28, 6), N32(32, 2), N32(36, 3)}},
      {"Relay4", [](CNetRequests& r) { r.ReqRelay4(1, 2, 3, -4); }, 32, 32,
       {N32(12, 4), N32(16, 1), N32(20, 0xFFFFFFFCu), N32(24, 2), N32(28, 3)}},
      {"Relay5", [](CNetRequests& r) { r.ReqRelay5(1, 2, 3, 4, 5); }, 32, 36,
       {N32(12, 5), N32(16, 1), N32(20, 4), N32(24, 5), N32(28, 2), N32(32, 3)}},
      {"Relay7", [](CNetRequests& r) { r.ReqRelay7(1, 2, 3, 4, 5, 6, 7); }, 32, 44,
       {N32(12, 7), N32(16, 1), N32(20, 4), N32(24, 5), N32(28, 7), N32(32, 2), N32(36, 3), N32(40, 6)}},
      {"Relay8", [](CNetRequests& r) { r.ReqRelay8(1, 2, 3, 4); }, 32, 32,
       {N32(12, 8), N32(16, 1), N32(20, 4), N32(24, 2), N32(28, 3)}},
      {"Relay9", [](CNetRequests& r) { r.ReqRelay9(1, 2); }, 32, 24, {N32(12, 9), N32(16, 1), N32(20, 2)}},
      {"Shop", [](CNetRequests& r) { r.ReqShop(); }, 50, 8, {}},
      {"SaveOption", [](CNetRequests& r) { r.ReqSaveOption(6, s_aMacros, 1, 0, 0x21, 1, 0x05); }, 41, 580,
       {N8(8, 6), N8(9, 'm'), N8(9 + 54, 'm'), N8(9 + 55, 0), N8(78, 0), N8(9 + 70, 'm'),
        Text(9 + 70 * 7, 70, "last"), N32(572, 0x121), N32(576, 0x105)}},
      {"SoundOption", [](CNetRequests& r) { r.ReqSoundOption(0, 1, 0x33, 0, 0x44); }, 42, 16,
       {N32(8, 0x233), N32(12, 0x44)}},
      {"SoundOptionAll", [](CNetRequests& r) { r.ReqSoundOption(1, 1, 0, 1, 0); }, 42, 16,
       {N32(8, 0x300), N32(12, 0x100)}},
      {"BuyItem", [](CNetRequests& r) { r.ReqBuyItem(100, 200, s_aFirst, s_aSecond); }, 52, 48,
       {N32(8, 100), N32(12, 200), N32(16, 0), N32(20, 2), N32(24, 0), N32(28, 24), N32(32, 1), N32(36, 24),
        N32(40, 0), N32(44, 3)}},
      {"Exit", [](CNetRequests& r) { r.ReqExit(); }, 95, 8, {}},
      {"Quit", [](CNetRequests& r) { r.ReqQuit(k13, 9); }, 125, 28, {Text(8, 13, "abcdefghijkl"), N32(24, 9)}},
      {"NoticeList", [](CNetRequests& r) { r.ReqNoticeList(3); }, 26, 12, {N32(8, 3)}},
      {"NoticeBoard", [](CNetRequests& r) { r.ReqNoticeBoard(); }, 26, 12, {N32(8, 0)}},
      {"NoticeRead", [](CNetRequests& r) { r.ReqNoticeRead(77); }, 28, 12, {N32(8, 77)}},
      {"NoticeWrite", [](CNetRequests& r) { r.ReqNoticeWrite("Title", "Body"); }, 30, 2116,
       {N8(8, 0), N32(12, 0), Text(16, 49, "Title"), Text(65, 2049, "Body")}},
      {"NoticeDelete", [](CNetRequests& r) { r.ReqNoticeDelete(5, "T", "B"); }, 30, 2116,
       {N8(8, 1), N32(12, 5), Text(16, 49, "T"), Text(65, 2049, "B")}},
      {"NoticeEdit", [](CNetRequests& r) { r.ReqNoticeEdit(6, "T2", "B2"); }, 30, 2116,
       {N8(8, 3), N32(12, 6), Text(16, 49, "T2"), Text(65, 2049, "B2")}},
      {"NoticePost", [](CNetRequests& r) { r.ReqNoticePost(8); }, 30, 2116,
       {N8(8, 2), N32(12, 8), Text(16, 49, ""), Text(65, 2049, "")}},
      {"Ranking", [](CNetRequests& r) { r.ReqRanking(9); }, 24, 32, {N8(8, 0), N8(9, 9), N32(12, 0), Text(16, 13, "")}},
      {"RankingKind10", [](CNetRequests& r) { r.ReqRanking(10); }, 24, 32, {N8(8, 0), N8(9, 0)}},
      {"RankingForward", [](CNetRequests& r) { r.ReqRankingPage(2, 1, 0); }, 24, 32, {N8(8, 2), N8(9, 2), N32(12, 0)}},
      {"RankingBackPage0", [](CNetRequests& r) { r.ReqRankingPage(2, 0, 0); }, 24, 32, {N8(8, 3), N32(12, 1)}},
      {"RankingBack", [](CNetRequests& r) { r.ReqRankingPage(1, 0, 4); }, 24, 32, {N8(8, 3), N32(12, 4)}},
      {"RankingFind", [](CNetRequests& r) { r.ReqRankingFind(3, k13); }, 24, 32,
       {N8(8, 1), N8(9, 3), N32(12, 0), Text(16, 13, "abcdefghijkl")}},
      {"UseItem", [](CNetRequests& r) { r.ReqUseItem(7, 8, 9); }, 85, 20,
       {N8(8, 0), N8(9, 8), N8(10, 9), N16(12, 0), N16(14, 0), N8(16, 7)}},
      {"UseItemAt", [](CNetRequests& r) { r.ReqUseItemAt(7, 8, 9, 300, 400); }, 85, 20,
       {N8(8, 1), N8(9, 8), N8(10, 9), N16(12, 300), N16(14, 400), N8(16, 7)}},
      {"OpNotice", [](CNetRequests& r) {
         // The third text has 40 digits but its field has 37 bytes, so 36 digits and a terminator
         // are expected. The null fourth text must leave its field, from +133, zeroed.
         r.ReqOpNotice("one", "two", "0123456789012345678901234567890123456789", nullptr);
       },
       35, 208,
       {N8(8, 0), N8(9, 0), Text(22, 37, "one"), Text(59, 37, "two"),
        Text(96, 37, "012345678901234567890123456789012345"), Text(133, 37, "")}},
      {"OpDisconnect", [](CNetRequests& r) { r.ReqOpDisconnect(k13); }, 11, 24, {Text(8, 13, "abcdefghijkl")}},
      {"IgnoreWithName", [](CNetRequests& r) { r.ReqIgnore("foe", 3, 1); }, 43, 24, {N16(8, 3), Text(10, 13, "foe")}},
      {"IgnoreNoName", [](CNetRequests& r) { r.ReqIgnore("foe", 25, 0); }, 43, 24, {N16(8, 0), Text(10, 13, "")}},
      {"FindUser", [](CNetRequests& r) { r.ReqFindUser("who", 2); }, 7, 56, {Text(8, 13, "who"), N8(52, 1)}},
      {"FindUserOff", [](CNetRequests& r) { r.ReqFindUser("who", 0); }, 7, 56, {N8(52, 0)}},
      {"ServerStatus", [](CNetRequests& r) { r.ReqServerStatus(); }, 102, 8, {}},
      {"Nickname", [](CNetRequests& r) { r.ReqNickname("nick"); }, 123, 24, {Text(8, 13, "nick")}},
      {"Ticker", [](CNetRequests& r) { r.ReqTicker(); }, 20, 8, {}},
      {"OpBlock", [](CNetRequests& r) { r.ReqOpBlock("bad", 2, 1, 2, 3); }, 36, 28,
       {Text(8, 13, "bad"), N8(21, 2), N32(24, 0x010203)}},
      {"OpFindId", [](CNetRequests& r) { r.ReqOpFindId("id"); }, 39, 24, {Text(8, 13, "id")}},
  };
}

class RequestRows : public ::testing::TestWithParam<SReqCase> {};

// The checks go from count to length to content, and the first two are fatal, because the later
// steps index into what they prove to exist. The shortest row has 8 bytes, enough for the id and
// the check word.
TEST_P(RequestRows, BuildsIdLengthAndFields) {
  const SReqCase& c = GetParam();
  CRecordingSender sender;
  CTestRequests req;
  req.SetSender(&sender);
  c.s_Call(req);
  ASSERT_EQ(1u, sender.m_vSent.size());
  const std::vector<uint8_t>& p = sender.m_vSent[0];
  ASSERT_EQ(c.s_nLen, p.size());
  EXPECT_EQ(c.s_nId, p[0]);
  EXPECT_EQ(kPayloadCheck, NetBytes::GetU32(p.data(), 4));
  // Every built request passes the table's send check.
  CPacketTable table;
  EXPECT_EQ(0u, table.CheckSend(p.data(), static_cast<uint32_t>(p.size())));
  for (const SField& f : c.s_vFields) {
    ASSERT_LE(f.s_nOff + f.s_nWidth, p.size()) << f.s_nOff;
    if (f.s_pText != nullptr) {
      // Takes the full width, not just up to the first zero, so leftover bytes behind a terminator
      // fail the comparison.
      std::string strField(reinterpret_cast<const char*>(&p[f.s_nOff]), f.s_nWidth);
      std::string strWant(f.s_pText);
      // Pads the expected text with zeros: "pw" in a 13-byte field becomes two letters and eleven
      // zeros.
      strWant.resize(f.s_nWidth, '\0');
      EXPECT_EQ(strWant, strField) << "text at +" << f.s_nOff;
    } else {
      uint32_t v = f.s_nWidth == 1 ? p[f.s_nOff] : f.s_nWidth == 2 ? NetBytes::GetU16(p.data(), f.s_nOff)
                                                                    : NetBytes::GetU32(p.data(), f.s_nOff);
      EXPECT_EQ(f.s_nValue, v) << "field at +" << f.s_nOff;
    }
  }
  EXPECT_EQ(0, req.m_nErrors);
}

// GoogleTest needs these names to be unique and made of letters, digits or underscores, so a new
// row's s_pName must follow that.
INSTANTIATE_TEST_SUITE_P(All, RequestRows, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<SReqCase>& i) { return std::string(i.param.s_pName); });

// Refused input returns 0, as a successful send does, and raises no error report, so the result
// doesn't tell a caller that nothing went out. For emoticons the border lies below zero: the
// EmoticonTo row does send number 0.
TEST(Requests, EmptyTextsAndNegativeEmoticonsSendNothing) {
  CRecordingSender sender;
  CTestRequests req;
  req.SetSender(&sender);
  EXPECT_EQ(0, req.ReqChat("", 0, 0));
  EXPECT_EQ(0, req.ReqChat(nullptr, 0, 0));
  EXPECT_EQ(0, req.ReqWhisper("pal", "", 0));
  EXPECT_EQ(0, req.ReqChatBattle(0, "", 0));
  EXPECT_EQ(0, req.ReqMemo("pal", ""));
  EXPECT_EQ(0, req.ReqMemoReply(nullptr, nullptr));
  EXPECT_EQ(0, req.ReqEmoticon(0, -1));
  EXPECT_EQ(0, req.ReqEmoticonTo(0, 0, -5));
  EXPECT_TRUE(sender.m_vSent.empty());
  EXPECT_EQ(0, req.m_nErrors);
}

TEST(Requests, ChatCarriesTheIdentityBlock) {
  CRecordingSender sender;
  sender.m_Identity.s_nFlags = 3;
  sender.m_Identity.s_nGroup = 0x0A0B0C0D;
  std::strcpy(sender.m_Identity.s_szName, "me");
  CTestRequests req;
  req.SetSender(&sender);
  req.ReqChat("hi", 0, 0);
  ASSERT_EQ(1u, sender.m_vSent.size());
  // The identity comes from the sender, not from the caller. Its 28 bytes fill +220 to +247, which
  // puts s_nGroup, 4 bytes in, at +224.
  EXPECT_EQ(0, std::memcmp(&sender.m_Identity, &sender.m_vSent[0][220], 28));
  EXPECT_EQ(0x0A0B0C0Du, NetBytes::GetU32(sender.m_vSent[0].data(), 224));
}

// Kinds 1 and 2 send the second argument as 12 raw bytes, where kinds 0 and 7 in the table send it
// as text.
TEST(Requests, TicketLoginCopiesTwelveBinaryBytes) {
  // The zero at index 1 would end a string copy after a single byte.
  const uint8_t aTicket[12] = {0x12, 0x00, 0x34, 0xFF, 0x00, 0x00, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0x01};
  for (uint8_t nKind : {1, 2}) {
    CRecordingSender sender;
    CTestRequests req;
    req.SetSender(&sender);
    req.ReqLogin("user", reinterpret_cast<const char*>(aTicket), 3, 0, nKind);
    ASSERT_EQ(1u, sender.m_vSent.size());
    EXPECT_EQ(0, std::memcmp(aTicket, &sender.m_vSent[0][21], 12));
    EXPECT_EQ(0, sender.m_vSent[0][33]);
    // These two kinds go out unchanged, unlike 7, which the LoginKind7 row expects as 1.
    EXPECT_EQ(nKind, sender.m_vSent[0][40]);
    EXPECT_STREQ("user", req.GetLoginUserId());
  }
}

// GetLoginUserId must return the id as it was sent, cut to 12 characters, not as the caller passed
// it.
TEST(Requests, LoginKeepsTheCutUserId) {
  CRecordingSender sender;
  CTestRequests req;
  req.SetSender(&sender);
  req.ReqLogin(k13, "pw", 3, 0, 0);
  EXPECT_STREQ("abcdefghijkl", req.GetLoginUserId());
}

// The recorder stores the payload even when it answers 1, so this covers a send that was tried and
// failed, not one that was skipped.
TEST(Requests, FailedSendReportsOnceAndReturnsNonZero) {
  CRecordingSender sender;
  sender.m_nResult = 1;
  CTestRequests req;
  req.SetSender(&sender);
  EXPECT_NE(0, req.ReqExit());
  EXPECT_EQ(1, req.m_nErrors);
  // The server-list request reports its result without the error box.
  EXPECT_EQ(1u, req.ReqServerList());
  EXPECT_EQ(1, req.m_nErrors);
}

// A builder that was given no sender must act as if the send had failed: a nonzero result and, for
// ReqShop, one error report.
TEST(Requests, WithoutSenderEveryRequestFails) {
  CTestRequests req;
  EXPECT_NE(0, req.ReqShop());
  EXPECT_EQ(1, req.m_nErrors);
  EXPECT_NE(0u, req.ReqServerList());
}

// The builder gets the login reply through PeekMsg, which the test class answers from its three
// peek members. In the reply the count is at 656 and the entries start at 672, 28 bytes apart; in
// the request the names are 13 bytes wide from +72.
TEST(Requests, FriendListFromTheLoginReply) {
  std::vector<uint8_t> ack(1492, 0);
  ack[0] = 4;
  ack[656] = 2;
  std::memcpy(&ack[672], "alpha", 5);
  std::memcpy(&ack[672 + 28], "abcdefghijklmnop", 16);  // no terminator inside the 16 bytes
  CRecordingSender sender;
  CTestRequests req;
  req.SetSender(&sender);
  req.m_nPeekId = 4;
  // Keeps only the address, so ack must outlive the calls, and the later edits of its count are
  // seen without setting this again.
  req.m_pPeek = ack.data();
  req.m_nPeekLen = static_cast<uint32_t>(ack.size());
  req.ReqFriendListFromLogin();
  ASSERT_EQ(1u, sender.m_vSent.size());
  // This reference points into m_vSent and may dangle once another send makes the vector grow, so
  // the checks after the next request index m_vSent again.
  const std::vector<uint8_t>& p = sender.m_vSent[0];
  // Room for 20 names behind the first 72 bytes: 72 + 20 * 13 = 332.
  ASSERT_EQ(332u, p.size());
  EXPECT_EQ(46, p[0]);
  // 0 for a list taken from the login reply; the session test expects 1 here.
  EXPECT_EQ(0, p[68]);
  EXPECT_EQ(2u, NetBytes::GetU16(p.data(), 70));
  EXPECT_STREQ("alpha", reinterpret_cast<const char*>(&p[72]));
  EXPECT_STREQ("abcdefghijkl", reinterpret_cast<const char*>(&p[85]));
  EXPECT_EQ(0, p[84 + 13]);

  // More than 20 friends are sent as none.
  ack[656] = 21;
  req.ReqFriendListFromLogin();
  EXPECT_EQ(0u, NetBytes::GetU16(sender.m_vSent[1].data(), 70));
  // The names must go with the count: ack still holds "alpha".
  EXPECT_EQ(0, sender.m_vSent[1][72]);

  // Something other than a whole login reply at the read index gives an empty list.
  req.m_nPeekLen = 100;
  // Back to a valid count, so the short length is the one reason left for an empty list.
  ack[656] = 2;
  req.ReqFriendListFromLogin();
  EXPECT_EQ(0u, NetBytes::GetU16(sender.m_vSent[2].data(), 70));
  req.m_nPeekLen = 1492;
  req.m_nPeekId = 8;
  req.ReqFriendListFromLogin();
  EXPECT_EQ(0u, NetBytes::GetU16(sender.m_vSent[3].data(), 70));
}

// Three friends are counted but only entries 0 and 2 are named, and entry 3 is named but lies past
// the count, so it must not be sent.
TEST(Requests, FriendListFromTheSession) {
  CSessionData session;
  session.Record().s_nFriendCount = 3;
  std::strcpy(session.GetFriend(0)->s_szId, "one");
  std::strcpy(session.GetFriend(2)->s_szId, "three");
  std::strcpy(session.GetFriend(3)->s_szId, "four");
  CRecordingSender sender;
  sender.m_Identity.s_nValue = 42;
  CTestRequests req;
  req.SetSender(&sender);
  req.ReqFriendList(session);
  const std::vector<uint8_t>& p = sender.m_vSent[0];
  EXPECT_EQ(1, p[68]);
  EXPECT_EQ(3u, NetBytes::GetU16(p.data(), 70));
  EXPECT_EQ(42u, NetBytes::GetU32(p.data(), 48));
  EXPECT_STREQ("one", reinterpret_cast<const char*>(&p[72]));
  // The unnamed entry 1 keeps its place, so entry 2 stays at 72 + 2 * 13 and doesn't move up.
  EXPECT_STREQ("three", reinterpret_cast<const char*>(&p[72 + 26]));
  EXPECT_EQ(0, p[72 + 39]);

  // One more than the payload has room for, which must give a count of 0 and not a list cut to 20.
  session.Record().s_nFriendCount = 21;
  req.ReqFriendList(session);
  EXPECT_EQ(0u, NetBytes::GetU16(sender.m_vSent[1].data(), 70));
}

}  // namespace
