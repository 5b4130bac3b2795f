// svrinfo_writer OUT: writes the demo server list to OUT (the client reads it as
// PATH\svr.info).
#include <cstdio>

#include "SvrInfoWriter.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: svrinfo_writer OUT\n");
    return 2;
  }
  CSvrInfoWriter writer;
  writer.SetDemo();
  if (!writer.Write(argv[1])) {
    std::fprintf(stderr, "svrinfo_writer: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
