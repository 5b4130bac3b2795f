// Driver for builds without libFuzzer: runs the target on the files (and folders of them)
// named on the command line, then on sprite sets made by the writer and a fixed sequence
// of their mutations.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "ReplayFiles.h"

#include "DmsWriter.h"


int main(int argc, char** argv) {
  const size_t nNamed = ReplayFiles(argc, argv);
  std::vector<CDmsBytes> seeds;
  for (uint16_t nFormat : {uint16_t(eDmsPal8), uint16_t(eDmsRgb555), uint16_t(eDmsRgb565)}) {
    SDmsDesc d;
    d.s_nFormat = nFormat;
    d.s_strName = "seed.dms";
    SDmsFrameDesc f;
    f.s_nWidth = 20;
    f.s_nHeight = 12;
    f.s_nOriginX = 4;
    f.s_Bound = SDmsBox{1, 1, 18, 10};
    FillChecker(f, 7, -1);
    d.s_vFrames.push_back(f);
    f.s_nWidth = 9;
    f.s_nHeight = 6;
    FillDisc(f, 200);
    d.s_vFrames.push_back(f);
    seeds.push_back(WriteDms(d));
  }
  uint32_t nState = 4711;
  auto Next = [&nState]() { return nState = nState * 1103515245u + 12345u; };
  size_t nRuns = 0;
  for (const CDmsBytes& seed : seeds) {
    LLVMFuzzerTestOneInput(seed.data(), seed.size());
    for (int k = 0; k < 600; ++k, ++nRuns) {
      CDmsBytes v(seed);
      const unsigned nEdits = 1 + (Next() >> 16) % 4;
      for (unsigned e = 0; e < nEdits && !v.empty(); ++e) {
        const size_t nAt = (Next() >> 8) % v.size();
        switch ((Next() >> 20) % 3) {
          case 0: v[nAt] = static_cast<uint8_t>(Next() >> 24); break;  // change a byte
          case 1: v.resize(nAt); break;                                 // cut the file
          default: v[nAt] ^= static_cast<uint8_t>(1u << ((Next() >> 24) % 8));  // flip a bit
        }
      }
      LLVMFuzzerTestOneInput(v.data(), v.size());
    }
  }
  std::printf("replayed %zu named inputs and %zu mutated inputs\n", nNamed, nRuns);
  return 0;
}
