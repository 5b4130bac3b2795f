// CStructureSet: the structures of one battle in two lists by drawing layer (the front
// list, layer 0, and the back list), each behind a sentinel, in file order; the twenty
// trap slots with their kinds, the monsters and their shadows, and the walks that forward
// the battle's per-tick, per-frame, per-turn, fog and time-stop calls. Owns the structures
// and the sentinels. The client's CStructureMgr adds the file and the sprites; main thread:
// Create per placement, SetUpKinds, then the walks, Release.
#ifndef Q7_STAGE_STRUCTURES_CORE_STRUCTURESET_H
#define Q7_STAGE_STRUCTURES_CORE_STRUCTURESET_H

#include <cstdint>

#include "StructureBase.h"

enum { kTrapSlots = 20 };

class CStructureSet {
 public:
  CStructureSet();
  // Deletes what is left.
  virtual ~CStructureSet();

  // The links and the stage every later structure takes (s_pMgr is set to this set).
  void SetUp(const SStructureLinks& links, int32_t nStage, IStructureSprites* pSprites);
  // Deletes every structure, sentinels kept; idempotent.
  void ReleaseStructures();

  // The kind a type id makes (mirror 1 for type 61); 1 for a type outside the table.
  int CreateByType(uint32_t nType, uint8_t nLayer, int32_t x, int32_t y);
  // A structure at the tail of its layer's list; 0 when it cannot be made.
  int Create(int32_t nKind, uint8_t nLayer, int32_t x, int32_t y, int32_t bMirror);
  void AppendFront(CStructureBase* p);
  void AppendBack(CStructureBase* p);
  void AddTrapSlot(CStructureBase* p, int32_t nKind);

  void SetUpKinds();
  void Update();
  void DrawBack();
  void DrawFront();
  void OnTurnStart(int32_t x, int32_t y);
  void SetFog();
  void ClearFog();
  void Freeze();
  void Thaw();
  int IsAllIdle() const;
  int IsAnyRelocating() const;
  void StepRelocations();
  // Slot 0..19 holding a trap: its variant; anything else is dropped.
  void SetSlotValue(int32_t nSlot, int32_t nValue);
  void SetActiveByKind(int32_t nKind, int32_t nValue);

  int32_t GetStageIndex() const { return m_nStage; }
  CStructureBase* GetFront() { return &m_Front; }
  CStructureBase* GetBack() { return &m_Back; }
  CStructureBase* GetMissionList() { return &m_Mission; }
  CStructureBase* GetBoss() const { return m_pBoss; }
  CStructureBase* GetMonsterMan() const { return m_pMonsterMan; }
  CStructureBase* GetMonsterWoman() const { return m_pMonsterWoman; }
  CStructureBase* GetManShadow() const { return m_pManShadow; }
  CStructureBase* GetWomanShadow() const { return m_pWomanShadow; }
  CStructureBase* GetTrap(int32_t nSlot) const { return nSlot >= 0 && nSlot < kTrapSlots ? m_apTraps[nSlot] : nullptr; }
  int32_t GetTrapKind(int32_t nSlot) const { return nSlot >= 0 && nSlot < kTrapSlots ? m_anTrapKinds[nSlot] : 0; }
  int32_t GetTrapCount() const { return m_nTrapCount; }
  int IsFogged() const { return m_bFog; }
  int IsFrozen() const { return m_bFrozen; }
  // Structures in both lists.
  int32_t GetCount() const;
  // Drops every link the set keeps to a structure that removes itself.
  void Forget(const CStructureBase* p);

 protected:
  // A new structure of the kind (the client's CStructure); null when it cannot be made.
  virtual CStructureBase* NewStructure(int32_t nKind);

 private:
  static void DeleteList(CStructureBase& sentinel);

  CStructureBase m_Front;
  CStructureBase m_Back;
  CStructureBase* m_pMonsterMan;
  CStructureBase* m_pMonsterWoman;
  CStructureBase* m_pManShadow;
  CStructureBase* m_pWomanShadow;
  CStructureBase* m_apTraps[kTrapSlots];
  int32_t m_anTrapKinds[kTrapSlots];
  CStructureBase* m_pBoss;  // always null in a battle
  CStructureBase m_Mission;  // stays empty in a battle
  SStructureLinks m_Links;
  IStructureSprites* m_pSprites;
  int32_t m_nStage;
  int32_t m_bFog;
  int32_t m_bFrozen;
  int32_t m_nTrapCount;
  CSyncRand m_Rand;  // used when the links bring no generator

  CStructureSet(const CStructureSet&) = delete;
  CStructureSet& operator=(const CStructureSet&) = delete;
};

#endif
