// The test creature's sprite files: the 8-bit bodies of two action slots (boxes, points,
// angle bytes and delays per frame), the 13-frame aim arrow, the loading icons, the rank
// icons, the HP bar's frame and its 16-bit two-frame fill. Platform-free; the character
// tests load them into a sprite set (every file is a whole .dms in memory).
#ifndef Q7_TOOLS_CREATUREWRITER_H
#define Q7_TOOLS_CREATUREWRITER_H

#include <vector>

#include "DmsWriter.h"

struct SCreatureFile {
  int32_t s_nSlot;  // the line's sprite slot the file fills
  SDmsDesc s_Desc;
};

// The body slots the creature fills: standing (0) and falling (8, the action after Reset).
enum { eCreatureStandSlot = 0, eCreatureFallSlot = 8 };
// The direct attack's first swing (40): only its striking frame has a box B, reaching out
// in front of the body.
enum { eCreatureStrikeSlot = 40, eCreatureStrikeFrame = 1 };
// The body frames' size and origin (the feet, bottom centre).
enum { eCreatureWidth = 24, eCreatureHeight = 32, eCreatureOriginX = 12, eCreatureOriginY = 31 };

// A 565 pixel of 8-bit channels.
int32_t Rgb565(int32_t r, int32_t g, int32_t b);

// The files in slot order; each one's WriteDms is not empty.
std::vector<SCreatureFile> MakeTestCreature();

#endif
