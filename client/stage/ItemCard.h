// CItemCard and its kinds: an item pick-up on the battlefield. The turn card drops from the
// top of the map at the server's x and falls until it lands (the camera follows it); the
// structure card appears at a structure with its own random item (1..23) and never moves.
// The first alive character touching a card takes it; the local player's character puts
// the item into the console's boxes. The movement rules are CCardMotion's; these classes
// add the animation, the drawing and the scene's calls. Own the animation; link the
// scene, the grid and the shared card sprite. Made by the item-card manager, main thread:
// Create, Update per logic tick (0: delete the card), Draw per frame.
#ifndef Q7_STAGE_ITEMCARD_H
#define Q7_STAGE_ITEMCARD_H

#include <cstdint>

#include "CardMotion.h"
#include "StageServices.h"

class CDmsFile;
class CItemCardSprites;
class CSpriteAni;
class CTerrainGrid;
class IStageScene;

class CItemCard {
 public:
  CItemCard();
  virtual ~CItemCard();

  // 1 when the card may stay; 0 (the animation freed) when its spot test fails. bFrozen:
  // the battle's time stop holds, so the card starts frozen.
  int Create(IStageScene* pScene, const SStageServices& services, const CTerrainGrid* pGrid,
             CItemCardSprites* pSprites, int32_t x, int32_t y, int32_t nItem, int bFrozen);
  void Release();
  // One logic tick; 0 when the card was taken or fell out of the map.
  virtual int Update();
  void Draw();
  virtual int IsSettled() const { return 0; }

  // The current frame's bound moved to the card's position.
  SStageRect GetRect() const;
  void Freeze();
  void Thaw();
  int IsFrozen() const { return m_bFrozen; }
  int32_t GetMode() const { return m_nMode; }
  int32_t GetX() const { return m_Motion.GetX(); }
  int32_t GetY() const { return m_Motion.GetY(); }
  int32_t GetItem() const { return m_Motion.GetItem(); }

 protected:
  virtual void SetSprites() {}
  // Whether the card may be placed, run once the animation is attached.
  virtual int TestSpot() { return 1; }
  int HasFrames() const;
  SStageRect FrameBound() const;

  IStageScene* m_pScene;
  const CTerrainGrid* m_pGrid;
  CItemCardSprites* m_pSprites;
  CDmsFile* m_pSprite;
  CSpriteAni* m_pAni;
  SStageServices m_Services;
  CCardMotion m_Motion;
  int32_t m_nX, m_nY, m_nItem;
  int32_t m_nMode;  // 0 normal, 4 frozen
  bool m_bFrozen;

 private:
  CItemCard(const CItemCard&) = delete;
  CItemCard& operator=(const CItemCard&) = delete;
};

class CItemCardTurn : public CItemCard {
 public:
  int Update() override;
  int IsSettled() const override { return m_Motion.IsSettled() ? 1 : 0; }

 protected:
  void SetSprites() override;
  int TestSpot() override;
  virtual void FollowCamera();
  // The first alive character overlapping the card takes it; 1 when taken.
  int CheckPickUp();
};

class CItemCardStructure : public CItemCardTurn {
 protected:
  void SetSprites() override;
  int TestSpot() override;
  void FollowCamera() override {}
};

#endif
