// Driver for builds without libFuzzer: runs the target on the files (and folders of them)
// named on the command line, then on built-in seeds (valid streams) and a fixed sequence
// of their mutations.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "ReplayFiles.h"

#include "PeerCodec.h"


namespace {

std::vector<std::vector<uint8_t>> Seeds() {
  std::vector<std::vector<uint8_t>> vSeeds;
  const size_t aLengths[] = {0, 1, 44, 64, 65, 300, PeerCodec::kGameMaxPayload};
  for (unsigned nShift = 2; nShift <= 7; ++nShift) {
    for (size_t nLen : aLengths) {
      std::vector<uint8_t> vSeed(1, static_cast<uint8_t>(0x80 | (nShift * 9 + nLen)));
      std::vector<uint8_t> vPayload(nLen, static_cast<uint8_t>(nLen));
      PeerCodec::WriteFrame(vPayload.data(), nLen, nShift, PeerCodec::kGameSignature, vSeed);
      PeerCodec::WriteFrame(vPayload.data(), nLen / 2, 9 - nShift, PeerCodec::kGameSignature, vSeed);
      vSeeds.push_back(vSeed);
    }
  }
  return vSeeds;
}

}  // namespace

int main(int argc, char** argv) {
  const size_t nNamed = ReplayFiles(argc, argv);
  uint32_t nState = 12345;
  auto Next = [&nState]() { return nState = nState * 1103515245u + 12345u; };
  size_t nRuns = 0;
  for (const std::vector<uint8_t>& vSeed : Seeds()) {
    LLVMFuzzerTestOneInput(vSeed.data(), vSeed.size());
    for (int k = 0; k < 300; ++k, ++nRuns) {
      std::vector<uint8_t> v(vSeed);
      const unsigned nEdits = 1 + (Next() >> 16) % 4;
      for (unsigned e = 0; e < nEdits; ++e) {
        const size_t nAt = (Next() >> 8) % v.size();
        switch ((Next() >> 20) % 3) {
          case 0: v[nAt] = static_cast<uint8_t>(Next() >> 24); break;   // change a byte
          case 1: v.resize(nAt + 1); break;                             // cut the stream
          default: v[nAt] ^= static_cast<uint8_t>(1u << ((Next() >> 24) % 8));  // flip a bit
        }
      }
      LLVMFuzzerTestOneInput(v.data(), v.size());
    }
  }
  std::printf("replayed %zu named inputs and %zu mutated streams\n", nNamed, nRuns);
  return 0;
}
