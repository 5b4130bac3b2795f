// The demo data of the battle characters' sprites: the eight creature lines' sets (every
// body, attack and extra sprite, 8-bit with the line's palette, its colour and shape, the
// action's number drawn on), their status palettes, the five shared sprites, and the shot
// resources with fixed lists (flight sprites, 8-bit crater masks, black-form palettes).
// Platform-free; the descriptions are the manifest the tests check the loaded files against.
#ifndef Q7_TOOLS_DEMOCREATUREFILES_H
#define Q7_TOOLS_DEMOCREATUREFILES_H

#include <string>
#include <vector>

#include "DemoDataSet.h"
#include "DmsWriter.h"

struct SDemoSprite {
  std::string s_strPath;  // "kor/data/ozzrik/ozz_fw.dms": below the client's folder, lower case
  SDmsDesc s_Desc;        // what the file holds
};

// Every sprite file once (a set's two idle slots read one file), in the sets' queue order,
// then the shot resources'.
std::vector<SDemoSprite> DemoCreatureSprites();
// The creature lines' and the black-form shots' palette paths, in the same form.
std::vector<std::string> DemoCreaturePalettePaths();
// The sprites written and the palettes; a file a writer refused has no bytes.
std::vector<SDemoFile> DemoCreatureFiles();

#endif
