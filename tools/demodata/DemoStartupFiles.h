// The demo set's files of the start-up services: the profanity dictionary, the banner
// link file and sprites, the ticker's sprites, the emoticons' sprites and icons and the
// guide mascot's files. Paths as in CDemoDataSet (relative, lower case, '/').
#ifndef Q7_TOOLS_DEMOSTARTUPFILES_H
#define Q7_TOOLS_DEMOSTARTUPFILES_H

#include <cstdint>
#include <string>
#include <vector>

#include "DemoDataSet.h"

// Every file; a file a writer refused has no bytes (the set refuses it by its path).
std::vector<SDemoFile> DemoStartupFiles();

// The pictures the screens' demo files are made of: n frames of w x h, each a shade of
// nColor (RGB565), hot spot at the top left; the same with a caption centred on each frame
// (Korean where the writer has a font, else the Latin one).
std::vector<uint8_t> DemoSprite(const std::string& strName, int32_t w, int32_t h, int32_t nFrames, int32_t nColor,
                                uint32_t nTicks);
std::vector<uint8_t> DemoCaptionedButton(const std::string& strName, int32_t w, int32_t h, int32_t nFrames,
                                         int32_t nColor, const char* pKorean, const char* pLatin);

#endif
