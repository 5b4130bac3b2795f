/*
 * Finds the format and the sample data of a RIFF WAVE file through a CWaveSource, without loading
 * the samples. ParseWave checks the form header, copies the fmt chunk, then locates the data
 * chunk, using FindChunk for both searches. Sizes read from the file are checked before use. The
 * result gives the kind of failure, while the step tells which stage stopped, as several stages
 * share one result.
 */
#include "WaveFile.h"

#include <cstring>

namespace {

uint32_t ReadLe32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Finds the chunk with the id inside [nBegin, nEnd); chunks are padded to even sizes.
bool FindChunk(CWaveSource& source, uint32_t nBegin, uint32_t nEnd, const char* pId,
               uint32_t* pBody, uint32_t* pSize) {
  uint32_t nAt = nBegin;
  // Testing nEnd first keeps the unsigned subtraction from wrapping.
  while (nEnd >= 8 && nAt <= nEnd - 8) {
    uint8_t head[8];
    if (source.ReadAt(nAt, head, 8) != 8) return false;
    uint32_t nSize = ReadLe32(head + 4);
    // The size is handed back as the file states it; the caller must check it against its own
    // limits.
    if (std::memcmp(head, pId, 4) == 0) {
      *pBody = nAt + 8;
      *pSize = nSize;
      return true;
    }
    // A chunk at 12 with size 5 is followed by one at 12 + 8 + 5 + 1 = 26. The 64-bit sum keeps a
    // huge size from wrapping backwards, so the scan always moves forward and ends.
    uint64_t nNext = uint64_t(nAt) + 8 + nSize + (nSize & 1);
    if (nNext > nEnd) return false;
    nAt = uint32_t(nNext);
  }
  return false;
}

// The result of the parse, and the step it stopped at.
EWaveResult Stop(EWaveResult eResult, EWaveStep eStep, EWaveStep* pStep) {
  *pStep = eStep;
  return eResult;
}

}  // namespace

CMemoryWaveSource::CMemoryWaveSource(const uint8_t* pData, size_t nSize)
    : m_pData(pData), m_nSize(nSize > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(nSize)) {}

uint32_t CMemoryWaveSource::Size() { return m_nSize; }

uint32_t CMemoryWaveSource::ReadAt(uint32_t nOffset, void* pDst, uint32_t nBytes) {
  // This test also keeps the subtraction below from wrapping.
  if (nOffset >= m_nSize) return 0;
  uint32_t nLeft = m_nSize - nOffset;
  uint32_t n = nBytes < nLeft ? nBytes : nLeft;
  std::memcpy(pDst, m_pData + nOffset, n);
  return n;
}

EWaveResult ParseWave(CWaveSource& source, SWaveLayout* pLayout, EWaveStep* pStep) {
  EWaveStep eStep;
  if (pStep == nullptr) pStep = &eStep;
  uint32_t nFile = source.Size();
  uint8_t head[12];
  if (source.ReadAt(0, head, 12) != 12 || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0) {
    return Stop(eWaveNotRiffWave, eWaveStepNotRiff, pStep);
  }
  // The form ends where its size says, or at the end of a cut file.
  uint64_t nFormEnd = uint64_t(ReadLe32(head + 4)) + 8;
  uint32_t nEnd = nFormEnd < nFile ? uint32_t(nFormEnd) : nFile;

  uint32_t nFmt = 0, nFmtSize = 0;
  if (!FindChunk(source, 12, nEnd, "fmt ", &nFmt, &nFmtSize)) return Stop(eWaveNoFmt, eWaveStepNoFmt, pStep);
  // Reads never run past the chunk or the file.
  uint64_t nFmtEnd64 = uint64_t(nFmt) + nFmtSize;
  uint32_t nFmtEnd = nFmtEnd64 < nEnd ? uint32_t(nFmtEnd64) : nEnd;
  // A found body starts at or before nEnd, so this difference cannot wrap.
  if (nFmtEnd - nFmt < 16) return Stop(eWaveShortFmt, eWaveStepReadFormat, pStep);

  // The zero fill leaves the extra-byte count at offset 16 as 0 for tag 1, where just 16 bytes are
  // read.
  std::vector<uint8_t> vFormat(kWaveFormatHead, 0);
  if (source.ReadAt(nFmt, vFormat.data(), 16) != 16) return Stop(eWaveShortFmt, eWaveStepReadFormat, pStep);
  uint16_t nTag = uint16_t(vFormat[0] | (vFormat[1] << 8));
  if (nTag != 1) {
    if (nFmtEnd - nFmt < 18 || source.ReadAt(nFmt + 16, vFormat.data() + 16, 2) != 2) {
      return Stop(eWaveShortFmt, eWaveStepReadExtraCount, pStep);
    }
    uint32_t nExtra = uint32_t(vFormat[16] | (vFormat[17] << 8));
    // The earlier test for 18 bytes makes this subtraction valid.
    if (nFmtEnd - nFmt - 18 < nExtra) return Stop(eWaveShortFmt, eWaveStepReadExtra, pStep);
    vFormat.resize(kWaveFormatHead + nExtra);
    if (nExtra != 0 && source.ReadAt(nFmt + 18, vFormat.data() + kWaveFormatHead, nExtra) != nExtra) {
      return Stop(eWaveShortFmt, eWaveStepReadExtra, pStep);
    }
  }
  // Leaving the fmt chunk: what lies behind a chunk that runs past its form is not part of it.
  if (nFmtEnd64 > nEnd) return Stop(eWaveNoData, eWaveStepAscend, pStep);

  uint32_t nData = 0, nDataSize = 0;
  // The search restarts at the first chunk, so data may also stand before fmt.
  if (!FindChunk(source, 12, nEnd, "data", &nData, &nDataSize)) return Stop(eWaveNoData, eWaveStepNoData, pStep);
  // The samples are measured against the file, not the form, so a form size that is too small does
  // not reject them.
  if (uint64_t(nData) + nDataSize > nFile) return Stop(eWaveDataBeyondFile, eWaveStepNoData, pStep);

  // The layout is written after the last check, so a failed parse leaves it untouched.
  pLayout->s_vFormat.swap(vFormat);
  pLayout->s_nFormatTag = nTag;
  pLayout->s_nDataOffset = nData;
  pLayout->s_nDataSize = nDataSize;
  return Stop(eWaveOk, eWaveStepDone, pStep);
}

const char* WaveResultName(EWaveResult eResult) {
  switch (eResult) {
    case eWaveOk: return "ok";
    case eWaveNotRiffWave: return "not RIFF WAVE";
    case eWaveNoFmt: return "no fmt chunk";
    case eWaveShortFmt: return "short fmt chunk";
    case eWaveNoData: return "no data chunk";
    case eWaveDataBeyondFile: return "data beyond the file";
  }
  return "unknown";
}
