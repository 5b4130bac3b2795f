/*
 * Holds the application's constant tables and the small functions that read them. Each lookup
 * handles an index outside its table: the file names give null, the team colour 0, the reverb its
 * first row, and the wave frame wraps round. The wave frames are worked out once from three fixed
 * rows; the rest is constant data or plain text conversion.
 */
#include "AppTables.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace AppTables {

namespace {

const char* const kMusic[kMusicFiles] = {"system02.mid", "system03.mid", "system05.mid", "system06.mid", "system07.mid",
                                         "system08.mid", "system09.mid", "stage09.mid",  "stage10.mid"};

const SReverb kReverb[kMusicIds] = {
    {-3, -12, 1000, 0.08f}, {-2, -12, 1500, 0.05f}, {-2, -12, 1200, 0.05f}, {-2, -14, 1200, 0.05f},
    {-2, -11, 1500, 0.05f}, {-2, -14, 1200, 0.05f}, {-2, -9, 1000, 0.07f},  {-2, -10, 1200, 0.07f},
    {-1, -10, 1500, 0.05f}, {-2, -15, 1200, 0.07f}, {0, -8, 1500, 0.05f},   {-1, -9, 1200, 0.07f},
    {-2, -11, 1200, 0.08f}, {-3, -9, 1200, 0.07f},  {-1, -9, 1500, 0.07f},  {-2, -9, 1200, 0.03f},
    {-2, -12, 1500, 0.07f}, {0, -10, 1000, 0.07f},  {0, -9, 1500, 0.07f}};

const char* const kCursor[kCursors] = {"mousepointer.dms",      "mousepointer_hand.dms", "mousescroll_Left.dms",
                                       "mousescroll_Right.dms", "mousescroll_Up.dms",    "mousescroll_Down.dms",
                                       "mouseeffect_evo.dms",   "mousepointer_tip.dms",  "mousepointer_tip_push.dms"};

// Packs red into bits 0..7, green into 8..15 and blue into 16..23; the parts must be 0..255 or
// they spill into the next one.
uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

const uint32_t kTeam[kTeams] = {Rgb(255, 195, 214), Rgb(255, 255, 130), Rgb(198, 255, 0),   Rgb(195, 255, 248),
                                Rgb(194, 194, 194), Rgb(255, 206, 52),  Rgb(236, 184, 187), Rgb(165, 190, 222)};

// The three fixed frames; the others lie evenly between them (rounded), so each row stays
// non-decreasing and neighbouring frames differ by at most one row at each place.
const int32_t kWave0[kWaveRows] = {0,  0,  1,  1,  2,  2,  3,  4,  5,  6,  7,  9,  10, 12, 13,
                                   15, 16, 18, 19, 21, 22, 24, 25, 26, 27, 27, 28, 28, 29, 29};
const int32_t kWave19[kWaveRows] = {0,  2,  3,  5,  6,  8,  9,  10, 11, 12, 13, 13, 14, 14, 15,
                                    15, 16, 16, 17, 17, 18, 18, 19, 20, 21, 22, 23, 25, 26, 28};
const int32_t kWave37[kWaveRows] = {0,  1,  1,  2,  2,  3,  4,  5,  6,  7,  9,  10, 12, 13, 15,
                                    16, 18, 19, 20, 21, 23, 24, 25, 26, 27, 28, 28, 28, 29, 29};

// Fills the 38 frames by linear blending: frames 0..19 run from kWave0 to kWave19 in 19 steps,
// frames 20..37 from there to kWave37 in 18. Frame 19 has t = 1 and so equals kWave19 exactly.
struct CWaveTable {
  int32_t m_an[kWaveFrames][kWaveRows];
  CWaveTable() {
    for (uint32_t f = 0; f < kWaveFrames; ++f) {
      const int32_t* pA = f <= 19 ? kWave0 : kWave19;
      const int32_t* pB = f <= 19 ? kWave19 : kWave37;
      const double t = f <= 19 ? f / 19.0 : (f - 19) / 18.0;
      // Adding 0.5 before the floor rounds to the nearest row. Frame 10, row 5: 2 + (8 - 2) * 10 /
      // 19 is about 5.16, which gives 5.
      for (uint32_t r = 0; r < kWaveRows; ++r)
        m_an[f][r] = static_cast<int32_t>(std::floor(pA[r] + (pB[r] - pA[r]) * t + 0.5));
    }
  }
};

const CWaveTable& Wave() {
  // Built on the first call and kept until the program ends, so the pointers WaveFrame hands out
  // stay valid.
  static const CWaveTable table;
  return table;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

const char* const kMusicFolder = "kor\\data\\bgm\\";
const char* const kCursorFolder = "public\\";

const char* MusicFile(uint32_t nId) { return nId < kMusicFiles ? kMusic[nId] : nullptr; }
// A reference cannot be null, so an id outside the table falls back to row 0.
const SReverb& Reverb(uint32_t nId) { return kReverb[nId < kMusicIds ? nId : 0]; }
const char* CursorFile(uint32_t n) { return n < kCursors ? kCursor[n] : nullptr; }
uint32_t TeamColor(uint32_t nTeam) { return nTeam < kTeams ? kTeam[nTeam] : 0; }
const int32_t* WaveFrame(uint32_t n) { return Wave().m_an[n % kWaveFrames]; }

const char* FontFace(uint32_t nLanguage) {
  switch (nLanguage) {
    case 0: return "\xB1\xBC\xB8\xB2\xC3\xBC";          // 굴림체 (code page 949)
    // The literal is split before "b" because a hexadecimal escape takes in every hex digit that
    // follows; joined, the b would become part of \x83.
    case 1: return "\x82l\x82r \x83S\x83V\x83" "b\x83N";  // ＭＳ ゴシック (code page 932)
    case 2: return "MS Gothic";
    default: return "GulimChe";
  }
}

void ScreenshotName(uint32_t n, char* pOut, uint32_t nSize) {
  if (nSize == 0) return;
  std::snprintf(pOut, nSize, "screen_shot\\%05u.bmp", n);
}

void ParseTicket(const char* pText, uint8_t aOut[12]) {
  std::memset(aOut, 0, 12);
  if (!pText) return;
  const size_t nLen = std::strlen(pText);
  // A byte needs both its digits inside the text, so a last single digit is ignored: "0A1" gives
  // 10 in the first byte and leaves the others 0.
  for (size_t i = 0; i < 12 && 2 * i + 1 < nLen; ++i) {
    const int nHi = HexDigit(pText[2 * i]), nLo = HexDigit(pText[2 * i + 1]);
    if (nHi >= 0 && nLo >= 0) aOut[i] = static_cast<uint8_t>(nHi * 16 + nLo);
  }
}

}  // namespace AppTables
