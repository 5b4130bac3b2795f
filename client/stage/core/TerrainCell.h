// One 8x8-pixel cell of the terrain grid and the attribute values the rules know.
#ifndef Q7_STAGE_CORE_TERRAINCELL_H
#define Q7_STAGE_CORE_TERRAINCELL_H

#include <cstdint>

struct STerrainCell {
  uint32_t s_Tile;      // tile record (grid entry - 1); 0 for an empty cell
  uint32_t s_SockSung;  // attribute
  int32_t s_GangDo;     // strength: damage needed to destroy
  uint32_t s_IsSolid;
  uint32_t s_IsMarked;  // lit by a flash
  uint8_t s_State;      // structure hold 0..3
};

enum {
  kAttrWeak = 0,
  kAttrIndestructible = 2,
  kAttrFlashed = 3,
  kAttrHeld = 6,
  kAttrHeldPassable = 7,
  kAttrHeld3 = 8,
  kAttrEmpty = 100,
  kAttrOpenTile = 200,
  kWeakHitTurns = 10,
};

#endif
