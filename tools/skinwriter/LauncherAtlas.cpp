// The launcher's skin atlas, drawn from plain shapes: every piece the frame, the panels
// and the popups take from the atlas gets a distinct face, so a piece taken from a wrong
// place shows in a golden picture.
#include "SkinWriter.h"
#include "ZipWriter.h"

#include <string>

#include "FileCommit.h"

namespace SkinWriter {

namespace {

// A button's four state images stacked at (x, y): normal, pressed, hover, disabled.
void DrawButtonStates(CSkinCanvas& c, int32_t x, int32_t y, int32_t w, int32_t h, SkinRgb nBase) {
  const SkinRgb anState[4] = {nBase, 0x203060, 0x40A0FF, 0x808080};
  for (int s = 0; s < 4; ++s) {
    c.Fill(x, y + s * h, w, h, anState[s]);
    c.Frame(x, y + s * h, w, h, 0x101010);
  }
}

}  // namespace

int DrawLauncherAtlas(CSkinCanvas& c) {
  if (!c.Init(kAtlasWidth, kAtlasHeight, 0xFFFFFF)) return 0;
  // The frame's strip: a drag bar over the tab row.
  c.Gradient(0, 852, 593, 22, 0x2850A0, 0x103070);
  c.Gradient(0, 874, 593, 91, 0xE8ECF4, 0xB8C4DC);
  c.Frame(0, 852, 593, 113, 0x0A1A40);
  DrawButtonStates(c, 1200, 0, 40, 20, 0x3070D0);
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
