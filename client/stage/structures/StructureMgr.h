// CStructureMgr: the stage structures of one battle: reads the stage's placement file
// (.sds) and creates a CStructure per record into the structure set's two lists, owns the
// stage's structure sprite set (queued at Load, read by the load queue) and the word
// mission with its letter animations. Made by the battle scene after the map and the
// effect managers, main thread: Load, SetUpKinds once loading is done, the set's walks
// every tick and frame, Release (the destructor releases).
#ifndef Q7_STAGE_STRUCTURES_STRUCTUREMGR_H
#define Q7_STAGE_STRUCTURES_STRUCTUREMGR_H

#include <cstdint>
#include <string>

#include "StageServices.h"
#include "StructureSet.h"
#include "WordMission.h"

class CSpriteAni;
class CStructureSpriteSet;

// The word list of the toy stage's mission.
extern const char g_szWordListPath[];

class CStructureMgr : public CStructureSet, private IStructureSprites {
 public:
  CStructureMgr();
  ~CStructureMgr() override;

  // Queues the stage's sprites and creates the file's structures. 1, also for a stage
  // without a placement file; 0 when the sprites cannot be queued, the path does not fit,
  // the stored name is not the stage's (after the "File Name Error" box) or a structure
  // cannot be made. links.s_pScene is the battle scene; the fog and dark levels default to
  // the fixed settings' "structure" values.
  int Load(const SStageServices& services, const SStructureLinks& links, int32_t nStage);
  // Deletes the structures, the sprite set and the mission's animations; idempotent.
  void Release();
  CStructureSpriteSet* GetSpriteSet() const { return m_pSprites; }
  const std::string& GetPath() const { return m_strPath; }

  // Word mission (no screen of this client drives it).
  // Reads "toy.cfg" and picks two words; a missing or refused list keeps the words.
  int LoadWordList();
  void StartWord();
  int OnLetterHit(const CStructureBase* pLetter);
  // The missing letters with their animations (absent animations are skipped).
  void DrawLetters(int32_t nLayout);
  int IsWordDone() const { return m_Mission.IsWordDone(); }
  int AreAllWordsDone() const { return m_Mission.AreAllWordsDone(); }
  CWordMission& GetMission() { return m_Mission; }
  // Gives letter animation i (0..29) or, for -1, the separator; the manager owns it.
  void SetLetterAnimation(int32_t i, CSpriteAni* pAni);

 protected:
  CStructureBase* NewStructure(int32_t nKind) override;

 private:
  HSprite GetSprite(int32_t nSlot) const override;
  int GetMask(int32_t nSlot, SCraterMask* pMask) const override;

  SStageServices m_Services;
  CStructureSpriteSet* m_pSprites;
  std::string m_strPath;
  CWordMission m_Mission;
  CSpriteAni* m_pSeparator;
  CSpriteAni* m_apLetters[kLetterAnimations];
  int32_t m_aLevels[2];  // used when there are no settings

  CStructureMgr(const CStructureMgr&) = delete;
  CStructureMgr& operator=(const CStructureMgr&) = delete;
};

#endif
