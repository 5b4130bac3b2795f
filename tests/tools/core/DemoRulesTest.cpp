// The demo server's answers, payload by payload: the login's table of refusals, the
// replies' bytes at the offsets the client reads, hostile lengths, and logs that never
// hold a password.
#include <gtest/gtest.h>

#include <string>

#include "DemoClient.h"
#include "DemoRules.h"

namespace {

using PeerCodec::Bytes;
using PeerCodec::GetU16;
using PeerCodec::GetU32;

class DemoRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(DemoWorld::LoadBuiltIn(&m_World));
    // The port matters to the friend list test, which finds it again in the address record of a
    // friend who is on line.
    ASSERT_EQ(1, m_Rules.Init(m_World, 4321));
  }
  const SDemoServer& Game(uint32_t nId) const { return *m_Rules.GetWorld().FindServer(eDemoGame, nId); }
  const SDemoServer& List() const { return *m_Rules.GetWorld().ListServer(); }
  // Each call on a link of its own (the list server's by datagram), as a new client.
  CDemoRules::SAnswer Answer(const SDemoServer& s, const Bytes& p) {
    CDemoRules::SAnswer a;
    // A new link for each call keeps one test's requests apart. On a shared link a second login
    // would be refused with 8001 whatever its contents. Link 0 stands for the datagrams of the
    // list server.
    m_Rules.Answer(s.s_nType == eDemoList ? 0 : m_nLink++, s, p, &a);
    return a;
  }

  SDemoWorld m_World;
  CDemoRules m_Rules;
  // Starts at 1 because 0 is taken by the datagrams.
  uint32_t m_nLink = 1;
};

struct SLoginCase {
  const char* s_pName;
  uint32_t s_nServer;
  std::string s_strId;
  std::string s_strPassword;
  uint32_t s_nVersion;
  uint8_t s_nKind;
  uint8_t s_nReply;  // 4 or 0
  uint32_t s_nCode;  // the refusal's code
};

// Some rows fix the order of the checks. Kind 1 alone gives 7033, but on the full server 14 it
// gives 5001, so the room left on the server is checked before the kind. OtherVersion is one above
// the accepted number, and PasswordCase shows that case counts.
const SLoginCase kLogins[] = {
    {"Accepted", 11, "tester", "demo", 196608, 0, 4, 0},
    {"TwelveByteId", 12, "abcdefghijkl", "demo", 196608, 0, 4, 0},
    {"HangulId", 13, "\xC7\xD1\xB1\xDB", "demo", 196608, 0, 4, 0},
    {"WrongPassword", 11, "tester", "demo2", 196608, 0, 0, 8003},
    {"EmptyPassword", 11, "tester", "", 196608, 0, 0, 8003},
    {"PasswordCase", 11, "tester", "DEMO", 196608, 0, 0, 8003},
    {"OtherVersion", 11, "tester", "demo", 196609, 0, 0, 8003},
    {"EmptyId", 11, "", "demo", 196608, 0, 0, 7001},
    {"TicketKind1", 11, "tester", "0123456789ab", 196608, 1, 0, 7033},
    {"TicketKind2", 11, "tester", "0123456789ab", 196608, 2, 0, 7033},
    {"KindUnknown", 11, "tester", "demo", 196608, 3, 0, 8001},
    {"FullServer", 14, "tester", "demo", 196608, 0, 0, 5001},
    {"FullServerBeforeTicket", 14, "tester", "x", 196608, 1, 0, 5001},
};

// Each row runs as a test of its own with a newly set up world and rules, so an accepted login
// cannot affect a later row.
class DemoLogin : public DemoRulesTest, public ::testing::WithParamInterface<SLoginCase> {};

TEST_P(DemoLogin, AnswersByTheTable) {
  const SLoginCase& c = GetParam();
  const CDemoRules::SAnswer a =
      Answer(Game(c.s_nServer), DemoRequest::Login(c.s_strId, c.s_strPassword, c.s_nVersion, c.s_nKind));
  ASSERT_EQ(1u, a.s_vOut.size());
  const Bytes& r = a.s_vOut[0].s_vPayload;
  // An ASSERT, as the offsets below depend on which reply came. A refusal is 16 bytes and the
  // login reply 1492. Both carry the check value at byte 4.
  ASSERT_EQ(c.s_nReply, r[0]);
  EXPECT_EQ(PeerCodec::kCheck, GetU32(&r[4]));
  if (c.s_nReply == 0) {
    ASSERT_EQ(16u, r.size());
    EXPECT_EQ(c.s_nCode, GetU32(&r[8]));
    return;
  }
  ASSERT_EQ(1492u, r.size());
  // The nickname is the ID, in the own block's name field, terminated.
  EXPECT_EQ(c.s_strId, std::string(reinterpret_cast<const char*>(&r[28])));
  EXPECT_EQ(1, r[16] & 1);
  EXPECT_EQ(1, r[44]);  // keyboard layout
  // Byte 656 counts the friends, whose records are 28 bytes each from byte 660 with the name 12
  // bytes in. The second name is therefore at 660 + 28 + 12 = 700.
  ASSERT_EQ(2, r[656]);
  EXPECT_EQ("alpha", std::string(reinterpret_cast<const char*>(&r[660 + 12])));
  EXPECT_EQ(2, r[660] & 2);  // on line
  EXPECT_EQ("beta", std::string(reinterpret_cast<const char*>(&r[660 + 28 + 12])));
  EXPECT_EQ(0, r[660 + 28] & 2);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, DemoLogin, ::testing::ValuesIn(kLogins),
                         [](const ::testing::TestParamInfo<SLoginCase>& i) { return std::string(i.param.s_pName); });

TEST_F(DemoRulesTest, LoginLogNamesTheIdButNeverThePassword) {
  // The right password, a wrong one and one outside ASCII. The whole log line is searched, so a
  // log text that held "demo" for some other reason would fail as well.
  const char* kPasswords[] = {"demo", "canary-7f3q", "\xC7\xD1\xB1\xDB"};
  for (const char* p : kPasswords) {
    const CDemoRules::SAnswer a = Answer(Game(11), DemoRequest::Login("tester", p, 196608, 0));
    EXPECT_NE(std::string::npos, a.s_strLog.find("id=tester")) << a.s_strLog;
    EXPECT_EQ(std::string::npos, a.s_strLog.find(p)) << a.s_strLog;
  }
}

TEST_F(DemoRulesTest, UnterminatedIdIsAnUnknownUserAndLogsOnlyItsField) {
  Bytes p = DemoRequest::Login("abcdefghijkl", "demo", 196608, 0);
  p[20] = 'm';  // the ID field's last byte, always 0 from the client
  const CDemoRules::SAnswer a = Answer(Game(11), p);
  ASSERT_EQ(1u, a.s_vOut.size());
  EXPECT_EQ(7001u, GetU32(&a.s_vOut[0].s_vPayload[8]));
  // The space after the "m" matters. It shows that the logged ID ends after the 13 bytes of its
  // field, at byte 20, and does not run on into the field that follows.
  EXPECT_NE(std::string::npos, a.s_strLog.find("id=abcdefghijklm ")) << a.s_strLog;
}

TEST_F(DemoRulesTest, ServerListReplyListsEveryGameServerByIdAtTheClientsOffsets) {
  const CDemoRules::SAnswer a = Answer(List(), DemoRequest::ServerList(77, 0x7F000002, 9874));
  ASSERT_EQ(1u, a.s_vOut.size());
  const Bytes& r = a.s_vOut[0].s_vPayload;
  ASSERT_EQ(2, r[0]);
  EXPECT_EQ(77, r[8]);
  ASSERT_EQ(6, r[9]);
  // Ten bytes come before the rows, and a row is three 16-bit values, so six rows make 10 + 36 =
  // 46 bytes.
  ASSERT_EQ(10u + 6 * 6, r.size());
  // The id and two counts for each server, in rising order of id. The counts of server 14 are
  // equal, which fits the 5001 it gives at login.
  const uint16_t kRows[6][3] = {{11, 300, 30}, {12, 300, 150}, {13, 300, 270},
                                {14, 300, 300}, {15, 0, 0},    {16, 300, 60}};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(kRows[k][0], GetU16(&r[10 + 6 * k])) << k;
    EXPECT_EQ(kRows[k][1], GetU16(&r[12 + 6 * k])) << k;
    EXPECT_EQ(kRows[k][2], GetU16(&r[14 + 6 * k])) << k;
  }
}

TEST_F(DemoRulesTest, FriendListReplyEchoesSequenceAndKindAndGivesOnLineFriendsAnAddress) {
  const CDemoRules::SAnswer a = Answer(List(), DemoRequest::FriendList(9, 0x7F000002, 9874, 1));
  ASSERT_EQ(1u, a.s_vOut.size());
  const Bytes& r = a.s_vOut[0].s_vPayload;
  ASSERT_EQ(47, r[0]);
  EXPECT_EQ(9, r[8]);
  EXPECT_EQ(1, r[9]);
  ASSERT_EQ(2, GetU16(&r[10]));
  // A friend takes 44 bytes from byte 12: a flag for being on line, the name at + 1 and the
  // address record at + 16. Two friends make 12 + 88 = 100 bytes.
  ASSERT_EQ(12u + 2 * 44, r.size());
  EXPECT_EQ(1, r[12]);
  EXPECT_EQ("alpha", std::string(reinterpret_cast<const char*>(&r[13])));
  EXPECT_EQ(2u, GetU32(&r[12 + 16]));             // family of the address record
  // 4321 is 0x10E1, and network order puts the high byte 0x10 first.
  EXPECT_EQ(0x10, r[12 + 16 + 14]);  // port 4321 in network order
  EXPECT_EQ(0xE1, r[12 + 16 + 15]);
  EXPECT_EQ(127, r[12 + 16 + 16]);
  EXPECT_EQ(0, r[12 + 44]);
  EXPECT_EQ("beta", std::string(reinterpret_cast<const char*>(&r[12 + 44 + 1])));
}

TEST_F(DemoRulesTest, NoticeTickerAndNicknameReplies) {
  CDemoRules::SAnswer a = Answer(Game(11), DemoRequest::Plain(16));
  ASSERT_EQ(1u, a.s_vOut.size());
  const Bytes& notice = a.s_vOut[0].s_vPayload;
  ASSERT_EQ(17, notice[0]);
  EXPECT_EQ(0, notice.back());
  const std::string strNotice(reinterpret_cast<const char*>(&notice[8]));
  // Each notice line ends in "\r\n", and the 4 counts those two pairs. Text after the second line
  // is not compared.
  EXPECT_EQ(m_World.s_vNotice[0] + "\r\n" + m_World.s_vNotice[1] + "\r\n", strNotice.substr(0, m_World.s_vNotice[0].size() + m_World.s_vNotice[1].size() + 4));

  // This assignment replaces the payload that notice refers to, so notice must not be read from
  // here on.
  a = Answer(Game(11), DemoRequest::Plain(20));
  ASSERT_EQ(1u, a.s_vOut.size());
  // 412 is 8 + 4 * 101. The loop checks the first three fields of 101 bytes, at 8, 109 and 210.
  ASSERT_EQ(412u, a.s_vOut[0].s_vPayload.size());
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(m_World.s_vTicker[i], std::string(reinterpret_cast<const char*>(&a.s_vOut[0].s_vPayload[8 + 101 * i])));

  // A refused name still gets the 12-byte reply 124 with the code at byte 8, where 0 means
  // accepted. It does not get the general refusal with id 0. These links have not logged in, so
  // the answer does not depend on a session.
  const struct {
    const char* s_pName;
    uint32_t s_nResult;
  } kNames[] = {{"newname", 0}, {"admin", 7029}, {"quorvel", 7029}, {"", 8003}};
  for (const auto& n : kNames) {
    a = Answer(Game(12), DemoRequest::Nickname(n.s_pName));
    ASSERT_EQ(1u, a.s_vOut.size());
    ASSERT_EQ(124, a.s_vOut[0].s_vPayload[0]);
    ASSERT_EQ(12u, a.s_vOut[0].s_vPayload.size());
    EXPECT_EQ(n.s_nResult, GetU32(&a.s_vOut[0].s_vPayload[8])) << n.s_pName;
  }
}

TEST_F(DemoRulesTest, ScreensNotInTheDemoAreRefusedAndQuitIsLogged) {
  const uint8_t kRefused[] = {24, 26, 57};
  for (uint8_t nId : kRefused) {
    const CDemoRules::SAnswer a = Answer(Game(11), PeerCodec::MakePayload(nId, 32));
    ASSERT_EQ(1u, a.s_vOut.size()) << int(nId);
    EXPECT_EQ(0, a.s_vOut[0].s_vPayload[0]);
    EXPECT_EQ(8001u, GetU32(&a.s_vOut[0].s_vPayload[8]));
  }
  const CDemoRules::SAnswer a = Answer(List(), DemoRequest::Quit("tester", 0));
  EXPECT_TRUE(a.s_vOut.empty());
  // The log line is compared whole, so a change in its wording breaks this test.
  EXPECT_EQ("1 125 quit nickname=tester value=0", a.s_strLog);
}

TEST_F(DemoRulesTest, SilentServersAndMutedIdsAnswerNothing) {
  EXPECT_TRUE(Answer(Game(16), DemoRequest::Login("tester", "demo", 196608, 0)).s_vOut.empty());
  EXPECT_TRUE(m_Rules.GetLobby().Sessions().empty()) << "a silent server keeps no session";
  SDemoWorld w = m_World;
  // Muting goes by message id. The friend list request, 46, gets no answer but is still logged,
  // while the same server goes on answering the server list request.
  w.s_vMuted.push_back(46);
  CDemoRules rules;
  rules.Init(w, 1);
  CDemoRules::SAnswer a;
  rules.Answer(0, *w.ListServer(), DemoRequest::FriendList(1, 0x7F000001, 1, 0), &a);
  EXPECT_TRUE(a.s_vOut.empty());
  EXPECT_NE(std::string::npos, a.s_strLog.find("unanswered"));
  rules.Answer(0, *w.ListServer(), DemoRequest::ServerList(1, 0x7F000001, 1), &a);
  EXPECT_EQ(1u, a.s_vOut.size());
}

TEST_F(DemoRulesTest, EveryIdAtEveryShortLengthIsAnsweredWithinItsBytes) {
  // Each payload is cut to exactly its length, so the sanitizers catch a read past it.
  const uint8_t kIds[] = {0, 1, 3, 16, 20, 24, 26, 46, 57, 123, 125, 200};
  for (uint8_t nId : kIds)
    for (size_t nLen = 0; nLen <= 340; ++nLen) {
      // Built at full length and then cut, so the header bytes that remain are valid and the short
      // length is what is tested. Lengths 0 to 340 for 12 ids make 4092 payloads, each given to
      // both servers.
      Bytes p = PeerCodec::MakePayload(nId, 340);
      p.resize(nLen);
      CDemoRules::SAnswer a;
      m_Rules.Answer(1, Game(11), p, &a);
      m_Rules.Answer(0, List(), p, &a);
      EXPECT_FALSE(a.s_strLog.empty());
    }
  Bytes p = PeerCodec::MakePayload(3, 44);
  // Flips one bit in the check value, which starts at byte 4. Such a payload is dropped without
  // even a refusal.
  p[4] ^= 1;  // a wrong check value
  EXPECT_TRUE(Answer(Game(11), p).s_vOut.empty());
}

TEST(DemoRules, ReplyAddressStaysInsideLoopback) {
  uint32_t nAddress = 0;
  uint16_t nPort = 0;
  EXPECT_TRUE(CDemoRules::ReplyAddress(DemoRequest::ServerList(0, 0x7F000002, 9874), &nAddress, &nPort));
  EXPECT_EQ(0x7F000002u, nAddress);
  EXPECT_EQ(9874, nPort);
  EXPECT_FALSE(CDemoRules::ReplyAddress(DemoRequest::ServerList(0, 0x0A000001, 9874), &nAddress, &nPort));
  EXPECT_FALSE(CDemoRules::ReplyAddress(DemoRequest::ServerList(0, 0x7F000001, 0), &nAddress, &nPort));
  Bytes cut = DemoRequest::ServerList(0, 0x7F000002, 9874);
  cut.resize(39);
  EXPECT_FALSE(CDemoRules::ReplyAddress(cut, &nAddress, &nPort));
}

}  // namespace
