// The test creature: small generated pictures with every field a character reads set to a
// value the tests can tell apart (frame n of a body has delay n + 1 and angle byte 10 + n).
#include "CreatureWriter.h"

#include <cmath>

namespace {

SDmsFrameDesc Frame(int32_t w, int32_t h, int32_t ox, int32_t oy) {
  SDmsFrameDesc f;
  f.s_nWidth = w;
  f.s_nHeight = h;
  f.s_nOriginX = ox;
  f.s_nOriginY = oy;
  f.s_vPixels.assign(static_cast<size_t>(w) * h, -1);
  return f;
}

void Put(SDmsFrameDesc& f, int32_t x, int32_t y, int32_t v) {
  if (x >= 0 && y >= 0 && x < f.s_nWidth && y < f.s_nHeight) f.s_vPixels[static_cast<size_t>(y) * f.s_nWidth + x] = v;
}

// Palette indices of the bodies: 1 body, 2 eye, 3 feet.
std::vector<uint8_t> BodyPalette() {
  std::vector<uint8_t> v(1024, 0);
  const uint8_t a[4][3] = {{0, 0, 0}, {60, 140, 220}, {255, 255, 255}, {200, 120, 40}};  // r, g, b
  for (int i = 0; i < 4; ++i) {
    v[i * 4 + 0] = a[i][2];
    v[i * 4 + 1] = a[i][1];
    v[i * 4 + 2] = a[i][0];
  }
  return v;
}

// A body of nFrames frames: a disc on two feet, the eye on the left (the art faces left; a
// character facing right draws it mirrored), bobbing by frame.
SCreatureFile Body(int32_t nSlot, int32_t nFrames) {
  SCreatureFile file{nSlot, SDmsDesc()};
  SDmsDesc& d = file.s_Desc;
  d.s_nFormat = eDmsPal8;
  d.s_strName = "creature" + std::to_string(nSlot);
  d.s_vPalette = BodyPalette();
  for (int32_t n = 0; n < nFrames; ++n) {
    SDmsFrameDesc f = Frame(eCreatureWidth, eCreatureHeight, eCreatureOriginX, eCreatureOriginY);
    const int32_t nTop = 4 + n;
    for (int32_t y = nTop; y < nTop + 22; ++y)
      for (int32_t x = 1; x < 23; ++x) {
        const int32_t dx = 2 * x - 23, dy = 2 * (y - nTop) - 21;
        if (dx * dx + dy * dy <= 22 * 22) Put(f, x, y, 1);
      }
    for (int32_t y = nTop + 6; y < nTop + 10; ++y)
      for (int32_t x = 5; x < 9; ++x) Put(f, x, y, 2);
    for (int32_t y = 28; y < 32; ++y)
      for (int32_t x = 4; x < 20; ++x)
        if (x < 10 || x > 13) Put(f, x, y, 3);
    f.s_Bound = SDmsBox{1, nTop, 23, 32};
    f.s_BoxA = SDmsBox{3, nTop + 2, 21, 30};
    f.s_BoxB = SDmsBox{0, nTop + 4, 10, nTop + 14};
    f.s_PointA = SDmsPoint{12, 14};  // the aim centre
    f.s_PointB = SDmsPoint{2, nTop + 8};
    f.s_PointC = SDmsPoint{12, 20};
    f.s_nAngle = static_cast<uint8_t>(10 + n);
    f.s_nTicks = static_cast<uint32_t>(n + 1);
    d.s_vFrames.push_back(f);
  }
  return file;
}

SCreatureFile Sheet(int32_t nSlot) {
  SCreatureFile file{nSlot, SDmsDesc()};
  file.s_Desc.s_nFormat = eDmsRgb565;
  file.s_Desc.s_strName = "creature" + std::to_string(nSlot);
  return file;
}

// Frame k points at 90 - 15k degrees from the left (up, to the left, down), origin at the
// centre; facing right mirrors it.
SCreatureFile Arrow() {
  SCreatureFile file = Sheet(38);
  const double kPi = 3.141592653589;
  for (int32_t k = 0; k < 13; ++k) {
    SDmsFrameDesc f = Frame(15, 15, 7, 7);
    const double a = (90 - 15 * k) * kPi / 180;
    for (int32_t r = 0; r <= 7; ++r) {
      const int32_t x = 7 - static_cast<int32_t>(std::lround(std::cos(a) * r));
      const int32_t y = 7 - static_cast<int32_t>(std::lround(std::sin(a) * r));
      Put(f, x, y, Rgb565(255, 230, 0));
      Put(f, x, y + 1, Rgb565(255, 230, 0));
    }
    Put(f, 7, 7, Rgb565(255, 0, 0));
    file.s_Desc.s_vFrames.push_back(f);
  }
  return file;
}

// Progress frame k fills k of 8 rows from the bottom.
SCreatureFile Loading() {
  SCreatureFile file = Sheet(83);
  for (int32_t k = 0; k < 9; ++k) {
    SDmsFrameDesc f = Frame(16, 16, 0, 0);
    FillRect(f, Rgb565(80, 80, 80));
    for (int32_t y = 16 - 2 * k; y < 16; ++y)
      for (int32_t x = 0; x < 16; ++x) Put(f, x, y, Rgb565(0, 200, 0));
    file.s_Desc.s_vFrames.push_back(f);
  }
  return file;
}

SCreatureFile LoadingEnd() {
  SCreatureFile file = Sheet(84);
  SDmsFrameDesc f = Frame(20, 12, 0, 0);
  FillChecker(f, Rgb565(255, 255, 255), Rgb565(0, 160, 255));
  file.s_Desc.s_vFrames.push_back(f);
  return file;
}

// Rank r: a 9 x 9 square, its colour by rank, with r + 1 dots along the top when r < 9.
SCreatureFile Ranks() {
  SCreatureFile file = Sheet(88);
  for (int32_t r = 0; r < 20; ++r) {
    SDmsFrameDesc f = Frame(9, 9, 0, 0);
    FillRect(f, Rgb565(40 + 10 * r, 0, 200 - 10 * r));
    for (int32_t i = 0; i <= r && i < 9; ++i) Put(f, i, 0, Rgb565(255, 255, 255));
    file.s_Desc.s_vFrames.push_back(f);
  }
  return file;
}

// The frame: a 50 x 8 outline; the fill's 40 x 4 rows sit 2 pixels in, 2 down.
SCreatureFile HpFrame() {
  SCreatureFile file = Sheet(89);
  SDmsFrameDesc f = Frame(50, 8, 0, 0);
  for (int32_t x = 0; x < 50; ++x) Put(f, x, 0, Rgb565(255, 255, 255)), Put(f, x, 7, Rgb565(255, 255, 255));
  for (int32_t y = 0; y < 8; ++y) Put(f, 0, y, Rgb565(255, 255, 255)), Put(f, 49, y, Rgb565(255, 255, 255));
  file.s_Desc.s_vFrames.push_back(f);
  return file;
}

SCreatureFile HpBar() {
  SCreatureFile file = Sheet(90);
  SDmsFrameDesc f = Frame(40, 4, 0, 0);
  FillRect(f, Rgb565(0, 220, 60));
  file.s_Desc.s_vFrames.push_back(f);
  FillRect(f, Rgb565(230, 30, 30));
  file.s_Desc.s_vFrames.push_back(f);
  return file;
}

}  // namespace

namespace {

// The swing: the frames before and after the strike have a box B whose four edges are 0
// from the origin (they strike nothing); the striking one reaches 7 pixels in front of the
// body (the art faces left).
SCreatureFile Strike() {
  SCreatureFile file = Body(eCreatureStrikeSlot, 3);
  const SDmsBox none{eCreatureOriginX, eCreatureOriginY, eCreatureOriginX, eCreatureOriginY};
  for (size_t n = 0; n < file.s_Desc.s_vFrames.size(); ++n)
    file.s_Desc.s_vFrames[n].s_BoxB = static_cast<int32_t>(n) == eCreatureStrikeFrame ? SDmsBox{-6, 8, 8, 24} : none;
  return file;
}

}  // namespace

int32_t Rgb565(int32_t r, int32_t g, int32_t b) { return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3); }

std::vector<SCreatureFile> MakeTestCreature() {
  return {Body(eCreatureStandSlot, 2), Body(eCreatureFallSlot, 3), Strike(), Arrow(), Loading(), LoadingEnd(), Ranks(),
          HpFrame(), HpBar()};
}
