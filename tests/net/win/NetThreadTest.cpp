// The network thread and the manager's ring against the fake list and game servers on
// 127.0.0.1 (the client's own datagram address is the namespace's 127.0.0.2).
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BoxRecorder.h"
#include "FakeClock.h"
#include "FakePeers.h"
#include "NetworkMgr.h"
#include "PacketTable.h"
#include "SvrInfoWriter.h"
#include "ThdNetwork.h"

using FakePeers::Bytes;
using FakePeers::MakePayload;

namespace {

// SetUp writes this id into svr.info as a row of type 3, the type that Connect accepts. Ids 1 and
// 2 are the list and login rows.
const uint32_t kGameServerId = 3;

// Copy of one popped message. For MSG_CLOSE_EVT the tests read s_nLen as the close reason, so it
// is not always a byte count.
struct SSeen {
  uint32_t s_nId;
  uint32_t s_nLen;
  Bytes s_vData;
};

// SetUp prepares the folder, the settings and both fake servers but creates no manager, so a test
// can still change any of them before it calls Start or StartConnected.
class NetThread : public ::testing::Test {
 protected:
  void SetUp() override {
    static uint16_t s_nPort = 23000;
    // Four ports per test: the first test gets 23004, and some tests also use m_nPort + 1 as a
    // strange sender and m_nPort + 2 as a friend's address. The folder name is built from the
    // port, so it differs per test too.
    s_nPort = static_cast<uint16_t>(s_nPort + 4);
    m_nPort = s_nPort;
    char szTemp[MAX_PATH];
    GetTempPathA(sizeof(szTemp), szTemp);
    m_strDir = std::string(szTemp) + "q7net" + std::to_string(m_nPort);
    CreateDirectoryA(m_strDir.c_str(), 0);
    CreateDirectoryA((m_strDir + "\\Tmpup").c_str(), 0);
    CreateDirectoryA((m_strDir + "\\Binup").c_str(), 0);
    // InitWith has to move this file from Tmpup to Binup; the first test looks for it there.
    FILE* pFile = std::fopen((m_strDir + "\\Tmpup\\patch.bin").c_str(), "wb");
    ASSERT_NE(nullptr, pFile);
    std::fputs("patch", pFile);
    std::fclose(pFile);
    CSvrInfoWriter w;
    // The second argument is the server type: 0 list, 1 login, 3 game. Connect refuses the type 0
    // row with code 2.
    w.AddServer(1, 0, 0, "127.0.0.1", "list");
    w.AddServer(2, 1, 0, "127.0.0.1", "login");
    w.AddServer(kGameServerId, 3, 0, "127.0.0.1", "game one");
    ASSERT_TRUE(w.Write((m_strDir + "\\svr.info").c_str()));
    std::snprintf(m_Settings.m_szPath, sizeof(m_Settings.m_szPath), "%s", m_strDir.c_str());
    std::snprintf(m_Settings.m_szUpdater, sizeof(m_Settings.m_szUpdater), "%s\\Binup", m_strDir.c_str());
    std::snprintf(m_Settings.m_szDownloadUp, sizeof(m_Settings.m_szDownloadUp), "%s\\Tmpup", m_strDir.c_str());
    m_Settings.m_nPort = m_nPort;
    // Both servers take the same port number, the game server for the stream and the list server
    // for datagrams. They listen before the manager exists, so the first connect or request finds
    // its peer.
    ASSERT_TRUE(m_Game.Open(m_nPort));
    ASSERT_TRUE(m_List.Open(m_nPort));
  }
  void TearDown() override {
    // The manager goes first, so its thread no longer uses the servers when they close. Tests that
    // closed m_Game themselves reach the second Close here.
    m_pMgr.reset();
    m_Game.Close();
    m_List.Close();
  }
  void Start() {
    m_pMgr.reset(new CNetworkMgr());
    // InitWith returns 1 on success. When it fails, the text of the first recorded box is printed,
    // because the error code is in there.
    ASSERT_EQ(1, m_pMgr->InitWith(0, m_Settings))
        << (m_Boxes.m_vBoxes.empty() ? std::string() : m_Boxes.m_vBoxes[0].s_strText) << " trail "
        << m_pMgr->GetThread();
  }
  void StartConnected() {
    // Waits for both ends: MSG_CONNECT_EVT shows the client side is up, WaitClient that the server
    // holds the connection and can send on it. The event stays in m_vSeen and counts in Seen.
    Start();
    ASSERT_EQ(0u, m_pMgr->Connect(kGameServerId));
    ASSERT_TRUE(WaitMsg(MSG_CONNECT_EVT));
    ASSERT_TRUE(m_Game.WaitClient(2000));
  }
  // The reference is good until m_pMgr is reset. A thread that has ended can still be asked for
  // IsRunning and its counters.
  CThdNetwork& Thread() { return *m_pMgr->GetThread(); }
  // Pops messages (kept in m_vSeen) until one with nId; false after nMs.
  bool WaitMsg(uint32_t nId, DWORD nMs = 3000) {
    // Drains the ring, then sleeps 5 ms and tries again; the time counted is the sum of the
    // sleeps. With nMs 0 the ring is drained once without sleeping. A match returns at once, so
    // later messages stay in the ring for the next call.
    for (DWORD nWaited = 0;; nWaited += 5) {
      while (m_pMgr->IsMsg()) {
        SSeen seen{m_pMgr->GetMsgId(), m_pMgr->GetMsgLen(), Bytes()};
        // The bytes are copied before PopMsg gives up the message. Without a data pointer the
        // length is kept but not used as a size.
        if (m_pMgr->GetMsgData() != 0) seen.s_vData.assign(m_pMgr->GetMsgData(), m_pMgr->GetMsgData() + seen.s_nLen);
        m_vSeen.push_back(seen);
        m_pMgr->PopMsg();
        if (seen.s_nId == nId) return true;
      }
      if (nWaited >= nMs) return false;
      Sleep(5);
    }
  }
  // Ids seen so far that equal nId.
  size_t Seen(uint32_t nId) const {
    // Counts popped messages only; what still waits in the ring is missed. Tests therefore call
    // WaitMsg with a short time first when they want to prove that nothing came.
    size_t n = 0;
    for (const SSeen& s : m_vSeen) n += s.s_nId == nId;
    return n;
  }
  template <class Pred>
  bool WaitFor(Pred pred, DWORD nMs = 3000) {
    // The predicate is tested before the time limit, so a condition that comes true during the
    // last sleep still counts. Nothing is popped here unless the predicate does it.
    for (DWORD nWaited = 0; !pred(); nWaited += 5) {
      if (nWaited >= nMs) return false;
      Sleep(5);
    }
    return true;
  }
  // A datagram to the client from 127.0.0.1:nFromPort.
  void SendDatagram(const Bytes& v, uint16_t nFromPort) {
    SOCKET s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in from = {}, to = {};
    from.sin_family = to.sin_family = AF_INET;
    // The source port is what the client judges the sender by, so the socket is bound to it
    // instead of taking a free one.
    from.sin_port = htons(nFromPort);
    from.sin_addr.s_addr = inet_addr("127.0.0.1");
    to.sin_port = htons(m_nPort);
    to.sin_addr.s_addr = inet_addr("127.0.0.2");
    ASSERT_EQ(0, bind(s, reinterpret_cast<sockaddr*>(&from), sizeof(from)));
    sendto(s, reinterpret_cast<const char*>(v.data()), static_cast<int>(v.size()), 0, reinterpret_cast<sockaddr*>(&to),
           sizeof(to));
    // Closing releases nFromPort, so a test can open a fake peer on the same port afterwards.
    closesocket(s);
  }

  uint16_t m_nPort = 0;
  std::string m_strDir;
  CNetSettings m_Settings;
  CFakeGameServer m_Game;
  CFakeListServer m_List;
  // Declared before m_pMgr and so destroyed after it: a box raised while the manager shuts down
  // still finds the recorder.
  CBoxRecorder m_Boxes;
  std::unique_ptr<CNetworkMgr> m_pMgr;
  std::vector<SSeen> m_vSeen;
};

TEST_F(NetThread, StartPicksOwnAddressAndMovesUpdateFiles) {
  Start();
  char szIp[32];
  ASSERT_EQ(0u, Thread().GetOwnAdr().GetDotIp(szIp, sizeof(szIp)));
  EXPECT_STREQ("127.0.0.2", szIp);
  EXPECT_EQ(2u, Thread().GetLoginServerId());
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((m_strDir + "\\Binup\\patch.bin").c_str()));
  // One buffer serves the datagram receive.
  EXPECT_TRUE(WaitFor([&] { return Thread().GetFreeCount() == 49; }));
  // Connect tells a wrong server type (2) from a thread that is not running (4, in later tests).
  // Disconnect without a link gives 3.
  EXPECT_EQ(2u, m_pMgr->Connect(1));  // a list server
  EXPECT_EQ(3u, m_pMgr->Disconnect());
}

TEST_F(NetThread, StartWithoutGameServerFailsWithBox) {
  // Overwrites the list from SetUp. The list and login rows stay, so the missing game row is the
  // only cause of the failure.
  CSvrInfoWriter w;
  w.AddServer(1, 0, 0, "127.0.0.1", "list");
  w.AddServer(2, 1, 0, "127.0.0.1", "login");
  ASSERT_TRUE(w.Write((m_strDir + "\\svr.info").c_str()));
  CNetworkMgr mgr;
  EXPECT_EQ(0, mgr.InitWith(0, m_Settings));
  ASSERT_EQ(1u, m_Boxes.m_vBoxes.size());
  EXPECT_NE(std::string::npos, m_Boxes.m_vBoxes[0].s_strText.find(" : 4005"));
  // The same code as after a thread has ended: there is no running thread to hand the connect to.
  EXPECT_EQ(4u, mgr.Connect(kGameServerId));
}

TEST_F(NetThread, LoginRoundTrip) {
  m_Game.SetFriends({"ann", "bob"});
  StartConnected();
  ASSERT_EQ(0, m_pMgr->ReqLogin("tester", "secret", 1, 5, 0));
  ASSERT_TRUE(m_Game.WaitReceived(1, 3000));
  const Bytes req = m_Game.Received()[0];
  // The size is asserted first because the reads below index into the request: the message id at
  // byte 0, the check value at 4, the user name at 8.
  ASSERT_EQ(44u, req.size());
  EXPECT_EQ(3, req[0]);
  EXPECT_EQ(FakePeers::kCheck, FakePeers::GetU32(&req[4]));
  EXPECT_STREQ("tester", reinterpret_cast<const char*>(&req[8]));
  ASSERT_TRUE(WaitMsg(MSG_LOGIN_ACK));
  EXPECT_EQ(1492u, m_vSeen.back().s_nLen);
  // By the time the ack can be popped, the identity already holds the name from the login.
  EXPECT_STREQ("tester", m_pMgr->GetThread()->GetIdentity().s_szName);
  EXPECT_TRUE(m_Boxes.m_vBoxes.empty());
}

TEST_F(NetThread, SecondConnectBeforeTheFirstRanLeavesTheConnectionUp) {
  Start();
  ASSERT_EQ(0u, m_pMgr->Connect(kGameServerId));
  // The result is not checked, as it may depend on how far the first connect has come. Either way
  // the link must stay up, and the message sent below has to get through.
  m_pMgr->Connect(kGameServerId);
  ASSERT_TRUE(WaitMsg(MSG_CONNECT_EVT));
  EXPECT_FALSE(WaitMsg(MSG_CLOSE_EVT, 200));
  EXPECT_TRUE(Thread().IsConnected());
  ASSERT_TRUE(m_Game.SendPayload(MakePayload(17, 12)));
  EXPECT_TRUE(WaitMsg(17));
}

TEST_F(NetThread, RefusedConnectionRaisesReason4AndFreesItsBuffer) {
  // Closed before Start, so nothing listens on the port and the connect is refused.
  m_Game.Close();
  Start();
  ASSERT_EQ(0u, m_pMgr->Connect(kGameServerId));
  ASSERT_TRUE(WaitMsg(MSG_CLOSE_EVT));
  EXPECT_EQ(uint32_t(CLOSE_ERROR), m_vSeen.back().s_nLen);
  EXPECT_EQ(0u, Seen(MSG_CONNECT_EVT));
  EXPECT_FALSE(Thread().IsConnected());
  // The buffer taken for the connect must come back, which leaves only the one held by the
  // datagram receive.
  EXPECT_TRUE(WaitFor([&] { return Thread().GetFreeCount() == 49; }));
}

TEST_F(NetThread, TwoPacketsInOneWriteAndOnePacketInThreeWrites) {
  StartConnected();
  Bytes a = MakePayload(17, 20), b = MakePayload(17, 30);
  Bytes both = FakePeers::Frame(a), fb = FakePeers::Frame(b);
  // Two frames in one write: the receiver must split them by their own lengths and not treat one
  // receive as one packet.
  both.insert(both.end(), fb.begin(), fb.end());
  ASSERT_TRUE(m_Game.SendBytes(both));
  ASSERT_TRUE(WaitMsg(17));
  ASSERT_TRUE(WaitMsg(17));
  // Nothing else arrives in between, so the last two entries are the two packets, in the order
  // sent.
  EXPECT_EQ(20u, m_vSeen[m_vSeen.size() - 2].s_nLen);
  EXPECT_EQ(30u, m_vSeen.back().s_nLen);
  const Bytes big = FakePeers::Frame(MakePayload(17, 5000));
  // The pieces are 5 bytes, 2595 bytes and the rest of the frame.
  const size_t nCut1 = 5, nCut2 = 2600;
  ASSERT_TRUE(m_Game.SendBytes(Bytes(big.begin(), big.begin() + nCut1)));
  // The pause lets the first piece be received alone; without it the stream could join the writes
  // and the partial case would go untested.
  Sleep(50);
  ASSERT_TRUE(m_Game.SendBytes(Bytes(big.begin() + nCut1, big.begin() + nCut2)));
  Sleep(50);
  // One pass over the ring with no wait: a partial frame must not have produced a message.
  EXPECT_FALSE(WaitMsg(17, 0));
  ASSERT_TRUE(m_Game.SendBytes(Bytes(big.begin() + nCut2, big.end())));
  ASSERT_TRUE(WaitMsg(17));
  EXPECT_EQ(5000u, m_vSeen.back().s_nLen);
  EXPECT_TRUE(Thread().IsConnected());
}

// One way to break the stream; s_pName is printed when the close does not arrive.
struct SBrokenRow {
  const char* s_pName;
  bool s_bOversize;
};

class BrokenStream : public NetThread, public ::testing::WithParamInterface<SBrokenRow> {};

TEST_P(BrokenStream, ClosesTheConnectionWithReason4) {
  StartConnected();
  Bytes frame;
  if (GetParam().s_bOversize) {
    // One byte over the largest payload. The frame is written through PeerCodec directly, with its
    // parameters spelled out.
    Bytes payload = MakePayload(17, kMaxPayload + 1);
    PeerCodec::WriteFrame(payload.data(), payload.size(), 4, PeerCodec::kGameSignature, frame);
  } else {
    Bytes payload = MakePayload(17, 20);
    // The check value at bytes 4 to 7 is replaced before framing, so the frame itself is well
    // formed and the payload check is what fails.
    FakePeers::PutU32(&payload[4], 0x12345678u);
    frame = FakePeers::Frame(payload);
  }
  ASSERT_TRUE(m_Game.SendBytes(frame));
  ASSERT_TRUE(WaitMsg(MSG_CLOSE_EVT)) << GetParam().s_pName;
  EXPECT_EQ(uint32_t(CLOSE_ERROR), m_vSeen.back().s_nLen);
  EXPECT_EQ(uint32_t(CLOSE_ERROR), m_pMgr->GetCloseReason());
  // The broken packet must not reach the ring, and it counts as one bad frame.
  EXPECT_EQ(0u, Seen(17));
  EXPECT_EQ(1u, Thread().GetBadFrames());
  EXPECT_FALSE(Thread().IsConnected());
  EXPECT_TRUE(WaitFor([&] { return m_Game.ClientGone(); }));
  // The thread goes on: a new connection works.
  ASSERT_EQ(0u, m_pMgr->Connect(kGameServerId));
  ASSERT_TRUE(WaitMsg(MSG_CONNECT_EVT));
  // With a link up, one more buffer is in use than the 49 free of an idle thread. A count of 48
  // therefore also shows that the broken link gave its buffer back.
  EXPECT_TRUE(WaitFor([&] { return Thread().GetFreeCount() == 48; }));
}

const SBrokenRow kBrokenRows[] = {{"oversize payload", true}, {"wrong check value", false}};
INSTANTIATE_TEST_SUITE_P(Frames, BrokenStream, ::testing::ValuesIn(kBrokenRows));

// The receive filter runs on the network thread as each message arrives: it sees what the
// thread's flags say at the moment 110 is raised.
std::atomic<CThdNetwork*> g_pWatched(nullptr);
// -1 means that no close was seen, 0 that the link was down at the close, 1 that it was still up.
// Atomic, since the network thread writes it and the test thread reads it.
std::atomic<int> g_nConnectedAtClose(-1);
// The filter is a plain function pointer without a context argument, hence the globals. Returning
// 0 lets the message go on to the ring, where the test waits for it.
int WatchClose(uint32_t nId, const uint8_t*, uint32_t) {
  CThdNetwork* p = g_pWatched.load();
  if (nId == MSG_CLOSE_EVT && p != nullptr) g_nConnectedAtClose = p->IsConnected() ? 1 : 0;
  return 0;
}

TEST_F(NetThread, ABrokenStreamIsDownWhen110Arrives) {
  StartConnected();
  // Both globals are set before the filter is installed, so its first call already finds them.
  g_pWatched = &Thread();
  g_nConnectedAtClose = -1;
  CNetworkMgr::SetFilter(&WatchClose);
  Bytes payload = MakePayload(17, 20);
  FakePeers::PutU32(&payload[4], 0x12345678u);  // a wrong check value breaks the stream
  ASSERT_TRUE(m_Game.SendBytes(FakePeers::Frame(payload)));
  // The result is kept and asserted only after the filter is removed. The filter is static, so an
  // ASSERT that returned here would leave it installed for later tests.
  const bool bClosed = WaitMsg(MSG_CLOSE_EVT);
  CNetworkMgr::SetFilter(0);
  g_pWatched = nullptr;
  ASSERT_TRUE(bClosed);
  EXPECT_EQ(uint32_t(CLOSE_ERROR), m_vSeen.back().s_nLen);
  EXPECT_EQ(0, g_nConnectedAtClose.load());
}

// A message the thread cannot send over the link (an id the table does not know) breaks
// it: 110 (reason 4) once, the link down, the buffer back; without a link a failed send
// raises nothing more.
TEST_F(NetThread, AFailedSendRaises110) {
  StartConnected();
  const Bytes payload = MakePayload(250, 12);
  // Send returns 0 because the message was accepted for the thread. The failure shows only when
  // the thread handles it, and comes back as a close event.
  ASSERT_EQ(0u, Thread().Send(payload.data(), static_cast<uint32_t>(payload.size())));
  ASSERT_TRUE(WaitMsg(MSG_CLOSE_EVT));
  EXPECT_EQ(uint32_t(CLOSE_ERROR), m_vSeen.back().s_nLen);
  EXPECT_FALSE(Thread().IsConnected());
  EXPECT_TRUE(WaitFor([&] { return m_Game.ClientGone(); }));
  // Accepted as well, since the thread still runs; the missing link is found later and must not
  // raise a second close.
  ASSERT_EQ(0, m_pMgr->ReqNoticeText());
  EXPECT_FALSE(WaitMsg(MSG_CLOSE_EVT, 300));
  EXPECT_EQ(1u, Seen(MSG_CLOSE_EVT));
  EXPECT_TRUE(WaitFor([&] { return Thread().GetFreeCount() == 49; }));  // the datagram receive holds one
  EXPECT_TRUE(Thread().IsRunning());
}

TEST_F(NetThread, TimeoutUnderUnrelatedTrafficThenStaleReplyDropped) {
  CFakeClock clock(100000);  // moved by the test while the network thread reads it
  // The list server records requests but does not answer, which leaves the request open until the
  // clock runs out.
  m_List.SetSilent(true);
  StartConnected();
  ASSERT_EQ(0u, m_pMgr->ReqServerList());
  ASSERT_TRUE(m_List.WaitReceived(1, 3000));
  // Byte 8 carries the sequence number; the first request has 0.
  EXPECT_EQ(0, m_List.Received()[0][8]);
  // A message every simulated second keeps the thread busy without ending the wait.
  for (uint32_t t = 1000; t < 8000; t += 1000) {
    clock.Set(100000 + t);
    ASSERT_TRUE(m_Game.SendPayload(MakePayload(17, 12)));
    ASSERT_TRUE(WaitMsg(17));
  }
  // This waits 200 real milliseconds while the fake clock stands at 107000.
  EXPECT_FALSE(WaitMsg(MSG_TIMEOUT_EVT, 200));
  clock.Set(108000);
  ASSERT_TRUE(WaitMsg(MSG_TIMEOUT_EVT));
  ASSERT_EQ(16u, m_vSeen.back().s_nLen);
  EXPECT_EQ(1u, FakePeers::GetU32(&m_vSeen.back().s_vData[8]));
  // The reply that comes too late carries sequence 0 and is held back.
  Bytes late = MakePayload(2, 12);
  late[8] = 0;
  ASSERT_TRUE(m_List.SendToLast(FakePeers::Frame(late)));
  EXPECT_FALSE(WaitMsg(2, 300));
  // The next request carries sequence 1, and its reply passes.
  m_List.SetSilent(false);
  ASSERT_EQ(0u, m_pMgr->ReqServerList());
  ASSERT_TRUE(WaitMsg(2));
  EXPECT_EQ(1, m_vSeen.back().s_vData[8]);
}

TEST_F(NetThread, BadDatagramDroppedWhileTheStreamStaysUp) {
  StartConnected();
  ASSERT_EQ(0u, m_pMgr->ReqServerList());
  // The answered request also gives the list server a client address, which SendToLast needs
  // below.
  ASSERT_TRUE(WaitMsg(2));
  ASSERT_TRUE(m_List.SendToLast(Bytes(40, 0x5A)));
  Bytes wrong = MakePayload(2, 12);
  // A proper frame with a wrong check value. On the stream this ends the connection; as a datagram
  // it is only dropped and counted.
  FakePeers::PutU32(&wrong[4], 1);
  ASSERT_TRUE(m_List.SendToLast(FakePeers::Frame(wrong)));
  // Each drop has one cause: two dropped, two of them bad, none foreign.
  EXPECT_TRUE(WaitFor([&] { return Thread().GetDroppedDatagrams() == 2; }));
  EXPECT_EQ(2u, Thread().GetBadDatagrams());
  EXPECT_EQ(0u, Thread().GetForeignDatagrams());
  EXPECT_TRUE(Thread().IsConnected());
  ASSERT_TRUE(m_Game.SendPayload(MakePayload(17, 12)));
  ASSERT_TRUE(WaitMsg(17));
  ASSERT_EQ(0u, m_pMgr->ReqServerList());
  EXPECT_TRUE(WaitMsg(2));
  EXPECT_EQ(0u, Seen(MSG_CLOSE_EVT));
}

TEST_F(NetThread, ForgedListReplyFromAnotherAddressDropped) {
  m_List.SetSilent(true);
  StartConnected();
  ASSERT_EQ(0u, m_pMgr->ReqServerList());
  ASSERT_TRUE(m_List.WaitReceived(1, 3000));
  Bytes reply = MakePayload(2, 12);
  // The sequence number is taken from the open request, so the sender's address is the only thing
  // wrong with this reply.
  reply[8] = m_List.Received()[0][8];
  SendDatagram(FakePeers::Frame(reply), static_cast<uint16_t>(m_nPort + 1));
  EXPECT_FALSE(WaitMsg(2, 300));
  EXPECT_EQ(1u, Thread().GetForeignDatagrams());
  EXPECT_EQ(0u, Thread().GetBadDatagrams());
  // The same bytes from the real list server pass, so the dropped copy did not use up the open
  // request.
  ASSERT_TRUE(m_List.SendToLast(FakePeers::Frame(reply)));
  EXPECT_TRUE(WaitMsg(2));
}

TEST_F(NetThread, RingFullDropsAndFreesAndTheMainThreadShowsTheBox) {
  Start();
  std::thread writer([] {
    // Runs one past kSlots, so exactly one message finds the ring full.
    for (uint32_t i = 0; i <= CRecvRing::kSlots; ++i) {
      uint8_t* p = new uint8_t[12];
      FakePeers::PutU32(p + 8, i);
      // OnRecv takes over the buffer, for the dropped message too; the writer does not delete it.
      CNetworkMgr::OnRecv(17, p, 12);
    }
  });
  writer.join();
  EXPECT_EQ(1u, m_pMgr->GetRingDropped());
  // Nothing is shown from the writing thread. The box comes with the next IsMsg call, on the
  // thread that reads the ring.
  EXPECT_TRUE(m_Boxes.m_vBoxes.empty());
  ASSERT_TRUE(m_pMgr->IsMsg());
  ASSERT_EQ(1u, m_Boxes.m_vBoxes.size());
  EXPECT_EQ("Message Queue Full", m_Boxes.m_vBoxes[0].s_strText);
  EXPECT_EQ("NetWork Class", m_Boxes.m_vBoxes[0].s_strCaption);
  // The oldest message, index 0, is still first: a full ring refuses the newcomer and overwrites
  // nothing.
  EXPECT_EQ(0u, FakePeers::GetU32(m_pMgr->GetMsgData() + 8));
  uint32_t n = 0;
  for (; m_pMgr->IsMsg(); ++n) m_pMgr->PopMsg();
  EXPECT_EQ(CRecvRing::kSlots, n);
  EXPECT_EQ(1u, m_Boxes.m_vBoxes.size());
}

TEST_F(NetThread, FilterTakesMessagesBeforeTheRing) {
  StartConnected();
  static std::atomic<int> s_nTaken(0);
  // A nonzero result takes the message away from the ring; the comma expression counts it and
  // returns 1. The counter is static because a lambda used as a function pointer cannot capture.
  CNetworkMgr::SetFilter([](uint32_t nId, const uint8_t*, uint32_t) -> int { return nId == 17 ? ++s_nTaken, 1 : 0; });
  ASSERT_TRUE(m_Game.SendPayload(MakePayload(17, 12)));
  // Sent second on the same stream, so once 21 has arrived, 17 has already been through the
  // filter.
  ASSERT_TRUE(m_Game.SendPayload(MakePayload(21, 412)));
  ASSERT_TRUE(WaitMsg(21));
  CNetworkMgr::SetFilter(0);
  EXPECT_EQ(1, s_nTaken.load());
  EXPECT_EQ(0u, Seen(17));
}

TEST_F(NetThread, FreeBufferCountAfter60SendsWithNoPeer) {
  Start();
  // Sixty sends are more than the thread has buffers, and the count is checked after each one, so
  // a lost buffer fails in the round that lost it.
  for (int i = 0; i < 60; ++i) {
    ASSERT_EQ(0, m_pMgr->ReqMemo(0, "to nobody")) << i;
    ASSERT_TRUE(WaitFor([&] { return Thread().GetFreeCount() == 49; })) << i;
  }
  EXPECT_TRUE(m_Boxes.m_vBoxes.empty());
}

TEST_F(NetThread, DatagramsToAFriendOnRoute3) {
  CFakeListServer peer;
  peer.SetSilent(true);
  // The peer stands in for ann: it listens on the address that the list server is told to give for
  // her.
  ASSERT_TRUE(peer.Open(static_cast<uint16_t>(m_nPort + 2)));
  m_Game.SetFriends({"ann", "bob"});
  m_List.SetFriendAdrs({{"ann", "127.0.0.1", static_cast<uint16_t>(m_nPort + 2)}});
  StartConnected();
  ASSERT_EQ(0, m_pMgr->ReqLogin("tester", "secret", 1, 5, 0));
  // The friend-list request reads the login reply at the read index.
  ASSERT_TRUE(WaitFor([&] {
    while (m_pMgr->IsMsg() && m_pMgr->GetMsgId() != MSG_LOGIN_ACK) m_pMgr->PopMsg();
    // The login ack is left at the read index on purpose; WaitMsg would have popped it.
    return m_pMgr->IsMsg();
  }));
  ASSERT_EQ(0, m_pMgr->ReqFriendListFromLogin());
  ASSERT_TRUE(WaitMsg(MSG_FRIEND_LIST_ACK));
  ASSERT_TRUE(m_List.WaitReceived(1, 1000));
  const Bytes req = m_List.Received()[0];
  ASSERT_EQ(332u, req.size());
  EXPECT_STREQ("ann", reinterpret_cast<const char*>(&req[72]));
  ASSERT_EQ(0, m_pMgr->ReqMemo("ann", "hello ann"));
  ASSERT_EQ(0, m_pMgr->ReqMemo(0, "hello friends"));
  // Accepted with 0 although bob has no address; the datagram simply goes nowhere.
  ASSERT_EQ(0, m_pMgr->ReqMemo("bob", "bob has no address"));
  ASSERT_TRUE(peer.WaitReceived(2, 3000));
  // Two datagrams have arrived. The pause gives a wrong third one time to show up before the count
  // is checked.
  Sleep(100);
  const std::vector<Bytes> got = peer.Received();
  ASSERT_EQ(2u, got.size());
  ASSERT_EQ(280u, got[0].size());
  EXPECT_STREQ("hello ann", reinterpret_cast<const char*>(&got[0][10]));
  EXPECT_STREQ("hello friends", reinterpret_cast<const char*>(&got[1][10]));
  EXPECT_STREQ("tester", reinterpret_cast<const char*>(&got[1][232]));
  EXPECT_TRUE(WaitFor([&] { return Thread().GetFreeCount() == 48; }));
  peer.Close();
}

// A chat datagram naming a friend counts only from the address the list server gave for
// that friend; one from anywhere else reaches nobody and changes nothing.
TEST_F(NetThread, ChatDatagramNamingAFriendCountsOnlyFromItsAddress) {
  m_Game.SetFriends({"ann"});
  m_List.SetFriendAdrs({{"ann", "127.0.0.1", static_cast<uint16_t>(m_nPort + 2)}});
  StartConnected();
  ASSERT_EQ(0, m_pMgr->ReqLogin("tester", "secret", 1, 5, 0));
  ASSERT_TRUE(WaitFor([&] {
    while (m_pMgr->IsMsg() && m_pMgr->GetMsgId() != MSG_LOGIN_ACK) m_pMgr->PopMsg();
    return m_pMgr->IsMsg();
  }));
  ASSERT_EQ(0, m_pMgr->ReqFriendListFromLogin());
  ASSERT_TRUE(WaitMsg(MSG_FRIEND_LIST_ACK));
  // Builds a framed chat message from ann, with the text at byte 10 and the sender name at 232,
  // the same places as in the memos of the test above.
  auto chat = [](const char* pText, uint32_t nGroup) {
    Bytes v = MakePayload(MSG_CHAT, 280);
    v[9] = 3;
    std::strcpy(reinterpret_cast<char*>(&v[10]), pText);
    v[220] = 3;
    FakePeers::PutU32(&v[224], nGroup);
    std::strcpy(reinterpret_cast<char*>(&v[232]), "ann");
    return FakePeers::Frame(v);
  };
  // The wrong sender goes first. If its datagram were accepted, WaitMsg would return it before the
  // genuine one and the text check would fail.
  SendDatagram(chat("forged", 99), static_cast<uint16_t>(m_nPort + 1));
  SendDatagram(chat("genuine", 0), static_cast<uint16_t>(m_nPort + 2));
  ASSERT_TRUE(WaitMsg(MSG_CHAT));
  EXPECT_STREQ("genuine", reinterpret_cast<const char*>(&m_vSeen.back().s_vData[10]));
  EXPECT_EQ(1u, Seen(MSG_CHAT));
  EXPECT_FALSE(WaitMsg(MSG_CHAT, 200));
  // Her address is still the one the list server gave.
  CFakeListServer ann;
  ann.SetSilent(true);
  ASSERT_TRUE(ann.Open(static_cast<uint16_t>(m_nPort + 2)));
  ASSERT_EQ(0, m_pMgr->ReqMemo("ann", "still there"));
  ASSERT_TRUE(ann.WaitReceived(1, 3000));
  EXPECT_STREQ("still there", reinterpret_cast<const char*>(&ann.Received()[0][10]));
  ann.Close();
}

TEST_F(NetThread, DisconnectReportsTheCloseWithoutABlindPause) {
  StartConnected();
  const DWORD nStart = GetTickCount();
  EXPECT_EQ(0u, m_pMgr->Disconnect());
  // The unsigned difference stays right even if the tick count wraps between the two calls.
  EXPECT_LT(GetTickCount() - nStart, 1500u);
  ASSERT_TRUE(WaitMsg(MSG_CLOSE_EVT));
  EXPECT_EQ(uint32_t(CLOSE_CLOSED), m_vSeen.back().s_nLen);
  // Unlike a close by the server, an own disconnect leaves the thread running with its datagram
  // receive open, hence 49 and not the full count.
  EXPECT_TRUE(WaitFor([&] { return Thread().GetFreeCount() == 49; }));
  // The thread still runs: connect again.
  ASSERT_EQ(0u, m_pMgr->Connect(kGameServerId));
  EXPECT_TRUE(WaitMsg(MSG_CONNECT_EVT));
}

TEST_F(NetThread, DisconnectWhileTheServerWritesReportsReason3) {
  Start();
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(0u, m_pMgr->Connect(kGameServerId)) << i;
    ASSERT_TRUE(WaitMsg(MSG_CONNECT_EVT)) << i;
    ASSERT_TRUE(m_Game.WaitClient(2000));
    std::atomic<bool> bStop(false);
    // Ends by the flag or when a send fails because the client has gone.
    std::thread writer([&] {
      while (!bStop.load() && m_Game.SendPayload(MakePayload(17, 40))) Sleep(0);
    });
    Sleep(30);
    // Bytes that arrive while the close runs must not turn it into an error.
    EXPECT_EQ(0u, m_pMgr->Disconnect());
    // Kept in a variable so that the writer is joined before an ASSERT can return; destroying a
    // joinable std::thread ends the process.
    const bool bClosed = WaitMsg(MSG_CLOSE_EVT);
    bStop = true;
    writer.join();
    ASSERT_TRUE(bClosed) << i;
    EXPECT_EQ(uint32_t(CLOSE_CLOSED), m_vSeen.back().s_nLen) << i;
    EXPECT_EQ(1u, Seen(MSG_CLOSE_EVT)) << i;
    // Cleared each round, so that the count of one close event above holds for every round.
    m_vSeen.clear();
    // The server must have let go of the old client before the next round connects.
    ASSERT_TRUE(WaitFor([&] { return m_Game.ClientGone(); }));
  }
}

TEST_F(NetThread, ANewThreadAfterTheServerClosedGetsNothingOfTheOld) {
  // Whether the two completions fall together is a matter of timing, so the round is repeated.
  for (int i = 0; i < 10; ++i) {
    StartConnected();
    // A datagram that completes together with the close, so that the ending thread
    // leaves its completion queued.
    SendDatagram(Bytes(40, 0x5A), static_cast<uint16_t>(m_nPort + 1));
    m_Game.DropClient();
    ASSERT_TRUE(WaitMsg(MSG_CLOSE_EVT)) << i;
    ASSERT_EQ(uint32_t(CLOSE_CLOSED), m_vSeen.back().s_nLen) << i;
    ASSERT_TRUE(WaitFor([&] { return !Thread().IsRunning(); })) << i;
    // The thread has ended and no receive is outstanding, so all buffers are back, including the
    // one for datagrams.
    EXPECT_EQ(m_Settings.m_nBufferCount, Thread().GetFreeCount()) << i;
    // Destroyed here because Start builds the new manager before its reset releases the old one;
    // this way the two do not overlap.
    m_pMgr.reset();
    m_vSeen.clear();
  }
  StartConnected();
  EXPECT_FALSE(WaitMsg(MSG_CLOSE_EVT, 300));
  ASSERT_TRUE(m_Game.SendPayload(MakePayload(17, 12)));
  EXPECT_TRUE(WaitMsg(17));
  EXPECT_TRUE(Thread().IsRunning());
}

TEST_F(NetThread, AfterTheServerClosedConnectAndSendFail) {
  StartConnected();
  m_Game.DropClient();
  ASSERT_TRUE(WaitMsg(MSG_CLOSE_EVT));
  EXPECT_EQ(uint32_t(CLOSE_CLOSED), m_vSeen.back().s_nLen);
  ASSERT_TRUE(WaitFor([&] { return !Thread().IsRunning(); }));
  EXPECT_EQ(4u, m_pMgr->Connect(kGameServerId));
  // The request fails with 1 and raises the box, while the failed Connect before it reported by
  // its code alone: there is one box, not two.
  EXPECT_EQ(1, m_pMgr->ReqNoticeText());
  ASSERT_EQ(1u, m_Boxes.m_vBoxes.size());
  EXPECT_EQ("RequestError", m_Boxes.m_vBoxes[0].s_strText);
}

}  // namespace
