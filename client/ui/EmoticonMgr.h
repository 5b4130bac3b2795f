// CEmoticonMgr: the 42 emoticon kinds with their sprites ("data\emoticon\"), icons
// ("data\emoticon\icon\") and the level-up sprite, the keyword map and which kinds the
// player's level allows (CEmoticonTable), and the own-shown flag the console and the
// emoticon window read. Owns every sprite; engine, sound, session data and level panel are
// the application's. Main thread: Init with the sound services, then per battle Show and
// Update each tick; Release (also from the destructor).
#ifndef Q7_UI_EMOTICONMGR_H
#define Q7_UI_EMOTICONMGR_H

#include "EmoticonTable.h"
#include "InputMgr.h"
#include "SpriteAni.h"

class CDxSound;
class CSessionData;
class CUserLevel;

class CEmoticonMgr {
 public:
  CEmoticonMgr();
  virtual ~CEmoticonMgr();

  // Builds the kinds and keyword map, loads every sprite and icon in table order and then
  // "lvup.dms" (0 at the first failure, everything freed), every kind unavailable. The
  // level panel's next-level marks are this manager's from here on.
  int Init(CSpeedEngineManager* pEngine, CDxSound* pSound, CSessionData* pSession, CUserLevel* pUserLevel);
  // Frees every sprite; idempotent.
  void Release();

  // Availability by the level of the player's creature line; the count available.
  int32_t SetAvailable();
  // 1 when the kind's required level is 1 or more and at most the player's level.
  int32_t IsAvailable(int32_t nKind) const;
  int32_t FindKeyword(const char* pLine) const { return m_Table.FindKeyword(pLine); }
  void MarkNextLevel(int32_t nLevel) { m_Table.MarkNextLevel(nLevel); }
  // The battle's scroll position, used by the emoticons shown afterwards.
  void SetCamera(const SPoint* pCamera) { m_pCamera = pCamera; }
  // An emoticon of the kind starts for the player of slot; the own slot sets the
  // own-shown flag for 60 ticks.
  void Show(uint32_t nSlot, int32_t nKind);
  int32_t GetShownFlag() const { return m_Table.GetShownFlag(); }
  // The own-shown timer's step.
  void Update() { m_Table.StepOwnShown(); }

  // The shared sprite and the icon of a kind, or null (outside 0..41, before Init).
  CSpriteAni* GetSprite(int32_t nKind) const;
  CSpriteAni* GetIcon(int32_t nKind) const;
  CSpriteAni* GetLevelUpSprite() const { return m_pLevelUp; }
  const SPoint* GetCamera() const { return m_pCamera; }
  CEmoticonTable& GetTable() { return m_Table; }

 private:
  int32_t PlayerLevel() const;

  CSpeedEngineManager* m_pEngine;
  CDxSound* m_pSound;
  CSessionData* m_pSession;
  CUserLevel* m_pUserLevel;
  const SPoint* m_pCamera;
  CEmoticonTable m_Table;
  CSpriteAni* m_apSprite[CEmoticonTable::kKinds];
  CSpriteAni* m_apIcon[CEmoticonTable::kKinds];
  CSpriteAni* m_pLevelUp;

  CEmoticonMgr(const CEmoticonMgr&) = delete;
  CEmoticonMgr& operator=(const CEmoticonMgr&) = delete;
};

#endif
