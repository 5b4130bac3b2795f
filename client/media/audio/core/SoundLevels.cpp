/*
 * Maps settings to volumes and keeps volume steps and reverb values within their limits.
 */
#include "SoundLevels.h"

namespace {

float Clamp(float f, float fLow, float fHigh) {
  // A NaN fails both tests and would pass through; it becomes the low end.
  if (!(f >= fLow)) return fLow;
  return f > fHigh ? fHigh : f;
}

}  // namespace

// Settings 0, 50 and 100 give -3000, -1500 and 0; other settings are not clamped.
int32_t SoundVolumeFromSetting(int32_t nSetting) { return nSetting * 30 - 3000; }

int32_t MusicVolumeFromSetting(int32_t nSetting) { return nSetting * 70 - 5000; }

int32_t SoundVolumeUp(int32_t nVolume) { return nVolume + 1 > 0 ? 0 : nVolume + 1; }

// From -9999 the next step gives -10000, where further steps stay.
int32_t SoundVolumeDown(int32_t nVolume) { return nVolume - 1 < -9999 ? kSoundSilent : nVolume - 1; }

int32_t MusicVolumeStep(int32_t nVolume, int32_t nDelta) {
  // The 64-bit sum cannot overflow, however large the delta.
  int64_t n = int64_t(nVolume) + nDelta;
  if (n > kMusicVolumeMax) return kMusicVolumeMax;
  if (n < kMusicMuted) return kMusicMuted;
  return int32_t(n);
}

float ClampReverbGain(float f) { return Clamp(f, -96.0f, 0.0f); }
float ClampReverbMix(float f) { return Clamp(f, -96.0f, 0.0f); }
float ClampReverbTime(float f) { return Clamp(f, 0.0f, 3000.0f); }
float ClampReverbRatio(float f) { return Clamp(f, 0.0f, 1.0f); }
