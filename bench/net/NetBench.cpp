// Messages per second and the time from the fake server's write to the ring slot, for
// payloads of 12, 280, 1492 and 11 264 bytes over loopback, beside a plain loopback TCP
// echo of the same sizes (one way = half its round trip). Run under Wine in the test
// environment (bench/run.sh).
#include <winsock2.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "BenchTimer.h"
#include "FakePeers.h"
#include "NetworkMgr.h"
#include "PacketTable.h"
#include "SvrInfoWriter.h"

namespace {

const uint16_t kPort = 24100;
const size_t kSizes[] = {12, 280, 1492, 11264};
const int kBurst = 1000;
const int kRounds = 200;

// Polls without sleeping, so no wake-up delay gets into the figures. The limit is a point on the
// BenchSeconds clock, not a duration, and the queue is checked before the clock, so a waiting
// message is taken even after the limit.
bool WaitOne(CNetworkMgr& mgr, double fLimit) {
  while (!mgr.IsMsg())
    if (BenchSeconds() > fLimit) return false;
  mgr.PopMsg();
  return true;
}

void BenchRing(CNetworkMgr& mgr, CFakeGameServer& game, size_t n) {
  const FakePeers::Bytes frame = FakePeers::Frame(FakePeers::MakePayload(17, n));
  FakePeers::Bytes burst;
  for (int i = 0; i < kBurst; ++i) burst.insert(burst.end(), frame.begin(), frame.end());
  double fStart = BenchSeconds();
  // The burst is written from a second thread while this one drains the ring. At the largest size
  // it holds over 11 MB, more than a blocking send could be relied on to finish with nobody
  // reading.
  std::thread writer([&] { game.SendBytes(burst); });
  int nGot = 0;
  while (nGot < kBurst && WaitOne(mgr, fStart + 20)) ++nGot;
  const double fRate = nGot / (BenchSeconds() - fStart);
  // Joined before the second phase so that no burst write overlaps the single-message timing; the
  // thread also uses the local burst by reference.
  writer.join();
  double fSum = 0;
  // One message in flight at a time. The clock starts before the write, so the cost of the send
  // call is part of the figure.
  for (int i = 0; i < kRounds; ++i) {
    const double t0 = BenchSeconds();
    game.SendBytes(frame);
    if (!WaitOne(mgr, t0 + 5)) break;
    fSum += BenchSeconds() - t0;
  }
  std::printf("client ring  %6u bytes %10.0f msg/s %9.1f us write-to-slot\n", static_cast<unsigned>(n), fRate,
              fSum / kRounds * 1e6);
}

void BenchEcho(size_t n) {
  SOCKET hListen = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in sa = {};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(kPort + 1);
  sa.sin_addr.s_addr = inet_addr("127.0.0.1");
  bind(hListen, reinterpret_cast<sockaddr*>(&sa), sizeof(sa));
  listen(hListen, 1);
  // Returns the pieces just as recv delivers them and ends when the client side closes its socket.
  std::thread echo([&] {
    SOCKET h = accept(hListen, 0, 0);
    std::vector<char> v(65536);
    for (int k; (k = recv(h, v.data(), static_cast<int>(v.size()), 0)) > 0;) send(h, v.data(), k, 0);
    closesocket(h);
  });
  SOCKET h = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  connect(h, reinterpret_cast<sockaddr*>(&sa), sizeof(sa));
  BOOL bOn = TRUE;
  // Without this, Nagle's algorithm could hold back small sends until an acknowledgement came.
  setsockopt(h, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&bOn), sizeof(bOn));
  std::vector<char> v(n + 12, 'x'), back(n + 12);
  const double fStart = BenchSeconds();
  for (int i = 0; i < kRounds; ++i) {
    send(h, v.data(), static_cast<int>(v.size()), 0);
    // TCP keeps no message boundaries, so the reply is gathered piece by piece until all n + 12
    // bytes are back.
    for (size_t nGot = 0; nGot < back.size();) {
      const int k = recv(h, back.data() + nGot, static_cast<int>(back.size() - nGot), 0);
      if (k <= 0) break;
      nGot += static_cast<size_t>(k);
    }
  }
  // With a single message in flight, the rate is just the inverse of the round trip: 100 us prints
  // as 10000 msg/s and 50 us one way.
  const double fRound = (BenchSeconds() - fStart) / kRounds;
  std::printf("plain echo   %6u bytes %10.0f msg/s %9.1f us one way\n", static_cast<unsigned>(n), 1 / fRound,
              fRound / 2 * 1e6);
  // Closing this end first makes the echo thread's recv return, which lets the join finish.
  closesocket(h);
  echo.join();
  closesocket(hListen);
}

}  // namespace

int main() {
  char szTemp[MAX_PATH];
  GetTempPathA(sizeof(szTemp), szTemp);
  const std::string strDir = std::string(szTemp) + "q7netbench";
  CreateDirectoryA(strDir.c_str(), 0);
  CSvrInfoWriter w;
  w.AddServer(1, 0, 0, "127.0.0.1", "list");
  w.AddServer(2, 1, 0, "127.0.0.1", "login");
  w.AddServer(3, 3, 0, "127.0.0.1", "game");
  w.Write((strDir + "\\svr.info").c_str());
  CNetSettings settings;
  std::snprintf(settings.m_szPath, sizeof(settings.m_szPath), "%s", strDir.c_str());
  settings.m_nPort = kPort;
  CFakeGameServer game;
  CFakeListServer list;
  if (!game.Open(kPort) || !list.Open(kPort)) return 1;
  CNetworkMgr mgr;
  if (!mgr.InitWith(0, settings) || mgr.Connect(3) != 0) return 1;
  // Takes the connection's first message off the ring; left there, it would count as part of the
  // first burst.
  if (!WaitOne(mgr, BenchSeconds() + 5) || !game.WaitClient(2000)) return 1;
  for (size_t n : kSizes) BenchRing(mgr, game, n);
  for (size_t n : kSizes) BenchEcho(n);
  return 0;
}
