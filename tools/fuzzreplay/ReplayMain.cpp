// Driver for builds without libFuzzer: runs the target on every input the command line
// names (files, or folders of them: the writers' seeds and the kept inputs), then on a
// fixed sequence of mutations of each (a byte changed, a bit flipped, a cut, a byte put
// in, a stretch doubled), so the gcc build's sanitizers see more than the inputs alone.
// No input at all fails the run: the seeds were not written.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "ReplayFiles.h"

namespace {

const int kMutationsPerInput = 200;

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::vector<uint8_t>> vInputs;
  if (ReplayFiles(argc, argv, &vInputs) == 0) {
    std::fprintf(stderr, "replay: no inputs in the named files and folders\n");
    return 1;
  }
  uint32_t nState = 2024;
  auto Next = [&nState]() { return nState = nState * 1103515245u + 12345u; };
  size_t nRuns = 0;
  for (const std::vector<uint8_t>& vInput : vInputs) {
    for (int k = 0; k < kMutationsPerInput; ++k, ++nRuns) {
      std::vector<uint8_t> v(vInput);
      const unsigned nEdits = 1 + (Next() >> 16) % 4;
      for (unsigned e = 0; e < nEdits; ++e) {
        const size_t nAt = v.empty() ? 0 : (Next() >> 8) % v.size();
        const uint8_t nByte = static_cast<uint8_t>(Next() >> 24);
        switch ((Next() >> 20) % 5) {
          case 0: if (!v.empty()) v[nAt] = nByte; break;                           // change a byte
          case 1: if (!v.empty()) v[nAt] ^= static_cast<uint8_t>(1u << (nByte % 8)); break;  // flip a bit
          case 2: v.resize(nAt); break;                                             // cut
          case 3: v.insert(v.begin() + static_cast<std::ptrdiff_t>(nAt), nByte); break;  // put a byte in
          default: {                                                                // double a stretch
            const size_t nLen = v.size() - nAt < 64 ? v.size() - nAt : 64;
            std::vector<uint8_t> vPart(v.begin() + static_cast<std::ptrdiff_t>(nAt),
                                       v.begin() + static_cast<std::ptrdiff_t>(nAt + nLen));
            v.insert(v.begin() + static_cast<std::ptrdiff_t>(nAt), vPart.begin(), vPart.end());
          }
        }
      }
      ReplayOne(v);
    }
  }
  std::printf("replayed %zu inputs and %zu mutations\n", vInputs.size(), nRuns);
  return 0;
}
