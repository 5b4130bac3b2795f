// q7demoserver: serves the demo world (the built-in one or a world file) until it is
// ended, writing one line per received message to standard output.
// Usage: q7demoserver [-world FILE] [-port N] [-portfile FILE]
//   -port 0 (the default) lets the server pick a port free on all its addresses;
//   -portfile receives that port as decimal text once every socket is bound.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "DemoServer.h"

namespace {

void PrintLine(const std::string& strLine, void*) {
  std::printf("%s\n", strLine.c_str());
  std::fflush(stdout);
}

int Fail(const char* pWhat, const char* pDetail) {
  std::fprintf(stderr, "q7demoserver: %s%s\n", pWhat, pDetail);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const char* pWorld = 0;
  const char* pPortFile = 0;
  long nPort = 0;
  for (int i = 1; i < argc; ++i) {
    const bool bValue = i + 1 < argc;
    if (std::strcmp(argv[i], "-world") == 0 && bValue) pWorld = argv[++i];
    else if (std::strcmp(argv[i], "-portfile") == 0 && bValue) pPortFile = argv[++i];
    else if (std::strcmp(argv[i], "-port") == 0 && bValue) nPort = std::strtol(argv[++i], 0, 10);
    else return Fail("usage: q7demoserver [-world FILE] [-port N] [-portfile FILE]", "");
  }
  if (nPort < 0 || nPort > 65535) return Fail("the port must be 0 to 65535", "");
  SDemoWorld world;
  if (pWorld) {
    uint32_t nLine = 0;
    const EDemoWorldError e = DemoWorld::Load(pWorld, &world, &nLine);
    if (e != eWorldOk) {
      std::fprintf(stderr, "q7demoserver: %s, line %u: %s\n", pWorld, nLine, DemoWorld::ErrorName(e));
      return 1;
    }
  } else if (!DemoWorld::LoadBuiltIn(&world)) {
    return Fail("the built-in world is damaged", "");
  }
  CDemoServer server;
  server.SetLogSink(PrintLine, 0);
  if (!server.Init(world, static_cast<uint16_t>(nPort))) return Fail("", server.GetError().c_str());
  if (pPortFile) {
    FILE* pFile = std::fopen(pPortFile, "w");
    if (pFile == 0 || std::fprintf(pFile, "%u\n", server.GetPort()) < 0 || std::fclose(pFile) != 0)
      return Fail("cannot write the port to ", pPortFile);
  }
  if (!server.Start()) return Fail("the serving thread did not start", "");
  std::printf("q7demoserver: serving on port %u\n", server.GetPort());
  std::fflush(stdout);
  for (;;) Sleep(1000);
}
