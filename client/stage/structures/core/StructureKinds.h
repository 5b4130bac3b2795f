// The 43 structure kinds as one table: the placement type id that makes each kind, its
// stage and name, its sprites (slots of the stage's structure sprite set), its HP,
// defence, hit class, draw mode, own blend level and whether it holds terrain cells.
// Read-only constants; the structures read their row at SetKind. Platform-free.
#ifndef Q7_STAGE_STRUCTURES_CORE_STRUCTUREKINDS_H
#define Q7_STAGE_STRUCTURES_CORE_STRUCTUREKINDS_H

#include <cstdint>

enum { kStructureKindCount = 43, kNoSlot = -1 };

// How a kind holds the terrain cells under it.
enum EStructureHold { eHoldNone = 0, eHoldSolid = 1, eHoldPassable = 2 };

struct SStructureKind {
  int32_t s_nKind;
  int32_t s_nType;  // .sds type id
  int32_t s_nStage;
  const char* s_pName;
  int32_t s_nMain;     // sprite slot of the main sprite
  int32_t s_aHit[3];   // hit animations of the bands 60..100 %, 30..59 %, 1..29 %
  int32_t s_aMore[3];  // cannons: firing sprites per band; monsters: rage; kind 42: attack; kind 41: broken
  int32_t s_nCrack;    // crater mask
  int32_t s_nHp;
  int32_t s_nDefence;
  int32_t s_nClass;
  int32_t s_nMode;
  int32_t s_nHold;  // EStructureHold
  int32_t s_nLevel;
};

// The row of kind 0..42, or null.
const SStructureKind* StructureKind(int32_t nKind);
// The kind a type id makes and its mirror flag; 0 for a type outside the table.
int KindOfType(uint32_t nType, int32_t* pKind, int32_t* pMirror);

// Kind families the rules switch on.
inline bool IsBreakableKind(int32_t k) {
  return k == 0 || k == 1 || k == 2 || k == 8 || k == 9 || k == 36 || k == 37 || k == 41;
}
inline bool IsCannonKind(int32_t k) { return k == 18 || k == 19; }
inline bool IsMonsterKind(int32_t k) { return k == 25 || k == 26; }
inline bool IsCloudKind(int32_t k) { return k == 22 || k == 27 || k == 28 || k == 29; }
inline bool IsTrapKind(int32_t k) { return k == 36 || k == 37; }
inline bool HasTargetList(int32_t k) { return k == 0 || k == 36 || k == 37 || k == 41; }

#endif
