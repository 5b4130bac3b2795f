// The application's fixed tables and small rules: the music files and the reverb rows per
// music id, the cursor sprites, the team colours, the wave effect's frames, the font face
// by language, the volume mapping, the screenshot file name and the ticket's bytes.
// Read by CApp on the main thread. Platform-free.
#ifndef Q7_APP_APPTABLES_H
#define Q7_APP_APPTABLES_H

#include <cstdint>

namespace AppTables {

const uint32_t kMusicIds = 19;      // the music object's segment table
const uint32_t kMusicFiles = 9;     // ids 0..8 loaded at start-up
const uint32_t kCursors = 9;
const uint32_t kCursorsAtStart = 7; // entries 0..6
const uint32_t kTeams = 8;
const uint32_t kWaveFrames = 38;
const uint32_t kWaveRows = 30;

extern const char* const kMusicFolder;  // "kor\data\bgm\"
const char* MusicFile(uint32_t nId);    // "system02.mid" ...; null from 9 on

// The waves-reverb row of a music id: gain dB, mix dB, time ms, high-frequency ratio.
struct SReverb {
  float s_fGain;
  float s_fMix;
  float s_fTime;
  float s_fRatio;
};
const SReverb& Reverb(uint32_t nId);  // row 0 outside 0..18

extern const char* const kCursorFolder;  // "public\"
const char* CursorFile(uint32_t n);      // "mousepointer.dms" ...; null from 9 on

// Team colour as a GDI colour value (red in the low byte); 0 outside 0..7.
uint32_t TeamColor(uint32_t nTeam);

// Frame n (0..37, taken modulo 38) of the wave: 30 source rows.
const int32_t* WaveFrame(uint32_t n);

// The font face of a language setting (code page 949 or 932 bytes).
const char* FontFace(uint32_t nLanguage);

// The user's 0..100 settings in 1/100 dB.
inline int32_t MusicVolume(int32_t v) { return v * 70 - 5000; }
inline int32_t SoundVolume(int32_t v) { return v * 30 - 3000; }

// "screen_shot\" + n padded to at least 5 digits + ".bmp" into pOut (cut to nSize).
void ScreenshotName(uint32_t n, char* pOut, uint32_t nSize);

// Twelve two-digit hexadecimal numbers of pText into aOut; pairs that cannot be read stay 0.
void ParseTicket(const char* pText, uint8_t aOut[12]);

}  // namespace AppTables

#endif
