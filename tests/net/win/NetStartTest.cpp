// The network thread's whole life: a start that fails at any step leaves nothing behind
// (no handle, no bound port, no buffer) and a later start works; Release ends a running
// thread, frees everything and may be called again.
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "FakePeers.h"
#include "HandleReach.h"
#include "SvrInfoWriter.h"
#include "ThdNetwork.h"

namespace {

const uint32_t kGameServerId = 3;

// Whether a socket without address reuse can take the UDP port: not while the thread's
// datagram socket holds it.
bool PortFree(uint16_t nPort) {
  SOCKET s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  sockaddr_in sa = {};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(nPort);
  sa.sin_addr.s_addr = htonl(INADDR_ANY);
  const bool bFree = bind(s, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) == 0;
  closesocket(s);
  return bFree;
}

class NetStart : public ::testing::Test {
 protected:
  void SetUp() override {
    static uint16_t s_nPort = 24000;
    s_nPort = static_cast<uint16_t>(s_nPort + 4);
    m_nPort = s_nPort;
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    char szTemp[MAX_PATH];
    GetTempPathA(sizeof(szTemp), szTemp);
    m_strDir = std::string(szTemp) + "q7start" + std::to_string(m_nPort);
    CreateDirectoryA(m_strDir.c_str(), 0);
    CSvrInfoWriter w;
    w.AddServer(1, 0, 0, "127.0.0.1", "list");
    w.AddServer(2, 1, 0, "127.0.0.1", "login");
    w.AddServer(kGameServerId, 3, 0, "127.0.0.1", "game");
    ASSERT_TRUE(w.Write((m_strDir + "\\svr.info").c_str()));
    std::snprintf(m_Settings.m_szPath, sizeof(m_Settings.m_szPath), "%s", m_strDir.c_str());
    m_Settings.m_nPort = m_nPort;
    ASSERT_TRUE(m_Game.Open(m_nPort));
  }
  void TearDown() override {
    m_Game.Close();
    WSACleanup();
  }
  // A start that works, optionally a connection, and Release: afterwards nothing is held.
  void StartRelease(CThdNetwork& thd, bool bConnect) {
    ASSERT_EQ(0u, thd.StartWith(m_Settings)) << thd.GetStartFailLine();
    EXPECT_EQ(0, thd.GetStartFailLine()[0]);
    EXPECT_TRUE(thd.IsRunning());
    EXPECT_FALSE(PortFree(m_nPort));
    if (bConnect) {
      EXPECT_EQ(0u, thd.Connect(kGameServerId));
      EXPECT_TRUE(m_Game.WaitClient(3000));
    }
    thd.Release();
    EXPECT_EQ(0u, thd.GetHeld());
    EXPECT_FALSE(thd.IsRunning());
    EXPECT_TRUE(PortFree(m_nPort));
  }

  uint16_t m_nPort = 0;
  std::string m_strDir;
  CNetSettings m_Settings;
  CFakeGameServer m_Game;
};

struct SFaultRow {
  const char* s_pName;
  uint32_t s_nStep;      // CThdNetwork::EStartStep; eStartStepCount: a fault through the settings
  DWORD s_nErr;          // the system call's injected result
  DWORD s_nResult;       // what the start returns
  uint32_t s_nTrailTop;  // the number on top of the error record
  const char* s_pLine;   // the failure line
};

class StartFault : public NetStart, public ::testing::WithParamInterface<SFaultRow> {};

TEST_P(StartFault, LeavesNothingBehindAndALaterStartWorks) {
  const SFaultRow& r = GetParam();
  CThdNetwork thd(2, 2);
  // One whole life first, so that everything the system makes once per process exists
  // (without a connection, whose far end the fake server closes in its own time).
  StartRelease(thd, false);
  const uintptr_t nReach = HandleReach();

  CNetSettings settings = m_Settings;
  if (r.s_nStep == CThdNetwork::eStartStepCount) settings.m_nBufferCount = 51;  // one more than the queue holds
  thd.SetStartFault(r.s_nStep, r.s_nErr);
  EXPECT_EQ(r.s_nResult, thd.StartWith(settings));
  EXPECT_EQ(r.s_nTrailTop, thd.ErrNo().Get());
  EXPECT_EQ(std::string(r.s_pLine), thd.GetStartFailLine());
  EXPECT_EQ(0u, thd.GetHeld());
  EXPECT_FALSE(thd.IsRunning());
  EXPECT_EQ(0u, thd.GetFreeCount());
  EXPECT_EQ(nullptr, thd.FindServer(kGameServerId));
  EXPECT_EQ(uint32_t(eNetConnectNoThread), thd.Connect(kGameServerId));
  EXPECT_EQ(uint32_t(eNetSendNoThread), thd.Send(FakePeers::MakePayload(16, 8).data(), 8));
  EXPECT_TRUE(PortFree(m_nPort));
  EXPECT_EQ(nReach, HandleReach());
  thd.Release();  // nothing more to free
  EXPECT_EQ(nReach, HandleReach());

  thd.SetStartFault(CThdNetwork::eStartStepCount, 0);
  StartRelease(thd, true);
}

const SFaultRow kFaultRows[] = {
    {"Winsock", CThdNetwork::eStartWinsock, WSAVERNOTSUPPORTED, 4007, 1,
     "CThdNetwork::StartWith: WSAStartup failed: WSAVERNOTSUPPORTED (10092) [env]"},
    {"AddressList", CThdNetwork::eStartOwnAdr, WSAENETDOWN, 4007, 99,
     "CThdNetwork::StartWith: CAdrList::GetList failed: WSAENETDOWN (10050) [env]"},
    {"ServerList", CThdNetwork::eStartServers, 1, 4003, 1,
     "CThdNetwork::StartWith: CServerList::ReadServerList failed: eNetStartServerList (4003) [input]"},
    {"FreeIndexQueue", CThdNetwork::eStartIdxQueue, ERROR_NOT_ENOUGH_MEMORY, 4007, 6,
     "CThdNetwork::StartWith: CreateSemaphoreA failed: eErrNoMemory (8) [env]"},
    {"LastBuffer", CThdNetwork::eStartBuffers, ERROR_OUTOFMEMORY, 4007, 4,
     "CThdNetwork::StartWith: CWsaBufPacket::Open failed: ERROR_OUTOFMEMORY (14) [env]"},
    {"BufferCountSetting", CThdNetwork::eStartStepCount, 0, 4007, 6,
     "CThdNetwork::StartWith: CIdxQue::Push failed: eNetStepIdxQueue (6) [env]"},
    {"CommandQueue", CThdNetwork::eStartCmdQueue, ERROR_NOT_ENOUGH_MEMORY, 4007, 10,
     "CThdNetwork::StartWith: CCmdQue::Open failed: eErrNoMemory (8) [env]"},
    {"CompletionQueue", CThdNetwork::eStartIocp, ERROR_NOT_ENOUGH_MEMORY, 4007, 11,
     "CThdNetwork::StartWith: CIocpEx::Open failed: eErrNoMemory (8) [env]"},
    {"CloseEvent", CThdNetwork::eStartCloseEvent, ERROR_NOT_ENOUGH_MEMORY, 4007, 12,
     "CThdNetwork::StartWith: CreateEventA failed: eErrNoMemory (8) [env]"},
    {"DatagramSocket", CThdNetwork::eStartDgramSocket, WSAEMFILE, 4007, 13,
     "CThdNetwork::StartWith: WSASocket failed: WSAEMFILE (10024) [env]"},
    {"Bind", CThdNetwork::eStartBind, WSAEADDRINUSE, 4012, WSAEADDRINUSE,
     "CThdNetwork::StartWith: bind failed: WSAEADDRINUSE (10048) [env]"},
    {"Cipher", CThdNetwork::eStartCipher, ERROR_ACCESS_DENIED, 4007, 14,
     "CThdNetwork::StartWith: CEncryption::Open failed: ERROR_ACCESS_DENIED (5) [env]"},
    {"Thread", CThdNetwork::eStartThread, ERROR_NOT_ENOUGH_MEMORY, 4007, 16,
     "CThdNetwork::StartWith: CThread::Start failed: eErrNoMemory (8) [env]"},
};

INSTANTIATE_TEST_SUITE_P(Steps, StartFault, ::testing::ValuesIn(kFaultRows),
                         [](const ::testing::TestParamInfo<SFaultRow>& info) {
                           return std::string(info.param.s_pName);
                         });

TEST_F(NetStart, ReleaseIsIdempotentAndAStartAfterItWorks) {
  CThdNetwork thd(2, 2);
  StartRelease(thd, true);
  thd.Release();
  EXPECT_EQ(0u, thd.GetHeld());
  for (int i = 0; i < 300 && !m_Game.ClientGone(); ++i) Sleep(10);
  EXPECT_TRUE(m_Game.ClientGone());
  StartRelease(thd, true);
}

TEST_F(NetStart, SecondStartReleasesTheFirst) {
  CThdNetwork thd(2, 2);
  ASSERT_EQ(0u, thd.StartWith(m_Settings));
  const uintptr_t nReach = HandleReach();
  ASSERT_EQ(0u, thd.StartWith(m_Settings));
  EXPECT_TRUE(thd.IsRunning());
  // The first start's handles were freed, not added to.
  EXPECT_EQ(nReach, HandleReach());
}

TEST_F(NetStart, ReleaseWithAFullCommandQueueStillEndsTheThread) {
  CThdNetwork thd(2, 2);
  ASSERT_EQ(0u, thd.StartWith(m_Settings));
  // Queue connects faster than the thread can take them; the end command may find no room.
  for (int i = 0; i < 200; ++i) thd.Connect(kGameServerId);
  thd.Release();
  EXPECT_FALSE(thd.IsRunning());
  EXPECT_EQ(0u, thd.GetHeld());
}

}  // namespace
