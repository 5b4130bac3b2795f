// The chat commands: the word table with its Hangul twins and case folding, the argument
// parsers, both dispatchers, and each handler by the requests it queues at the sender.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ChatCommand.h"
#include "ChatLines.h"
#include "NetBytes.h"
#include "NetRecorder.h"
#include "RoomData.h"
#include "SessionData.h"

namespace {

// Two bytes per character, so a single ASCII letter put in front shifts each character boundary by
// one. The cut tests use this to make a byte limit fall inside a character.
const std::string kHan = "\xC7\xD1";  // 한
const std::string kUnrecognised = "\xBE\xCB\xBC\xF6 \xBE\xF8\xB4\xC2 \xB8\xED\xB7\xC9\xBE\xEE\xC0\xD4\xB4\xCF\xB4\xD9.";

// Stands in for the running scene. Tests write m_nKind between lines to move the command object
// from one room to another: 6 is the waiting room, where /go works, and 7 the game room, where
// /ban works.
class CScene : public IChatSceneSource {
 public:
  int32_t CurrentSceneKind() const override { return m_nKind; }
  int32_t m_nKind = 6;
};

// m_Cmd is handed the addresses of the other members. It is declared last, so it is destroyed
// first and does not outlive them.
class ChatCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Net.SetSender(&m_Sender);
    m_Session.Reset(nullptr);
    // The ban test puts this same name in slot 0 to check that a player cannot ban himself.
    m_Session.SetUserId("me");
    ASSERT_EQ(1, m_Cmd.Init(&m_Net, &m_Session, &m_Room, &m_Scene));
    m_Cmd.SetChatList(m_pList.get());
  }
  // Runs a line; the requests it queued, and clears them.
  std::vector<std::vector<uint8_t>> Sent(const std::string& strLine, int32_t nWant) {
    // Cleared before the run, not after it, so requests left by direct m_Cmd.Run calls, as in the
    // ignore test's loop, do not appear in this result.
    m_Sender.m_vSent.clear();
    // EXPECT, because ASSERT needs a function that returns void. A wrong return value is reported
    // and the requests are still handed back.
    EXPECT_EQ(nWant, m_Cmd.Run(strLine.c_str())) << strLine;
    return m_Sender.m_vSent;
  }
  std::string LastFeedback() const {
    const int32_t n = m_pList->GetCount();
    return n > 0 ? m_pList->GetLine(n - 1) : "";
  }
  // The strnlen bound lets a field filled to its last byte, without a zero, be read without
  // running into the next one. nOff must lie inside the request, so callers check the request
  // count first.
  static std::string TextAt(const std::vector<uint8_t>& p, uint32_t nOff, uint32_t nWidth) {
    return std::string(reinterpret_cast<const char*>(&p[nOff]), strnlen(reinterpret_cast<const char*>(&p[nOff]), nWidth));
  }

  CRecordingSender m_Sender;
  CTestRequests m_Net;
  CSessionData m_Session;
  CRoomData m_Room;
  CScene m_Scene;
  std::unique_ptr<CChatLines> m_pList{new CChatLines()};
  CChatCommand m_Cmd;
};

// The expected codes fall into groups: 0 is no command, 1 an unknown word, 2 to 9 are open to
// everyone and 100 to 110 belong to operators. A user who types an operator word gets 1, the same
// answer as for a word that does not exist.
TEST_F(ChatCommandTest, EveryWordAndItsTwinWithCaseFolding) {
  struct SCase {
    std::string strLine;
    int32_t nUser, nOperator;
  } cases[] = {
      {"/h", 2, 2}, {"/H", 2, 2}, {"/ban x", 3, 3}, {"/Go 1", 4, 4}, {"/w a b", 5, 5}, {"/W a b", 5, 5},
      {"/ex", 6, 6}, {"/EXLIST", 7, 7}, {"/f", 8, 8}, {"/Key", 9, 9},
      {"/\xB5\xB5\xBF\xF2\xB8\xBB", 2, 2}, {"/\xC5\xF0\xC0\xE5", 3, 3}, {"/\xC2\xFC\xBF\xA9 3", 4, 4},
      {"/\xB1\xD3\xB8\xBB", 5, 5}, {"/\xC2\xF7\xB4\xDC", 6, 6}, {"/\xC2\xF7\xB4\xDC\xB8\xED\xB4\xDC", 7, 7},
      {"/\xBE\xEE\xB5\xF0", 8, 8}, {"/\xB4\xDC\xC3\xE0\xC5\xB0", 9, 9},
      {"/bannum 3", 1, 100}, {"/AllClear", 1, 101}, {"/allsave", 1, 102}, {"/allsend", 1, 103},
      {"/killuser x", 1, 104}, {"/status", 1, 105}, {"/evolution", 1, 106}, {"/black", 1, 107},
      {"/block", 1, 108}, {"/BLOCKCANCEL", 1, 109}, {"/blockhistory", 1, 110},
      {"/\xB0\xAD\xC5\xF0\xB9\xF8\xC8\xA3", 1, 100}, {"/\xB0\xF8\xC1\xF6\xC1\xF6\xBF\xEC\xB1\xE2", 1, 101},
      {"/\xB0\xF8\xC1\xF6\xC0\xFA\xC0\xE5", 1, 102}, {"/\xB0\xF8\xC1\xF6\xC0\xFC\xBC\xDB", 1, 103},
      {"/\xC1\xA2\xBC\xD3\xC7\xD8\xC1\xA6", 1, 104}, {"/\xBC\xAD\xB9\xF6\xBB\xF3\xC5\xC2", 1, 105},
      {"/\xC1\xF8\xC8\xAD", 1, 106}, {"/\xBA\xED\xB7\xA2", 1, 107}, {"/\xC3\xB3\xB9\xFA", 1, 108},
      {"/\xC3\xB3\xB9\xFA\xC7\xD8\xC1\xA6", 1, 109}, {"/\xC3\xB3\xB9\xFA\xB3\xBB\xBF\xEB", 1, 110},
      {"/", 0, 0}, {"/ x", 0, 0}, {"", 0, 0}, {"hello /h", 0, 0}, {"/hx", 1, 1}, {"/blocks", 1, 1},
      // A trail byte that reads as a capital letter is not folded: "\x81\x41" is one character.
      {"/\x81\x41", 1, 1}, {std::string("/") + std::string(400, 'H'), 1, 1},
  };
  for (int32_t bOperator : {0, 1}) {
    m_Cmd.SetOperator(bOperator);
    for (const SCase& c : cases)
      EXPECT_EQ(bOperator ? c.nOperator : c.nUser, m_Cmd.Classify(c.strLine.c_str())) << c.strLine << " op " << bOperator;
  }
  EXPECT_EQ(0, m_Cmd.Classify(nullptr));
  // Classify leaves the folded word behind for GetWord, without the slash and the arguments.
  m_Cmd.Classify("/EXLIST now");
  EXPECT_STREQ("exlist", m_Cmd.GetWord());
  m_Cmd.Classify("/\x81\x41");
  EXPECT_STREQ("\x81\x41", m_Cmd.GetWord());
}

// The three parsers take the whole line, not each other's output. Arguments start right after the
// one space that ends the word, so a second space there makes them empty. The same holds after the
// first argument: "/w name  text" has the first argument "name" but an empty rest.
TEST(ChatCommandArgs, ArgumentParsers) {
  struct SCase {
    std::string strLine, strArgs, strFirst, strRest;
  } cases[] = {
      {"/w name two words", "name two words", "name", "two words"},
      {"/w name", "name", "name", ""},
      {"/w", "", "", ""},
      {"/w ", "", "", ""},
      {"/w  name text", "", "", ""},  // the arguments begin with a space
      {"/w name  text", "name  text", "name", ""},
      {"w name text", "", "", ""},    // no command
      {"/go 140", "140", "140", ""},
  };
  for (const SCase& c : cases) {
    // One buffer serves the three calls, so each result is compared before the next call
    // overwrites it.
    char sz[CChatCommand::kBufSize];
    CChatCommand::GetArgs(sz, c.strLine.c_str());
    EXPECT_EQ(c.strArgs, sz) << c.strLine;
    CChatCommand::GetFirstArg(sz, c.strLine.c_str());
    EXPECT_EQ(c.strFirst, sz) << c.strLine;
    CChatCommand::SplitArgs(sz, c.strLine.c_str());
    EXPECT_EQ(c.strRest, sz) << c.strLine;
  }
  // A 300-byte Korean argument is cut to 255 bytes or less on a character boundary.
  std::string strLong = "/w a";
  while (strLong.size() < 310) strLong += kHan;
  char sz[CChatCommand::kBufSize];
  CChatCommand::GetArgs(sz, strLong.c_str());
  EXPECT_EQ(strLong.substr(3, 255), sz);  // "a" and 127 whole characters
  // With two letters in front, characters start at even offsets: 2 + 126 * 2 = 254 bytes fit, and
  // one more byte would split the next character.
  CChatCommand::GetFirstArg(sz, (std::string("/w bc") + strLong.substr(4)).c_str());
  EXPECT_EQ(254u, std::strlen(sz));  // byte 255 would be a lead byte
  EXPECT_EQ(std::string("bc") + strLong.substr(4, 252), sz);

  // Number reads at most nMax bytes, stops at the first byte that is no digit and clamps to the
  // int32_t range. So "20030230" gives 2003 with a limit of 4 and 20 with a limit of 2. The lowest
  // value is written as -2147483647 - 1 because 2147483648 does not fit an int literal.
  struct {
    const char* p;
    int32_t nMax, nWant;
  } nums[] = {{"140", 256, 140}, {"-3", 256, -3}, {"12x", 256, 12}, {"x", 256, 0}, {"99999999999", 256, 2147483647},
              {"-99999999999", 256, -2147483647 - 1}, {"20030230", 4, 2003}, {"20030230", 2, 20}};
  for (const auto& n : nums) EXPECT_EQ(n.nWant, CChatCommand::Number(n.p, n.nMax)) << n.p;
}

// A number from 2 to 5000 is sent as a zero-based room with the by-number flag set: "/go 2" gives
// 1 and "/go 5000" gives 4999. The other rows, "/go 1" among them, still queue a request, but with
// flag and room both 0.
TEST_F(ChatCommandTest, GoMovesOnlyInTheWaitingRoom) {
  struct SCase {
    const char* pLine;
    uint32_t nByNumber, nRoom;
  } cases[] = {{"/go 1", 0, 0}, {"/go 5001", 0, 0}, {"/go 2", 1, 1}, {"/go 5000", 1, 4999}, {"/go", 0, 0},
               {"/go -7", 0, 0}, {"/go 99999999999", 0, 0}};
  for (const SCase& c : cases) {
    auto v = Sent(c.pLine, 1);
    ASSERT_EQ(1u, v.size()) << c.pLine;
    EXPECT_EQ(57, v[0][0]);
    EXPECT_EQ(c.nByNumber, v[0][9]) << c.pLine;
    EXPECT_EQ(c.nRoom, NetBytes::GetU16(v[0].data(), 10)) << c.pLine;
  }
  m_Scene.m_nKind = 7;
  EXPECT_TRUE(Sent("/go 2", 0).empty());
}

TEST_F(ChatCommandTest, WhisperNeedsANameAndText) {
  auto v = Sent("/w friend two words", 1);
  ASSERT_EQ(1u, v.size());
  EXPECT_EQ(34, v[0][0]);
  EXPECT_EQ(1, v[0][9]);  // the whisper route
  // The text field takes bytes 10 to 202 and the name follows directly, since 10 + 193 = 203.
  EXPECT_EQ("two words", TextAt(v[0], 10, 193));
  EXPECT_EQ("friend", TextAt(v[0], 203, 13));
  EXPECT_TRUE(Sent("/w friend", 0).empty());
  EXPECT_TRUE(Sent("/w", 0).empty());
  EXPECT_TRUE(Sent("/w abcdefghijklm hi", 0).empty());  // 13 bytes: no user ID
  // A long Korean text is cut to its field on a character boundary.
  std::string strText;
  while (strText.size() < 240) strText += kHan;
  // The arguments are 248 bytes, below the parser's 255, so the cut seen here comes from the
  // field. It has room for 192 bytes and a zero; 1 + 95 * 2 = 191 fit, and the 192nd would be a
  // lead byte.
  v = Sent("/w friend a" + strText, 1);
  ASSERT_EQ(1u, v.size());
  EXPECT_EQ("a" + strText.substr(0, 190), TextAt(v[0], 10, 193));
}

TEST_F(ChatCommandTest, IgnoreAddsRemovesAndRefusesShortNames) {
  EXPECT_TRUE(Sent("/ex ab", 0).empty());  // two bytes: refused
  EXPECT_TRUE(Sent("/ex abcdefghijklm", 0).empty());
  auto v = Sent("/ex abc", 1);
  ASSERT_EQ(1u, v.size());
  EXPECT_EQ(43, v[0][0]);
  EXPECT_EQ(0u, NetBytes::GetU16(v[0].data(), 8));
  EXPECT_EQ("abc", TextAt(v[0], 10, 13));
  EXPECT_STREQ("abc", m_Session.GetIgnore(0));
  // Twenty names are shown four to a line, each padded to 12 bytes, which makes five lines.
  EXPECT_EQ(5, m_pList->GetCount());  // the list is shown
  EXPECT_EQ("[abc         ] [            ] [            ] [            ] ", std::string(m_pList->GetLine(0)));
  v = Sent("/ex abc", 1);  // again: removed, without the name
  ASSERT_EQ(1u, v.size());
  EXPECT_EQ("", TextAt(v[0], 10, 13));
  EXPECT_STREQ("", m_Session.GetIgnore(0));
  // The removal above left the list empty, so exactly twenty names fit. They must differ, because
  // a repeated name would be removed instead of added.
  for (int i = 0; i < 20; ++i) ASSERT_EQ(1, m_Cmd.Run(("/ex user" + std::to_string(i)).c_str()));
  EXPECT_TRUE(Sent("/ex oneMore", 0).empty());
  EXPECT_EQ("\xB4\xF5\xC0\xCC\xBB\xF3 \xC0\xFA\xC0\xE5\xC7\xD2 \xB0\xF8\xB0\xA3\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.",
            LastFeedback());
}

TEST_F(ChatCommandTest, FindAcceptsTwoBytesWithItsFeedback) {
  auto v = Sent("/f ab", 1);
  ASSERT_EQ(1u, v.size());
  EXPECT_EQ(7, v[0][0]);
  EXPECT_EQ("ab", TextAt(v[0], 8, 13));
  EXPECT_EQ("\"ab\"\xB4\xD4\xC0\xBB \xC3\xA3\xB0\xED \xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9.", LastFeedback());
  // The minimum here is two bytes, one less than /ex asks for.
  EXPECT_TRUE(Sent("/f a", 0).empty());
}

TEST_F(ChatCommandTest, BanKicksTheNamedPlayerOnlyInTheGameRoom) {
  CRoomData::SRecord* pRec = m_Room.GetData();
  const char* apNames[] = {"me", "other", "other", "third"};
  for (uint32_t i = 0; i < 4; ++i) {
    std::strcpy(reinterpret_cast<char*>(pRec->s_aSlot[i].s_aScreen0), apNames[i]);
    // A nonzero word marks the slot as taken. The name alone is not enough, because a slot can
    // keep the name of a player who has gone.
    pRec->s_anWordA[i] = 1;
  }
  pRec->s_anWordA[1] = 0;  // the first "other" has left its slot
  EXPECT_TRUE(Sent("/ban other", 0).empty());  // the waiting room
  m_Scene.m_nKind = 7;
  m_Cmd.SetChatList(nullptr);  // the game room writes no feedback
  auto v = Sent("/ban other", 1);
  ASSERT_EQ(1u, v.size());
  EXPECT_EQ(98, v[0][0]);
  // The request carries the slot index, not the name. Slot 1 also reads "other" but is marked
  // empty, so the search goes on to slot 2.
  EXPECT_EQ(2, v[0][8]);
  EXPECT_TRUE(Sent("/ban me", 0).empty());
  EXPECT_TRUE(Sent("/ban nobody", 0).empty());
  EXPECT_TRUE(Sent("/ban", 0).empty());
  EXPECT_TRUE(Sent("/nonsense", 1).empty());
  // This also covers the first /ban, refused in the waiting room while the list was still
  // attached: it wrote no line either.
  EXPECT_EQ(0, m_pList->GetCount());
}

TEST_F(ChatCommandTest, UserTypingOperatorWordsGetsTheUnrecognisedLine) {
  EXPECT_TRUE(Sent("/killuser someone", 1).empty());
  EXPECT_EQ(kUnrecognised, LastFeedback());
  EXPECT_TRUE(Sent("/h", 1).empty());
  // Help writes nine lines; the one subtracted is the unrecognised line from /killuser.
  EXPECT_EQ(9, m_pList->GetCount() - 1);
  EXPECT_TRUE(Sent("/key", 1).empty());
  EXPECT_EQ("ALT      \xC0\xDA\xBD\xC5\xC0\xC7 \xC4\xB3\xB8\xAF\xC5\xCD\xB0\xA1 \xBA\xB8\xC0\xCC\xB5\xB5\xB7\xCF "
            "\xC8\xAD\xB8\xE9\xC0\xCC \xC0\xCC\xB5\xBF\xC7\xD5\xB4\xCF\xB4\xD9.",
            LastFeedback());
  m_Cmd.SetOperator(1);
  // An unrecognised word would also return 1 and send nothing. Only the unchanged line count shows
  // that /evolution was recognised.
  const int32_t nLines = m_pList->GetCount();
  EXPECT_TRUE(Sent("/evolution", 1).empty());  // recognised, no handler
  EXPECT_EQ(nLines, m_pList->GetCount());
}

TEST_F(ChatCommandTest, OperatorHandlersQueueTheirRequests) {
  m_Cmd.SetOperator(1);
  auto v = Sent("/bannum 3", 1);
  ASSERT_EQ(1u, v.size());
  EXPECT_EQ(98, v[0][0]);
  // The same request as /ban, but the typed number goes in as it stands. It is accepted in the
  // waiting room and with no names in the room data.
  EXPECT_EQ(3, v[0][8]);
  v = Sent("/killuser bad", 1);
  ASSERT_EQ(1u, v.size());
  EXPECT_EQ(11, v[0][0]);
  EXPECT_EQ("bad", TextAt(v[0], 8, 13));
  EXPECT_TRUE(Sent("/killuser abcdefghijklm", 0).empty());
  v = Sent("/status", 1);
  ASSERT_EQ(1u, v.size());
  EXPECT_EQ(102, v[0][0]);
  v = Sent("/blockhistory bad", 1);
  ASSERT_EQ(1u, v.size());
  EXPECT_EQ(39, v[0][0]);
  EXPECT_EQ("\xC3\xA3\xB4\xC2 \xBB\xE7\xBF\xEB\xC0\xDA ID : bad", LastFeedback());
  v = Sent("/blockcancel bad", 1);
  ASSERT_EQ(1u, v.size());
  EXPECT_EQ(36, v[0][0]);
  // Blocking and cancelling share request 36, and this byte tells them apart: 1 blocks, 0 cancels.
  // It follows the 13-byte name at 8.
  EXPECT_EQ(0, v[0][21]);
  EXPECT_EQ("Block Cancel : ID - bad", LastFeedback());
  EXPECT_TRUE(Sent("/blockcancel", 0).empty());
}

// The date is checked by ranges, not against a calendar: 30 February passes, while month 13, day
// 32, day 0 and the year 2002 are refused. An accepted date is packed as year, month and day, so
// 2003 / 2 / 30 becomes 0x07D3021E.
TEST_F(ChatCommandTest, BlockChecksTheDate) {
  m_Cmd.SetOperator(1);
  struct SCase {
    const char* pLine;
    uint32_t nPacked;  // 0: refused
  } cases[] = {
      {"/block bad 20030230", (2003u << 16) + (2 << 8) + 30},
      {"/block bad 2003-02-30", (2003u << 16) + (2 << 8) + 30},
      {"/block bad 20021231", 0},
      {"/block bad 2002-12-31", 0},
      {"/block bad 20031301", 0},
      {"/block bad 20030132", 0},
      {"/block bad 20030100", 0},
      {"/block bad 2003013", 0},  // only seven bytes
      {"/block bad", 0},
  };
  for (const SCase& c : cases) {
    auto v = Sent(c.pLine, c.nPacked != 0 ? 1 : 0);
    if (c.nPacked == 0) {
      EXPECT_TRUE(v.empty()) << c.pLine;
      // A refused line queued nothing, so the checks on v[0] below must not be reached.
      continue;
    }
    ASSERT_EQ(1u, v.size()) << c.pLine;
    EXPECT_EQ(36, v[0][0]);
    EXPECT_EQ("bad", TextAt(v[0], 8, 13));
    EXPECT_EQ(1, v[0][21]);
    EXPECT_EQ(c.nPacked, NetBytes::GetU32(v[0].data(), 24));
    // Both accepted rows hold the same date, so the text is fixed. A row with another accepted
    // date would need its own expected line.
    EXPECT_EQ("Block : ID - bad, Day - 2003 / 2 / 30", LastFeedback());
  }
}

TEST_F(ChatCommandTest, NoticeTextsSaveClearAndSend) {
  m_Cmd.SetOperator(1);
  EXPECT_TRUE(Sent("/allsave 2 second notice", 1).empty());
  // Notices are numbered from 1 in the command and from 0 in GetNotice.
  EXPECT_STREQ("second notice", m_Cmd.GetNotice(1));
  EXPECT_EQ("4. \xC0\xD4\xB7\xC2\xB5\xC8 \xB1\xDB\xC0\xCC \xBE\xF8\xC0\xBD", LastFeedback());
  // Saving lists the four notices, one line each, so the second is third from the end.
  EXPECT_EQ("2. second notice", std::string(m_pList->GetLine(m_pList->GetCount() - 3)));
  std::string strLong;
  while (strLong.size() < 60) strLong += kHan;
  EXPECT_TRUE(Sent("/allsave 1 a" + strLong, 1).empty());
  EXPECT_EQ("a" + strLong.substr(0, 48), m_Cmd.GetNotice(0));  // 49 bytes, whole characters
  // Both are refused, a number past the fourth notice and a missing text. The send below shows
  // that the first two notices were left alone.
  Sent("/allsave 5 text", 0);
  Sent("/allsave 1", 0);
  auto v = Sent("/allsend", 1);
  ASSERT_EQ(1u, v.size());
  EXPECT_EQ(35, v[0][0]);
  // The field holds 36 bytes and a zero. 1 + 17 * 2 = 35 fit, so the stored 49-byte notice is cut
  // a second time when sent.
  EXPECT_EQ("a" + strLong.substr(0, 34), TextAt(v[0], 22, 37));  // its 37-byte field
  EXPECT_EQ("second notice", TextAt(v[0], 59, 37));
  Sent("/allclear", 1);
  EXPECT_STREQ("", m_Cmd.GetNotice(1));
  m_Cmd.SetChatList(nullptr);
  Sent("/allsave 1 text", 0);  // only with a chat list
  EXPECT_STREQ("", m_Cmd.GetNotice(0));
}

// A failed Init must leave an object on which Run can still be called.
TEST(ChatCommandInit, NeedsEveryService) {
  CChatCommand cmd;
  CTestRequests net;
  CSessionData session;
  CRoomData room;
  EXPECT_EQ(0, cmd.Init(&net, &session, &room, nullptr));
  EXPECT_EQ(0, cmd.Run("/go 2"));  // the waiting-room check fails without a scene
  EXPECT_EQ(1, cmd.Run("/h"));     // no chat list: nothing written, nothing sent
}

}  // namespace
