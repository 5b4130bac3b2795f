// CStructureSpriteSet: the stage structures' sprite files of one battle. Owns the files it
// creates (81 slots) and the kinds' links into them (43 kinds); the files are read later
// by the load queue, whose jobs Release cancels when it comes first. Made by the structure
// manager, main thread: Load (stage, queue), the structures read, Release.
#ifndef Q7_STAGE_STRUCTURESPRITESET_H
#define Q7_STAGE_STRUCTURESPRITESET_H

#include <cstdint>

#include "StructureSpriteTable.h"

class CDmsFile;
class CLoadQueue;

class CStructureSpriteSet {
 public:
  CStructureSpriteSet();
  ~CStructureSpriteSet();

  // Creates and queues the stage's files in the table's order, setting each kind's base
  // sprite; 0 for a stage outside 0..9 (nothing queued) or at the first file that cannot
  // be made or queued (what was queued stays owned until Release).
  int Load(int32_t nStage, CLoadQueue* pQueue);
  // Stage 0's set from the drum stage's folder, as Load does (no stage index selects it).
  int LoadDrumStage(CLoadQueue* pQueue);
  // Cancels the jobs not yet run and frees every file; idempotent.
  void Release();

  CDmsFile* GetSprite(int32_t nSlot) const { return nSlot >= 0 && nSlot < kStructureSlots ? m_pSprite[nSlot] : nullptr; }
  // A kind's base sprite; null for another stage's kind and for kind 19.
  CDmsFile* GetKindSprite(int32_t nKind) const {
    return nKind >= 0 && nKind < kStructureKinds ? m_pKindSprite[nKind] : nullptr;
  }

 private:
  int LoadRows(const SStructureSpriteRow* pRows, size_t nRows, int32_t nStage, CLoadQueue* pQueue);

  CDmsFile* m_pSprite[kStructureSlots];
  CDmsFile* m_pKindSprite[kStructureKinds];
  CLoadQueue* m_pQueue;

  CStructureSpriteSet(const CStructureSpriteSet&) = delete;
  CStructureSpriteSet& operator=(const CStructureSpriteSet&) = delete;
};

#endif
