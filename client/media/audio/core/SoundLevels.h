// Volume and reverb arithmetic of the sound and music players, in hundredths of a decibel
// (volumes) and the synthesizer's units (reverb). Platform-free; no state.
#ifndef Q7_MEDIA_AUDIO_CORE_SOUNDLEVELS_H
#define Q7_MEDIA_AUDIO_CORE_SOUNDLEVELS_H

#include <cstdint>

const int32_t kSoundSilent = -10000;   // DirectSound's silence
const int32_t kMusicMuted = -20000;    // the performance's master volume when muted
const int32_t kMusicVolumeMax = 2000;

// User setting 0..100 to an effect volume: v*30-3000.
int32_t SoundVolumeFromSetting(int32_t nSetting);
// User setting 0..100 to a music volume: v*70-5000.
int32_t MusicVolumeFromSetting(int32_t nSetting);
// Effect volume one step up (at most 0) or down (below -9999 becomes silent).
int32_t SoundVolumeUp(int32_t nVolume);
int32_t SoundVolumeDown(int32_t nVolume);
// Music volume moved by nDelta within kMusicMuted..kMusicVolumeMax.
int32_t MusicVolumeStep(int32_t nVolume, int32_t nDelta);

// Reverb parameters clamped to the synthesizer's ranges.
float ClampReverbGain(float f);   // -96..0 dB
float ClampReverbMix(float f);    // -96..0 dB
float ClampReverbTime(float f);   // 0..3000 ms
float ClampReverbRatio(float f);  // 0..1

#endif
