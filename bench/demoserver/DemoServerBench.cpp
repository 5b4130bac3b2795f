// The bare round trip of the messages a login sends (3 login, 46 friend list by
// datagram, 16 notice) to the demo server on its thread, from a peer-codec client over
// loopback: each message alone and the three in a row, median and mean of many rounds.
// The time the client's screens add on top (ticks, slides) is not in these figures.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchTimer.h"
#include "DemoClient.h"
#include "DemoServer.h"

namespace {

const int kRounds = 500;
const uint32_t kWaitMs = 5000;
const uint32_t kLoopback = 0x7F000001;

struct SFigures {
  const char* s_pName;
  std::vector<double> s_vSeconds;
};

void Print(SFigures& f) {
  if (f.s_vSeconds.empty()) {
    std::printf("%-28s no answer\n", f.s_pName);
    return;
  }
  std::sort(f.s_vSeconds.begin(), f.s_vSeconds.end());
  double fSum = 0;
  for (double s : f.s_vSeconds) fSum += s;
  std::printf("%-28s median %8.1f us  mean %8.1f us  (%u rounds)\n", f.s_pName,
              f.s_vSeconds[f.s_vSeconds.size() / 2] * 1e6, fSum / f.s_vSeconds.size() * 1e6,
              static_cast<unsigned>(f.s_vSeconds.size()));
}

}  // namespace

int main() {
  SDemoWorld world;
  CDemoServer server;
  if (!DemoWorld::LoadBuiltIn(&world) || !server.Init(world, 0) || !server.Start()) {
    std::fprintf(stderr, "demoserver_bench: the demo server did not start: %s\n", server.GetError().c_str());
    return 1;
  }
  CDemoClient client;
  if (!client.Connect(kLoopback, server.GetPort()) || !client.BindDatagram(kLoopback, 0)) {
    std::fprintf(stderr, "demoserver_bench: no link to the demo server\n");
    return 1;
  }
  const PeerCodec::Bytes login = DemoRequest::Login("tester", "demo", 196608, 0);
  const PeerCodec::Bytes notice = DemoRequest::Plain(16);
  SFigures aFigures[] = {{"3 login -> 4", {}}, {"46 friend list -> 47", {}}, {"16 notice -> 17", {}},
                         {"3, 46, 16 in a row", {}}};
  PeerCodec::Bytes reply;
  for (int i = 0; i < kRounds; ++i) {
    const PeerCodec::Bytes friends =
        DemoRequest::FriendList(static_cast<uint8_t>(i), kLoopback, client.GetDatagramPort(), 0);
    const double t0 = BenchSeconds();
    if (!client.Send(login) || !client.Receive(&reply, kWaitMs) || reply[0] != 4) break;
    const double t1 = BenchSeconds();
    if (!client.SendDatagram(friends, kLoopback, server.GetPort()) || !client.ReceiveDatagram(&reply, kWaitMs) ||
        reply[0] != 47)
      break;
    const double t2 = BenchSeconds();
    if (!client.Send(notice) || !client.Receive(&reply, kWaitMs) || reply[0] != 17) break;
    const double t3 = BenchSeconds();
    aFigures[0].s_vSeconds.push_back(t1 - t0);
    aFigures[1].s_vSeconds.push_back(t2 - t1);
    aFigures[2].s_vSeconds.push_back(t3 - t2);
    aFigures[3].s_vSeconds.push_back(t3 - t0);
  }
  std::printf("demo server round trips over loopback (peer-codec client)\n");
  for (SFigures& f : aFigures) Print(f);
  server.Stop();
  return 0;
}
