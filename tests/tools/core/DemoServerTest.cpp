// The demo server on its thread over real loopback sockets: every game server of the
// world on one port, the list server's datagrams answered at the address the request
// names, silent and closed servers, dropped links, a broken stream, and the log.
#include <gtest/gtest.h>

#include <string>

#include "DemoClient.h"
#include "DemoServer.h"

namespace {

using PeerCodec::Bytes;
using PeerCodec::GetU32;

const uint32_t kWaitMs = 5000;

uint32_t Host(const char* p) { return DemoWorld::LoopbackAddress(p); }

class DemoServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(DemoWorld::LoadBuiltIn(&m_World));
    m_World.s_vBots.clear();  // these tests count the log's lines
    ASSERT_EQ(1, m_Server.Init(m_World, 0)) << m_Server.GetError();
    ASSERT_EQ(1, m_Server.Start());
    m_nPort = m_Server.GetPort();
  }
  void TearDown() override { m_Server.Stop(); }

  SDemoWorld m_World;
  CDemoServer m_Server;
  uint16_t m_nPort = 0;
};

TEST_F(DemoServerTest, LogsInOnEveryAnsweringGameServerOfTheOnePort) {
  const struct {
    const char* s_pHost;
    uint8_t s_nReply;
  } kServers[] = {{"127.0.0.1", 4}, {"127.0.0.3", 4}, {"127.0.0.4", 4}, {"127.0.0.5", 0}};
  for (const auto& s : kServers) {
    CDemoClient client;
    ASSERT_EQ(1, client.Connect(Host(s.s_pHost), m_nPort)) << s.s_pHost;
    ASSERT_TRUE(client.Send(DemoRequest::Login("tester", "demo", 196608, 0)));
    Bytes reply;
    ASSERT_TRUE(client.Receive(&reply, kWaitMs)) << s.s_pHost;
    EXPECT_EQ(s.s_nReply, reply[0]) << s.s_pHost;
    // The same link answers the next request.
    ASSERT_TRUE(client.Send(DemoRequest::Plain(16)));
    ASSERT_TRUE(client.Receive(&reply, kWaitMs));
    EXPECT_EQ(17, reply[0]);
  }
}

TEST_F(DemoServerTest, ClosedServerHasNoListenerAndSilentOneAcceptsButNeverAnswers) {
  CDemoClient closed;
  EXPECT_EQ(0, closed.Connect(Host("127.0.0.6"), m_nPort));
  CDemoClient silent;
  ASSERT_EQ(1, silent.Connect(Host("127.0.0.7"), m_nPort));
  ASSERT_TRUE(silent.Send(DemoRequest::Login("tester", "demo", 196608, 0)));
  const int nAt = m_Server.WaitMessage(3, kWaitMs);
  ASSERT_GE(nAt, 0);
  EXPECT_EQ(16u, m_Server.GetLog()[nAt].s_nServer);
  Bytes reply;
  EXPECT_FALSE(silent.Receive(&reply, 200));
}

TEST_F(DemoServerTest, ListServerAnswersAtTheAddressTheRequestNames) {
  CDemoClient asker, own;
  ASSERT_EQ(1, asker.BindDatagram(Host("127.0.0.1"), 0));
  ASSERT_EQ(1, own.BindDatagram(Host("127.0.0.2"), 0));
  ASSERT_TRUE(asker.SendDatagram(DemoRequest::ServerList(5, own.GetDatagramAddress(), own.GetDatagramPort()),
                                 Host("127.0.0.1"), m_nPort));
  Bytes reply;
  ASSERT_TRUE(own.ReceiveDatagram(&reply, kWaitMs));
  EXPECT_EQ(2, reply[0]);
  EXPECT_EQ(5, reply[8]);
  ASSERT_TRUE(asker.SendDatagram(DemoRequest::FriendList(6, own.GetDatagramAddress(), own.GetDatagramPort(), 0),
                                 Host("127.0.0.1"), m_nPort));
  ASSERT_TRUE(own.ReceiveDatagram(&reply, kWaitMs));
  EXPECT_EQ(47, reply[0]);
  EXPECT_FALSE(asker.ReceiveDatagram(&reply, 100));
}

TEST_F(DemoServerTest, LogKeepsTheLoginWithoutItsPassword) {
  CDemoClient client;
  ASSERT_EQ(1, client.Connect(Host("127.0.0.1"), m_nPort));
  ASSERT_TRUE(client.Send(DemoRequest::Login("tester", "canary-7f3q", 196608, 0)));
  const int nAt = m_Server.WaitMessage(3, kWaitMs);
  ASSERT_GE(nAt, 0);
  const SDemoLogEntry e = m_Server.GetLog()[nAt];
  EXPECT_EQ(11u, e.s_nServer);
  ASSERT_EQ(44u, e.s_vPayload.size());
  EXPECT_EQ("tester", std::string(reinterpret_cast<const char*>(&e.s_vPayload[8])));
  for (size_t i = 21; i < 34; ++i) EXPECT_EQ(0, e.s_vPayload[i]) << i;
  EXPECT_EQ(196608u, GetU32(&e.s_vPayload[36]));
  EXPECT_EQ("11 3 login id=tester password=wrong version=196608 kind=0 -> 0 (8003)", e.s_strText);
}

TEST_F(DemoServerTest, LogKeepsARoomWithoutItsPassword) {
  CDemoClient client;
  ASSERT_EQ(1, client.Connect(Host("127.0.0.1"), m_nPort));
  ASSERT_TRUE(client.Send(DemoRequest::Login("tester", "demo", 196608, 0)));
  ASSERT_TRUE(client.Send(DemoRequest::Move(0)));
  ASSERT_TRUE(client.Send(DemoRequest::CreateRoom("locked", "canary-7f3q", 4)));
  const int nAt = m_Server.WaitMessage(59, kWaitMs);
  ASSERT_GE(nAt, 0);
  const SDemoLogEntry e = m_Server.GetLog()[nAt];
  EXPECT_EQ("locked", std::string(reinterpret_cast<const char*>(&e.s_vPayload[8])));
  for (size_t i = 33; i < 46; ++i) EXPECT_EQ(0, e.s_vPayload[i]) << i;
  EXPECT_NE(std::string::npos, e.s_strText.find("locked -> 60")) << e.s_strText;
  EXPECT_EQ(std::string::npos, e.s_strText.find("canary")) << e.s_strText;
}

TEST_F(DemoServerTest, DropLinksClosesTheServersStreamsAndItServesNewOnes) {
  CDemoClient on11, on12;
  ASSERT_EQ(1, on11.Connect(Host("127.0.0.1"), m_nPort));
  ASSERT_EQ(1, on12.Connect(Host("127.0.0.3"), m_nPort));
  // Both links are served before the drop, so the server holds them.
  Bytes reply;
  ASSERT_TRUE(on11.Send(DemoRequest::Plain(20)) && on11.Receive(&reply, kWaitMs));
  ASSERT_TRUE(on12.Send(DemoRequest::Plain(20)) && on12.Receive(&reply, kWaitMs));
  m_Server.DropLinks(11);
  EXPECT_TRUE(on11.WaitClosed(kWaitMs));
  ASSERT_TRUE(on12.Send(DemoRequest::Plain(20)));
  EXPECT_TRUE(on12.Receive(&reply, kWaitMs));
  ASSERT_EQ(1, on11.Connect(Host("127.0.0.1"), m_nPort));
  ASSERT_TRUE(on11.Send(DemoRequest::Plain(20)));
  EXPECT_TRUE(on11.Receive(&reply, kWaitMs));
}

TEST_F(DemoServerTest, BrokenStreamIsClosedAndLogged) {
  CDemoClient client;
  ASSERT_EQ(1, client.Connect(Host("127.0.0.1"), m_nPort));
  // A good link first, then a stream whose first frame is bad.
  Bytes frame = PeerCodec::Frame(DemoRequest::Plain(16));
  frame[8] = 9;  // no frame has a shift of 9
  ASSERT_TRUE(client.Send(DemoRequest::Plain(16)));
  Bytes reply;
  ASSERT_TRUE(client.Receive(&reply, kWaitMs));
  DemoSocket::Handle h = DemoSocket::Connect(Host("127.0.0.1"), m_nPort);
  ASSERT_NE(DemoSocket::kInvalid, h);
  ASSERT_TRUE(DemoSocket::SendAll(h, frame.data(), frame.size()));
  // Two links opened, the notice answered, the broken stream.
  ASSERT_TRUE(m_Server.WaitLog(4, kWaitMs));
  const std::vector<SDemoLogEntry> vLog = m_Server.GetLog();
  EXPECT_EQ("11 link opened", vLog[0].s_strText);
  EXPECT_EQ("11 stream broken (bad frame), link closed", vLog.back().s_strText);
  DemoSocket::Close(&h);
}

// The next message of an id (others before it are kept as their ids).
bool Next(CDemoClient& c, uint8_t nId, Bytes* pOut = nullptr) {
  Bytes v;
  if (!c.Receive(&v, kWaitMs) || v.empty()) return false;
  if (pOut) *pOut = v;
  EXPECT_EQ(nId, v[0]);
  return v[0] == nId;
}

std::string Sender(const Bytes& chat) { return std::string(reinterpret_cast<const char*>(&chat[232])); }
std::string Text(const Bytes& chat) { return std::string(reinterpret_cast<const char*>(&chat[10])); }

TEST_F(DemoServerTest, TwoClientsMeetInARoomChatReachesOnlyItsReceiversAndADropIsCleanedUp) {
  CDemoClient a, b, c;
  Bytes v;
  const char* kNames[] = {"alice", "bob", "carol"};
  CDemoClient* apClient[] = {&a, &b, &c};
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(1, apClient[i]->Connect(Host("127.0.0.1"), m_nPort));
    ASSERT_TRUE(apClient[i]->Send(DemoRequest::Login(kNames[i], "demo", 196608, 0)));
    ASSERT_TRUE(Next(*apClient[i], 4, &v)) << kNames[i];
    EXPECT_EQ(i + 1, PeerCodec::GetU16(&v[8])) << kNames[i];
    ASSERT_TRUE(apClient[i]->Send(DemoRequest::Move(0)));
    ASSERT_TRUE(Next(*apClient[i], 58, &v));
    EXPECT_EQ(2, v[8]) << "the world's two rooms";
  }
  ASSERT_TRUE(a.Send(DemoRequest::CreateRoom("meet", "", 4)));
  ASSERT_TRUE(Next(a, 60, &v));
  const uint16_t nRoom = PeerCodec::GetU16(&v[8]);
  ASSERT_TRUE(Next(b, 61) && Next(c, 61));
  ASSERT_TRUE(b.Send(DemoRequest::JoinRoom(nRoom)));
  ASSERT_TRUE(Next(b, 63, &v));
  EXPECT_EQ("alice", std::string(reinterpret_cast<const char*>(&v[10 + 4])));
  ASSERT_TRUE(Next(a, 64, &v));
  EXPECT_EQ("bob", std::string(reinterpret_cast<const char*>(&v[14])));
  ASSERT_TRUE(Next(c, 65));

  // A room line reaches the room, a lobby line the lobby: each receiver's next line is
  // the one meant for it (the sender's own copy shows the server is done with it).
  ASSERT_TRUE(a.Send(DemoRequest::Chat(0, "in the room", "", 0)));
  ASSERT_TRUE(Next(a, 34, &v));
  ASSERT_TRUE(c.Send(DemoRequest::Chat(0, "in the lobby", "", 0)));
  ASSERT_TRUE(Next(c, 34, &v));
  EXPECT_EQ("in the lobby", Text(v)) << "not the room's line";
  ASSERT_TRUE(Next(b, 34, &v));
  EXPECT_EQ("alice", Sender(v));
  EXPECT_EQ("in the room", Text(v));
  ASSERT_TRUE(b.Send(DemoRequest::Chat(0, "me too", "", 0)));
  ASSERT_TRUE(Next(b, 34, &v));
  EXPECT_EQ("me too", Text(v)) << "not the lobby's line";

  // Bob drops mid-room: Alice is told his slot, the lobby the room's new state.
  b.Close();
  ASSERT_TRUE(Next(a, 34) && Next(a, 96, &v));  // Bob's line, then his leave
  EXPECT_EQ(1, v[8]);
  EXPECT_EQ(0, v[9]) << "Alice stays host";
  ASSERT_TRUE(Next(c, 97, &v));
  EXPECT_EQ(1u, GetU32(&v[12]));
  // The host drops: the empty room closes, and the lobby's page no longer shows it.
  a.Close();
  ASSERT_TRUE(Next(c, 97, &v));
  EXPECT_EQ(0xFFFFFFFFu, GetU32(&v[12]));
  ASSERT_TRUE(c.Send(DemoRequest::Move(0)));
  ASSERT_TRUE(Next(c, 58, &v));
  EXPECT_EQ(2, v[8]);
}

TEST(DemoServer, ScriptedPlayersPlayOnTheServingClockOnceAndInOrder) {
  SDemoWorld w;
  uint32_t nLine = 0;
  ASSERT_EQ(eWorldOk, DemoWorld::Read(DemoWorld::BuiltInText() + "bot early 3 login\nbot early 18 lobby\n"
                                      "bot early 90 chat hello\n", &w, &nLine)) << nLine;
  w.s_vBots.erase(w.s_vBots.begin(), w.s_vBots.end() - 1);
  CDemoServer server;
  ASSERT_EQ(1, server.Init(w, 0));
  CDemoClient watcher;
  ASSERT_EQ(1, server.Start());
  ASSERT_EQ(1, watcher.Connect(Host("127.0.0.1"), server.GetPort()));
  ASSERT_TRUE(watcher.Send(DemoRequest::Login("watcher", "demo", 196608, 0)) && Next(watcher, 4));
  ASSERT_TRUE(watcher.Send(DemoRequest::Move(0)) && Next(watcher, 58));
  // The line comes at tick 90, three seconds after the start, to the watcher in the lobby.
  Bytes v;
  ASSERT_TRUE(Next(watcher, 34, &v));
  EXPECT_EQ("early", Sender(v));
  EXPECT_GE(server.GetClock().Last(), 90u);
  EXPECT_GE(DemoClock::TickHook(const_cast<CDemoClock*>(&server.GetClock())), 90u * 33);
  std::vector<std::string> vBot;
  for (const SDemoLogEntry& e : server.GetLog())
    if (e.s_strText.compare(0, 15, "bot early tick ") == 0)  // up to the step's first word
      vBot.push_back(e.s_strText.substr(0, e.s_strText.find(' ', e.s_strText.find(' ', 15) + 1)));
  EXPECT_EQ((std::vector<std::string>{"bot early tick 3 login", "bot early tick 18 into", "bot early tick 90 chat"}), vBot);
  server.Stop();
}

TEST(DemoServer, StopsBeforeAndAfterStartAndRefusesATakenPort) {
  SDemoWorld w;
  ASSERT_TRUE(DemoWorld::LoadBuiltIn(&w));
  CDemoServer first;
  first.Stop();
  EXPECT_EQ(0, first.Start());  // not bound
  ASSERT_EQ(1, first.Init(w, 0));
  CDemoServer second;
  EXPECT_EQ(0, second.Init(w, first.GetPort()));
  EXPECT_FALSE(second.GetError().empty());
  ASSERT_EQ(1, first.Start());
  EXPECT_EQ(0, first.Start());
  first.Stop();
  first.Stop();
  EXPECT_EQ(0, first.GetPort());
}

}  // namespace
