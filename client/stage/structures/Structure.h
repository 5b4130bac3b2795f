// CStructure: one stage structure of the battle, the rules of CStructureBase played on a
// CSpriteAni (through CSpriteFramePlayer) and drawn by the client's blitter. Owns its
// player; links the stage's structure sprites. Made by CStructureMgr (main thread):
// SetBlitter, Init, then as CStructureBase; it deletes itself when destroyed.
#ifndef Q7_STAGE_STRUCTURES_STRUCTURE_H
#define Q7_STAGE_STRUCTURES_STRUCTURE_H

#include "StructureBase.h"

class CSpeedEngineManager;

class CStructure : public CStructureBase {
 public:
  CStructure() : m_pBlitter(nullptr) {}

  // The blitter the player Init makes draws with (null: nothing is drawn).
  void SetBlitter(CSpeedEngineManager* pBlitter) { m_pBlitter = pBlitter; }

 protected:
  IFramePlayer* MakePlayer() override;

 private:
  CSpeedEngineManager* m_pBlitter;
};

#endif
