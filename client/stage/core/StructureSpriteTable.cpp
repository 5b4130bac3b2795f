/*
 * Two constant row tables and the functions that hand them out with their lengths. Each row ties a
 * file to a slot and, for a base sprite, to a structure kind, so a reader can pick a stage's rows
 * by s_nStage and fill slots and kinds in one pass. The second table reuses stage number 0 and
 * slots 21 to 25, so it is kept apart and has its own function.
 */
#include "StructureSpriteTable.h"

namespace {

// Macros rather than constants because adjacent string literals join at compile time: SEOUL
// "st_effect\\" becomes one path, ending in a separator like the plain folders.
#define SEOUL "data\\map\\seoul\\"
#define ICE "data\\map\\ice\\"
#define DESERT "data\\map\\desert\\"
#define FOREST "data\\map\\forest\\"
#define NET "data\\map\\net\\"
#define MAZE "data\\map\\mazeforest\\"
#define TOY "data\\map\\toy\\"
#define KWANG "data\\map\\kwanghwamoon\\"
#define HAPPY "data\\map\\happycity\\"
#define GHOST "data\\map\\ghostchurch\\"

// Row order is the queueing order, not slot order: stage 4 lists slot 20 before 17, and stage 9
// ends with 77 and then 74. Sorting the rows would change what is queued first. Slots are unique
// across this table, while a file may repeat: back_left_c.dms fills slots 39 and 41 as the base of
// kinds 14 and 16. No row names kind 19 or slot 80, so code that goes through all kinds or slots
// must expect those two to get nothing from here.
const SStructureSpriteRow g_aRows[] = {
    {0, 21, "drum.dms", SEOUL, 0}, {0, 22, "drum_f1.dms", SEOUL, -1}, {0, 23, "drum_f2.dms", SEOUL, -1},
    {0, 24, "drum_f3.dms", SEOUL, -1}, {0, 25, "Seoul_crack.dms", SEOUL "st_effect\\", -1},
    {1, 9, "reflect_ice.dms", ICE, 1}, {1, 10, "reflect_f1.dms", ICE, -1}, {1, 11, "reflect_f2.dms", ICE, -1},
    {1, 12, "reflect_f3.dms", ICE, -1},
    {2, 0, "treasure_block.dms", DESERT, 2}, {2, 1, "treasure_f1.dms", DESERT, -1},
    {2, 2, "treasure_f2.dms", DESERT, -1}, {2, 3, "treasure_f3.dms", DESERT, -1}, {2, 4, "ulgreth.dms", DESERT, 3},
    {2, 5, "pillar.dms", DESERT, 4},
    {3, 6, "pofa.dms", FOREST, 5}, {3, 7, "pofa_back_L.dms", FOREST, 6}, {3, 8, "pofa_back_R.dms", FOREST, 7},
    {4, 13, "wiskelt_block_A.dms", NET, 8}, {4, 14, "wiskelt_A_f1.dms", NET, -1},
    {4, 15, "wiskelt_A_f2.dms", NET, -1}, {4, 16, "wiskelt_A_f3.dms", NET, -1},
    {4, 20, "wiskelt_block_B.dms", NET, 9}, {4, 17, "wiskelt_B_f1.dms", NET, -1},
    {4, 18, "wiskelt_B_f2.dms", NET, -1}, {4, 19, "wiskelt_B_f3.dms", NET, -1},
    {5, 35, "front_left_a_1.dms", MAZE, 10}, {5, 36, "front_left_a_2.dms", MAZE, 11},
    {5, 37, "front_right_b_1.dms", MAZE, 12}, {5, 38, "front_right_b_2.dms", MAZE, 13},
    {5, 39, "back_left_c.dms", MAZE, 14}, {5, 40, "back_right_d.dms", MAZE, 15},
    {5, 41, "back_left_c.dms", MAZE, 16}, {5, 42, "back_right_d.dms", MAZE, 17},
    {6, 26, "cannon.dms", TOY, 18}, {6, 27, "cannon_f1_01.dms", TOY, -1}, {6, 28, "cannon_f1_02.dms", TOY, -1},
    {6, 29, "cannon_f2_01.dms", TOY, -1}, {6, 30, "cannon_f2_02.dms", TOY, -1},
    {6, 31, "cannon_f3_01.dms", TOY, -1}, {6, 32, "cannon_f3_02.dms", TOY, -1}, {6, 33, "Tower_L.dms", TOY, 20},
    {6, 34, "Tower_R.dms", TOY, 21},
    {7, 43, "cloud1.dms", KWANG, 22}, {7, 44, "monster_man_shadow.dms", KWANG, 23},
    {7, 45, "monster_woman_shadow.dms", KWANG, 24}, {7, 46, "monster_man.dms", KWANG, 25},
    {7, 47, "monster_woman.dms", KWANG, 26}, {7, 52, "cloud2.dms", KWANG, 27}, {7, 53, "cloud3.dms", KWANG, 28},
    {7, 54, "cloud4.dms", KWANG, 29}, {7, 55, "wall_painting.dms", KWANG, 30},
    {7, 56, "cloud1_shadow.dms", KWANG, 31}, {7, 48, "monster_man_damage.dms", KWANG, -1},
    {7, 49, "monster_woman_damage.dms", KWANG, -1}, {7, 50, "monster_man_angry.dms", KWANG, -1},
    {7, 51, "monster_woman_angry.dms", KWANG, -1},
    {8, 57, "tree.dms", HAPPY, 32}, {8, 58, "box.dms", HAPPY, 33}, {8, 59, "grass.dms", HAPPY, 34},
    {8, 60, "egg.dms", HAPPY, 35}, {8, 61, "trap_1.dms", HAPPY, 36}, {8, 62, "trap_2.dms", HAPPY, 37},
    {8, 63, "trap_1_f1.dms", HAPPY, -1}, {8, 64, "trap_1_f2.dms", HAPPY, -1}, {8, 65, "trap_1_f3.dms", HAPPY, -1},
    {8, 66, "trap_2_f1.dms", HAPPY, -1}, {8, 67, "trap_2_f2.dms", HAPPY, -1}, {8, 68, "trap_2_f3.dms", HAPPY, -1},
    {8, 69, "HappyCity_crack.dms", HAPPY "st_effect\\", -1},
    {9, 70, "rot_tree_front.dms", GHOST, 38}, {9, 71, "rot_tree_back.dms", GHOST, 39},
    {9, 72, "a_crag.dms", GHOST, 40}, {9, 73, "tombstone.dms", GHOST, 41}, {9, 75, "jastrovinel.dms", GHOST, 42},
    {9, 76, "tombstone_damage.dms", GHOST, -1}, {9, 78, "jastrovinel_attack.dms", GHOST, -1},
    {9, 79, "jastrovinel_damage.dms", GHOST, -1}, {9, 77, "tombstone_broken.dms", GHOST, -1},
    {9, 74, "TombStone_crack.dms", GHOST "st_effect\\", -1},
};

#define SHINJUKU "data\\map\\shinjuku\\"

// Same slots and kind as the first five rows of g_aRows, but another folder and a different crack
// file name. Loading both sets into one slot array would make them compete for slots 21 to 25.
const SStructureSpriteRow g_aDrumRows[] = {
    {0, 21, "drum.dms", SHINJUKU, 0}, {0, 22, "drum_f1.dms", SHINJUKU, -1}, {0, 23, "drum_f2.dms", SHINJUKU, -1},
    {0, 24, "drum_f3.dms", SHINJUKU, -1}, {0, 25, "crack.dms", SHINJUKU "st_effect\\", -1},
};

}  // namespace

// pCount must not be null, as it is written without a check. The count follows the array, so added
// rows need no other change here.
const SStructureSpriteRow* StructureSpriteRows(size_t* pCount) {
  *pCount = sizeof(g_aRows) / sizeof(g_aRows[0]);
  // Points at static storage, valid for the whole run and not to be freed.
  return g_aRows;
}

const SStructureSpriteRow* DrumStageSpriteRows(size_t* pCount) {
  *pCount = sizeof(g_aDrumRows) / sizeof(g_aDrumRows[0]);
  // Gives 5 rows, all marked stage 0, so the caller has to remember which table they came from.
  return g_aDrumRows;
}
