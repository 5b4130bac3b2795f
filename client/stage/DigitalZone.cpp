/*
 * Runs a stage's portal pair on screen and in sound, leaving the geometry and the open or closed
 * state to m_Zone. Init loads the sprite, sets up two animations over it and reads the stage's
 * portal file into the zone. Activate and Deactivate switch the zone, and Update and Draw do
 * nothing while it is closed. Init either completes or ends in Release, so the sprite and both
 * animations exist together or not at all.
 */
#include "DigitalZone.h"

#include <cstdio>
#include <new>
#include <vector>

#include "AppSys.h"
#include "DigitalZoneFile.h"
#include "DmsFile.h"
#include "DxSound.h"
#include "SpriteAni.h"
#include "StageTable.h"

namespace {

// A start frame only this client sees: the performance counter's low 32 bits.
uint32_t LocalRandom() {
  LARGE_INTEGER n;
  QueryPerformanceCounter(&n);
  return uint32_t(n.LowPart);
}

}  // namespace

CDigitalZone::CDigitalZone()
    : m_pCamera(nullptr), m_Services(), m_nStage(-1), m_LastExit(), m_pSprite(nullptr), m_pFirst(nullptr),
      m_pSecond(nullptr), m_Zone(), m_pSound(nullptr), m_pPortalSound(nullptr) {}

CDigitalZone::~CDigitalZone() { Release(); }

// Both animations are attached to m_pSprite, so they go before it. The pointers are nulled, which
// lets Init, its failure paths and the destructor all call this at any stage of construction.
void CDigitalZone::Release() {
  delete m_pFirst;
  delete m_pSecond;
  delete m_pSprite;
  m_pFirst = m_pSecond = nullptr;
  m_pSprite = nullptr;
  if (m_pPortalSound != nullptr) {
    // The buffer may still be playing, so it is stopped while m_pSound and the buffer are both
    // still held.
    if (m_pSound != nullptr) m_pSound->StopBuffer(m_pPortalSound);
    m_pPortalSound->Release();
    m_pPortalSound = nullptr;
  }
  m_pSound = nullptr;
  m_Zone = CPortalZone();
  m_LastExit = SPortalExit();
  m_pCamera = nullptr;
  m_Services = SStageServices();
  m_nStage = -1;
}

int CDigitalZone::Init(const SStageServices& services, const POINT* pCamera, CDxSound* pSound, int32_t nStage) {
  Release();
  if (!IsStageIndex(nStage)) return 0;
  m_Services = services;
  m_pCamera = pCamera;
  m_pSound = pSound;
  m_nStage = nStage;
  // The portal sound has no language folder in front.
  m_pPortalSound = LoadWaveBuffer("data\\map\\weather_dms\\digital_zone.wav");
  m_pSprite = new (std::nothrow) CDmsFile;
  m_pFirst = new (std::nothrow) CSpriteAni;
  m_pSecond = new (std::nothrow) CSpriteAni;
  // The three allocations are checked together because Release copes with any of them being null.
  // A sprite without frames is refused here, since the code below takes a remainder by FrameCount
  // and reads frame 0.
  if (m_pSprite == nullptr || m_pFirst == nullptr || m_pSecond == nullptr ||
      !m_pSprite->Load("digital_zone.dms", "data\\map\\weather_dms\\") || m_pSprite->FrameCount() == 0) {
    Release();
    return 0;
  }
  for (CSpriteAni* p : {m_pFirst, m_pSecond}) {
    p->Share(services.s_pBlitter, pSound);
    p->Attach(m_pSprite);
    p->SetFrame(int32_t(LocalRandom() % m_pSprite->FrameCount()));
  }
  // Every client takes the zones from frame 0, whatever frame its animations show.
  const SDmsBox& b = m_pSprite->Frame(0).s_Rec.s_Bound;
  const SPortalRect bound = {b.s_nLeft, b.s_nTop, b.s_nRight, b.s_nBottom};
  SDigitalZoneFile file = {};
  // A stage with neither a folder nor a file name has no portal file; the zone is set up from a
  // zeroed record and Init still succeeds.
  if (g_DfsFolder[nStage][0] == 0 && g_DfsName[nStage][0] == 0) {
    m_Zone.Init(file, bound);
    return 1;
  }
  char szPath[MAX_PATH];
  MakeStagePath(g_DfsFolder[nStage], g_DfsName[nStage], szPath, sizeof(szPath));
  FILE* f = std::fopen(szPath, "rb");
  if (f == nullptr) {
    AppMessageBox(services.s_hBoxOwner, szPath, "DigitalZoneFile Read Error", MB_OK);
    Release();
    return 0;
  }
  // The buffer holds the header and the largest number of pairs, so anything beyond that in the
  // file is not read. The parser gets the count actually read, n, not the buffer size.
  uint8_t a[kDfsHeaderBytes + kDfsMaxPairs * kDfsPairBytes];
  const size_t n = std::fread(a, 1, sizeof(a), f);
  std::fclose(f);
  ReadDigitalZoneFile(a, n, &file);
  m_Zone.Init(file, bound);
  return 1;
}

void CDigitalZone::Activate(int32_t k) {
  // The zone's result gates the sound, so a refused request stays silent.
  if (m_Zone.Activate(k) && m_pSound != nullptr && m_pPortalSound != nullptr) m_pSound->Play(m_pPortalSound);
}

void CDigitalZone::Deactivate() {
  if (m_Zone.Deactivate() && m_pSound != nullptr && m_pPortalSound != nullptr) m_pSound->Play(m_pPortalSound);
}

void CDigitalZone::Update() {
  // Testing m_pFirst is enough for m_pSecond and m_pSprite too, as Init and Release keep the three
  // together.
  if (!m_Zone.IsActive() || m_pFirst == nullptr) return;
  m_pFirst->Advance();
  m_pSecond->Advance();
}

void CDigitalZone::Draw() {
  if (!m_Zone.IsActive() || m_pFirst == nullptr || m_pCamera == nullptr || m_Services.s_pBlitter == nullptr) return;
  const SPortalRect& a = m_Zone.GetFirstRect();
  const SPortalRect& b = m_Zone.GetSecondRect();
  // This is the same frame-0 bound that Init gave the zone, so the picture and the zone line up.
  // With a rectangle left of 500, a bound left of -20 and the camera at 300, the draw point is 500
  // + 20 - 300 = 220, and the bound's left edge lands on screen x 200.
  const SDmsBox& bound = m_pSprite->Frame(0).s_Rec.s_Bound;
  // The points: the rectangles less the frame-0 bound.
  m_pFirst->DrawBlend(a.s_nLeft - bound.s_nLeft - m_pCamera->x, a.s_nTop - bound.s_nTop - m_pCamera->y, 1, 26);
  m_pSecond->DrawBlend(b.s_nLeft - bound.s_nLeft - m_pCamera->x, b.s_nTop - bound.s_nTop - m_pCamera->y, 1, 26);
}

int CDigitalZone::Teleport(int32_t x, int32_t y, int32_t vx, SPortalExit* pExit) {
  if (!m_Zone.Teleport(x, y, vx, pExit)) return 0;
  // Only a hit updates m_LastExit; pExit is read here, so the caller must pass a real one.
  m_LastExit = *pExit;
  return 1;
}
