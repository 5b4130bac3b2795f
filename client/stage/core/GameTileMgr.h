// The weak hits of a battle: one GameTile per cell that shows its damaged look, holding
// the cell's fields and grid entry as they were, restored after ten turn events if the
// cell is still solid. CGameTileMgr owns the list (a head record, then the records) and
// deletes every record; the cells belong to the terrain grid, which must outlive the list.
// The battle scene: Create, then the grid adds records, Update once per turn, Release.
#ifndef Q7_STAGE_CORE_GAMETILEMGR_H
#define Q7_STAGE_CORE_GAMETILEMGR_H

#include <cstdint>

#include "TerrainCell.h"

class CGameTileMgr;

class GameTile {
 public:
  GameTile();
  virtual ~GameTile();
  virtual void Update() {}
  virtual void Draw() {}

  void Set(CGameTileMgr* pMgr, STerrainCell* pCell, const STerrainCell& saved, uint32_t* pEntry, uint32_t nSaved,
           int32_t nTurns);
  // One turn event: counts down; at 0 restores a still-solid cell, unlinks and deletes
  // itself (the caller took the next link before).
  void Tick();
  // Takes the record out of its list and deletes it.
  void Unlink();

  GameTile* m_pNext;
  GameTile* m_pPrev;  // in the head: the list's tail
  int32_t GetTurnsLeft() const { return m_nTurns; }

 private:
  CGameTileMgr* m_pMgr;
  STerrainCell* m_pCell;
  STerrainCell m_Saved;
  uint32_t* m_pEntry;
  uint32_t m_nSavedEntry;
  int32_t m_nTurns;
};

class CGameTileMgr {
 public:
  CGameTileMgr();
  ~CGameTileMgr();

  // Makes the list head. A second call shows "GameTile Class Header Create!" and replaces
  // the old list, deleting its records. 1, or 0 when no memory.
  int Create();
  // Appends a record; nothing without a head.
  void Add(STerrainCell* pCell, const STerrainCell& saved, uint32_t* pEntry, uint32_t nSaved, int32_t nTurns);
  // Once per turn: every record's Tick.
  void Update();
  // Deletes every record and the head; idempotent.
  void Release();

  GameTile* GetHead() const { return m_pHead; }
  int Count() const;

 private:
  GameTile* m_pHead;
};

#endif
