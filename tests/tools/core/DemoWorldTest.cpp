// The demo world: the built-in file holds the servers the login road is tested against,
// damaged lines are refused with their line number, and the svr.info written from it
// reads back through the client's own server-list reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "DemoServerList.h"
#include "DemoWorld.h"
#include "ServerList.h"

namespace {

// Feeds world text to DemoWorld and checks the SDemoWorld it fills. LoadBuiltIn, Read and Load are
// three ways into the same structure, which the tests then query through FindServer, User and the
// record vectors. The table of bad lines builds on the built-in text, so many of its rows depend
// on records already there, and changing the built-in world can change which error a row meets.
// The last test sends the world through CSvrInfoWriter and back through CServerList.
struct SGameFact {
  uint32_t s_nId;
  const char* s_pHost;
  uint32_t s_nCapacity;
  uint32_t s_nUsers;
  bool s_bSilent;
};

TEST(DemoWorld, BuiltInWorldHoldsTheLoginRoadsServers) {
  SDemoWorld w;
  ASSERT_TRUE(DemoWorld::LoadBuiltIn(&w));
  EXPECT_EQ(196608u, w.s_nVersion);
  EXPECT_EQ("demo", w.s_strPassword);
  ASSERT_NE(nullptr, w.ListServer());
  EXPECT_EQ("127.0.0.1", w.ListServer()->s_strHost);
  // Servers are looked up by type and id together, so this asks for login server 2 of the first
  // login type, not just for anything numbered 2.
  EXPECT_NE(nullptr, w.FindServer(eDemoLogin1, 2));
  // Loads of 1, 5 and 9 segments, one full, one closed, one silent.
  const SGameFact kGames[] = {{11, "127.0.0.1", 300, 30, false},  {12, "127.0.0.3", 300, 150, false},
                              {13, "127.0.0.4", 300, 270, false}, {14, "127.0.0.5", 300, 300, false},
                              {15, "127.0.0.6", 0, 0, false},     {16, "127.0.0.7", 300, 60, true}};
  // The expected loads follow from users over capacity: 30 of 300 is a tenth, 150 a half, 270 nine
  // tenths and 300 full. Server 15 has capacity 0, which marks it closed.
  for (const SGameFact& f : kGames) {
    const SDemoServer* p = w.FindServer(eDemoGame, f.s_nId);
    // A missing server ends the test here, because the next lines dereference p.
    ASSERT_NE(nullptr, p) << f.s_nId;
    EXPECT_EQ(f.s_pHost, p->s_strHost) << f.s_nId;
    EXPECT_EQ(f.s_nCapacity, p->s_nCapacity) << f.s_nId;
    EXPECT_EQ(f.s_nUsers, p->s_nUsers) << f.s_nId;
    EXPECT_EQ(f.s_bSilent, p->s_bSilent) << f.s_nId;
  }
  EXPECT_EQ(2u, w.s_vFriends.size());
  EXPECT_EQ(3u, w.s_vTicker.size());
  EXPECT_FALSE(w.s_vNotice.empty());
}

struct SBadLine {
  // Becomes part of the generated test's name, so it has to be unique in the table and hold only
  // letters, digits and underscores.
  const char* s_pName;
  // A std::string rather than a pointer, because some rows build an over-long word at run time,
  // such as 32 times 'n'.
  std::string s_strLine;
  EDemoWorldError s_eError;
};

// Each line is appended to the built-in world, and several rows need what that holds. "game 11",
// "user demoop", "user *" and "room 0" collide with existing records, "ticker four" follows the
// three lines already there, and "join 77" names a room nobody made. Length rows sit one past the
// limit: a 32-byte server name, a 13-byte id, a 101-byte ticker line. The doubled backslashes
// reach the reader as one, so "Cut\\xB" is an escape with a single hex digit.
const SBadLine kBadLines[] = {
    {"UnknownRecord", "server 1 127.0.0.1 x", eWorldUnknownRecord},
    {"HostOutsideLoopback", "game 20 10.0.0.1 300 0 answers Far", eWorldBadHost},
    {"HostNamed", "game 20 localhost 300 0 answers Named", eWorldBadHost},
    {"HostWithFifthPart", "game 20 127.0.0.1.5 300 0 answers Five", eWorldBadHost},
    {"HostPartAbove255", "game 20 127.0.0.256 300 0 answers Big", eWorldBadHost},
    {"CapacityAboveSixteenBits", "game 20 127.0.0.1 65536 0 answers Wide", eWorldBadField},
    {"UsersMissing", "game 20 127.0.0.1 300 answers Short", eWorldBadField},
    {"ModeUnknown", "game 20 127.0.0.1 300 0 loud Loud", eWorldBadField},
    {"NameMissing", "game 20 127.0.0.1 300 0 answers", eWorldBadText},
    {"NameOf32Bytes", "game 20 127.0.0.1 300 0 answers " + std::string(32, 'n'), eWorldBadText},
    {"EscapeCut", "game 20 127.0.0.1 300 0 answers Cut\\xB", eWorldBadText},
    {"EscapeOfAZeroByte", "game 20 127.0.0.1 300 0 answers Zero\\x00", eWorldBadText},
    {"EscapeOfALineBreak", "notice broken\\x0Aline", eWorldBadText},
    {"LoginTypeThree", "login 4 3 127.0.0.1 Third", eWorldBadField},
    {"GameIdTwice", "game 11 127.0.0.1 300 0 answers Again", eWorldDuplicate},
    {"FriendOf13Bytes", "friend abcdefghijklm on", eWorldBadText},
    {"FriendStateUnknown", "friend gamma away", eWorldBadField},
    {"FourthTickerLine", "ticker four", eWorldTooMany},
    {"TickerOf101Bytes", "ticker " + std::string(101, 't'), eWorldBadText},
    {"PasswordOf13Bytes", "password abcdefghijklm", eWorldBadText},
    {"MuteAbove255", "mute 256", eWorldBadField},
    {"VersionNotANumber", "version 3.0", eWorldBadField},
    {"UserTwice", "user demoop", eWorldDuplicate},
    {"DefaultsTwice", "user * money 1", eWorldDuplicate},
    {"UserWordUnknown", "user someone rich", eWorldBadField},
    {"UserFieldTwice", "user someone money 1 money 2", eWorldBadField},
    {"UserItemAbove24", "user someone items 1 2 3 25", eWorldBadField},
    {"UserPointsShort", "user someone points 1 2 3 4 5 6 7", eWorldBadField},
    {"UserLayoutFive", "user someone layout 5", eWorldBadField},
    {"UserRankZero", "user someone rank 0", eWorldBadField},
    {"UserVolumeAbove100", "user someone volumes 80 101", eWorldBadField},
    {"UserIdOf13Bytes", "user abcdefghijklm", eWorldBadText},
    {"RoomTwice", "room 0 4 3 10 - Again", eWorldDuplicate},
    {"RoomOfNineSlots", "room 7 9 3 10 - Big", eWorldBadField},
    {"RoomOfNoSlot", "room 7 0 3 10 - Empty", eWorldBadField},
    {"RoomNumberAbove4999", "room 5000 4 3 10 - Far", eWorldBadField},
    {"RoomStageEleven", "room 7 4 3 11 - Stage", eWorldBadField},
    {"RoomTitleOf25Bytes", "room 7 4 3 10 - " + std::string(25, 't'), eWorldBadText},
    {"RoomWithoutTitle", "room 7 4 3 10 -", eWorldBadText},
    {"BotBeforeItsLogin", "bot stranger 10 lobby", eWorldUnknownName},
    {"BotLoginTwice", "bot demohost 900 login", eWorldDuplicate},
    {"BotJoinsNoRoom", "bot demoguest 900 join 77", eWorldUnknownName},
    {"BotTooSoon", "bot demoguest 140 chat hi", eWorldTooOften},
    {"BotActionUnknown", "bot demoguest 900 dance", eWorldBadField},
    {"BotReadyWithAWord", "bot demoguest 900 ready now", eWorldBadField},
    {"BotChatEmpty", "bot demoguest 900 chat", eWorldBadText},
    {"BotCreateOfNoSlot", "bot demoguest 900 create 0 - Room", eWorldBadField},
};

// Holds no state; it only ties the test below to SBadLine as its parameter type.
class DemoWorldBadLine : public ::testing::TestWithParam<SBadLine> {};

// The bad line goes last, so the reader has to get through the whole built-in world before it
// meets the error. The built-in text must end in a line break, or the bad line would join its last
// record.
TEST_P(DemoWorldBadLine, IsRefusedWithItsLineNumber) {
  const std::string strText = DemoWorld::BuiltInText() + GetParam().s_strLine + "\n";
  size_t nLines = 0;
  for (char c : strText) nLines += c == '\n';
  SDemoWorld w;
  // A marker that differs from the built-in password "demo". A reader that filled the target while
  // parsing would have overwritten it before reaching the bad last line.
  w.s_strPassword = "kept";
  uint32_t nLine = 0;
  EXPECT_EQ(GetParam().s_eError, DemoWorld::Read(strText, &w, &nLine));
  EXPECT_EQ(nLines, nLine);
  EXPECT_EQ("kept", w.s_strPassword);  // a refused world leaves the target alone
}

INSTANTIATE_TEST_SUITE_P(Table, DemoWorldBadLine, ::testing::ValuesIn(kBadLines),
                         [](const ::testing::TestParamInfo<SBadLine>& i) { return std::string(i.param.s_pName); });

// "user early" stands before "user *" and "user late" after it, so defaults applied only to later
// records would fail for early.
TEST(DemoWorld, UserRecordsTakeTheDefaultsTheyDoNotGiveInAnyOrder) {
  // The smallest set of servers Read accepts: one list server, one login and one game. The user
  // lines are added to it.
  const std::string strServers = "list 1 127.0.0.1 answers A\nlogin 2 1 127.0.0.1 L\ngame 11 127.0.0.1 9 0 answers G\n";
  SDemoWorld w;
  ASSERT_EQ(eWorldOk, DemoWorld::Read(strServers + "user early mute\nuser * money 77 rank 3 volumes 10 20\n"
                                      "user late op money 5 items 2 0 0 9 points 1 2 3 4 5 6 7 8 layout 4\n", &w, 0));
  // No record names "other"; User still returns one, with the asked id and the defaults filled in.
  const SDemoUser early = w.User("early"), late = w.User("late"), other = w.User("other");
  EXPECT_TRUE(early.s_bMuted);
  EXPECT_FALSE(early.s_bOperator);
  EXPECT_EQ(77u, early.s_nMoney);
  EXPECT_EQ(3u, early.s_nRank);
  // "volumes 10 20" gives music first and sound second.
  EXPECT_EQ(20u, early.s_nSound);
  EXPECT_TRUE(late.s_bOperator);
  EXPECT_EQ(5u, late.s_nMoney);
  // Items are stored in the order given, so the fourth number of "items 2 0 0 9" lands at index 3.
  EXPECT_EQ(9, late.s_anItems[3]);
  EXPECT_EQ(8u, late.s_anPoints[7]);
  EXPECT_EQ(4u, late.s_nLayout);
  // The record for late gives no volumes, so its music comes from "user *" although its money does
  // not.
  EXPECT_EQ(10u, late.s_nMusic);
  EXPECT_EQ("other", other.s_strId);
  EXPECT_EQ(77u, other.s_nMoney);
  // "user *" gives no items here, so this value comes from the demo's own defaults beneath it.
  EXPECT_EQ(1, other.s_anItems[0]);
  // Without "user *" the defaults are the demo's own.
  ASSERT_EQ(eWorldOk, DemoWorld::Read(strServers, &w, 0));
  // w still held the 77 of the previous read; 30000 below shows that a successful Read replaces
  // the old defaults instead of adding to them.
  const SDemoUser d = w.User("x");
  EXPECT_EQ(30000u, d.s_nMoney);
  EXPECT_EQ(24, d.s_anItems[2]);
  EXPECT_EQ(3500u, d.s_anPoints[7]);
  EXPECT_EQ(80u, d.s_nMusic);
}

TEST(DemoWorld, BuiltInWorldNamesTheRightsUsersRoomsAndBots) {
  SDemoWorld w;
  ASSERT_TRUE(DemoWorld::LoadBuiltIn(&w));
  EXPECT_TRUE(w.User("demoop").s_bOperator);
  EXPECT_TRUE(w.User("demomute").s_bMuted);
  EXPECT_FALSE(w.User("tester").s_bOperator || w.User("tester").s_bMuted);
  ASSERT_EQ(2u, w.s_vRooms.size());
  EXPECT_EQ("demo", w.s_vRooms[1].s_strPassword);
  ASSERT_EQ(2u, w.s_vBots.size());
  // A bot has to log in before any other step, as the "BotBeforeItsLogin" row shows, so the first
  // step of both is the login.
  for (const SDemoBot& b : w.s_vBots) EXPECT_EQ(static_cast<uint32_t>(eBotLogin), b.s_vSteps[0].s_nAction);
}

TEST(DemoWorld, NeedsOneListServerALoginAndAGame) {
  // In order: no list server, two list servers, no login server, no game server. Each world is
  // otherwise well formed, so the count of servers is the cause of the refusal.
  const char* kWorlds[] = {
      "login 2 1 127.0.0.1 L\ngame 11 127.0.0.1 9 0 answers G\n",
      "list 1 127.0.0.1 answers A\nlist 5 127.0.0.1 answers B\nlogin 2 1 127.0.0.1 L\ngame 11 127.0.0.1 9 0 answers G\n",
      "list 1 127.0.0.1 answers A\ngame 11 127.0.0.1 9 0 answers G\n",
      "list 1 127.0.0.1 answers A\nlogin 2 1 127.0.0.1 L\n",
  };
  for (const char* p : kWorlds) {
    SDemoWorld w;
    EXPECT_EQ(eWorldMissingServer, DemoWorld::Read(p, &w, 0)) << p;
  }
  SDemoWorld w;
  // Lines end in CR LF here, and the null line pointer shows that a caller may decline the line
  // number.
  EXPECT_EQ(eWorldOk, DemoWorld::Read("list 1 127.0.0.1 answers A\r\nlogin 2 2 127.0.0.1 L\r\n"
                                      "game 11 127.0.0.9 9 0 silent \\xBC\\xAD\\\\ 1\r\n", &w, 0));
  // The name runs to the end of the line, inner space included, with its escapes decoded and no
  // carriage return left at the end.
  EXPECT_EQ("\xBC\xAD\\ 1", w.FindServer(eDemoGame, 11)->s_strName);
  EXPECT_EQ(eWorldNoFile, DemoWorld::Load("no/such/demo.world", &w, 0));
}

TEST(DemoWorld, HugeFileIsRefusedNotReadInPart) {
  // A good world followed by more comment than any world holds: the cut would have
  // fallen inside the comment and the world been taken.
  const std::string strPath = ::testing::TempDir() + "huge.world";
  // Binary mode keeps the line breaks as written on platforms that would translate them.
  FILE* pFile = std::fopen(strPath.c_str(), "wb");
  ASSERT_NE(nullptr, pFile);
  // The final '#' opens the comment that the filler continues, so every byte added after it
  // belongs to that comment.
  const std::string strWorld = "list 1 127.0.0.1 answers A\nlogin 2 1 127.0.0.1 L\ngame 11 127.0.0.1 9 0 answers G\n#";
  std::fwrite(strWorld.data(), 1, strWorld.size(), pFile);
  // 1 << 20 is 1048576 bytes with no line break among them.
  const std::string strComment(1u << 20, 'x');
  std::fwrite(strComment.data(), 1, strComment.size(), pFile);
  // Closing flushes the buffered bytes, so Load sees the full size.
  std::fclose(pFile);
  SDemoWorld w;
  // An EXPECT, not an ASSERT, so the file is still removed when the check fails.
  EXPECT_EQ(eWorldTooMany, DemoWorld::Load(strPath.c_str(), &w, 0));
  std::remove(strPath.c_str());
}

TEST(DemoWorld, ServerListReadsBackThroughTheClientsReader) {
  SDemoWorld w;
  ASSERT_TRUE(DemoWorld::LoadBuiltIn(&w));
  CSvrInfoWriter writer;
  ASSERT_EQ(eSvrInfoOk, DemoWorld::WriteServerList(w, &writer));
  CServerList list;
  const std::string& s = writer.GetText();
  ASSERT_EQ(0u, list.ReadServerText(s.data(), s.size(), 9874));
  // Equal counts together with the search below show that no server was lost and none was added.
  ASSERT_EQ(w.s_vServers.size(), list.GetList().size());
  // The order of the list is left open: each world server is searched for by id and type, and its
  // name must have survived the trip.
  for (const SDemoServer& d : w.s_vServers) {
    bool bFound = false;
    for (const CServerInfo& c : list.GetList())
      if (c.m_nId == d.s_nId && c.m_nType == d.s_nType) {
        bFound = true;
        EXPECT_EQ(d.s_strName, c.m_strName) << d.s_nId;
      }
    EXPECT_TRUE(bFound) << d.s_nId;
  }
}

}  // namespace
