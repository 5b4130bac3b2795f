// The launcher's skin atlas, drawn from plain shapes at the places the frame, the panels
// and the popups take their pieces from (the launcher's own tables): every piece gets a
// face of its own colour, buttons a darker pressed image, animation frames a moving mark,
// so a piece taken from a wrong place shows in a golden picture.
#include "SkinWriter.h"
#include "ZipWriter.h"

#include <string>

#include "FileCommit.h"
#include "PanelTables.h"
#include "StripTables.h"

namespace SkinWriter {

namespace {

// A colour of its own for a place in the atlas.
SkinRgb PlaceColour(int32_t x, int32_t y) {
  uint32_t h = static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 40503u;
  h ^= h >> 13;
  uint32_t r = 90 + (h & 0x7F), g = 90 + ((h >> 7) & 0x7F), b = 90 + ((h >> 14) & 0x7F);
  return (r << 16) | (g << 8) | b;
}

SkinRgb Darker(SkinRgb n) { return (n >> 1) & 0x7F7F7F; }

void Piece(CSkinCanvas& c, int32_t x, int32_t y, int32_t w, int32_t h) {
  SkinRgb n = PlaceColour(x, y);
  c.Gradient(x, y, w, h, n, Darker(n) + 0x202020);
  c.Frame(x, y, w, h, Darker(n));
}

void Button(CSkinCanvas& c, int32_t x, int32_t y, int32_t w, int32_t h, int32_t px, int32_t py) {
  Piece(c, x, y, w, h);
  SkinRgb n = Darker(PlaceColour(x, y));
  c.Fill(px, py, w, h, n);
  c.Frame(px, py, w, h, 0xF0F0F0);
}

// A grid of animation frames: one row per state, a mark moving with the frame.
void Frames(CSkinCanvas& c, int32_t x, int32_t y, int32_t w, int32_t h, int32_t nColumns) {
  const SkinRgb anState[4] = {0x3060C0, 0x203870, 0x40A0F0, 0x8090A0};
  for (int32_t s = 0; s < 4; ++s)
    for (int32_t f = 0; f < nColumns; ++f) {
      int32_t cx = x + f * w, cy = y + s * h;
      c.Fill(cx, cy, w, h, 0xFFFFFF);
      c.Gradient(cx + 3, cy + 3, w - 6, h - 6, anState[s], Darker(anState[s]));
      c.Fill(cx + 6 + (f * (w - 18)) / (nColumns > 1 ? nColumns - 1 : 1), cy + h / 2 - 3, 6, 6, 0xFFE040);
    }
}

}  // namespace

int DrawLauncherAtlas(CSkinCanvas& c) {
  if (!c.Init(kAtlasWidth, kAtlasHeight, 0xFFFFFF)) return 0;
  // The panels' own pieces.
  for (int e = 0; e < PanelTables::ePanels; ++e) {
    const PanelTables::SLayout& l = PanelTables::Layout(static_cast<PanelTables::EPanel>(e));
    for (int i = 1; i < 7 && l.s_aPieces[i].s_nW; ++i) {
      const PanelTables::SPiece& p = l.s_aPieces[i];
      if (p.s_nFromX == 594 && p.s_nFromY == 1000) continue;  // the Quorvel background's foot
      Piece(c, p.s_nFromX, p.s_nFromY, p.s_nW, p.s_nH);
    }
  }
  c.Fill(632, 1164, 325, 113, 0xFAFAF0);  // the notice area
  c.Frame(632, 1164, 325, 113, 0xA0A090);
  // The browse menu's pieces and buttons.
  Piece(c, 202, 999, 120, 113);
  Piece(c, 109, 1016, 45, 5);
  Piece(c, 632, 1329, 426, 108);
  c.Fill(594, 1126, 593, 1, 0x607090);
  for (const StripTables::SButton& b : StripTables::kBrowseButtons)
    Button(c, b.s_anNormal[0], b.s_anNormal[1], b.s_anNormal[2], b.s_anNormal[3], b.s_anPressed[0], b.s_anPressed[1]);
  // The panels' widgets.
  for (int e = 0; e < PanelTables::ePanels; ++e) {
    const PanelTables::SLayout& l = PanelTables::Layout(static_cast<PanelTables::EPanel>(e));
    for (int i = 0; i < l.s_nWidgets; ++i) {
      const PanelTables::SWidget& w = l.s_pWidgets[i];
      const int32_t* f = w.s_anFace;
      if (w.s_bStart)
        Frames(c, f[0], f[1], f[2], f[3], w.s_nHoverLast + 1);
      else
        Button(c, f[0], f[1], f[2], f[3], w.s_anPressed[0], w.s_anPressed[1]);
    }
  }
  // The strip: its buttons, the tabs' frame grids and the start buttons.
  for (const StripTables::SButton& b : StripTables::kFrameButtons)
    Button(c, b.s_anNormal[0], b.s_anNormal[1], b.s_anNormal[2], b.s_anNormal[3], b.s_anPressed[0], b.s_anPressed[1]);
  for (const StripTables::STab& t : StripTables::kTabs) {
    Frames(c, t.s_anGrid[0], t.s_anGrid[1], StripTables::kTabFrameWidth, StripTables::kTabFrameHeight, 4);
    Piece(c, t.s_anStart[0], t.s_anStart[1], t.s_anStart[2], t.s_anStart[3]);
  }
  // The bar's button and the popups' pieces.
  Button(c, 215, 828, 97, 22, 313, 828);
  c.Gradient(440, 1164, 191, 15, 0x3060A0, 0x204070);
  c.Fill(440, 1180, 191, 22, 0x3060A0);
  c.Fill(440, 1203, 191, 9, 0x204070);
  Button(c, 440, 1147, 44, 16, 440, 1130);
  c.Gradient(97, 482, 191, 15, 0x3060A0, 0x204070);
  c.Fill(97, 498, 191, 20, 0xEDEDED);
  c.Fill(97, 521, 191, 9, 0x204070);
  Button(c, 97, 531, 44, 16, 97, 548);
  // The backgrounds last: the animation grids of the atlas reach into their places, and
  // the large pictures win.
  c.Gradient(0, 852, 593, 22, 0x2850A0, 0x103070);
  c.Gradient(0, 874, 593, 91, 0xE8ECF4, 0xB8C4DC);
  c.Frame(0, 852, 593, 113, 0x0A1A40);
  c.Gradient(594, 852, 593, 171, 0xF4F6FA, 0xD0D8E8);
  c.Frame(594, 852, 593, 171, 0x607090);
  c.Gradient(594, 1000, 593, 23, 0xD0D8E8, 0xB0BCD4);
  c.Gradient(0, 965, 593, 33, 0x203060, 0x101830);
  c.Fill(17, 969, 444, 20, 0x081020);
  return 1;
}

std::vector<uint8_t> ArchiveOf(const std::vector<const CSkinCanvas*>& vPictures) {
  CZipWriter zip;
  for (const CSkinCanvas* p : vPictures) zip.Add("default.bmp", p->EncodeBmp());
  return zip.Finish();
}

int WriteLauncherSkin(const std::string& strFolder) {
  CSkinCanvas atlas;
  if (!DrawLauncherAtlas(atlas)) return 0;
  return CFileCommit::WriteWhole(strFolder + "/skin/default.zip", ArchiveOf({&atlas}));
}

}  // namespace SkinWriter
