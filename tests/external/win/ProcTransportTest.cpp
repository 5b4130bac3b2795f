// The procedure transport against the fake servers on 127.0.0.1-3:9657: the exact bytes
// sent, the server each group reaches at a given tick, the ranking group's fail-over,
// the markers, the whole-reply limit, the early closes, and a dripped reply ended by the
// call's deadline.
#include <gtest/gtest.h>

#include <string>

#include "FakeProcServer.h"
#include "PortalSys.h"
#include "ProcReplyWriter.h"
#include "ProcTransport.h"

namespace {

uint32_t g_nTick = 0;
uint32_t TestTick(void*) { return g_nTick; }

class ProcTransportTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(s_pFake->Open()); }
  static void TearDownTestSuite() { s_pFake->Close(); }
  void SetUp() override {
    s_pFake->Open();  // every server up again
    s_pFake->ClearAnswers();
    s_pFake->ClearRequests();
    PortalSys::SetClockHook(&TestTick, 0);
    ASSERT_EQ(m_transport.InitTransport(), 1);
    CProcTransport::SServers servers;
    CProcTransport::DefaultServers(&servers);
    m_transport.SetServers(servers);
  }
  void TearDown() override {
    m_transport.ShutdownTransport();
    PortalSys::SetClockHook(0, 0);
  }
  int32_t Send(const char* pText) {
    m_transport.Lock();
    int32_t n = m_transport.SendProcRequest(pText, m_transport.GetReplyBuffer());
    m_transport.Unlock();
    return n;
  }
  // The server the last request reached (-1: none).
  static int LastServer() {
    std::vector<CFakeProcServer::SRequest> v = s_pFake->GetRequests();
    return v.empty() ? -1 : v.back().s_nServer;
  }
  static CFakeProcServer* s_pFake;
  CProcTransport m_transport;
};
CFakeProcServer* ProcTransportTest::s_pFake = new CFakeProcServer();

TEST_F(ProcTransportTest, SendsTheRequestLineAndItsZeroAndNothingElse) {
  std::string reply = ProcReply::Table({u"title"}, {ProcReply::TRow{ProcReply::SCell(u"one")}});
  s_pFake->SetAnswer("q7test list", reply);
  ASSERT_EQ(Send("q7test list~0~10"), static_cast<int32_t>(reply.size()));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(m_transport.GetReplyBuffer()), reply.size()), reply);
  std::vector<CFakeProcServer::SRequest> v = s_pFake->GetRequests();
  ASSERT_EQ(v.size(), 1u);
  const char kLine[] = "POST /Q7Dv2.dll?q7test%20list%7E0%7E10 HTTP/1.0\r\n\r\n";
  EXPECT_EQ(v[0].s_strRaw, std::string(kLine, sizeof(kLine)));
  EXPECT_TRUE(v[0].s_bLine);
  EXPECT_EQ(v[0].s_strText, "q7test list~0~10");
  EXPECT_EQ(v[0].s_nServer, 0);
  // A high byte travels unchanged.
  Send("q7test\xB0~1~2");
  EXPECT_EQ(s_pFake->GetRequests().back().s_strText, "q7test\xB0~1~2");
  EXPECT_NE(s_pFake->GetRequests().back().s_strRaw.find("q7test\xB0%7E1"), std::string::npos);
}

TEST_F(ProcTransportTest, RoutesEachGroupToItsServerByTheTick) {
  struct SCase {
    const char* s_pText;
    uint32_t s_nTick;
    int s_nServer;  // 0: 127.0.0.1 ...
  };
  // Default 127.0.0.1; ranking 127.0.0.2/.3 by the tick's low bit; list .1/.2/.3 by tick % 3.
  const SCase kCases[] = {
      {"plain~0~1", 0, 0},           {"plain~0~1", 1, 0},           {"q7esp_news~0~1", 30, 0},
      {"q7esp_news~0~1", 31, 1},     {"q7fbsp_x~0~1", 32, 2},       {"q7rsp_weeklytop10~0~10", 10, 1},
      {"q7rsp_weeklytop10~0~10", 11, 2}, {"Q7RSP_TOP~0~1", 11, 2},
  };
  for (const SCase& c : kCases) {
    g_nTick = c.s_nTick;
    EXPECT_EQ(Send(c.s_pText), 0) << c.s_pText;  // the fake's default: the empty reply
    EXPECT_EQ(LastServer(), c.s_nServer) << c.s_pText << " at tick " << c.s_nTick;
  }
}

TEST_F(ProcTransportTest, ARankingServerThatFailsHandsItsCallsToTheOther) {
  m_transport.GetFailOver().Reset();
  s_pFake->Stop(1);  // 127.0.0.2, the first ranking server
  g_nTick = 10;
  EXPECT_EQ(Send("q7rsp_weeklytop10~0~10"), -1);
  EXPECT_EQ(LastServer(), -1) << "refused: nothing arrived";
  for (uint32_t t = 10; t < 14; ++t) {
    g_nTick = t;
    EXPECT_EQ(Send("q7rsp_weeklytop10~0~10"), 0);
    EXPECT_EQ(LastServer(), 2) << "every later call goes to the second";
  }
  // The second answers with the error marker: back to the first, which is up again.
  s_pFake->Start(1);
  s_pFake->SetAnswer("q7rsp_weeklytop10", ProcReply::Error());
  EXPECT_EQ(Send("q7rsp_weeklytop10~0~10"), -1);
  EXPECT_EQ(LastServer(), 2);
  s_pFake->SetAnswer("q7rsp_weeklytop10", ProcReply::Empty());
  g_nTick = 11;
  EXPECT_EQ(Send("q7rsp_weeklytop10~0~10"), 0);
  EXPECT_EQ(LastServer(), 1);
  // Failures outside the ranking group leave the state alone.
  s_pFake->SetAnswer("plain", ProcReply::Error());
  EXPECT_EQ(Send("plain~0~0"), -1);
  g_nTick = 13;
  EXPECT_EQ(Send("q7rsp_weeklytop10~0~10"), 0);
  EXPECT_EQ(LastServer(), 1);
}

TEST_F(ProcTransportTest, MarkersLimitAndEarlyClosesEachGiveTheirResult) {
  struct SCase {
    const char* s_pWhat;
    std::string s_strBytes;
    size_t s_nCloseAfter;
    int32_t s_nResult;
  };
  const size_t npos = std::string::npos;
  std::string reply = ProcReply::Table({u"c"}, {ProcReply::TRow{ProcReply::SCell(u"v")}});
  std::string full = ProcReply::Table({u"c"}, std::vector<ProcReply::TRow>(839, ProcReply::TRow{
                                                                                    std::u16string(118, u'a')}));
  ASSERT_EQ(full.size(), 204800u);
  const SCase kCases[] = {
      {"empty marker", ProcReply::Empty() + "more", npos, 0},
      {"error marker", ProcReply::Error(), npos, -1},
      {"a reply", reply, npos, static_cast<int32_t>(reply.size())},
      {"a reply of the whole buffer", full, npos, 204800},
      {"300 000 announced", ProcReply::Announce(300000, 1000), npos, -1},
      {"closed after 3 length bytes", reply, 3, -1},
      {"closed before the announced end", reply, reply.size() - 1, -1},
      {"a length of 4", ProcReply::Announce(4, 0), npos, 4},
      {"nothing at all", reply, 0, -1},
  };
  for (const SCase& c : kCases) {
    CFakeProcServer::SAnswer a;
    a.s_strBytes = c.s_strBytes;
    a.s_nCloseAfter = c.s_nCloseAfter;
    s_pFake->SetAnswer("plain", a);
    EXPECT_EQ(Send("plain~0~1"), c.s_nResult) << c.s_pWhat;
  }
}

uint32_t RealTick(void*) { return GetTickCount(); }

TEST_F(ProcTransportTest, ADrippedReplyEndsAtTheCallsDeadline) {
  PortalSys::SetClockHook(&RealTick, 0);
  PortalSys::SetTimeout(PortalSys::eTimeoutProcedure, 300);
  CFakeProcServer::SAnswer a;
  a.s_strBytes = ProcReply::Table({u"c"}, {ProcReply::TRow{ProcReply::SCell(u"a slow reply")}});
  a.s_nDripMs = 30;  // each byte well within a receive's wait, the whole reply far beyond
  s_pFake->SetAnswer("slow", a);
  EXPECT_EQ(Send("slow~0~1"), -1);
  PortalSys::SetTimeout(PortalSys::eTimeoutProcedure, 200 * static_cast<uint32_t>(a.s_strBytes.size()));
  EXPECT_EQ(Send("slow~0~1"), static_cast<int32_t>(a.s_strBytes.size())) << "the same reply, given the time";
  PortalSys::SetTimeout(PortalSys::eTimeoutProcedure, 0);
}

TEST_F(ProcTransportTest, RefusesARequestTooLongForItsBuffers) {
  // Escaping triples these bytes: the escaped text no longer fits, so nothing is sent.
  std::string strText(80000, '_');
  EXPECT_EQ(Send(strText.c_str()), -1);
  EXPECT_TRUE(s_pFake->GetRequests().empty());
}

TEST_F(ProcTransportTest, NotReadyAfterShutdownAndReadyAgainAfterInit) {
  m_transport.ShutdownTransport();
  EXPECT_FALSE(m_transport.IsReady());
  EXPECT_EQ(Send("plain~0~0"), -1);
  EXPECT_EQ(m_transport.InitTransport(), 1);
  EXPECT_EQ(Send("plain~0~0"), 0);
}

}  // namespace
