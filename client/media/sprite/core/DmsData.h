// A sprite set held in memory: the checked header, the frames with their geometry made
// relative to the hot spot (and mirrored), their pixel data (run-length rows, or plain
// images after Unpack, each frame saying which) and the raw palette. Parses and validates
// a whole .dms image; owns everything it holds. Platform-free; the client's CDmsFile wraps
// it. Parse (or Release and Parse again), read, Release.
#ifndef Q7_MEDIA_SPRITE_CORE_DMSDATA_H
#define Q7_MEDIA_SPRITE_CORE_DMSDATA_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "DmsFormat.h"

// What a frame's pixel pointer holds: run-length rows as stored, or (16-bit frames after
// Unpack) a plain width x height image. The drawing paths of the one never take the other.
enum EDmsFrameKind { eDmsFrameRuns = 0, eDmsFrameImage = 1 };

// One frame in memory: the file record (points and boxes relative to the origin), the
// mirrored geometry, the bounding-box flag, the kind and the pixel data of the frame's format.
struct SDmsFrame {
  SDmsFrameRecord s_Rec;
  SDmsPoint s_MirrorOrigin;
  uint8_t s_nMirrorAngle;
  SDmsPoint s_MirrorPointA;
  SDmsBox s_MirrorBoxA;
  SDmsBox s_MirrorBoxB;
  SDmsPoint s_MirrorPointB;
  SDmsBox s_MirrorBound;
  SDmsPoint s_MirrorPointC;
  int32_t s_bHasBound;
  uint8_t s_nKind;        // EDmsFrameKind
  uint8_t* s_pPixels8;    // format 8, else null
  uint16_t* s_pPixels16;  // formats 15 and 16, else null
};

enum EDmsResult {
  eDmsOk = 0,
  eDmsShortHeader,    // fewer than 72 bytes
  eDmsBadFormat,      // pixel format other than 8, 15, 16
  eDmsShortPalette,   // palette block cut off
  eDmsShortFrame,     // frame record cut off
  eDmsBadGeometry,    // width or height negative or above kDmsMaxSide
  eDmsDataBeyondFile, // data size reaches past the end of the file
  eDmsBadRows,        // a run beyond the width, or rows not filling the data size exactly
  eDmsRunsNoWidth,    // a row of a frame 0 pixels wide that holds runs
  eDmsTooManyPixels,  // the frames together cover more than kDmsMaxPixels
};

// The frame's pixels for the run-length paths, or null when it holds none or a plain image.
inline const uint16_t* FrameRuns16(const SDmsFrame& f) { return f.s_nKind == eDmsFrameRuns ? f.s_pPixels16 : nullptr; }
inline const uint8_t* FrameRuns8(const SDmsFrame& f) { return f.s_nKind == eDmsFrameRuns ? f.s_pPixels8 : nullptr; }
// The frame's plain image (width x height, row after row), or null when it holds runs.
inline const uint16_t* FrameImage16(const SDmsFrame& f) { return f.s_nKind == eDmsFrameImage ? f.s_pPixels16 : nullptr; }

// 8-bit palette entries {b, g, r, 0} as 256 colours of the display's format.
void ConvertPalette(const uint8_t* pEntries, int b565, uint16_t* pOut);
// 16-bit pixels between the two formats.
inline uint16_t Pixel565To555(uint16_t p) { return uint16_t(((p & 0xF800) >> 1) | ((p & 0x07C0) >> 1) | (p & 0x001F)); }
inline uint16_t Pixel555To565(uint16_t p) { return uint16_t(((p & 0x7C00) << 1) | ((p & 0x03E0) << 1) | (p & 0x001F)); }
// Checks that nUnits of run-length data make exactly nHeight rows inside nWidth columns
// (no runs at all when nWidth is 0).
bool CheckRows8(const uint8_t* p, size_t nUnits, int32_t nWidth, int32_t nHeight);
bool CheckRows16(const uint16_t* p, size_t nUnits, int32_t nWidth, int32_t nHeight);

// Rewrites a whole 16-bit file image in place in the other pixel format (b565 1: RGB565,
// 0: RGB555): every run's pixels and the header's format, nothing else. An image already
// in that format is left as it is. A damaged image (the result Parse would give) and an
// 8-bit one (eDmsBadFormat) are refused untouched.
EDmsResult ConvertDmsImage(uint8_t* pData, size_t nSize, int b565);

class CDmsData {
 public:
  CDmsData();
  ~CDmsData();

  // Reads a whole file image; nTarget 0/1 converts 16-bit pixels to RGB555/RGB565 in memory,
  // -1 keeps them. Anything but eDmsOk leaves the object empty. Every frame holds runs.
  EDmsResult Parse(const uint8_t* pData, size_t nSize, int nTarget);
  // Frees everything; idempotent.
  void Release();
  // Replaces each 16-bit frame's runs by a plain width x height image (transparent 0) and
  // marks it so; frames already plain, 8-bit sets and frames whose image cannot be
  // allocated (they keep their runs) are left as they are.
  void Unpack();

  bool IsEmpty() const { return m_vFrames.empty() && !m_bLoaded; }
  const SDmsHeader& Header() const { return m_Header; }
  uint32_t FrameCount() const { return static_cast<uint32_t>(m_vFrames.size()); }
  SDmsFrame* Frames() { return m_vFrames.data(); }
  const SDmsFrame& Frame(uint32_t n) const { return m_vFrames[n]; }
  // The 1024 bytes of the palette block (format 8), else null.
  const uint8_t* RawPalette() const { return m_vPalette.empty() ? nullptr : m_vPalette.data(); }

 private:
  SDmsHeader m_Header;
  bool m_bLoaded;
  std::vector<uint8_t> m_vPalette;
  std::vector<SDmsFrame> m_vFrames;
  std::vector<std::vector<uint8_t>> m_vData8;
  std::vector<std::vector<uint16_t>> m_vData16;

  CDmsData(const CDmsData&) = delete;
  CDmsData& operator=(const CDmsData&) = delete;
};

#endif
