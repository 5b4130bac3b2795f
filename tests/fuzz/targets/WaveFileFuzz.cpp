// Fuzz target of the wave file reader: the input is a RIFF WAVE file walked by ParseWave,
// once from memory and once through a source whose reads fail part way (a file cut while
// it is read). Asserts: no sanitizer report; an accepted layout lies inside the file (the
// data chunk, and the format with exactly its extra bytes); what the cut source accepts,
// the whole file gives the same.
#include <cstdint>
#include <cstdlib>

#include "WaveFile.h"

namespace {

// Reports the whole size but reads nothing past nReadable.
class CCutSource : public CWaveSource {
 public:
  CCutSource(const uint8_t* pData, uint32_t nSize, uint32_t nReadable)
      : m_Inner(pData, nSize), m_nSize(nSize), m_nReadable(nReadable) {}
  uint32_t Size() override { return m_nSize; }
  uint32_t ReadAt(uint32_t nOffset, void* pDst, uint32_t nBytes) override {
    if (nOffset >= m_nReadable) return 0;
    const uint32_t nLeft = m_nReadable - nOffset;
    return m_Inner.ReadAt(nOffset, pDst, nBytes < nLeft ? nBytes : nLeft);
  }

 private:
  CMemoryWaveSource m_Inner;
  uint32_t m_nSize;
  uint32_t m_nReadable;
};

void CheckLayout(const SWaveLayout& layout, uint32_t nFile) {
  if (layout.s_vFormat.size() < kWaveFormatHead) std::abort();
  if (layout.s_nFormatTag != 1) {
    const uint32_t nExtra = layout.s_vFormat[16] | (layout.s_vFormat[17] << 8);
    if (layout.s_vFormat.size() != kWaveFormatHead + nExtra) std::abort();
  } else if (layout.s_vFormat.size() != kWaveFormatHead) {
    std::abort();
  }
  if (layout.s_nDataOffset < 20 || uint64_t(layout.s_nDataOffset) + layout.s_nDataSize > nFile) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  CMemoryWaveSource memory(pData, nSize);
  SWaveLayout layout;
  const EWaveResult eResult = ParseWave(memory, &layout);
  if (WaveResultName(eResult)[0] == 0) std::abort();
  if (eResult == eWaveOk) CheckLayout(layout, static_cast<uint32_t>(nSize));

  const uint32_t nReadable = static_cast<uint32_t>(nSize - nSize / 4);
  CCutSource cut(pData, static_cast<uint32_t>(nSize), nReadable);
  SWaveLayout cutLayout;
  const EWaveResult eCut = ParseWave(cut, &cutLayout);
  if (eCut == eWaveOk) {
    CheckLayout(cutLayout, static_cast<uint32_t>(nSize));
    // What the cut source could read, the whole file reads the same.
    if (eResult != eWaveOk || cutLayout.s_vFormat != layout.s_vFormat) std::abort();
    if (cutLayout.s_nDataOffset != layout.s_nDataOffset || cutLayout.s_nDataSize != layout.s_nDataSize) std::abort();
  }
  return 0;
}
