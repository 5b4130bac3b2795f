// Shared part of the replay drivers that stand in for libFuzzer in the gcc build: runs the
// fuzz target once on each file named on the command line or lying in a named folder
// (in name order; a named folder that does not exist is skipped, a file that cannot be
// read fails the run).
#ifndef Q7_TOOLS_REPLAYFILES_H
#define Q7_TOOLS_REPLAYFILES_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize);

// The files named and those in the named folders (not their sub-folders), sorted per folder.
inline std::vector<std::string> ReplayPaths(int argc, char** argv) {
  std::vector<std::string> vPaths;
  for (int i = 1; i < argc; ++i) {
    std::error_code ec;
    if (!std::filesystem::is_directory(argv[i], ec)) {
      if (std::filesystem::exists(argv[i], ec)) vPaths.push_back(argv[i]);
      continue;
    }
    std::vector<std::string> vDir;
    for (const auto& entry : std::filesystem::directory_iterator(argv[i], ec))
      if (entry.is_regular_file()) vDir.push_back(entry.path().string());
    std::sort(vDir.begin(), vDir.end());
    vPaths.insert(vPaths.end(), vDir.begin(), vDir.end());
  }
  return vPaths;
}

inline std::vector<uint8_t> ReadReplayFile(const std::string& strPath) {
  std::ifstream in(strPath, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "replay: cannot read %s\n", strPath.c_str());
    std::exit(1);
  }
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs the target on one input; an empty one gets a valid pointer, as from libFuzzer.
inline void ReplayOne(const std::vector<uint8_t>& v) {
  static const uint8_t kNothing = 0;
  LLVMFuzzerTestOneInput(v.empty() ? &kNothing : v.data(), v.size());
}

// Runs the target on every input the arguments name; the number of inputs run. With
// pInputs the inputs are kept there too.
inline size_t ReplayFiles(int argc, char** argv, std::vector<std::vector<uint8_t>>* pInputs = nullptr) {
  const std::vector<std::string> vPaths = ReplayPaths(argc, argv);
  for (const std::string& strPath : vPaths) {
    std::vector<uint8_t> v = ReadReplayFile(strPath);
    ReplayOne(v);
    if (pInputs) pInputs->push_back(std::move(v));
  }
  return vPaths.size();
}

#endif
