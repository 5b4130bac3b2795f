// The network thread and the manager for a few seconds against a hostile game and list
// server on 127.0.0.1, while the main thread keeps sending requests and draining the
// ring. Every choice comes from one seed, printed; Q7_SOAK_SEED repeats a run.
#include <winsock2.h>
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BoxRecorder.h"
#include "HostileBytes.h"
#include "HostileServer.h"
#include "NetworkMgr.h"
#include "SvrInfoWriter.h"
#include "ThdNetwork.h"

using HostileBytes::Draw;

namespace {

const uint32_t kGameServerId = 3;
const uint32_t kDefaultSeed = 0x51A7C0DEu;
// New connections start for this long (after every episode kind ran once).
const DWORD kSoakMs = 5000;
// The longest one connection may take before its close event.
const DWORD kEpisodeLimitMs = 8000;
// Reply time-out of the soak's settings: short, so that unanswered requests time out.
const uint32_t kReplyTimeoutMs = 150;
// Idle packet buffers of a running thread without a connection: all but the datagram
// receive's.
const DWORD kIdleFree = 49;
// Growth of private bytes or working set over the soak that still counts as bounded.
const SIZE_T kMemorySlack = 32u << 20;

const char* const kKindNames[CHostileServer::eEpCount] = {
    "valid", "silent", "flood", "oversize", "bad signature", "bad cipher", "short payload", "lying length",
    "truncated then close", "reset mid-frame"};

uint32_t SoakSeed() {
  const char* p = std::getenv("Q7_SOAK_SEED");
  return p != 0 && *p != 0 ? static_cast<uint32_t>(std::strtoul(p, 0, 0)) : kDefaultSeed;
}

bool IsPassive(uint32_t nKind) {
  return nKind == CHostileServer::eEpValid || nKind == CHostileServer::eEpSilent || nKind == CHostileServer::eEpFlood;
}

// Endings after which the client drops the stream itself and its thread goes on.
bool BreaksSurely(uint32_t nKind) {
  return nKind == CHostileServer::eEpOversize || nKind == CHostileServer::eEpBadSignature ||
         nKind == CHostileServer::eEpBadCipher || nKind == CHostileServer::eEpShortPayload;
}

struct SMemory {
  SIZE_T s_nPrivate;
  SIZE_T s_nWorkingSet;
};

SMemory ReadMemory() {
  PROCESS_MEMORY_COUNTERS_EX pmc = {};
  pmc.cb = sizeof(pmc);
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc), sizeof(pmc));
  // Wine leaves the private usage 0 and reports the private commit as page-file usage.
  return SMemory{pmc.PrivateUsage > pmc.PagefileUsage ? pmc.PrivateUsage : pmc.PagefileUsage, pmc.WorkingSetSize};
}

// What the main thread saw while one connection lasted.
struct SSeen {
  uint32_t s_nConnects = 0;       // event 109
  uint32_t s_nCloses = 0;         // event 110 read from the ring
  uint32_t s_nPosted = 0;         // the manager's close message posted to the window
  uint32_t s_nReason = 0;         // of the last event 110
  uint32_t s_nStale = 0;          // marked messages of another connection
  uint32_t s_nTimeouts = 0;       // event 111
  DWORD s_nConnectedAt = 0;
  DWORD s_nLastMarkAt = 0;
  std::vector<uint32_t> s_vPrefix;   // serials of the prefix, in arrival order
  uint32_t s_nAfterBreak = 0;        // marked messages sent behind a broken frame
};

// Sums over the whole soak.
struct STotals {
  uint32_t s_nEpisodes = 0;
  uint32_t s_nSessions = 0;
  uint32_t s_nServerLosses = 0;
  uint32_t s_nListReplies = 0;
  uint32_t s_nTimeouts = 0;
  uint32_t s_nForeignSent = 0;
  uint32_t s_nForeignCounted = 0;
  uint32_t s_nBadDatagrams = 0;
  uint32_t s_nBadFrames = 0;
  uint32_t s_nRingDropped = 0;
};

class NetSoak : public ::testing::Test {
 protected:
  void SetUp() override {
    static uint16_t s_nPort = 24100;
    s_nPort = static_cast<uint16_t>(s_nPort + 4);
    m_nPort = s_nPort;
    m_nSeed = SoakSeed();
    m_Rng.seed(m_nSeed + 7);
    std::printf("soak seed 0x%08X (Q7_SOAK_SEED repeats it)\n", m_nSeed);
    RecordProperty("seed", std::to_string(m_nSeed));
    char szTemp[MAX_PATH];
    GetTempPathA(sizeof(szTemp), szTemp);
    m_strDir = std::string(szTemp) + "q7soak" + std::to_string(m_nPort);
    CreateDirectoryA(m_strDir.c_str(), 0);
    CSvrInfoWriter w;
    w.AddServer(1, 0, 0, "127.0.0.1", "list");
    w.AddServer(2, 1, 0, "127.0.0.1", "login");
    w.AddServer(kGameServerId, 3, 0, "127.0.0.1", "hostile");
    ASSERT_TRUE(w.Write((m_strDir + "\\svr.info").c_str()));
    std::snprintf(m_Settings.m_szPath, sizeof(m_Settings.m_szPath), "%s", m_strDir.c_str());
    m_Settings.m_nPort = m_nPort;
    m_Settings.m_nReplyTimeout = kReplyTimeoutMs;
    m_hWnd = CreateWindowExA(0, "STATIC", "soak", 0, 0, 0, 0, 0, HWND_MESSAGE, 0, GetModuleHandleA(0), 0);
    ASSERT_NE(HWND(0), m_hWnd);
    ASSERT_TRUE(m_Server.Open(m_nPort, m_nSeed));
  }
  void TearDown() override {
    m_pMgr.reset();
    m_Server.Close();
    if (m_hWnd != 0) DestroyWindow(m_hWnd);
  }

  CThdNetwork& Thread() { return *m_pMgr->GetThread(); }

  std::string Describe(const CHostileServer::SPlan& plan) const {
    char sz[160];
    std::snprintf(sz, sizeof(sz), "connection %u (%s, %u marked, %u refused), seed 0x%08X", plan.s_nIndex,
                  kKindNames[plan.s_nKind], plan.s_nMarked, plan.s_nRefused, m_nSeed);
    return sz;
  }

  template <class Pred>
  bool WaitFor(Pred pred, DWORD nMs, SSeen& seen, const CHostileServer::SPlan& plan) {
    for (DWORD nStart = GetTickCount(); !pred(); Sleep(2)) {
      Pump(seen, plan, true);
      if (GetTickCount() - nStart >= nMs) return pred();
    }
    return true;
  }

  void StartSession() {
    m_pMgr.reset();
    m_pMgr.reset(new CNetworkMgr());
    ASSERT_EQ(1, m_pMgr->InitWith(m_hWnd, m_Settings));
    ++m_Tot.s_nSessions;
    m_nSessionForeignSent = 0;
  }

  // Adds the ended session's counts to the totals and drops it.
  void EndSession() {
    CThdNetwork& thd = Thread();
    EXPECT_EQ(0, thd.IsException()) << "code " << thd.ExpCd();
    EXPECT_EQ(m_nSessionForeignSent, thd.GetForeignDatagrams());
    m_Tot.s_nForeignSent += m_nSessionForeignSent;
    m_Tot.s_nForeignCounted += thd.GetForeignDatagrams();
    m_Tot.s_nBadDatagrams += thd.GetBadDatagrams();
    m_Tot.s_nBadFrames += thd.GetBadFrames();
    m_Tot.s_nRingDropped += m_pMgr->GetRingDropped();
    m_pMgr.reset();
  }

  // Takes the close messages and, with bRing, every message of the ring.
  void Pump(SSeen& seen, const CHostileServer::SPlan& plan, bool bRing) {
    MSG msg;
    while (PeekMessageA(&msg, m_hWnd, CNetworkMgr::kCloseMsg, CNetworkMgr::kCloseMsg, PM_REMOVE)) ++seen.s_nPosted;
    while (bRing && m_pMgr->IsMsg()) {
      const uint32_t nId = m_pMgr->GetMsgId(), nLen = m_pMgr->GetMsgLen();
      const uint8_t* p = m_pMgr->GetMsgData();
      if (nId == MSG_CONNECT_EVT) {
        ++seen.s_nConnects;
        seen.s_nConnectedAt = GetTickCount();
      } else if (nId == MSG_CLOSE_EVT) {
        ++seen.s_nCloses;
        seen.s_nReason = nLen;
      } else if (nId == MSG_TIMEOUT_EVT) {
        ++m_Tot.s_nTimeouts;
        ++seen.s_nTimeouts;
      } else if (nId == MSG_SERVER_LIST_ACK) {
        ++m_Tot.s_nListReplies;
      } else if (nId == HostileBytes::kMarkId && nLen >= HostileBytes::kMarkMinLen &&
                 FakePeers::GetU32(p + 8) == HostileBytes::kMarkMagic) {
        const uint32_t nSerial = FakePeers::GetU32(p + 16);
        seen.s_nLastMarkAt = GetTickCount();
        if (FakePeers::GetU32(p + 12) != plan.s_nIndex) ++seen.s_nStale;
        else if (nSerial & HostileBytes::kSerialAfterBreak) ++seen.s_nAfterBreak;
        else seen.s_vPrefix.push_back(nSerial);
      }
      m_pMgr->PopMsg();
    }
  }

  // One request of a drawn kind (with bQuiet none that awaits a reply), now and then a
  // burst of foreign datagrams.
  void Act(bool bForeign, bool bQuiet) {
    CThdNetwork& thd = Thread();
    int nResult = 0;
    bool bBox = true;
    uint32_t nPick = Draw(m_Rng, 0, 9);
    if (bQuiet && (nPick == 4 || nPick == 5 || nPick == 6)) nPick = 0;
    switch (nPick) {
      case 0: case 1: case 2: case 3: nResult = m_pMgr->ReqNoticeText(); break;
      case 4: nResult = m_pMgr->ReqFindUser("nobody", 0); break;
      case 5: case 6:
        nResult = static_cast<int>(m_pMgr->ReqServerList());
        bBox = false;
        break;
      case 7: nResult = m_pMgr->ReqChat("soak", 0, 0); break;
      default: break;
    }
    // Only a thread that the server's close ended refuses requests (with the box).
    if (nResult != 0) {
      EXPECT_FALSE(thd.IsRunning()) << "a request could not be queued; " << m_strNow;
      m_nRequestBoxes += bBox ? 1 : 0;
    }
    // The next burst waits until the thread has counted the last one.
    if (bForeign && thd.GetForeignDatagrams() == m_nSessionForeignSent && Draw(m_Rng, 0, 15) == 0)
      m_nSessionForeignSent += m_Server.SendForeign(Draw(m_Rng, 8, 48), "127.0.0.2", m_nPort);
  }

  void RunEpisode(const CHostileServer::SPlan& plan);
  void CheckEpisode(const CHostileServer::SPlan& plan, const SSeen& seen, bool bDisconnected, uint32_t nBadFrames,
                    uint32_t nRingDropped);

  uint16_t m_nPort = 0;
  uint32_t m_nSeed = 0;
  std::mt19937 m_Rng;
  std::string m_strDir;
  CNetSettings m_Settings;
  HWND m_hWnd = 0;
  CHostileServer m_Server;
  CBoxRecorder m_Boxes;
  std::unique_ptr<CNetworkMgr> m_pMgr;
  uint32_t m_nSessionForeignSent = 0;
  STotals m_Tot;
  std::string m_strNow;   // the connection under way
  size_t m_nRequestBoxes = 0;
  bool m_bVerbose = std::getenv("Q7_SOAK_VERBOSE") != 0;
};

void NetSoak::RunEpisode(const CHostileServer::SPlan& plan) {
  const uint32_t nKind = plan.s_nKind;
  CThdNetwork& thd = Thread();
  const uint32_t nBadFrames = thd.GetBadFrames(), nRingDropped = m_pMgr->GetRingDropped();
  // Foreign datagrams only while the thread surely outlives the connection, so that
  // every one of them is counted.
  const bool bForeign = IsPassive(nKind) || BreaksSurely(nKind);
  SSeen seen;
  m_strNow = Describe(plan);
  bool bDisconnected = false;
  bool bAsked = false;
  uint32_t nTimeoutsAsked = 0;   // time-outs seen when the silent server was asked
  bool bHoldRing = nKind == CHostileServer::eEpFlood;
  ASSERT_EQ(0u, m_pMgr->Connect(kGameServerId)) << Describe(plan);
  const DWORD nStart = GetTickCount();
  for (DWORD nNextAct = nStart; seen.s_nCloses == 0; Sleep(1)) {
    ASSERT_LT(GetTickCount() - nStart, kEpisodeLimitMs) << "no close event; " << Describe(plan);
    // The flood is left in the ring until the ring overflowed.
    if (bHoldRing && (m_pMgr->GetRingDropped() > nRingDropped || GetTickCount() - nStart > 3000)) bHoldRing = false;
    Pump(seen, plan, !bHoldRing);
    if (GetTickCount() >= nNextAct && !bHoldRing) {
      // Towards the silent server one request awaits its reply, and nothing re-arms it.
      if (nKind == CHostileServer::eEpSilent && !bAsked && seen.s_nConnects != 0) {
        EXPECT_EQ(0, m_pMgr->ReqFindUser("nobody", 0)) << m_strNow;
        bAsked = true;
        nTimeoutsAsked = seen.s_nTimeouts;
      } else {
        Act(bForeign, nKind == CHostileServer::eEpSilent);
      }
      nNextAct = GetTickCount() + Draw(m_Rng, 2, 6);
    }
    if (bDisconnected || seen.s_nConnects == 0 || !IsPassive(nKind)) continue;
    bool bDone = false;
    if (nKind == CHostileServer::eEpValid) bDone = seen.s_vPrefix.size() >= plan.s_nMarked;
    if (nKind == CHostileServer::eEpSilent)
      bDone = (bAsked && seen.s_nTimeouts > nTimeoutsAsked) || GetTickCount() - seen.s_nConnectedAt > 3000;
    if (nKind == CHostileServer::eEpFlood)
      bDone = !bHoldRing && m_Server.IsPrefixSent(plan.s_nIndex) && GetTickCount() - seen.s_nLastMarkAt > 150;
    if (bDone) {
      EXPECT_EQ(0u, m_pMgr->Disconnect()) << Describe(plan);
      bDisconnected = true;
    }
  }
  // The server finishes its side; a second close event would show meanwhile.
  ASSERT_TRUE(WaitFor([&] { return m_Server.GetLogs().size() > plan.s_nIndex; }, 5000, seen, plan)) << Describe(plan);
  WaitFor([] { return false; }, 30, seen, plan);
  if (nKind == CHostileServer::eEpSilent) {
    EXPECT_GT(seen.s_nTimeouts, nTimeoutsAsked) << "the unanswered request did not time out; " << m_strNow;
  }
  CheckEpisode(plan, seen, bDisconnected, thd.GetBadFrames() - nBadFrames, m_pMgr->GetRingDropped() - nRingDropped);
  if (!bDisconnected) ++m_Tot.s_nServerLosses;
  ++m_Tot.s_nEpisodes;
  if (m_bVerbose)
    std::printf("%s: reason %u, %u marked read, %u bad frames, free %lu, running %d\n", m_strNow.c_str(),
                seen.s_nReason, static_cast<unsigned>(seen.s_vPrefix.size()), thd.GetBadFrames() - nBadFrames,
                static_cast<unsigned long>(thd.GetFreeCount()), thd.IsRunning() ? 1 : 0);
  // The server's close ends the thread; the next connection needs a new manager.
  if (!bDisconnected && seen.s_nReason == CLOSE_CLOSED) {
    EXPECT_TRUE(WaitFor([&] { return !thd.IsRunning(); }, 3000, seen, plan)) << Describe(plan);
    EXPECT_EQ(0u, thd.Rv()) << Describe(plan);
    EndSession();
    StartSession();
    return;
  }
  EXPECT_TRUE(thd.IsRunning()) << Describe(plan);
  EXPECT_TRUE(WaitFor([&] { return thd.GetFreeCount() == kIdleFree; }, 3000, seen, plan))
      << thd.GetFreeCount() << " buffers idle; " << Describe(plan);
  EXPECT_TRUE(WaitFor([&] { return thd.GetForeignDatagrams() == m_nSessionForeignSent; }, 3000, seen, plan))
      << thd.GetForeignDatagrams() << " of " << m_nSessionForeignSent << " foreign datagrams counted; "
      << Describe(plan);
}

void NetSoak::CheckEpisode(const CHostileServer::SPlan& plan, const SSeen& seen, bool bDisconnected,
                           uint32_t nBadFrames, uint32_t nRingDropped) {
  const uint32_t nKind = plan.s_nKind;
  const CHostileServer::SLog log = m_Server.GetLogs()[plan.s_nIndex];
  const std::string strWhat = Describe(plan);
  // The link is reported lost exactly once, in the ring and to the window.
  EXPECT_EQ(1u, seen.s_nConnects) << strWhat;
  EXPECT_EQ(1u, seen.s_nCloses) << strWhat;
  EXPECT_EQ(1u, seen.s_nPosted) << strWhat;
  EXPECT_FALSE(log.s_bClientBad) << "the client's own frames broke; " << strWhat;
  EXPECT_EQ(0u, seen.s_nStale) << strWhat;
  // The prefix arrives in order, each frame once.
  for (size_t i = 1; i < seen.s_vPrefix.size(); ++i) EXPECT_LT(seen.s_vPrefix[i - 1], seen.s_vPrefix[i]) << strWhat;
  const size_t nPrefix = seen.s_vPrefix.size();
  if (nKind == CHostileServer::eEpFlood) {
    EXPECT_GT(nRingDropped, 0u) << strWhat;
    EXPECT_GE(nPrefix + nRingDropped, plan.s_nMarked) << strWhat;
  } else if (nKind == CHostileServer::eEpResetMidFrame) {
    EXPECT_LE(nPrefix, plan.s_nMarked) << strWhat;
  } else {
    EXPECT_EQ(plan.s_nMarked, nPrefix) << strWhat;
  }
  if (nKind != CHostileServer::eEpLyingLength) {
    EXPECT_EQ(0u, seen.s_nAfterBreak) << strWhat;
  }
  // Every refused frame and every frame that broke the stream is counted.
  if (BreaksSurely(nKind)) {
    EXPECT_EQ(plan.s_nRefused + 1, nBadFrames) << strWhat;
  } else if (nKind == CHostileServer::eEpResetMidFrame) {
    EXPECT_LE(nBadFrames, plan.s_nRefused) << strWhat;
  } else if (nKind == CHostileServer::eEpLyingLength) {
    EXPECT_GE(nBadFrames, plan.s_nRefused) << strWhat;
  } else {
    EXPECT_EQ(plan.s_nRefused, nBadFrames) << strWhat;
  }
  if (IsPassive(nKind)) {
    EXPECT_TRUE(bDisconnected) << strWhat;
    EXPECT_EQ(uint32_t(CLOSE_CLOSED), seen.s_nReason) << strWhat;
    EXPECT_FALSE(log.s_bServerClosed) << strWhat;
    return;
  }
  EXPECT_TRUE(log.s_bHostileSent) << "the client hung up before the ending; " << strWhat;
  if (BreaksSurely(nKind)) {
    EXPECT_EQ(uint32_t(CLOSE_ERROR), seen.s_nReason) << strWhat;
    EXPECT_FALSE(log.s_bServerClosed) << "the client kept the broken stream; " << strWhat;
  } else if (seen.s_nReason == CLOSE_CLOSED) {
    EXPECT_TRUE(log.s_bServerClosed) << strWhat;
  } else {
    // A send into the closing connection fails first.
    EXPECT_EQ(uint32_t(CLOSE_ERROR), seen.s_nReason) << strWhat;
  }
}

TEST_F(NetSoak, HostileServersNeitherCrashLeakNorLoseCount) {
  StartSession();
  ASSERT_FALSE(HasFatalFailure());
  SMemory before = {0, 0};
  const DWORD nStart = GetTickCount();
  for (uint32_t nIndex = 0; nIndex < CHostileServer::eEpCount || GetTickCount() - nStart < kSoakMs; ++nIndex) {
    CHostileServer::SPlan plan = {};
    SSeen between;
    ASSERT_TRUE(WaitFor([&] { return m_Server.GetNextPlan(plan); }, 5000, between, plan)) << "server stuck";
    ASSERT_EQ(nIndex, plan.s_nIndex);
    EXPECT_EQ(0u, between.s_nConnects + between.s_nCloses + between.s_nPosted) << "before " << Describe(plan);
    RunEpisode(plan);
    ASSERT_FALSE(HasFatalFailure());
    // Measured once the first connections made whatever a process makes only once.
    if (nIndex == 2) before = ReadMemory();
  }
  // The last session ends by the end command.
  CThdNetwork& thd = Thread();
  ASSERT_EQ(0u, thd.Stop());
  ASSERT_EQ(0u, thd.Wait(5000));
  EXPECT_EQ(DWORD(CThdNetwork::kResultEnd), thd.Rv());
  // Every buffer came back, the datagram receive's too.
  EXPECT_EQ(m_Settings.m_nBufferCount, thd.GetFreeCount());
  EndSession();
  const SMemory after = ReadMemory();
  const CHostileServer::SListCounts list = m_Server.GetListCounts();
  std::printf(
      "soak: %u connections in %u sessions, %u lost by the server; foreign datagrams %u sent %u counted; list "
      "requests %u (valid %u, bad %u, silent %u), replies read %u, bad datagrams counted %u; bad frames %u; ring "
      "drops %u; time-outs %u; private bytes %lu -> %lu KB, working set %lu -> %lu KB\n",
      m_Tot.s_nEpisodes, m_Tot.s_nSessions, m_Tot.s_nServerLosses, m_Tot.s_nForeignSent, m_Tot.s_nForeignCounted,
      list.s_nRequests, list.s_nValid, list.s_nBad, list.s_nSilent, m_Tot.s_nListReplies, m_Tot.s_nBadDatagrams,
      m_Tot.s_nBadFrames, m_Tot.s_nRingDropped, m_Tot.s_nTimeouts, static_cast<unsigned long>(before.s_nPrivate >> 10),
      static_cast<unsigned long>(after.s_nPrivate >> 10), static_cast<unsigned long>(before.s_nWorkingSet >> 10),
      static_cast<unsigned long>(after.s_nWorkingSet >> 10));
  // Foreign datagrams map one to one; the list server's damage is counted when it came.
  EXPECT_GT(m_Tot.s_nForeignSent, 0u);
  EXPECT_EQ(m_Tot.s_nForeignSent, m_Tot.s_nForeignCounted);
  EXPECT_GT(m_Tot.s_nBadDatagrams, 0u);
  EXPECT_LE(m_Tot.s_nBadDatagrams, list.s_nBad);
  EXPECT_GT(m_Tot.s_nBadFrames, 0u);
  EXPECT_GT(m_Tot.s_nRingDropped, 0u);
  EXPECT_GT(m_Tot.s_nListReplies, 0u);
  EXPECT_LE(m_Tot.s_nListReplies, list.s_nValid);
  EXPECT_GT(m_Tot.s_nTimeouts, 0u);
  EXPECT_GT(m_Tot.s_nSessions, 1u);
  // The only boxes are the full ring's warning and the refusals of an ended thread.
  size_t nRequestBoxes = 0;
  for (const SRecordedBox& box : m_Boxes.m_vBoxes) {
    if (box.s_strText == "RequestError") ++nRequestBoxes;
    else EXPECT_EQ("Message Queue Full", box.s_strText);
  }
  EXPECT_EQ(m_nRequestBoxes, nRequestBoxes);
  EXPECT_LT(after.s_nPrivate, before.s_nPrivate + kMemorySlack);
  EXPECT_LT(after.s_nWorkingSet, before.s_nWorkingSet + kMemorySlack);
}

}  // namespace
