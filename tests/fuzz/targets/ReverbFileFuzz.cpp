// Fuzz target of the reverb-parameter file reader: the input is the file, decoded by
// DecodeReverbFile. Asserts: no sanitizer report; accepted values are finite and, encoded
// again, give the file's first 16 bytes and decode to the same values.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ReverbFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  SReverbParams params;
  std::memset(&params, 0x5A, sizeof(params));
  SReverbParams before = params;
  if (!DecodeReverbFile(pData, nSize, &params)) {
    // A refused file leaves the values alone.
    if (std::memcmp(&params, &before, sizeof(params)) != 0) std::abort();
    return 0;
  }
  if (nSize < kReverbValuesSize) std::abort();
  const float aValues[] = {params.s_fGain, params.s_fMix, params.s_fTime, params.s_fRatio};
  for (float f : aValues)
    if (!std::isfinite(f)) std::abort();
  uint8_t aFile[kReverbFileSize];
  EncodeReverbFile(params, aFile);
  if (std::memcmp(aFile, pData, kReverbValuesSize) != 0) std::abort();
  if (std::memchr(aFile + kReverbValuesSize, 0, kReverbFileSize - kReverbValuesSize) == 0) std::abort();
  SReverbParams again;
  if (!DecodeReverbFile(aFile, sizeof(aFile), &again)) std::abort();
  if (std::memcmp(&again, &params, sizeof(params)) != 0) std::abort();
  return 0;
}
