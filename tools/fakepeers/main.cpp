// Runs the fake list server (UDP) and game server (TCP) on 127.0.0.1 until Enter.
// Usage: fakepeers [port]   (default 9874, the client's default port)
#include <cstdio>
#include <cstdlib>

#include "FakePeers.h"

int main(int argc, char** argv) {
  const uint16_t nPort = static_cast<uint16_t>(argc > 1 ? std::atoi(argv[1]) : 9874);
  CFakeListServer list;
  CFakeGameServer game;
  if (!list.Open(nPort) || !game.Open(nPort)) {
    std::fprintf(stderr, "fakepeers: port %u is not free on 127.0.0.1\n", nPort);
    return 1;
  }
  std::printf("fakepeers: list server (UDP) and game server (TCP) on 127.0.0.1:%u; Enter ends\n", nPort);
  std::getchar();
  return 0;
}
