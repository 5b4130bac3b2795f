/*
 * Loads a sprite and an icon for each emoticon kind, then the level-up sprite, and hands them out
 * by kind. Init begins with Release and falls back to it at any failure, so the arrays are either
 * complete or all null. Questions of availability go to the table together with the level read
 * from the level panel at that moment. The panel in turn is given the address of that table, from
 * the end of Init until Release.
 */
#include "EmoticonMgr.h"

#include <cstring>
#include <string>

#include "SessionData.h"
#include "UserLevel.h"

namespace {

const char* const kSpriteFolder = "data\\emoticon\\";
const char* const kIconFolder = "data\\emoticon\\icon\\";

// A new sprite loaded from the folder, or null.
CSpriteAni* LoadSprite(const char* pFile, const char* pFolder, CSpeedEngineManager* pEngine, CDxSound* pSound) {
  CSpriteAni* p = new CSpriteAni();
  if (p->Load(pFile, pFolder, pEngine, pSound)) return p;
  delete p;
  return 0;
}

}  // namespace

CEmoticonMgr::CEmoticonMgr()
    : m_pEngine(0), m_pSound(0), m_pSession(0), m_pUserLevel(0), m_pCamera(0), m_pLevelUp(0) {
  std::memset(m_apSprite, 0, sizeof(m_apSprite));
  std::memset(m_apIcon, 0, sizeof(m_apIcon));
}

CEmoticonMgr::~CEmoticonMgr() { Release(); }

int CEmoticonMgr::Init(CSpeedEngineManager* pEngine, CDxSound* pSound, CSessionData* pSession,
                       CUserLevel* pUserLevel) {
  Release();
  m_pEngine = pEngine;
  m_pSound = pSound;
  m_pSession = pSession;
  m_pUserLevel = pUserLevel;
  m_Table.Build();
  for (int32_t k = 0; k < CEmoticonTable::kKinds; ++k) {
    m_apSprite[k] = LoadSprite(CEmoticonTable::SpriteFile(k), kSpriteFolder, pEngine, pSound);
    // A kind whose sprite failed gets no icon either, so the single test below catches both
    // failures.
    m_apIcon[k] = m_apSprite[k] ? LoadSprite(CEmoticonTable::IconFile(k).c_str(), kIconFolder, pEngine, pSound) : 0;
    if (!m_apIcon[k]) {
      Release();
      return 0;
    }
  }
  m_pLevelUp = LoadSprite("lvup.dms", kSpriteFolder, pEngine, pSound);
  if (!m_pLevelUp) {
    Release();
    return 0;
  }
  if (pUserLevel) pUserLevel->SetEmoticons(&m_Table);
  return 1;
}

void CEmoticonMgr::Release() {
  // The panel was given the address of m_Table, so it is told to drop it before anything goes. It
  // must therefore still exist here, also when the destructor makes the call.
  if (m_pUserLevel) m_pUserLevel->SetEmoticons(0);
  for (int32_t k = 0; k < CEmoticonTable::kKinds; ++k) {
    delete m_apSprite[k];
    delete m_apIcon[k];
    m_apSprite[k] = 0;
    m_apIcon[k] = 0;
  }
  delete m_pLevelUp;
  m_pLevelUp = 0;
  m_pUserLevel = 0;
  m_pSession = 0;
  m_pCamera = 0;
}

// Without a panel, before Init or after Release, the level counts as 0.
int32_t CEmoticonMgr::PlayerLevel() const { return m_pUserLevel ? m_pUserLevel->GetOwnLevel() : 0; }

int32_t CEmoticonMgr::SetAvailable() { return m_Table.SetAvailable(PlayerLevel()); }

int32_t CEmoticonMgr::IsAvailable(int32_t nKind) const { return m_Table.IsAvailable(nKind, PlayerLevel()); }

void CEmoticonMgr::Show(uint32_t nSlot, int32_t nKind) {
  // A kind outside 0..41, or one asked for before Init, has no sprite and must not start the
  // timer.
  if (!GetSprite(nKind)) return;
  if (m_pSession && nSlot == m_pSession->Record().s_nOwnSlot) m_Table.StartOwnShown();
}

CSpriteAni* CEmoticonMgr::GetSprite(int32_t nKind) const {
  return nKind >= 0 && nKind < CEmoticonTable::kKinds ? m_apSprite[nKind] : 0;
}

CSpriteAni* CEmoticonMgr::GetIcon(int32_t nKind) const {
  return nKind >= 0 && nKind < CEmoticonTable::kKinds ? m_apIcon[nKind] : 0;
}
