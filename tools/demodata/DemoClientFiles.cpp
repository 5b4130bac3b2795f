/*
 * Makes a list of paths and file bytes in memory, without touching the disk. The helpers fill a
 * sprite description, a palette or a list of notes and pass it to a writer, and DemoClientFiles
 * pairs each result with its path. The pictures take whatever text painter is installed at the
 * time of the call, so a font has to be set before it.
 */
#include "DemoClientFiles.h"

#include <cctype>
#include <string>

#include "AppTables.h"
#include "DmsWriter.h"
#include "EvolveFiles.h"
#include "MediaFixtures.h"
#include "DemoText.h"

namespace {

std::string Lower(std::string s) {
  for (char& c : s) {
    // tolower takes no negative values but EOF, so bytes above 127 need the cast.
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c == '\\') c = '/';
  }
  return s;
}

// Each argument must be at most 255, or it spills into the next field. Low bits are dropped: (255,
// 230, 120) packs as 31, 57, 15.
uint16_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)); }

// A full-screen picture: a vertical gradient with the screen's name in large letters, a
// smaller line under it and, where the writer has a font, the Korean name.
std::vector<uint8_t> Screen(const std::string& strFile, const char* pName, const char* pLine, const char* pKorean,
                            uint16_t nTop, uint16_t nBottom) {
  SDmsFrameDesc f;
  f.s_nWidth = 800;
  f.s_nHeight = 600;
  f.s_Bound = SDmsBox{0, 0, 800, 600};
  f.s_vPixels.resize(800 * 600);
  for (int32_t y = 0; y < 600; ++y) {
    // Channels are blended apart so that none carries into another. The weights add up to 599, so
    // row 0 is exactly nTop and row 599 nBottom; blue from 11 to 2 is 6 at row 300.
    const uint32_t r = ((nTop >> 11) * (599 - y) + (nBottom >> 11) * y) / 599;
    const uint32_t g = (((nTop >> 5) & 63) * (599 - y) + ((nBottom >> 5) & 63) * y) / 599;
    const uint32_t b = ((nTop & 31) * (599 - y) + (nBottom & 31) * y) / 599;
    for (int32_t x = 0; x < 800; ++x) f.s_vPixels[y * 800 + x] = int32_t((r << 11) | (g << 5) | b);
  }
  // The text painter needs 16-bit pixels while a frame holds 32-bit ones, hence the copy here and
  // back after drawing.
  std::vector<uint16_t> v(f.s_vPixels.begin(), f.s_vPixels.end());
  const int32_t nLarge = 56, nSmall = 21;
  DrawDemoText(v.data(), 800, 600, (800 - DemoTextWidth(pName, nLarge)) / 2, 200, pName, 0xFFFF, nLarge);
  DrawDemoText(v.data(), 800, 600, (800 - DemoTextWidth(pLine, nSmall)) / 2, 300, pLine, Rgb(255, 230, 120), nSmall);
  // Skipped without a painter, as the pixel font would show hollow boxes.
  if (HasDemoTextFont())
    DrawDemoText(v.data(), 800, 600, (800 - DemoTextWidth(pKorean, 32)) / 2, 360, pKorean, Rgb(200, 230, 255), 32);
  f.s_vPixels.assign(v.begin(), v.end());
  SDmsDesc d;
  d.s_strName = Lower(strFile);
  d.s_vFrames.push_back(f);
  return WriteDms(d);
}

// A small cursor-like sprite: a triangle pointing to its hot spot at the top left, in
// nFrames shades; transparent elsewhere.
std::vector<uint8_t> Cursor(const std::string& strFile, uint16_t nColor, int32_t nFrames) {
  SDmsDesc d;
  d.s_strName = Lower(strFile);
  for (int32_t i = 0; i < nFrames; ++i) {
    SDmsFrameDesc f;
    f.s_nWidth = 12;
    f.s_nHeight = 18;
    f.s_Bound = SDmsBox{0, 0, 12, 18};
    f.s_nTicks = 4;
    f.s_vPixels.assign(12 * 18, -1);
    // The slanted edge runs from column 0 in row 0 to column 11 in row 17; both sides and the
    // bottom row are black. The mask keeps later shades within 16 bits: 0xC618 becomes 0xCE59 in
    // frame 1.
    for (int32_t y = 0; y < 18; ++y)
      for (int32_t x = 0; x <= y * 11 / 17; ++x)
        f.s_vPixels[y * 12 + x] = (x == 0 || x == y * 11 / 17 || y == 17) ? 0 : int32_t((nColor + 0x0841 * i) & 0xFFFF);
    d.s_vFrames.push_back(f);
  }
  return WriteDms(d);
}

// An evolution sprite: one 32 x 32 frame of the line's colour.
std::vector<uint8_t> Evolve(const std::string& strFile, int32_t nSlot) {
  SDmsDesc d;
  d.s_strName = Lower(strFile);
  SDmsFrameDesc f;
  f.s_nWidth = f.s_nHeight = 32;
  f.s_nOriginX = f.s_nOriginY = 16;
  f.s_Bound = SDmsBox{-16, -16, 15, 15};
  f.s_nTicks = 3;
  // Only the slot number sets the colour, so the same slot looks alike in each stage.
  FillDisc(f, 0x07E0 + 0x0821 * nSlot);
  d.s_vFrames.push_back(f);
  return WriteDms(d);
}

// Entries are blue, green, red and a zero byte. The tint moves green by 16 a step and wraps at
// 256, so tints 16 apart are equal.
std::vector<uint8_t> Palette(uint32_t nTint) {
  std::vector<uint8_t> v(1024, 0);
  for (uint32_t i = 0; i < 256; ++i) {
    v[4 * i] = uint8_t(i / 4);
    v[4 * i + 1] = uint8_t((i + nTint * 16) & 0xFF);
    v[4 * i + 2] = uint8_t(255 - i);
  }
  return WritePal(v);
}

// A short phrase of music per id, different notes for each.
std::vector<uint8_t> Music(uint32_t nId) {
  std::vector<SMidiNote> notes;
  // Pitches stay within 60 to 71: id 0 steps by 2, giving 60, 62 up to 70, then 60 and 62 again.
  for (uint32_t i = 0; i < 8; ++i) notes.push_back(SMidiNote{i * 240, 220, uint8_t(60 + (i * (nId + 2)) % 12), 80});
  return MakeMidiFormat0(480, 500000, uint8_t(nId), notes);
}

}  // namespace

std::vector<SDemoFile> DemoClientFiles() {
  std::vector<SDemoFile> v;
  // Another cursor in the table would get colour 0 until one is added here.
  const uint16_t aCursor[AppTables::kCursors] = {0xFFFF, 0xFFE0, 0x07FF, 0x07FF, 0x07FF, 0x07FF, 0xF81F, 0xFFFF, 0xC618};
  for (uint32_t n = 0; n < AppTables::kCursors; ++n) {
    const std::string strFile = AppTables::CursorFile(n);
    v.push_back(SDemoFile{"kor/public/" + Lower(strFile), Cursor(strFile, aCursor[n], n == 6 ? 4 : 2)});
  }
  v.push_back(SDemoFile{"kor/logo/logo_bg.dms",
                        Screen("logo_bg.dms", "LOGO", "QUORVEL DAVEDA DEMO", "로고 화면", Rgb(20, 40, 90), Rgb(0, 0, 20))});
  v.push_back(SDemoFile{"kor/title/title_bg.dms",
                        Screen("title_bg.dms", "TITLE", "FIRST PICTURE", "타이틀 화면 1", Rgb(90, 30, 20), Rgb(20, 0, 0))});
  v.push_back(SDemoFile{"kor/title/title_bg1.dms",
                        Screen("title_bg1.dms", "TITLE", "SECOND PICTURE", "타이틀 화면 2", Rgb(20, 80, 40), Rgb(0, 20, 0))});
  // Unlike the other paths, these get no "kor/" in front; the folder constant stands first.
  for (uint32_t n = 0; n < AppTables::kMusicFiles; ++n)
    v.push_back(SDemoFile{Lower(AppTables::kMusicFolder) + AppTables::MusicFile(n), Music(n)});
  // Stages and slots count from 1, and Slot's result is used unchecked, so n must stay within
  // SlotCount.
  for (int32_t nStage = 1; nStage <= 3; ++nStage)
    for (int32_t n = 1; n <= EvolveFiles::SlotCount(nStage); ++n) {
      const EvolveFiles::SSlot& slot = *EvolveFiles::Slot(nStage, n);
      for (int32_t i = 0; i < slot.s_nFiles; ++i)
        v.push_back(SDemoFile{"kor/" + Lower(std::string(slot.s_pFolder) + slot.s_pFiles[i].s_pName),
                              Evolve(slot.s_pFiles[i].s_pName, n)});
      // A null folder means that the slot has no such palettes.
      if (slot.s_pBlackFolder)
        v.push_back(SDemoFile{"kor/" + Lower(std::string(slot.s_pBlackFolder) + EvolveFiles::kBlackPalette), Palette(0)});
      if (slot.s_pWingFolder)
        for (int32_t w = 0; w < EvolveFiles::kWingPalettes; ++w)
          v.push_back(SDemoFile{"kor/" + Lower(std::string(slot.s_pWingFolder) + EvolveFiles::WingPalette(w)),
                                Palette(uint32_t(w))});
    }
  return v;
}
