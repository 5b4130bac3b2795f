// lvdata_writer OUT: writes the demo level table to OUT (the client reads it as
// kor\public\lvdata.tlv).
#include <cstdio>

#include "LvDataWriter.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lvdata_writer OUT\n");
    return 2;
  }
  CLvDataWriter writer;
  writer.SetDemo();
  if (!writer.Write(argv[1])) {
    std::fprintf(stderr, "lvdata_writer: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
