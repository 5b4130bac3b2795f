// Layout of a RIFF WAVE file: the wave format (WAVEFORMATEX bytes, extra bytes included)
// and where the sample data lies. Platform-free: reads through a CWaveSource (memory here,
// the multimedia file I/O of Windows in LoadWaveBuffer). Nothing is kept past the call.
#ifndef Q7_MEDIA_AUDIO_CORE_WAVEFILE_H
#define Q7_MEDIA_AUDIO_CORE_WAVEFILE_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "WaveStep.h"

enum EWaveResult {
  eWaveOk = 0,
  eWaveNotRiffWave,   // no "RIFF" form of type "WAVE"
  eWaveNoFmt,         // no "fmt " chunk in the form
  eWaveShortFmt,      // fmt chunk shorter than its 16 bytes, extra count or extra bytes
  eWaveNoData,        // no "data" chunk in the form
  eWaveDataBeyondFile // the data chunk announces more bytes than the file holds
};

// Random-access reader of the file being parsed.
class CWaveSource {
 public:
  virtual ~CWaveSource() {}
  // Total size of the file in bytes.
  virtual uint32_t Size() = 0;
  // Copies up to nBytes from nOffset; returns the bytes copied (fewer at the end or on error).
  virtual uint32_t ReadAt(uint32_t nOffset, void* pDst, uint32_t nBytes) = 0;
};

// A file already in memory; does not own the bytes.
class CMemoryWaveSource : public CWaveSource {
 public:
  CMemoryWaveSource(const uint8_t* pData, size_t nSize);
  uint32_t Size() override;
  uint32_t ReadAt(uint32_t nOffset, void* pDst, uint32_t nBytes) override;

 private:
  const uint8_t* m_pData;
  uint32_t m_nSize;
};

struct SWaveLayout {
  std::vector<uint8_t> s_vFormat;  // WAVEFORMATEX: 16 bytes, 16-bit extra count, extra bytes
  uint16_t s_nFormatTag;
  uint32_t s_nDataOffset;          // first sample byte in the file
  uint32_t s_nDataSize;            // bytes of the data chunk
};

// Size of the WAVEFORMATEX head before the extra bytes.
const uint32_t kWaveFormatHead = 18;

// Walks the RIFF form; fills pLayout only on eWaveOk. pStep (may be null) gets the step
// that failed, or eWaveStepDone.
EWaveResult ParseWave(CWaveSource& source, SWaveLayout* pLayout, EWaveStep* pStep = nullptr);

// Short English name of a result, for logs and tests.
const char* WaveResultName(EWaveResult eResult);

#endif
