// CItemCardSprites: the one card sprite every item card of a battle shares, read through
// the load queue. Owns the file. Made by the item-card manager, main thread: Load (queue),
// the cards link the sprite, Release (which drops a job the queue has not run yet).
#ifndef Q7_STAGE_ITEMCARDSPRITES_H
#define Q7_STAGE_ITEMCARDSPRITES_H

class CDmsFile;
class CLoadQueue;

class CItemCardSprites {
 public:
  CItemCardSprites();
  virtual ~CItemCardSprites();

  // Queues "data\Ceffect\item\item_card.dms"; 1 when queued, 0 without a queue or memory.
  int Load(CLoadQueue* pQueue);
  void Release();
  CDmsFile* GetSprite() const { return m_pSprite; }

 private:
  CDmsFile* m_pSprite;
  CLoadQueue* m_pQueue;

  CItemCardSprites(const CItemCardSprites&) = delete;
  CItemCardSprites& operator=(const CItemCardSprites&) = delete;
};

#endif
