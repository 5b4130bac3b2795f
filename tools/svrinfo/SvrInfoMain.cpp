// svrinfo_writer OUT: writes the demo server list to OUT (the client reads it as
// PATH\svr.info).
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "SvrInfoWriter.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: svrinfo_writer OUT\n");
    return 2;
  }
  CSvrInfoWriter writer;
  writer.SetDemo();
  // The file's folder is made when missing.
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(argv[1]).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (!writer.Write(argv[1])) {
    std::fprintf(stderr, "svrinfo_writer: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
