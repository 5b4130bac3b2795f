// The skin writer: the launcher's generated skin atlas and its archive "skin\default.zip"
// (one stored .bmp entry). Platform-free; linked by the host tool and by the tests of both
// builds, which write their skin fixtures with it.
#ifndef Q7_TOOLS_SKINWRITER_H
#define Q7_TOOLS_SKINWRITER_H

#include <cstdint>
#include <string>
#include <vector>

#include "SkinCanvas.h"

namespace SkinWriter {

// The atlas's size; every rectangle the launcher's windows take lies inside.
const int32_t kAtlasWidth = 1536;
const int32_t kAtlasHeight = 1536;

// Draws the launcher's atlas (generated art); 1, or 0 when the canvas cannot be made.
int DrawLauncherAtlas(CSkinCanvas& canvas);

// A zip archive holding the pictures as "default.bmp" entries, in order.
std::vector<uint8_t> ArchiveOf(const std::vector<const CSkinCanvas*>& vPictures);

// Writes "<folder>/skin/default.zip" with the launcher's atlas; 1, or 0.
int WriteLauncherSkin(const std::string& strFolder);

}  // namespace SkinWriter

#endif
