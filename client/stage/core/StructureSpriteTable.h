// The stages' structure sprite files: for every stage, in queueing order, the slot (0..80)
// each file goes to, its name and folder, and the structure kind (0..42) whose base sprite
// it is, if any. Read-only constants; CStructureSpriteSet queues them.
#ifndef Q7_STAGE_CORE_STRUCTURESPRITETABLE_H
#define Q7_STAGE_CORE_STRUCTURESPRITETABLE_H

#include <cstddef>
#include <cstdint>

enum { kStructureSlots = 81, kStructureKinds = 43 };

struct SStructureSpriteRow {
  int32_t s_nStage;
  int32_t s_nSlot;
  const char* s_pName;
  const char* s_pFolder;
  int32_t s_nKind;  // -1: no kind's base sprite
};

// All rows, stage after stage, each stage's in queueing order.
const SStructureSpriteRow* StructureSpriteRows(size_t* pCount);
// The drum stage's rows (stage 0's set from "data\map\shinjuku\"); no stage index selects it.
const SStructureSpriteRow* DrumStageSpriteRows(size_t* pCount);

#endif
