// CItemCardEffectMgr: the item cards of one battle. Creates them (a turn card from the
// server's announcement, a structure card where a structure yields one), steps them every
// logic tick, deletes the taken and the fallen, draws them every frame, reports idle when
// every card has settled (the turn may end) and freezes them with the time stop. Owns the
// cards; links the scene, the grid and the shared card sprite. Made by the battle, main
// thread: Init, Spawn.., Update per tick, Draw per frame, Release.
#ifndef Q7_STAGE_ITEMCARDEFFECTMGR_H
#define Q7_STAGE_ITEMCARDEFFECTMGR_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "StageServices.h"

class CItemCard;
class CItemCardSprites;
class CTerrainGrid;
class IStageScene;

class CItemCardEffectMgr {
 public:
  CItemCardEffectMgr();
  virtual ~CItemCardEffectMgr();

  int Init(IStageScene* pScene, const SStageServices& services, const CTerrainGrid* pGrid,
           CItemCardSprites* pSprites);
  // Deletes every card; idempotent.
  void Release();
  // A turn card at (x, 0); 1 when placed, 0 when deleted at once (no item, no ground below).
  int SpawnCard(int32_t nItem, int32_t x);
  int SpawnStructureCard(int32_t x, int32_t y);
  void Update();
  void Draw();
  int IsIdle() const;
  void Freeze();
  void Thaw();
  int IsFrozen() const { return m_bFrozen; }
  size_t GetCount() const { return m_vCards.size(); }
  CItemCard* GetCard(size_t n) const { return n < m_vCards.size() ? m_vCards[n] : nullptr; }

 private:
  int Keep(CItemCard* pCard, int32_t x, int32_t y, int32_t nItem);

  IStageScene* m_pScene;
  SStageServices m_Services;
  const CTerrainGrid* m_pGrid;
  CItemCardSprites* m_pSprites;
  std::vector<CItemCard*> m_vCards;
  bool m_bFrozen;

  CItemCardEffectMgr(const CItemCardEffectMgr&) = delete;
  CItemCardEffectMgr& operator=(const CItemCardEffectMgr&) = delete;
};

#endif
