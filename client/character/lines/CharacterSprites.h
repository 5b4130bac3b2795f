// CCharacterSprites: one creature line's sprite set: one slot array (91 slots and the
// line's extras) of sprite files, animations with their players and palette holders, all
// owned. Load queues the files on the load queue it was made with (read later by the
// loading screen) and reads the palettes at once; the destructor cancels the jobs not yet
// run and frees each slot once. Made by the creature class through the scene, main thread.
#ifndef Q7_CHARACTER_LINES_CHARACTERSPRITES_H
#define Q7_CHARACTER_LINES_CHARACTERSPRITES_H

#include <cstddef>
#include <cstdint>

#include "CharacterSeams.h"
#include "LineSpriteTables.h"

class CDmsFile;
class CLoadQueue;
class CSpeedEngineManager;
class CSpriteAni;

class CCharacterSprites : public ILineSprites {
 public:
  // The queue and the blitter outlive the set; the blitter draws the animation slots.
  CCharacterSprites(int32_t nLine, CLoadQueue* pQueue, CSpeedEngineManager* pBlitter);
  ~CCharacterSprites() override;

  // The folder followed by the name into pBuf; 0 (empty) when it does not fit nSize.
  virtual int MakePath(char* pBuf, size_t nSize, const char* pFolder, const char* pName) const;

  // The line's loaders in order, then LoadCommon; 0 at the first that fails (what was
  // made stays in its slot, freed by the destructor).
  int Load() override;
  // Each queues its list in order, 0 at the first job the queue refuses; LoadPalettes
  // reads at once and returns 1 (a palette that does not read stays null).
  int LoadBody(CLoadQueue* pQueue);
  int LoadAttack(CLoadQueue* pQueue);
  int LoadPalettes(CLoadQueue* pQueue);
  int LoadExtra(CLoadQueue* pQueue);
  int LoadCommon(CLoadQueue* pQueue);

  // A file slot's sprite file; null when empty or outside the set.
  HSprite GetSprite(int32_t nSlot) const override;
  // An animation slot's player, once its file is read; null before and for other slots.
  IFramePlayer* GetPlayer(int32_t nSlot) override;
  const uint16_t* GetPalette(int32_t nSlot, int32_t n) const override;

  int32_t GetLine() const { return m_nLine; }
  int32_t GetSlotCount() const { return m_pLine != nullptr ? m_pLine->s_nSlots : 0; }
  // The object in a slot (file or palette holder; animation), null when none.
  CDmsFile* GetFile(int32_t nSlot) const;
  CSpriteAni* GetAni(int32_t nSlot) const;

 private:
  struct SSlot {
    CDmsFile* s_pFile;
    CSpriteAni* s_pAni;
    IFramePlayer* s_pPlayer;
    CLoadQueue* s_pQueue;  // the queue holding the object's job, cancelled when it goes
  };

  int QueueList(const LineSprites::SList& list, CLoadQueue* pQueue);
  // A new file or animation (nKind) in the slot, its job pushed; 0 when refused.
  int QueueSlot(int32_t nSlot, int32_t nKind, const char* pName, const char* pFolder, CLoadQueue* pQueue);
  CDmsFile* MakeHolder(int32_t nSlot);
  uint16_t* ReadPalette(const char* pFolder, const char* pName) const;
  void FreeSlot(SSlot& s);
  bool IsSlot(int32_t nSlot) const { return nSlot >= 0 && nSlot < GetSlotCount(); }

  int32_t m_nLine;
  const LineSprites::SLine* m_pLine;
  CLoadQueue* m_pQueue;
  CSpeedEngineManager* m_pBlitter;
  SSlot m_aSlot[LineSprites::kMaxSlots];

  CCharacterSprites(const CCharacterSprites&) = delete;
  CCharacterSprites& operator=(const CCharacterSprites&) = delete;
};

// The eight lines' sets, by factory case.
#define Q7_LINE_SPRITES(n)                                                                             \
  class CCharacter##n##Sprites : public CCharacterSprites {                                            \
   public:                                                                                             \
    CCharacter##n##Sprites(CLoadQueue* pQueue, CSpeedEngineManager* pBlitter)                          \
        : CCharacterSprites(n, pQueue, pBlitter) {}                                                    \
  };
Q7_LINE_SPRITES(0)
Q7_LINE_SPRITES(1)
Q7_LINE_SPRITES(2)
Q7_LINE_SPRITES(3)
Q7_LINE_SPRITES(4)
Q7_LINE_SPRITES(5)
Q7_LINE_SPRITES(6)
Q7_LINE_SPRITES(7)
#undef Q7_LINE_SPRITES

// A new, unloaded set of line nLine (0..7) on the queue and blitter; the caller owns it.
// Null for another line.
CCharacterSprites* CreateCharacterSprites(int32_t nLine, CLoadQueue* pQueue, CSpeedEngineManager* pBlitter);

#endif
