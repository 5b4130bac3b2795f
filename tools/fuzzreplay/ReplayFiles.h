// Shared part of the replay drivers that stand in for libFuzzer in the gcc build: runs the
// fuzz target once on each file named on the command line.
#ifndef Q7_TOOLS_REPLAYFILES_H
#define Q7_TOOLS_REPLAYFILES_H

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize);

// True when files were named (and replayed); the driver then runs nothing else.
inline bool ReplayFiles(int argc, char** argv) {
  if (argc <= 1) return false;
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    std::vector<uint8_t> v((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(v.data(), v.size());
  }
  return true;
}

#endif
