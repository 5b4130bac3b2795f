/*
 * Holds the fixed data of the structure kinds and answers two lookups on it. A placement type id
 * goes through KindOfType, which searches the rows and yields a kind and a mirror flag;
 * StructureKind then turns that kind into its row by plain indexing. The table is constant and the
 * lookups keep no state, so they need no set-up and may be called in any order. Rows must stay
 * sorted by kind without gaps, because the index is taken as the kind number.
 */
#include "StructureKinds.h"

namespace {

// Fills a group of three sprite slots with "none". Writing 0 instead would name a real slot, the
// treasure block's main sprite.
#define NO3 {kNoSlot, kNoSlot, kNoSlot}
// A row for pure decoration: one sprite, no HP, no terrain hold, full level 32. A kind that
// differs in any of these needs a written-out row, as the crag does just for its solid hold. The
// values are positional, so a new field in SStructureKind must be added here and in the full rows.
#define SCENERY(kind, type, stage, name, slot) \
  {kind, type, stage, name, slot, NO3, NO3, kNoSlot, 0, 0, 0, 0, eHoldNone, 32}

// Slots as the stage's structure sprite set holds them.
const SStructureKind g_aKinds[kStructureKindCount] = {
    {0, 1, 0, "drum", 21, {22, 23, 24}, NO3, 25, 400, 80, 4, 0, eHoldSolid, 32},
    {1, 11, 1, "ice reflector", 9, {10, 11, 12}, NO3, kNoSlot, 300, 80, 1, 0, eHoldPassable, 32},
    {2, 21, 2, "treasure block", 0, {1, 2, 3}, NO3, kNoSlot, 300, 80, 0, 0, eHoldSolid, 32},
    SCENERY(3, 22, 2, "desert statue", 4),
    SCENERY(4, 23, 2, "pillar", 5),
    SCENERY(5, 31, 3, "forest figure", 6),
    SCENERY(6, 32, 3, "forest figure, left back", 7),
    SCENERY(7, 33, 3, "forest figure, right back", 8),
    {8, 41, 4, "wiskelt block A", 13, {14, 15, 16}, NO3, kNoSlot, 300, 80, 2, 0, eHoldSolid, 32},
    {9, 42, 4, "wiskelt block B", 20, {17, 18, 19}, NO3, kNoSlot, 300, 80, 3, 0, eHoldSolid, 32},
    SCENERY(10, 51, 5, "front scenery left a, 1", 35),
    SCENERY(11, 52, 5, "front scenery left a, 2", 36),
    SCENERY(12, 53, 5, "front scenery right b, 1", 37),
    SCENERY(13, 54, 5, "front scenery right b, 2", 38),
    SCENERY(14, 55, 5, "back scenery left c", 39),
    SCENERY(15, 56, 5, "back scenery right d", 40),
    SCENERY(16, 57, 5, "back scenery left c, second placement", 41),
    SCENERY(17, 58, 5, "back scenery right d, second placement", 42),
    {18, 61, 6, "cannon, mirrored", 26, {27, 29, 31}, {28, 30, 32}, kNoSlot, 300, 80, 5, 0, eHoldSolid, 32},
    {19, 62, 6, "cannon", 26, {27, 29, 31}, {28, 30, 32}, kNoSlot, 300, 80, 5, 0, eHoldSolid, 32},
    SCENERY(20, 63, 6, "tower, left", 33),
    SCENERY(21, 64, 6, "tower, right", 34),
    {22, 71, 7, "cloud 1", 43, NO3, NO3, kNoSlot, 0, 0, 0, 3, eHoldNone, 32},
    {23, 72, 7, "monster man's shadow", 44, NO3, NO3, kNoSlot, 0, 0, 0, 1, eHoldNone, 10},
    {24, 73, 7, "monster woman's shadow", 45, NO3, NO3, kNoSlot, 0, 0, 0, 1, eHoldNone, 10},
    {25, 74, 7, "monster man", 46, {48, kNoSlot, kNoSlot}, {50, kNoSlot, kNoSlot}, kNoSlot, 300, 0, 8, 0, eHoldNone, 32},
    {26, 75, 7, "monster woman", 47, {49, kNoSlot, kNoSlot}, {51, kNoSlot, kNoSlot}, kNoSlot, 300, 0, 9, 0, eHoldNone,
     32},
    {27, 76, 7, "cloud 2", 52, NO3, NO3, kNoSlot, 0, 0, 0, 3, eHoldNone, 32},
    {28, 77, 7, "cloud 3", 53, NO3, NO3, kNoSlot, 0, 0, 0, 3, eHoldNone, 32},
    {29, 78, 7, "cloud 4", 54, NO3, NO3, kNoSlot, 0, 0, 0, 3, eHoldNone, 32},
    {30, 79, 7, "wall painting", 55, NO3, NO3, kNoSlot, 400, 100, 0, 0, eHoldSolid, 32},
    {31, 80, 7, "cloud 1 shadow", 56, NO3, NO3, kNoSlot, 0, 0, 0, 1, eHoldNone, 10},
    SCENERY(32, 81, 8, "tree", 57),
    SCENERY(33, 82, 8, "box", 58),
    SCENERY(34, 83, 8, "grass", 59),
    SCENERY(35, 84, 8, "egg", 60),
    {36, 85, 8, "trap 1", 61, {63, 64, 65}, NO3, 69, 300, 20, 10, 0, eHoldSolid, 32},
    {37, 86, 8, "trap 2", 62, {66, 67, 68}, NO3, 69, 300, 20, 11, 0, eHoldSolid, 32},
    SCENERY(38, 91, 9, "rotten tree, front", 70),
    SCENERY(39, 92, 9, "rotten tree, back", 71),
    {40, 93, 9, "crag", 72, NO3, NO3, kNoSlot, 0, 0, 0, 0, eHoldSolid, 32},
    {41, 94, 9, "tombstone", 73, {76, 76, 76}, {77, kNoSlot, kNoSlot}, 74, 400, 100, 0, 0, eHoldSolid, 32},
    {42, 95, 9, "jastrovinel", 75, {79, kNoSlot, kNoSlot}, {78, kNoSlot, kNoSlot}, kNoSlot, 400, 0, 0, 1, eHoldNone,
     32},
};

}  // namespace

// The range test also covers -1 and other negative kinds; callers must be ready for null.
const SStructureKind* StructureKind(int32_t nKind) {
  return nKind >= 0 && nKind < kStructureKindCount ? &g_aKinds[nKind] : nullptr;
}

// The outputs are written only on a match, so after a 0 they hold what the caller put there. Type
// 61 gives kind 18 with mirror 1, and type 62 gives kind 19, the same cannon with mirror 0.
int KindOfType(uint32_t nType, int32_t* pKind, int32_t* pMirror) {
  for (const SStructureKind& k : g_aKinds) {
    // The signed table value is cast so that ids above the signed range compare as they are and
    // match no row.
    if (uint32_t(k.s_nType) != nType) continue;
    *pKind = k.s_nKind;
    *pMirror = nType == 61 ? 1 : 0;  // the only mirrored placement
    return 1;
  }
  return 0;
}
