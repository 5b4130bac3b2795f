// fakeupdate [port [none|busy|FILE...]]: a fake update server on 127.0.0.1 (default port
// 5432, the upgrader's) for end-to-end runs. "none" (the default) answers that the
// application is current, "busy" that the server has too many users; file names send
// those files, numbered 1, 2, ... with action 0, as the whole reply. Runs until Enter.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "FakeUpdateServer.h"

int main(int argc, char** argv) {
  const int nPort = argc > 1 ? std::atoi(argv[1]) : 5432;
  if (nPort <= 0 || nPort > 65535) {
    std::fprintf(stderr, "usage: fakeupdate [port [none|busy|FILE...]]\n");
    return 2;
  }
  FakeUpdate::Bytes vReply;
  if (argc > 2 && std::strcmp(argv[2], "busy") == 0) {
    vReply = FakeUpdate::FileBlock(0, 0, {}, 0, 0x1234567);
  } else if (argc > 2 && std::strcmp(argv[2], "none") != 0) {
    const int nCount = argc - 2;
    for (int i = 2; i < argc; ++i) {
      std::ifstream f(argv[i], std::ios::binary);
      if (!f) {
        std::fprintf(stderr, "fakeupdate: cannot read %s\n", argv[i]);
        return 1;
      }
      const FakeUpdate::Bytes vData((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
      const FakeUpdate::Bytes v = FakeUpdate::FileBlock(i - 1, 0, vData, nCount);
      vReply.insert(vReply.end(), v.begin(), v.end());
    }
  } else {
    vReply = FakeUpdate::FileBlock(0, 0, {}, 0);
  }
  CFakeUpdateServer server;
  if (!server.Open(uint16_t(nPort))) {
    std::fprintf(stderr, "fakeupdate: cannot listen on 127.0.0.1:%d\n", nPort);
    return 1;
  }
  server.SetReply(vReply);
  std::printf("fakeupdate: listening on 127.0.0.1:%d; Enter ends\n", int(server.GetPort()));
  std::fflush(stdout);
  std::getchar();
  return 0;
}
