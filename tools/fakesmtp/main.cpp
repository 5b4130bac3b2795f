// fakesmtp [port]: the tests' fake mail server as a program, for trying the reporter by
// hand; prints each message it receives. Ends on Enter.
#include <cstdio>
#include <cstdlib>

#include "FakeSmtp.h"

int main(int argc, char** argv) {
  CFakeSmtpServer server;
  SFakeSmtpScript script;
  uint16_t nPort = static_cast<uint16_t>(argc > 1 ? std::atoi(argv[1]) : 2525);
  if (!server.Open(nPort, script)) {
    std::fprintf(stderr, "fakesmtp: cannot listen on 127.0.0.1:%u\n", nPort);
    return 1;
  }
  std::printf("fakesmtp: listening on 127.0.0.1:%u; Enter ends\n", server.Port());
  std::getchar();
  for (const std::string& s : server.Messages()) {
    std::printf("---\n%s\n", s.c_str());
  }
  server.Close();
  return 0;
}
