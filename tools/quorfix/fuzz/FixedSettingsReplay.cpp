// Driver for builds without libFuzzer: runs the target on the files (and folders of them)
// named on the command line, then on built-in text forms and a fixed sequence of their
// mutations.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ReplayFiles.h"


int main(int argc, char** argv) {
  const size_t nNamed = ReplayFiles(argc, argv);
  const std::string seeds[] = {
      "# scene scenechangetime 40\r\n# tovrinesk bullet4 1 2\r\n",
      "# banner opentime 100 a b c d e f g h i j k l\r\n#x\r\n# \r\n",
      std::string("\x01", 1) + std::string(88, '\xC3'),
      "# " + std::string(600, 'S') + " " + std::string(600, 'k') + " 99999999999999999999",
  };
  uint32_t nState = 4711;
  auto Next = [&nState]() { return nState = nState * 1103515245u + 12345u; };
  size_t nRuns = 0;
  for (const std::string& strSeed : seeds) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(strSeed.data()), strSeed.size());
    for (int k = 0; k < 500; ++k, ++nRuns) {
      std::string v(strSeed);
      const unsigned nEdits = 1 + (Next() >> 16) % 4;
      for (unsigned e = 0; e < nEdits && !v.empty(); ++e) {
        const size_t nAt = (Next() >> 8) % v.size();
        switch ((Next() >> 20) % 3) {
          case 0: v[nAt] = static_cast<char>(Next() >> 24); break;  // change a byte
          case 1: v.resize(nAt); break;                              // cut the text
          default: v.insert(nAt, 1, " #\r\n\t"[(Next() >> 24) % 5]);  // a separator more
        }
      }
      LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(v.data()), v.size());
    }
  }
  std::printf("replayed %zu named inputs and %zu mutated inputs\n", nNamed, nRuns);
  return 0;
}
