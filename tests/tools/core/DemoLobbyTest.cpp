// The demo server's sessions, records, rooms and routing, message by message through the
// rules: login replies from the user records, records kept across logins, every kind of
// destination (with a closed link among them), rooms' refusals, the host's hand-over and
// the close of an empty room when links close, and chat reaching only its receivers.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "DemoClient.h"
#include "DemoRules.h"

namespace {

using PeerCodec::Bytes;
using PeerCodec::GetU16;
using PeerCodec::GetU32;

Bytes Create(const std::string& strTitle, const std::string& strPassword, uint8_t nCapacity) {
  return DemoRequest::CreateRoom(strTitle, strPassword, nCapacity);
}
Bytes Join(uint16_t nRoom) { return DemoRequest::JoinRoom(nRoom); }
// Every line claims the operator mark.
Bytes ChatLine(uint8_t nKind, const std::string& strText, const std::string& strTarget = std::string()) {
  // The fixed 1 is the mark the sender asks for. ChatReachesOnlyItsReceivers needs it there, since
  // it expects byte 276 of the relayed line to be 0 all the same.
  return DemoRequest::Chat(nKind, strText, strTarget, 1);
}

class DemoLobbyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(DemoWorld::LoadBuiltIn(&m_World));
    // The tests compare exact sets of links and count sessions from 1, so the world must hold no
    // bots when Init gets it.
    m_World.s_vBots.clear();
    ASSERT_EQ(1, m_Rules.Init(m_World, 4321));
  }
  // Looked up at each call, so it follows a test that calls Init again with another world. That
  // world must hold game server 11, as the pointer is not checked.
  const SDemoServer& Game() const { return *m_Rules.GetWorld().FindServer(eDemoGame, 11); }
  CDemoRules::SAnswer Send(uint32_t nLink, const Bytes& p) {
    CDemoRules::SAnswer a;
    m_Rules.Answer(nLink, Game(), p, &a);
    return a;
  }
  // Logs in on the link and returns the reply.
  Bytes Login(uint32_t nLink, const std::string& strId) {
    const CDemoRules::SAnswer a = Send(nLink, DemoRequest::Login(strId, "demo", 196608, 0));
    // EXPECT and not ASSERT, since gtest's ASSERT macros work only in functions that return void.
    // A missing reply gives empty bytes, so callers check the size before they read offsets. A
    // refusal is one message too and passes here.
    EXPECT_EQ(1u, a.s_vOut.size()) << a.s_strLog;
    return a.s_vOut.empty() ? Bytes() : a.s_vOut[0].s_vPayload;
  }
  // The link must have a live session. SessionOfLink gives null after a close, so a test that
  // needs the number of a closed link takes it before the close.
  uint32_t SessionOf(uint32_t nLink) const { return m_Rules.GetLobby().SessionOfLink(nLink)->s_nNumber; }
  // Which links get which message ids of an answer.
  std::map<uint8_t, std::set<uint32_t>> Receivers(const CDemoRules::SAnswer& a, uint32_t nAsker) const {
    // Keyed by the payload's first byte, and messages with the same id merge into one set.
    // Destinations are resolved against the lobby as it stands now, so call this before the next
    // request changes rooms or places.
    std::map<uint8_t, std::set<uint32_t>> m;
    std::vector<uint32_t> v;
    for (const SDemoRouted& r : a.s_vOut) {
      // The vector is reused, so Resolve has to replace what it held. A join's answer has 63 for
      // link 3 first and 64 for links 1 and 2 later, and the 3 must not carry over.
      EXPECT_TRUE(m_Rules.Resolve(r.s_Dest, nAsker, &v)) << int(r.s_vPayload[0]);
      m[r.s_vPayload[0]].insert(v.begin(), v.end());
    }
    return m;
  }
  // Gives the code of a refusal, which is a single message with id 0 and the code at byte 8.
  // Accepted and dropped requests both give 0, so a test for a drop looks at s_vOut itself.
  uint32_t Code(const CDemoRules::SAnswer& a) const {
    return a.s_vOut.size() == 1 && a.s_vOut[0].s_vPayload[0] == 0 ? GetU32(&a.s_vOut[0].s_vPayload[8]) : 0;
  }

  SDemoWorld m_World;
  CDemoRules m_Rules;
};

// What one user's login reply must hold. s_nPoint7 is entry 7 of the 32-bit values that start at
// byte 620, so it is read at 620 + 7 * 4 = 648.
struct SRecordCase {
  const char* s_pId;
  uint8_t s_nFlags, s_nRestriction, s_nRank;
  uint32_t s_nMoney;
  uint8_t s_anItems[4];
  uint32_t s_nPoint7;
};

TEST_F(DemoLobbyTest, LoginRepliesAreWrittenFromTheRecordsAndNumberedInLoginOrder) {
  const SRecordCase kCases[] = {
      {"demorich", 0, 0, 12, 5000000, {11, 16, 24, 5}, 9000},
      {"stranger", 0, 0, 1, 30000, {1, 7, 24, 0}, 3500},
      {"demoop", 8, 0, 30, 1000000, {1, 7, 24, 0}, 3500},
      {"demomute", 0, 1, 1, 30000, {1, 7, 24, 0}, 3500},
  };
  // Links start at 10 so that they differ from the user numbers. Links 10 to 13 must get numbers 1
  // to 4, which shows that the number comes from the login order and not from the link.
  uint32_t nLink = 10;
  for (const SRecordCase& c : kCases) {
    const Bytes r = Login(nLink, c.s_pId);
    ASSERT_EQ(1492u, r.size()) << c.s_pId;
    EXPECT_EQ(nLink - 9, GetU16(&r[8])) << c.s_pId;
    EXPECT_EQ(c.s_nFlags, r[10]) << c.s_pId;
    EXPECT_EQ(c.s_nRestriction, r[11]) << c.s_pId;
    EXPECT_EQ(c.s_nRank, r[17]) << c.s_pId;
    EXPECT_EQ(c.s_pId, std::string(reinterpret_cast<const char*>(&r[28]))) << c.s_pId;
    EXPECT_EQ(1, r[44]) << c.s_pId;
    // A level and a flag bit share one 32-bit value, here 80 + 256 = 336. The next test changes
    // both parts.
    EXPECT_EQ(80u | 0x100, GetU32(&r[608])) << c.s_pId;
    EXPECT_EQ(80u | 0x100, GetU32(&r[612])) << c.s_pId;
    EXPECT_EQ(c.s_nMoney, GetU32(&r[616])) << c.s_pId;
    EXPECT_EQ(c.s_nPoint7, GetU32(&r[620 + 28])) << c.s_pId;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c.s_anItems[i], r[652 + i]) << c.s_pId << i;
    ++nLink;
  }
}

TEST_F(DemoLobbyTest, ARecordChangedInOneLoginIsSeenByTheNext) {
  Login(1, "tester");
  Bytes options = PeerCodec::MakePayload(41, 580);
  // The login reply holds these option bytes 36 further on: byte 8 comes back at 44, 9 + 70 at 45
  // + 70, 572 at 608 and 576 at 612. A change to one layout has to keep the offsets below in step.
  options[8] = 3;
  std::memcpy(&options[9 + 70], "gg", 2);
  PeerCodec::PutU32(&options[572], 40 | 0x200);
  PeerCodec::PutU32(&options[576], 250 | 0x100);  // held to 100
  EXPECT_TRUE(Send(1, options).s_vOut.empty());
  ASSERT_EQ(0u, GetU32(&Send(1, DemoRequest::Nickname("renamed")).s_vOut[0].s_vPayload[8]));
  CDemoRules::SAnswer closed;
  // The close ends the session but must leave the record. The second login uses another link, so
  // the values it gets back can only have come from the record.
  m_Rules.Closed(1, &closed);
  EXPECT_EQ(nullptr, m_Rules.GetLobby().SessionOfLink(1));

  const Bytes r = Login(2, "tester");
  ASSERT_EQ(1492u, r.size());
  EXPECT_EQ(2, GetU16(&r[8])) << "user numbers are never reused";
  EXPECT_EQ("renamed", std::string(reinterpret_cast<const char*>(&r[28])));
  EXPECT_EQ(3, r[44]);
  EXPECT_EQ("gg", std::string(reinterpret_cast<const char*>(&r[45 + 70])));
  EXPECT_EQ(40u | 0x200, GetU32(&r[608]));
  EXPECT_EQ(100u | 0x100, GetU32(&r[612]));
  // Another ID keeps its own record.
  EXPECT_EQ("other", std::string(reinterpret_cast<const char*>(&Login(3, "other")[28])));
}

TEST_F(DemoLobbyTest, RequestsOutOfPlaceAreRefusedAndChangeNoOtherSession) {
  // This refused join must not use up a user number either: the loop at the end expects the login
  // on link 2 to be number 2.
  EXPECT_EQ(8001u, Code(Send(1, Join(0)))) << "before a login";
  Login(1, "first");
  Login(2, "second");
  EXPECT_EQ(8001u, Code(Send(1, DemoRequest::Login("again", "demo", 196608, 0)))) << "a second login on a link";
  EXPECT_EQ("first", m_Rules.GetLobby().SessionOfLink(1)->s_strId);
  EXPECT_EQ(8001u, Code(Send(1, Join(0)))) << "a join from the main menu";
  EXPECT_EQ(8001u, Code(Send(1, Create("t", "", 4)))) << "a create from the main menu";
  // A wrong size is handled unlike a wrong value: the request gets no answer at all, where a bad
  // title of the right size gets 8003.
  Bytes cut = Join(0);
  cut.resize(11);
  EXPECT_TRUE(Send(2, cut).s_vOut.empty()) << "a request of the wrong size is dropped";
  Bytes open = Create("title", "", 4);
  std::memset(&open[8], 'x', 25);  // no terminator in the title's field
  // Link 2 must be in the lobby before the bad title is sent. From the main menu the create would
  // be refused with 8001 for its place, and the title would go untested.
  Send(2, DemoRequest::Move(0));
  EXPECT_EQ(8003u, Code(Send(2, open)));
  // The refused requests must leave user 1 at the menu. Only user 2, who made a valid move, may
  // stand in the lobby.
  for (const SDemoSession& s : m_Rules.GetLobby().Sessions())
    EXPECT_EQ(s.s_nNumber == 2 ? ePlaceLobby : ePlaceMenu, s.s_nPlace) << s.s_strId;
  EXPECT_TRUE(m_Rules.GetLobby().Check());
}

TEST_F(DemoLobbyTest, RoomOperationsRefuseWithTheirCodes) {
  SDemoWorld w = m_World;
  w.s_vUsers.push_back(w.User("ranked"));
  w.s_vUsers.back().s_nRank = 5;
  // This Init replaces the one in SetUp and has to come before the logins, so that they find the
  // added record with rank 5.
  ASSERT_EQ(1, m_Rules.Init(w, 1));
  for (uint32_t nLink = 1; nLink <= 4; ++nLink) {
    Login(nLink, nLink == 4 ? "ranked" : "u" + std::to_string(nLink));
    Send(nLink, DemoRequest::Move(0));
  }
  // With a capacity of 2 the creator takes one place and link 2 the other, so link 3 is the first
  // to be refused as full.
  ASSERT_EQ(60, Send(1, Create("pair", "", 2)).s_vOut[0].s_vPayload[0]);
  const uint16_t nPair = static_cast<uint16_t>(m_Rules.GetLobby().SessionOfLink(1)->s_nRoom);
  EXPECT_EQ(63, Send(2, Join(nPair)).s_vOut[0].s_vPayload[0]);
  EXPECT_EQ(7011u, Code(Send(3, Join(nPair)))) << "full";
  EXPECT_EQ(7013u, Code(Send(3, Join(4000)))) << "no such room";
  // Link 3 is still in the lobby after its two refused joins, so these codes are for the values
  // sent and not for its place.
  EXPECT_EQ(8003u, Code(Send(3, Create("", "", 4)))) << "an empty title";
  EXPECT_EQ(8003u, Code(Send(3, Create("t", "", 0)))) << "no capacity";
  // The operations' own checks that messages cannot reach.
  CDemoLobby& lobby = m_Rules.Lobby();
  const uint32_t n3 = SessionOf(3), n4 = SessionOf(4);
  uint32_t nSlot = 0, nRoom = 0;
  const std::string strWrong = "nope", strRight = "demo";
  // Room 1 comes with the built-in world and has a password. A join message carries just the room
  // number, so the password check is reached by calling the lobby directly.
  EXPECT_EQ(eRoomWrongPassword, lobby.Join(n3, 1, &strWrong, 1, &nSlot));
  EXPECT_EQ(eRoomOk, lobby.Join(n3, 1, &strRight, 1, &nSlot));
  SDemoRoomSpec spec = {"ranked", "", 3, 10, 8, 2, 9};
  EXPECT_EQ(eRoomOk, lobby.Create(n4, spec, &nRoom));
  EXPECT_EQ(eRoomOutOfPlace, lobby.Create(n4, spec, &nRoom)) << "from a room";
  EXPECT_EQ(eRoomBadValue, lobby.SetTeam(n3, 8));
  SDemoLeave leave;
  ASSERT_EQ(eRoomOk, lobby.Leave(n3, &leave));
  // On the lobby object, leaving a room and entering the lobby are two calls. Both are made first,
  // so that the next join is refused for the rank and not for the place.
  ASSERT_EQ(eRoomOk, lobby.EnterLobby(n3));
  EXPECT_EQ(eRoomRankLimit, lobby.Join(n3, nRoom, 0, 1, &nSlot)) << "rank 9 or higher";
  EXPECT_TRUE(lobby.Check());
  // A hundred rooms stand at most.
  w.s_vRooms.clear();
  // Even numbers only, which leaves odd ones free between them. The refusal below then comes from
  // the count of rooms and not from a lack of free numbers.
  for (uint32_t i = 0; i < DemoWorld::kMaxRooms; ++i) w.s_vRooms.push_back(SDemoRoomRecord{i * 2, 8, 3, 10, "", "r"});
  // Link 1 still has a session in the room "pair". Init has to drop it, or the create below would
  // be refused as out of place and not with 7012.
  ASSERT_EQ(1, m_Rules.Init(w, 1));
  Login(1, "late");
  Send(1, DemoRequest::Move(0));
  EXPECT_EQ(7012u, Code(Send(1, Create("one more", "", 4))));
  EXPECT_EQ(DemoWorld::kMaxRooms, m_Rules.GetLobby().Rooms().size());
}

TEST_F(DemoLobbyTest, RoutesReachEachKindOfDestinationAndSkipWhatHasGone) {
  // Links 1, 2 in the lobby; 3 (host), 4 and 5 in a room, 5 on team 1; 6 at the menu; 7 closed.
  for (uint32_t nLink = 1; nLink <= 7; ++nLink) {
    Login(nLink, "user" + std::to_string(nLink));
    if (nLink != 6) Send(nLink, DemoRequest::Move(0));
  }
  Send(3, Create("room", "", 8));
  const uint32_t nRoom = m_Rules.GetLobby().SessionOfLink(3)->s_nRoom;
  Send(4, Join(static_cast<uint16_t>(nRoom)));
  Send(5, Join(static_cast<uint16_t>(nRoom)));
  Send(5, DemoRequest::Team(1));
  const uint32_t n7 = SessionOf(7);
  CDemoRules::SAnswer a;
  m_Rules.Closed(7, &a);
  // One route and the links it must give. The links are compared as a vector, so their order
  // counts and a link listed twice would fail.
  struct {
    SDemoDest s_Dest;
    bool s_bResolves;
    std::vector<uint32_t> s_vLinks;
  } const kRoutes[] = {
      {DemoRoute::Asker(), true, {9}},
      {DemoRoute::Session(SessionOf(4)), true, {4}},
      {DemoRoute::Session(n7), false, {}},
      {DemoRoute::Lobby(), true, {1, 2}},
      {DemoRoute::Lobby(SessionOf(1)), true, {2}},
      {DemoRoute::Room(nRoom), true, {3, 4, 5}},
      {DemoRoute::Room(nRoom, SessionOf(3)), true, {4, 5}},
      {DemoRoute::Room(nRoom + 50), false, {}},
      {DemoRoute::Team(nRoom, 0), true, {3, 4}},
      {DemoRoute::Team(nRoom, 1), true, {5}},
      {DemoRoute::All(), true, {1, 2, 3, 4, 5, 6}},
  };
  // Link 9 has no session, yet Asker must give it back: that route takes the link as passed in. A
  // session or room that has gone makes Resolve return false and leaves the vector empty.
  for (const auto& r : kRoutes) {
    std::vector<uint32_t> v;
    EXPECT_EQ(r.s_bResolves, m_Rules.Resolve(r.s_Dest, 9, &v)) << DemoRoute::Name(r.s_Dest.s_nRoute);
    EXPECT_EQ(r.s_vLinks, v) << DemoRoute::Name(r.s_Dest.s_nRoute) << " " << r.s_Dest.s_nId;
  }
}

TEST_F(DemoLobbyTest, ClosedLinksLeaveTheirRoomTheHostMovesOnAndAnEmptyRoomCloses) {
  for (uint32_t nLink = 1; nLink <= 4; ++nLink) {
    Login(nLink, "m" + std::to_string(nLink));
    Send(nLink, DemoRequest::Move(0));
  }
  const CDemoRules::SAnswer made = Send(1, Create("three", "", 8));
  // Indexing the map gives an empty set for an id that was not sent, so a missing message fails
  // the comparison.
  EXPECT_EQ((std::set<uint32_t>{1}), Receivers(made, 1)[60]);
  EXPECT_EQ((std::set<uint32_t>{2, 3, 4}), Receivers(made, 1)[61]) << "the lobby sees the new room";
  const uint16_t nRoom = static_cast<uint16_t>(m_Rules.GetLobby().SessionOfLink(1)->s_nRoom);
  Send(2, Join(nRoom));
  const CDemoRules::SAnswer joined = Send(3, Join(nRoom));
  EXPECT_EQ((std::set<uint32_t>{3}), Receivers(joined, 3)[63]);
  EXPECT_EQ((std::set<uint32_t>{1, 2}), Receivers(joined, 3)[64]);
  EXPECT_EQ((std::set<uint32_t>{4}), Receivers(joined, 3)[65]);
  const Bytes& info = joined.s_vOut[0].s_vPayload;
  EXPECT_EQ(0, info[8]) << "host slot";
  // Slot records are 20 bytes each from byte 10, with the name 4 bytes in. The third to enter has
  // slot 2, so its name starts at 10 + 40 + 4 = 54.
  EXPECT_EQ("m3", std::string(reinterpret_cast<const char*>(&info[10 + 2 * 20 + 4])));

  // The host's link closes: the others are told, the host is the lowest occupied slot.
  CDemoRules::SAnswer a;
  m_Rules.Closed(1, &a);
  std::map<uint8_t, std::set<uint32_t>> m = Receivers(a, 0);
  EXPECT_EQ((std::set<uint32_t>{2, 3}), m[96]);
  EXPECT_EQ((std::set<uint32_t>{4}), m[97]);
  for (const SDemoRouted& r : a.s_vOut)
    if (r.s_vPayload[0] == 96) {
      EXPECT_EQ(0, r.s_vPayload[8]) << "the leaver's slot";
      EXPECT_EQ(1, r.s_vPayload[9]) << "the new host";
    }
  // The room's own state must agree with the message. Slots 1 and 2 are left after slot 0 goes, so
  // the host is 1, and after the exit below it is 2.
  EXPECT_EQ(1u, m_Rules.GetLobby().Room(nRoom)->s_nHost);
  // An exit: the leaver is told too, so that its client goes back to the lobby.
  m = Receivers(Send(2, DemoRequest::Exit()), 2);
  EXPECT_EQ((std::set<uint32_t>{2, 3}), m[96]);
  EXPECT_EQ(2u, m_Rules.GetLobby().Room(nRoom)->s_nHost);
  // The answer object is reused and still holds the first close's 96. Finding no 96 below shows
  // that Closed starts the answer afresh, and that no room message is made when nobody is left in
  // the room.
  m_Rules.Closed(3, &a);
  EXPECT_EQ(nullptr, m_Rules.GetLobby().Room(nRoom)) << "the empty room closed";
  m = Receivers(a, 0);
  EXPECT_EQ(0u, m.count(96));
  ASSERT_EQ(1u, m.count(97));
  for (const SDemoRouted& r : a.s_vOut) EXPECT_EQ(0xFFFFFFFFu, GetU32(&r.s_vPayload[12])) << "slot -1: closed";
  EXPECT_TRUE(m_Rules.GetLobby().Check());
}

TEST_F(DemoLobbyTest, ChatReachesOnlyItsReceivers) {
  for (uint32_t nLink = 1; nLink <= 5; ++nLink) {
    Login(nLink, nLink == 5 ? "demomute" : "c" + std::to_string(nLink));
    Send(nLink, DemoRequest::Move(0));
  }
  Send(3, Create("chat", "", 8));
  Send(4, Join(static_cast<uint16_t>(m_Rules.GetLobby().SessionOfLink(3)->s_nRoom)));
  // Link 4 is then alone on team 2, as the room's creator stays on team 0. Its team line must
  // therefore reach link 4 only.
  Send(4, DemoRequest::Team(2));
  const struct {
    uint32_t s_nFrom;
    Bytes s_vLine;
    std::set<uint32_t> s_To;
  } kLines[] = {
      {1, ChatLine(0, "to the lobby"), {1, 2, 5}},
      {3, ChatLine(0, "to the room"), {3, 4}},
      {4, ChatLine(2, "to my team"), {4}},
      {1, ChatLine(1, "psst", "c4"), {1, 4}},
      {5, ChatLine(0, "restricted"), {}},
      {1, ChatLine(3, "datagram route"), {}},
      {2, ChatLine(2, "team chat from the lobby"), {}},
  };
  for (const auto& l : kLines) {
    const CDemoRules::SAnswer a = Send(l.s_nFrom, l.s_vLine);
    std::set<uint32_t> to = Receivers(a, l.s_nFrom)[34];
    EXPECT_EQ(l.s_To, to) << a.s_strLog;
    for (const SDemoRouted& r : a.s_vOut) {
      // The request is built without a sender's name, so the name at byte 232 has to come from the
      // session of the link that sent it.
      EXPECT_EQ("c" + std::to_string(l.s_nFrom), std::string(reinterpret_cast<const char*>(&r.s_vPayload[232])));
      EXPECT_EQ(0, r.s_vPayload[276]) << "no operator mark from a user";
    }
  }
  EXPECT_EQ(7023u, Code(Send(1, ChatLine(1, "psst", "nobody"))));
}

}  // namespace
