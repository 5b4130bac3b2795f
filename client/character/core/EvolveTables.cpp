// The evolved attack's rows and the evolved sprites' index tables.
#include "EvolveTables.h"

namespace {

using namespace EvolveTables;

// Turns one list entry into one row: the handler's name becomes a string and the remaining
// arguments fill the eight next steps, one for each line.
#define Q7_EVO_ROW(nId, Name, nStep, ...) {nId, #Name, nStep, {__VA_ARGS__}},
const SEvoRow g_aRows[] = {Q7_EVOLVED_ACTIONS(Q7_EVO_ROW)};
#undef Q7_EVO_ROW

const uint32_t kRowCount = sizeof(g_aRows) / sizeof(g_aRows[0]);

const int32_t kOffsets = 18;
// Zero can mean "keep" because the real sprite indices start at 1.
const int32_t kKeep = 0;

// Stages 1 and 2, every line: offset -> index.
const int32_t g_aIndex12[kOffsets] = {1, 2, 3, 3, 4, 5, 6, 7, 7, 8, 9, 10, 11, 11, 12, 13, 14, 15};

// Stage 3 by line (0: the sprite stays).
const int32_t g_aIndex3[8][kOffsets] = {
    {1, 2, 3, 3, 4, 5, 6, 3, 3, 4, 9, 10, 3, 3, 4, 5, 6, 15},
    {1, 2, 3, 3, 4, 5, 6, 3, 3, 8, 9, 10, 3, 3, 4, 5, 6, 15},
    {1, 2, 3, 3, 4, 5, 6, 3, 3, 4, 9, 6, 3, 3, 4, 5, kKeep, 15},
    {1, kKeep, 3, 3, 4, 5, 6, 3, 3, 4, 5, 6, 3, 3, 4, 5, 6, 15},
    {1, 2, 3, 3, 4, 5, 6, 3, 3, 8, 9, 10, 3, 3, 4, 5, 6, 15},
    {1, 2, 3, 3, 4, 5, 6, 3, 3, 8, 9, 10, 3, 3, 4, 5, kKeep, 15},
    {1, 2, 3, 3, 4, 5, 6, 3, 3, 4, 5, 6, 3, 3, 4, 5, kKeep, 15},
    {1, 2, 3, 3, 4, 5, 6, 3, 3, 4, 5, 6, 3, 3, 4, 5, 14, 15},
};

// Zeppik's stage-3 start sprites (offsets 18, 19 keep the sprite).
const int32_t g_aIndexZeppik[4] = {kKeep, kKeep, 17, 18};

}  // namespace

namespace EvolveTables {

const SEvoRow* FindRow(int32_t nAction) {
  for (const SEvoRow& row : g_aRows)
    if (row.s_nId == nAction) return &row;
  // Reached for ids outside the list and for its gap, 1218 and 1219.
  return nullptr;
}

const SEvoRow* GetRows(uint32_t* pCount) {
  if (pCount != nullptr) *pCount = kRowCount;
  return g_aRows;
}

int HasSet(int32_t nStage, int32_t nLine) {
  if (nStage < 1 || nStage > 3 || nLine < 0 || nLine > 7) return 0;
  return !(nStage == 1 && nLine == 3);
}

int32_t SpriteIndex(int32_t nStage, int32_t nLine, int32_t nAction) {
  // This check also guards the arrays below, since it limits the stage to 1..3 and the line to
  // 0..7.
  if (!HasSet(nStage, nLine)) return kKeep;
  const int32_t nOffset = nAction - kStageFirst[nStage];
  if (nOffset >= 0 && nOffset < kOffsets) return nStage == 3 ? g_aIndex3[nLine][nOffset] : g_aIndex12[nOffset];
  if (nStage == 3 && nLine == 3 && nOffset >= kOffsets && nOffset < kOffsets + 4)
    return g_aIndexZeppik[nOffset - kOffsets];
  return kKeep;
}

}  // namespace EvolveTables
