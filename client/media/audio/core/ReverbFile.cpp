/*
 * Converts reverb parameters to and from a fixed-size byte image. Encoding writes the four values
 * twice, as binary and as readable text; decoding uses the binary part alone, so editing the text
 * changes nothing.
 */
#include "ReverbFile.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

void PutFloat(uint8_t* p, float f) {
  // Shifting the bit pattern fixes the byte order on any host: 1.0 is 0x3F800000 and is stored as
  // 00 00 80 3F.
  uint32_t n;
  std::memcpy(&n, &f, 4);
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(n >> (8 * i));
}

float GetFloat(const uint8_t* p) {
  uint32_t n = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
  float f;
  std::memcpy(&f, &n, 4);
  return f;
}

}  // namespace

void EncodeReverbFile(const SReverbParams& params, uint8_t* pOut) {
  // Clearing first gives the bytes behind the text a defined value.
  std::memset(pOut, 0, kReverbFileSize);
  PutFloat(pOut + 0, params.s_fGain);
  PutFloat(pOut + 4, params.s_fMix);
  PutFloat(pOut + 8, params.s_fTime);
  PutFloat(pOut + 12, params.s_fRatio);
  // snprintf always leaves the NUL inside the 300 bytes.
  std::snprintf(reinterpret_cast<char*>(pOut + kReverbValuesSize), kReverbFileSize - kReverbValuesSize,
                "Gain = %f\nReverbMix = %f\nReverbTime = %f\nHighFreqRTRatio = %f",
                double(params.s_fGain), double(params.s_fMix), double(params.s_fTime),
                double(params.s_fRatio));
}

bool DecodeReverbFile(const uint8_t* pData, size_t nSize, SReverbParams* pParams) {
  if (nSize < kReverbValuesSize) return false;
  SReverbParams read;
  read.s_fGain = GetFloat(pData + 0);
  read.s_fMix = GetFloat(pData + 4);
  read.s_fTime = GetFloat(pData + 8);
  read.s_fRatio = GetFloat(pData + 12);
  // Finite values pass whatever their size; ranges are not checked here.
  if (!std::isfinite(read.s_fGain) || !std::isfinite(read.s_fMix) || !std::isfinite(read.s_fTime) ||
      !std::isfinite(read.s_fRatio)) {
    return false;
  }
  *pParams = read;
  return true;
}
