// The evolution sprite libraries' file table: for each evolved stage (1..3) and slot, the
// creature line's folder, the sprite files with the set member each fills (in queue order),
// the black-variant palette and the wing palettes. Read by CEvolveSpriteLib1..3 and by the
// demo data writer. Platform-free, constant.
#ifndef Q7_PROJECTILE_EVOLVEFILES_H
#define Q7_PROJECTILE_EVOLVEFILES_H

#include <cstdint>

namespace EvolveFiles {

// Set members (1..19) by role.
enum EMember {
  eReady = 1, eStart, eCharge, eFireA1, eFireA2, eEnd, eChargeB, eFireB1, eFireB2, eEndB,
  eChargeC, eFireC1, eFireC2, eEndC, eEvoEnd, eBlackPalette, eStart1, eStart2, eWingPalette
};
const int32_t kMembers12 = 16;  // members of a stage-1 or stage-2 set
const int32_t kMembers3 = 19;   // of a stage-3 set
const int32_t kWingPalettes = 8;

struct SFile {
  int32_t s_nMember;
  const char* s_pName;
};

struct SSlot {
  int32_t s_nEvoId;           // the line's id (m_nEvoId)
  const char* s_pFolder;      // below "kor\", e.g. "data\ozzrik\krellan\"
  const SFile* s_pFiles;      // queued in this order
  int32_t s_nFiles;
  const char* s_pBlackFolder; // folder of "chara.pal", or null
  const char* s_pWingFolder;  // folder of the wing palettes, or null
};

// Slots of a stage (7 for stage 1, 8 for 2 and 3); 0 for another stage.
int32_t SlotCount(int32_t nStage);
// Slot n (1-based) of a stage; null outside.
const SSlot* Slot(int32_t nStage, int32_t n);
// Sprite files a stage queues (66, 74, 69).
int32_t FileCount(int32_t nStage);
// The slot that GetBlackPalette(index 0, 1 or 2) reads in a stage; 0 for another index.
int32_t BlackSlot(int32_t nStage, int32_t nIndex);
// "MetalVintar_wing_0n.pal" for n 0..7; null outside.
const char* WingPalette(int32_t n);
extern const char* const kBlackPalette;  // "chara.pal"

}  // namespace EvolveFiles

#endif
