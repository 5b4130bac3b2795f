/*
 * Builds the mission room's sprite sets and its layout script and appends them to the caller's
 * list. Pictures are painted into frames with rectangles and stamped text, then packed by the DMS
 * writer; the layout goes from embedded text through the script writer. Sprites are all made
 * first, then checked and appended in order, and the layout comes last. The functions share no
 * changing state.
 */
#include "DemoMissionRoom.h"

#include "DmsWriter.h"
#include "MissionScriptWriter.h"
#include "PixelFont.h"

extern const unsigned char g_aDemoMissionLayout[];
extern const uint32_t g_nDemoMissionLayoutSize;

namespace {

// RGB565 colours.
const int32_t kYellow = 0xFFE0, kWhite = 0xFFFF, kGray = 0x8410, kLight = 0xC618, kGreen = 0x07E0;

SDmsFrameDesc Frame(int32_t w, int32_t h, int32_t nColour, uint32_t nTicks = 0) {
  SDmsFrameDesc f;
  f.s_nWidth = w;
  f.s_nHeight = h;
  f.s_Bound = SDmsBox{0, 0, w, h};
  f.s_nTicks = nTicks;
  f.s_vPixels.assign(static_cast<size_t>(w) * h, nColour);
  return f;
}

// Clips at the right and bottom edges only, so l and t must not be negative.
void Fill(SDmsFrameDesc& f, int32_t l, int32_t t, int32_t w, int32_t h, int32_t nColour) {
  for (int32_t y = t; y < t + h && y < f.s_nHeight; ++y)
    for (int32_t x = l; x < l + w && x < f.s_nWidth; ++x) f.s_vPixels[static_cast<size_t>(y) * f.s_nWidth + x] = nColour;
}

// The screen's name in the demo art's pixel font: stamped on a blank picture, then its lit
// pixels copied (the frame holds -1 for transparent, the font writes 16-bit pixels).
void Text(SDmsFrameDesc& f, int32_t x, int32_t y, int32_t nScale, const char* p, int32_t nColour) {
  // The font stamps the marker value 1 on a zeroed picture, so a nonzero pixel means lit. Copying
  // just those keeps the background between the letters.
  std::vector<uint16_t> v(static_cast<size_t>(f.s_nWidth) * f.s_nHeight, 0);
  DrawPixelText(v.data(), f.s_nWidth, f.s_nHeight, x, y, p, 1, nScale);
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i]) f.s_vPixels[i] = nColour;
}

std::vector<uint8_t> Set(const char* pName, const std::vector<SDmsFrameDesc>& frames) {
  SDmsDesc d;
  d.s_strName = pName;
  d.s_vFrames = frames;
  return WriteDms(d);
}

// A background: rows from dark blue to dark violet, the screen's name at the top left.
SDmsFrameDesc Background() {
  SDmsFrameDesc f = Frame(800, 600, 0);
  // Multiplying before dividing keeps the ramp from collapsing to zero. Red climbs from 0 to 11
  // and green from 0 to 15 while blue stays 8: row 0 is 0x0008, row 599 is 0x59E8. The title is
  // drawn afterwards, or the rows would cover it.
  for (int32_t y = 0; y < 600; ++y) Fill(f, 0, y, 800, 1, ((y * 12 / 600) << 11) | (y * 16 / 600) << 5 | 8);
  Text(f, 40, 30, 4, "MISSION ROOM", kYellow);
  return f;
}

SDmsFrameDesc Panel() {
  SDmsFrameDesc f = Frame(390, 270, kLight);
  Fill(f, 2, 2, 386, 266, 0x2104);
  return f;
}

// An arrow: a triangle pointing up or down on transparent pixels, in three looks.
std::vector<SDmsFrameDesc> Arrow(bool bUp) {
  std::vector<SDmsFrameDesc> v;
  for (int32_t nColour : {kLight, kYellow, kGreen}) {
    SDmsFrameDesc f = Frame(12, 12, -1);
    // Row r is 2 + 2r pixels wide: the tip covers columns 5 and 6, the base all 12. Pointing up,
    // the tip is at row 3 and the base at row 8; pointing down swaps them.
    for (int32_t r = 0; r < 6; ++r) Fill(f, 5 - r, 3 + (bUp ? r : 5 - r), 2 + 2 * r, 1, nColour);
    v.push_back(f);
  }
  return v;
}

// Four frames: a square whose lit quadrant turns round.
std::vector<SDmsFrameDesc> Spin() {
  std::vector<SDmsFrameDesc> v;
  const int32_t kAt[4][2] = {{0, 0}, {16, 0}, {16, 16}, {0, 16}};
  for (const auto& at : kAt) {
    SDmsFrameDesc f = Frame(32, 32, kGray, 4);
    Fill(f, at[0], at[1], 16, 16, kYellow);
    v.push_back(f);
  }
  return v;
}

}  // namespace

std::string DemoMissionLayoutText() {
  return std::string(reinterpret_cast<const char*>(g_aDemoMissionLayout), g_nDemoMissionLayoutSize);
}

// Both pointers must be valid. On failure pOut keeps what was appended before the refused file,
// and *pFailed is written only then.
bool MakeDemoMissionRoom(CDemoFileList* pOut, std::string* pFailed) {
  const std::string strFolder = "kor/missionroom/";
  // A bright and a darker shade for each of the four animated buttons, which alternate every 8
  // ticks.
  const int32_t kAni[4][2] = {{0x001F, 0x0010}, {0x07FF, 0x0410}, {0xF81F, 0x8010}, {0xF800, 0x8000}};
  CDemoFileList v;
  v.emplace_back("back.dms", Set("back.dms", {Background()}));
  v.emplace_back("panel.dms", Set("panel.dms", {Panel()}));
  v.emplace_back("btn.dms", Set("btn.dms", {Frame(80, 24, kLight), Frame(80, 24, kYellow), Frame(80, 24, kGreen)}));
  for (int i = 0; i < 4; ++i) {
    const std::string strName = "ani" + std::to_string(i) + ".dms";
    v.emplace_back(strName, Set(strName.c_str(), {Frame(80, 24, kAni[i][0], 8), Frame(80, 24, kAni[i][1], 8)}));
  }
  v.emplace_back("bar.dms", Set("bar.dms", {Frame(12, 72, kGray)}));
  v.emplace_back("thumb.dms", Set("thumb.dms", {Frame(12, 16, kWhite)}));
  v.emplace_back("up.dms", Set("up.dms", Arrow(true)));
  v.emplace_back("down.dms", Set("down.dms", Arrow(false)));
  v.emplace_back("loop.dms", Set("loop.dms", Spin()));
  for (const auto& f : v) {
    if (f.second.empty()) {
      *pFailed = strFolder + f.first;
      return false;
    }
    pOut->emplace_back(strFolder + f.first, f.second);
  }
  std::vector<uint8_t> vLayout;
  std::string strError;
  if (!WriteMissionScript(DemoMissionLayoutText(), &vLayout, &strError)) {
    *pFailed = strFolder + "missionroom.dat: " + strError;
    return false;
  }
  pOut->emplace_back(strFolder + "missionroom.dat", vLayout);
  return true;
}
