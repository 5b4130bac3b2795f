/*
 * Load turns a stage's file into sprite sets and into animations attached to those sets; Update
 * advances the animations and Draw places them. The fog and freeze calls touch no sprite: they
 * only switch the blend mode and the level pointer that the next Draw reads. Release brings back
 * the state the constructor made, and Load runs it first and again on each failure, so a failed
 * Load leaves an empty object.
 */
#include "MapAni.h"

#include <new>

#include "AppSys.h"
#include "DmsFile.h"
#include "FixedSettings.h"
#include "SpriteAni.h"
#include "StageFile.h"
#include "StageTable.h"

namespace {

const uint32_t kSettingFogMapAni = 11, kSettingDarkMapAni = 16;

}  // namespace

// m_pLevel starts on the object's own m_nFull, so GetLevel and Draw can read through it before a
// Load and without settings.
CMapAni::CMapAni()
    : m_bFog(false), m_bFrozen(false), m_nMode(0), m_pLevel(&m_nFull), m_nStage(-1), m_File(), m_vSprites(),
      m_vAnis(), m_Services(), m_pCamera(nullptr), m_nFull(32) {}

CMapAni::~CMapAni() { Release(); }

void CMapAni::Release() {
  // The animations go first, as they are attached to the sprite sets deleted below.
  for (CSpriteAni* p : m_vAnis) delete p;
  m_vAnis.clear();
  for (CDmsFile* p : m_vSprites) delete p;
  m_vSprites.clear();
  m_File.Release();
  m_bFog = m_bFrozen = false;
  m_nMode = 0;
  m_pLevel = &m_nFull;
  m_nStage = -1;
  m_Services = SStageServices();
  m_pCamera = nullptr;
}

int CMapAni::Load(const SStageServices& services, const POINT* pCamera, int32_t nStage) {
  Release();
  if (!IsStageIndex(nStage)) return 0;
  m_Services = services;
  m_pCamera = pCamera;
  m_nStage = nStage;
  // The pointer is kept rather than the value, so Draw uses whatever level stands there at that
  // moment.
  if (services.s_pSettings != nullptr) m_pLevel = services.s_pSettings->GetValueLink(kSettingFogMapAni);
  char szPath[MAX_PATH];
  MakeStagePath(g_ManFolder[nStage], g_ManName[nStage], szPath, sizeof(szPath));
  std::vector<uint8_t> v;
  if (!ReadStageFile(szPath, &v)) {
    Release();
    return 0;
  }
  const EManRead e = m_File.Read(v.data(), v.size(), nStage);
  if (e != eManOk) {
    AppMessageBox(services.s_hBoxOwner, ManReadText(e), ManReadCaption(e), MB_OK);
    Release();
    return 0;
  }
  for (size_t i = 0; i < m_File.GetFileCount(); ++i) {
    CDmsFile* p = new (std::nothrow) CDmsFile;
    if (p != nullptr) p->Load(m_File.GetFileName(i), g_ManFolder[nStage]);
    // A failed allocation is stored as null too, so that a set's index stays equal to its file
    // name's index, which s_Index refers to below.
    m_vSprites.push_back(p);
  }
  for (size_t i = 0; i < m_File.GetPositionCount(); ++i) {
    CSpriteAni* p = new (std::nothrow) CSpriteAni;
    if (p == nullptr) continue;
    p->Share(services.s_pBlitter, nullptr);
    CDmsFile* pFile = m_vSprites[m_File.GetPosition(i).s_Index];
    if (pFile != nullptr) p->Attach(pFile);
    m_vAnis.push_back(p);
  }
  return 1;
}

void CMapAni::Update() {
  for (CSpriteAni* p : m_vAnis)
    if (p->GetDms() != nullptr) p->Advance();
}

void CMapAni::Draw() {
  if (m_pCamera == nullptr || m_Services.s_pBlitter == nullptr) return;
  for (size_t i = 0; i < m_vAnis.size(); ++i) {
    if (m_vAnis[i]->GetDms() == nullptr) continue;
    const SMapAniPosition& p = m_File.GetPosition(i);
    // With the camera at x 300, a decoration placed at 500 is drawn at 500 - 150 = 350.
    m_vAnis[i]->DrawBlend(p.s_X - m_pCamera->x / 2, p.s_Y - m_pCamera->y / 2, m_nMode, *m_pLevel);
  }
}

void CMapAni::SetFog() {
  m_nMode = 6;
  m_bFog = true;
  if (m_Services.s_pSettings != nullptr) m_pLevel = m_Services.s_pSettings->GetValueLink(kSettingFogMapAni);
}

void CMapAni::ClearFog() {
  m_nMode = 0;
  m_bFog = false;
}

void CMapAni::Freeze() {
  m_nMode = 4;
  m_bFrozen = true;
  if (m_Services.s_pSettings != nullptr) m_pLevel = m_Services.s_pSettings->GetValueLink(kSettingDarkMapAni);
}

void CMapAni::Thaw() {
  // Freeze overwrites the mode but leaves m_bFog alone, so the fog's mode 6 can be restored from
  // it here.
  m_nMode = m_bFog ? 6 : 0;
  m_bFrozen = false;
}
