/*
 * Builds a battle's structures from its stage's placement file and runs the word mission's
 * letters. Load clears the previous stage, completes the links, queues the sprites and then
 * creates one structure per record; the base set calls back into NewStructure, GetSprite and
 * GetMask. StartWord chooses the letter frames that DrawLetters later shows.
 */
#include "StructureMgr.h"

#include <windows.h>

#include <cstdio>
#include <new>
#include <vector>

#include "AppSys.h"
#include "DmsFile.h"
#include "FixedSettings.h"
#include "SdsFile.h"
#include "SpriteAni.h"
#include "StageTable.h"
#include "Structure.h"
#include "StructureSpriteSet.h"
#include "TerrainCarver.h"

const char g_szWordListPath[] = "kor\\data\\map\\mission\\structure\\toy.cfg";

namespace {

// A placement file or word list is small; anything larger is not one.
const size_t kMaxFile = 1 << 20;

// 1 with the whole file, 0 when it cannot be opened; a read error or a file beyond the
// limit keeps what was read up to there.
int ReadSmallFile(const char* pPath, std::vector<uint8_t>* pOut) {
  pOut->clear();
  FILE* f = std::fopen(pPath, "rb");
  if (f == nullptr) return 0;
  uint8_t aBuf[4096];
  size_t n;
  // The limit is tested before each read: 256 full buffers of 4096 make exactly 1048576 bytes, and
  // the loop stops there.
  while (pOut->size() < kMaxFile && (n = std::fread(aBuf, 1, sizeof(aBuf), f)) > 0)
    pOut->insert(pOut->end(), aBuf, aBuf + n);
  std::fclose(f);
  return 1;
}

// The counter differs from one machine to the next, so nothing that clients must agree on may use
// this draw.
uint32_t CounterDraw(void*) {
  LARGE_INTEGER n;
  QueryPerformanceCounter(&n);
  return uint32_t(n.LowPart);
}

}  // namespace

CStructureMgr::CStructureMgr()
    : m_Services(), m_pSprites(nullptr), m_strPath(), m_Mission(), m_pSeparator(nullptr), m_apLetters(),
      m_aLevels{32, 32} {}

CStructureMgr::~CStructureMgr() { Release(); }

void CStructureMgr::Release() {
  // The structures go first because they link sprites owned by the set deleted below.
  ReleaseStructures();
  delete m_pSeparator;
  m_pSeparator = nullptr;
  for (CSpriteAni*& p : m_apLetters) {
    delete p;
    p = nullptr;
  }
  delete m_pSprites;
  m_pSprites = nullptr;
  m_strPath.clear();
  m_Services = SStageServices();
}

CStructureBase* CStructureMgr::NewStructure(int32_t) {
  CStructure* p = new (std::nothrow) CStructure;
  // Must happen before Init, which makes the player with whatever blitter is set by then.
  if (p != nullptr) p->SetBlitter(m_Services.s_pBlitter);
  return p;
}

HSprite CStructureMgr::GetSprite(int32_t nSlot) const {
  return m_pSprites != nullptr ? m_pSprites->GetSprite(nSlot) : nullptr;
}

int CStructureMgr::GetMask(int32_t nSlot, SCraterMask* pMask) const {
  *pMask = SpriteMask(m_pSprites != nullptr ? m_pSprites->GetSprite(nSlot) : nullptr);
  // The mask is written in either case; 0 tells the caller that it has no rows, as before the
  // sprite set exists.
  return pMask->s_pRows != nullptr ? 1 : 0;
}

int CStructureMgr::Load(const SStageServices& services, const SStructureLinks& links, int32_t nStage) {
  Release();
  // Comes after Release, which resets m_Services.
  m_Services = services;
  SStructureLinks l = links;
  const CFixedSettings* pSet = services.s_pSettings;
  // The levels are linked, not copied, so the settings must outlive the structures. Without
  // settings both links point at this manager's own values of 32.
  if (l.s_pFogLevel == nullptr) l.s_pFogLevel = pSet ? pSet->GetValueLink(kSettingFogStructure) : &m_aLevels[0];
  if (l.s_pDarkLevel == nullptr) l.s_pDarkLevel = pSet ? pSet->GetValueLink(kSettingDarkStructure) : &m_aLevels[1];
  if (l.s_pLocalDraw == nullptr) l.s_pLocalDraw = &CounterDraw;
  SetUp(l, nStage, this);
  m_pSprites = new (std::nothrow) CStructureSpriteSet;
  if (m_pSprites == nullptr || !m_pSprites->Load(nStage, services.s_pLoadQueue)) return 0;
  char szPath[128];
  if (!MakeStagePath(g_SdsFolder[nStage], g_SdsName[nStage], szPath, sizeof(szPath)) || szPath[0] == '\0') return 0;
  m_strPath = szPath;
  std::vector<uint8_t> v;
  if (!ReadSmallFile(szPath, &v)) return 1;  // no placement file: no structures
  std::vector<SSdsRecord> vRecords;
  const ESdsRead e = ReadSds(v.data(), v.size(), nStage, &vRecords);
  if (e != eSdsOk) {
    AppMessageBox(services.s_hBoxOwner, szPath, "File Name Error", MB_OK);
    return 0;
  }
  // A failure part way keeps the structures already made; Release or the next Load deletes them.
  for (const SSdsRecord& r : vRecords)
    if (!CreateByType(r.s_nType, r.s_nLayer, r.s_nX, r.s_nY)) return 0;
  return 1;
}

int CStructureMgr::LoadWordList() {
  std::vector<uint8_t> v;
  if (!ReadSmallFile(g_szWordListPath, &v)) return 0;
  return m_Mission.LoadWordList(v.data(), v.size(), &CounterDraw, nullptr);
}

void CStructureMgr::StartWord() {
  m_Mission.StartWord();
  const char* p = m_Mission.GetCurrentWord();
  // Frame 0 is 'a', so 'd' shows frame 3. Only animations already given are set; one given after
  // StartWord keeps its own frame.
  for (int32_t i = 0; i < kLetterAnimations && i < kWordSize && p[i] != '\0'; ++i)
    if (m_apLetters[i] != nullptr) m_apLetters[i]->SetFrame(p[i] - 'a');
}

int CStructureMgr::OnLetterHit(const CStructureBase* pLetter) {
  return pLetter != nullptr ? m_Mission.OnLetterHit(pLetter->GetLetter()) : 0;
}

void CStructureMgr::DrawLetters(int32_t nLayout) {
  std::vector<SLetterPlace> vLetters, vSeparators;
  m_Mission.LayOut(nLayout, &vLetters, &vSeparators);
  for (const SLetterPlace& l : vLetters) {
    CSpriteAni* p = l.s_nIndex < kLetterAnimations ? m_apLetters[l.s_nIndex] : nullptr;
    if (p != nullptr && p->GetDms() != nullptr) p->DrawBlend(l.s_nX, l.s_nY, 0, 32);
  }
  // The letters are already drawn by now, so a missing separator costs only the separators.
  if (m_pSeparator == nullptr || m_pSeparator->GetDms() == nullptr) return;
  for (const SLetterPlace& s : vSeparators) m_pSeparator->DrawBlend(s.s_nX, s.s_nY, 0, 32);
}

// Ownership passes in every case, so an animation for an index out of range is deleted, not handed
// back. Null empties the slot.
void CStructureMgr::SetLetterAnimation(int32_t i, CSpriteAni* pAni) {
  CSpriteAni** pp = i == -1 ? &m_pSeparator : (i >= 0 && i < kLetterAnimations ? &m_apLetters[i] : nullptr);
  if (pp == nullptr) {
    delete pAni;
    return;
  }
  // The old animation goes first, so pAni must not be the one already in this slot.
  delete *pp;
  *pp = pAni;
}
