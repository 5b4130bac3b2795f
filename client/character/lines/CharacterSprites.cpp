/*
 * Fills and frees the slot array of one creature line, driven by the tables in LineSprites. Load
 * walks the line's loader list; the list loaders end in QueueSlot, which puts an empty file or
 * animation in a slot and queues its job, while LoadPalettes reads its files on the spot into
 * holder slots. The getters can therefore return objects whose data has not arrived yet, and
 * GetPlayer waits for the animation's file before it builds a player. FreeSlot is the single way
 * out of a slot, used both by the destructor and before a slot is refilled.
 */
#include "CharacterSprites.h"

#include <new>

#include "DmsFile.h"
#include "LoadQueue.h"
#include "SpriteAni.h"
#include "SpriteFramePlayer.h"

using namespace LineSprites;

// Value-initialising m_aSlot nulls each pointer, which lets FreeSlot run on slots that were never
// loaded. m_pLine may be null for an unknown line; the loaders then return 0.
CCharacterSprites::CCharacterSprites(int32_t nLine, CLoadQueue* pQueue, CSpeedEngineManager* pBlitter)
    : m_nLine(nLine), m_pLine(Line(nLine)), m_pQueue(pQueue), m_pBlitter(pBlitter), m_aSlot() {}

CCharacterSprites::~CCharacterSprites() {
  for (SSlot& s : m_aSlot) FreeSlot(s);
}

// The player goes first because it was attached to the animation's file. Resetting the slot at the
// end makes a second call do nothing, so refilling an empty slot needs no test.
void CCharacterSprites::FreeSlot(SSlot& s) {
  // A job still waiting must not load into a freed object.
  delete s.s_pPlayer;
  if (s.s_pAni != nullptr) {
    if (s.s_pQueue != nullptr) s.s_pQueue->Cancel(s.s_pAni);
    s.s_pAni->Release();
    delete s.s_pAni;
  }
  if (s.s_pFile != nullptr) {
    if (s.s_pQueue != nullptr) s.s_pQueue->Cancel(s.s_pFile);
    s.s_pFile->Release();
    delete s.s_pFile;
  }
  s = SSlot();
}

// Serves the palettes, which are read at once; queued files pass their name and folder to the
// queue separately.
int CCharacterSprites::MakePath(char* pBuf, size_t nSize, const char* pFolder, const char* pName) const {
  return JoinText(pBuf, nSize, pFolder, pName);
}

int CCharacterSprites::Load() {
  if (m_pLine == nullptr || m_pQueue == nullptr) return 0;
  for (int32_t i = 0; i < m_pLine->s_nLoaders; ++i) {
    // Starts at 0 so that a loader id without a case counts as a failure and stops the load.
    int bOk = 0;
    switch (m_pLine->s_anLoaders[i]) {
      case eLoaderBody: bOk = LoadBody(m_pQueue); break;
      case eLoaderAttack: bOk = LoadAttack(m_pQueue); break;
      case eLoaderPalettes: bOk = LoadPalettes(m_pQueue); break;
      case eLoaderExtra: bOk = LoadExtra(m_pQueue); break;
    }
    if (!bOk) return 0;
  }
  return LoadCommon(m_pQueue);
}

int CCharacterSprites::LoadBody(CLoadQueue* pQueue) { return m_pLine != nullptr && QueueList(m_pLine->s_Body, pQueue); }

int CCharacterSprites::LoadAttack(CLoadQueue* pQueue) {
  return m_pLine != nullptr && QueueList(m_pLine->s_Attack, pQueue);
}

int CCharacterSprites::LoadExtra(CLoadQueue* pQueue) {
  return m_pLine != nullptr && QueueList(m_pLine->s_Extra, pQueue);
}

int CCharacterSprites::LoadCommon(CLoadQueue* pQueue) {
  for (int32_t i = 0; i < kCommonCount; ++i) {
    const SCommon& c = Common()[i];
    if (!QueueSlot(c.s_nSlot, eKindAni, c.s_pName, c.s_pFolder, pQueue)) return 0;
  }
  return 1;
}

int CCharacterSprites::QueueList(const SList& list, CLoadQueue* pQueue) {
  for (int32_t i = 0; i < list.s_nCount; ++i) {
    const SEntry& e = list.s_pEntries[i];
    char szName[kNameSize];
    // A name that cannot be built ends the list with 0; the entries before it keep their slots and
    // their jobs.
    if (!MakeLineName(szName, sizeof(szName), *m_pLine, e.s_pName)) return 0;
    if (!QueueSlot(e.s_nSlot, e.s_nKind, szName, m_pLine->s_pFolder, pQueue)) return 0;
  }
  return 1;
}

int CCharacterSprites::QueueSlot(int32_t nSlot, int32_t nKind, const char* pName, const char* pFolder,
                                 CLoadQueue* pQueue) {
  // IsSlot also fails when the line is unknown, because the slot count is then 0.
  if (!IsSlot(nSlot) || pQueue == nullptr) return 0;
  SSlot& s = m_aSlot[nSlot];
  FreeSlot(s);
  // Must follow FreeSlot, which needs the previous queue to cancel the old job and then clears
  // this field. Setting it before the push lets a refused object go through the same cleanup.
  s.s_pQueue = pQueue;
  // The slot keeps the object even when the queue refuses it.
  if (nKind == eKindAni) {
    s.s_pAni = new (std::nothrow) CSpriteAni;
    return s.s_pAni != nullptr && pQueue->PushAni(s.s_pAni, pName, pFolder);
  }
  // Any kind other than eKindAni is treated as a sprite file.
  s.s_pFile = new (std::nothrow) CDmsFile;
  return s.s_pFile != nullptr && pQueue->PushDms(s.s_pFile, pName, pFolder);
}

CDmsFile* CCharacterSprites::MakeHolder(int32_t nSlot) {
  if (!IsSlot(nSlot)) return nullptr;
  // The slot's queue stays null afterwards, so FreeSlot skips the cancel for a holder, which never
  // had a job.
  FreeSlot(m_aSlot[nSlot]);
  m_aSlot[nSlot].s_pFile = new (std::nothrow) CDmsFile;
  return m_aSlot[nSlot].s_pFile;
}

uint16_t* CCharacterSprites::ReadPalette(const char* pFolder, const char* pName) const {
  char szName[kNameSize];
  char szPath[256];
  // Every path of the tables fits the palette reader's limit; one that did not would read nothing.
  if (!MakeLineName(szName, sizeof(szName), *m_pLine, pName) || !MakePath(szPath, kPathSize, pFolder, szName))
    return nullptr;
  return CDmsFile::LoadPalette(szPath);
}

int CCharacterSprites::LoadPalettes(CLoadQueue* /*pQueue*/) {
  if (m_pLine == nullptr) return 0;
  char szFolder[kFolderSize];
  if (!JoinText(szFolder, sizeof(szFolder), m_pLine->s_pFolder, kPaletteFolder)) return 0;
  // Five names in fixed order: 0 is the fire palette, 1 and 2 the curse pair, 3 and 4 the power
  // pair.
  const char* const* ap = m_pLine->s_apPalette;
  if (CDmsFile* p = MakeHolder(eFireSlot)) p->PutSlot(0, ReadPalette(szFolder, ap[0]));
  if (CDmsFile* p = MakeHolder(eCurseSlot)) {
    p->PutSlot(0, ReadPalette(szFolder, ap[1]));
    p->PutSlot(1, ReadPalette(szFolder, ap[2]));
  }
  // A null fourth name means the line has no power pair; no holder is made and GetPalette gives
  // null for that slot on a new set.
  if (ap[3] != nullptr) {
    if (CDmsFile* p = MakeHolder(ePowerSlot)) {
      p->PutSlot(0, ReadPalette(szFolder, ap[3]));
      p->PutSlot(1, ReadPalette(szFolder, ap[4]));
    }
  }
  return 1;
}

HSprite CCharacterSprites::GetSprite(int32_t nSlot) const {
  // The palette holders have no frames to show.
  return nSlot >= eFireSlot && nSlot <= ePowerSlot ? nullptr : GetFile(nSlot);
}

CDmsFile* CCharacterSprites::GetFile(int32_t nSlot) const { return IsSlot(nSlot) ? m_aSlot[nSlot].s_pFile : nullptr; }

CSpriteAni* CCharacterSprites::GetAni(int32_t nSlot) const { return IsSlot(nSlot) ? m_aSlot[nSlot].s_pAni : nullptr; }

IFramePlayer* CCharacterSprites::GetPlayer(int32_t nSlot) {
  if (!IsSlot(nSlot)) return nullptr;
  SSlot& s = m_aSlot[nSlot];
  // GetDms is null until the animation's file is there, so a null result can turn into a player on
  // a later call.
  if (s.s_pAni == nullptr || s.s_pAni->GetDms() == nullptr) return nullptr;
  // The player is made and attached once, then the same one is returned until the slot is freed,
  // so callers share its state.
  if (s.s_pPlayer == nullptr) {
    s.s_pPlayer = new (std::nothrow) CSpriteFramePlayer(m_pBlitter);
    if (s.s_pPlayer == nullptr) return nullptr;
    s.s_pPlayer->Attach(s.s_pAni->GetDms());
  }
  return s.s_pPlayer;
}

const uint16_t* CCharacterSprites::GetPalette(int32_t nSlot, int32_t n) const {
  // The range test keeps an ordinary sprite file's slots from being handed out as palettes.
  const CDmsFile* p = nSlot >= eFireSlot && nSlot <= ePowerSlot ? GetFile(nSlot) : nullptr;
  return p != nullptr ? p->GetSlot(n) : nullptr;
}

CCharacterSprites* CreateCharacterSprites(int32_t nLine, CLoadQueue* pQueue, CSpeedEngineManager* pBlitter) {
  // Each case makes the class that passes the same number to the base as its line; the caller must
  // check for null, as a failed allocation gives it too.
  switch (nLine) {
    case 0: return new (std::nothrow) CCharacter0Sprites(pQueue, pBlitter);
    case 1: return new (std::nothrow) CCharacter1Sprites(pQueue, pBlitter);
    case 2: return new (std::nothrow) CCharacter2Sprites(pQueue, pBlitter);
    case 3: return new (std::nothrow) CCharacter3Sprites(pQueue, pBlitter);
    case 4: return new (std::nothrow) CCharacter4Sprites(pQueue, pBlitter);
    case 5: return new (std::nothrow) CCharacter5Sprites(pQueue, pBlitter);
    case 6: return new (std::nothrow) CCharacter6Sprites(pQueue, pBlitter);
    case 7: return new (std::nothrow) CCharacter7Sprites(pQueue, pBlitter);
  }
  return nullptr;
}
