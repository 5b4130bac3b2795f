// missionscript [--plain] <text.txt> <out.dat>: writes a UTF-8 script text as a stored
// mission script (--plain: CP949 not complemented, a fuzz seed). Exit 1 with the reason
// on a refusal; nothing is written then.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MissionScriptWriter.h"

int main(int argc, char** argv) {
  const bool bPlain = argc == 4 && std::string(argv[1]) == "--plain";
  if (bPlain) {
    --argc;
    ++argv;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: missionscript [--plain] <text.txt> <out.dat>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "missionscript: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string strText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<uint8_t> vOut;
  std::string strError;
  if (!WriteMissionScript(strText, &vOut, &strError, bPlain)) {
    std::fprintf(stderr, "missionscript: %s: %s\n", argv[1], strError.c_str());
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(vOut.data()), static_cast<std::streamsize>(vOut.size()));
  if (!out) {
    std::fprintf(stderr, "missionscript: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
