// The music's reverb-parameter file: four little-endian IEEE singles (gain, mix, time,
// ratio) and a 300-byte text of the same values. Platform-free encode and decode; the
// music object does the file I/O.
#ifndef Q7_MEDIA_AUDIO_CORE_REVERBFILE_H
#define Q7_MEDIA_AUDIO_CORE_REVERBFILE_H

#include <cstddef>
#include <cstdint>

struct SReverbParams {
  float s_fGain;   // input gain, dB
  float s_fMix;    // reverb mix, dB
  float s_fTime;   // reverb time, ms
  float s_fRatio;  // high-frequency reverb-time ratio
};

const uint32_t kReverbFileSize = 316;
const uint32_t kReverbValuesSize = 16;

// Fills all 316 bytes of pOut.
void EncodeReverbFile(const SReverbParams& params, uint8_t* pOut);

// Reads the first 16 bytes; false (pParams untouched) when shorter or a value is not finite.
bool DecodeReverbFile(const uint8_t* pData, size_t nSize, SReverbParams* pParams);

#endif
