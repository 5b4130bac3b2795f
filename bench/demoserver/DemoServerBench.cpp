// The round trips of the messages a login sends to the demo server on its thread, from
// peer-codec clients over loopback: 3 login on a fresh link (the connect not timed),
// 46 friend list by datagram and 16 notice on a logged-in link, median and mean of many
// rounds (at least four seconds of them); bare, then with 1 and with 32 other sessions
// logged in and in the lobby, each chatting two lines a second (every line goes to every
// session in the lobby, whose clients read what they get). The time the client's screens add is not in these figures.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchTimer.h"
#include "DemoClient.h"
#include "DemoServer.h"

namespace {

// Rounds of a case: at least this many, and for at least this long, so that the chatter's
// lines come in numbers.
const int kRounds = 300;
const double kSeconds = 4.0;
const uint32_t kWaitMs = 5000;
const uint32_t kLoopback = 0x7F000001;
const PeerCodec::Bytes kNotice = DemoRequest::Plain(16);

struct SFigures {
  const char* s_pName;
  std::vector<double> s_vSeconds;
};

void Print(SFigures& f) {
  if (f.s_vSeconds.empty()) {
    std::printf("  %-28s no answer\n", f.s_pName);
    return;
  }
  std::sort(f.s_vSeconds.begin(), f.s_vSeconds.end());
  double fSum = 0;
  for (double s : f.s_vSeconds) fSum += s;
  std::printf("  %-28s median %8.1f us  mean %8.1f us  (%u rounds)\n", f.s_pName,
              f.s_vSeconds[f.s_vSeconds.size() / 2] * 1e6, fSum / f.s_vSeconds.size() * 1e6,
              static_cast<unsigned>(f.s_vSeconds.size()));
}

// The next payload of this id, reading past others (chat lines of the lobby).
bool Await(CDemoClient& c, uint8_t nId) {
  PeerCodec::Bytes v;
  while (c.Receive(&v, kWaitMs))
    if (!v.empty() && v[0] == nId) return true;
  return false;
}

bool LogIn(CDemoClient& c, uint16_t nPort, const std::string& strId) {
  return c.Connect(kLoopback, nPort) && c.Send(DemoRequest::Login(strId, "demo", 196608, 0)) && Await(c, 4);
}

// nCount sessions in the lobby, each sending a chat line every 500 ms (spread evenly) and
// reading all it is sent, until Stop.
class CChatters {
 public:
  bool Start(uint16_t nPort, size_t nCount) {
    for (size_t i = 0; i < nCount; ++i) {
      m_vClients.emplace_back(new CDemoClient);
      CDemoClient& c = *m_vClients.back();
      if (!LogIn(c, nPort, "chat" + std::to_string(i)) || !c.Send(DemoRequest::Move(0)) || !Await(c, 58)) return false;
    }
    if (nCount) m_Thread = std::thread(&CChatters::Run, this);
    return true;
  }
  void Stop() {
    m_bStop = true;
    if (m_Thread.joinable()) m_Thread.join();
    m_vClients.clear();
  }
  uint64_t Lines() const { return m_nLines.load(); }

 private:
  void Run() {
    const double fStep = 0.5 / m_vClients.size();
    double fNext = BenchSeconds();
    size_t k = 0;
    PeerCodec::Bytes v;
    while (!m_bStop.load()) {
      if (BenchSeconds() >= fNext) {
        m_vClients[k]->Send(DemoRequest::Chat(0, "a line of the benchmark's chatter", "", 0));
        k = (k + 1) % m_vClients.size();
        fNext += fStep;
      }
      for (std::unique_ptr<CDemoClient>& c : m_vClients)
        while (c->Receive(&v, 0)) ++m_nLines;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  std::vector<std::unique_ptr<CDemoClient>> m_vClients;
  std::thread m_Thread;
  std::atomic<bool> m_bStop{false};
  std::atomic<uint64_t> m_nLines{0};
};

bool Measure(const char* pTitle, size_t nChatters, uint16_t nPort) {
  CChatters chatters;
  if (!chatters.Start(nPort, nChatters)) {
    std::fprintf(stderr, "demoserver_bench: the chatting sessions did not log in\n");
    return false;
  }
  CDemoClient client;
  if (!LogIn(client, nPort, "measured") || !client.BindDatagram(kLoopback, 0)) {
    std::fprintf(stderr, "demoserver_bench: no link to the demo server\n");
    return false;
  }
  SFigures aFigures[] = {{"3 login -> 4 (fresh link)", {}}, {"46 friend list -> 47", {}}, {"16 notice -> 17", {}}};
  PeerCodec::Bytes reply;
  const double fEnd = BenchSeconds() + kSeconds;
  for (int i = 0; i < kRounds || BenchSeconds() < fEnd; ++i) {
    CDemoClient fresh;
    if (!fresh.Connect(kLoopback, nPort)) break;
    const PeerCodec::Bytes login = DemoRequest::Login("fresh" + std::to_string(i), "demo", 196608, 0);
    const PeerCodec::Bytes friends =
        DemoRequest::FriendList(static_cast<uint8_t>(i), kLoopback, client.GetDatagramPort(), 0);
    const double t0 = BenchSeconds();
    if (!fresh.Send(login) || !fresh.Receive(&reply, kWaitMs) || reply[0] != 4) break;
    const double t1 = BenchSeconds();
    if (!client.SendDatagram(friends, kLoopback, nPort) || !client.ReceiveDatagram(&reply, kWaitMs) || reply[0] != 47)
      break;
    const double t2 = BenchSeconds();
    if (!client.Send(kNotice) || !client.Receive(&reply, kWaitMs) || reply[0] != 17) break;
    const double t3 = BenchSeconds();
    aFigures[0].s_vSeconds.push_back(t1 - t0);
    aFigures[1].s_vSeconds.push_back(t2 - t1);
    aFigures[2].s_vSeconds.push_back(t3 - t2);
  }
  const uint64_t nLines = chatters.Lines();
  chatters.Stop();
  std::printf("%s", pTitle);
  if (nChatters) std::printf(" (%llu chat lines delivered)", static_cast<unsigned long long>(nLines));
  std::printf("\n");
  for (SFigures& f : aFigures) Print(f);
  return true;
}

}  // namespace

int main() {
  SDemoWorld world;
  CDemoServer server;
  if (!DemoWorld::LoadBuiltIn(&world)) return 1;
  world.s_vBots.clear();  // only the sessions the benchmark makes
  if (!server.Init(world, 0) || !server.Start()) {
    std::fprintf(stderr, "demoserver_bench: the demo server did not start: %s\n", server.GetError().c_str());
    return 1;
  }
  std::printf("demo server round trips over loopback (peer-codec clients)\n");
  const bool bOk = Measure("bare", 0, server.GetPort()) &&
                   Measure("1 other session chatting 2 lines/s", 1, server.GetPort()) &&
                   Measure("32 other sessions chatting 2 lines/s each", 32, server.GetPort());
  server.Stop();
  return bOk ? 0 : 1;
}
