/*
 * Shows two title pictures in turn and does the sound and music set-up between the fades. Once the
 * application's own fade-in has reached 32, the scene drives the shared m_nFade itself, one step
 * per update: down to 0 on the first picture, then up to 32 on the second. With the music ready it
 * asks for the slide to the server selection.
 */
#include "SceneTitle.h"

#include "App.h"
#include "DmsFile.h"
#include "SpriteAni.h"

namespace {
const int32_t kModeDarken = 7;
}  // namespace

CSceneTitle::CSceneTitle()
    : m_pInput(nullptr), m_pSprite(nullptr), m_pFirst(nullptr), m_pSecond(nullptr), m_nCountdown(150), m_bFadedIn(0),
      m_nState(-1), m_pfnUpdate(nullptr), m_pfnDraw(nullptr) {}

CSceneTitle::~CSceneTitle() {
  // The sprite goes before the files, because Attach has pointed it at one of them.
  if (m_pSprite) m_pSprite->Release();
  delete m_pSprite;
  for (CDmsFile* p : {m_pFirst, m_pSecond})
    if (p) {
      p->Release();
      delete p;
    }
}

int CSceneTitle::Init() {
  if (!g_pApp) return 0;
  m_pInput = g_pApp->m_pInputMgr;
  if (!Load()) return 0;
  SetState(0);
  return 1;
}

int CSceneTitle::Load() {
  CApp* pApp = g_pApp;
  m_pSprite = new CSpriteAni;
  if (!m_pSprite->Share(pApp->m_pSpeedEngine, pApp->m_pDxSound)) return 0;
  m_pFirst = new CDmsFile;
  if (!m_pFirst->Load("title_bg.dms", "Title\\")) return 0;
  m_pSecond = new CDmsFile;
  return m_pSecond->Load("title_bg1.dms", "Title\\");
}

void CSceneTitle::SetState(int32_t nState) {
  switch (nState) {
    case 0:
      m_pfnUpdate = &CSceneTitle::UpdateWait;
      m_pfnDraw = &CSceneTitle::DrawFaded;
      m_pSprite->Attach(m_pFirst);
      break;
    case 2:
      m_pfnUpdate = &CSceneTitle::UpdateFirst;
      m_pfnDraw = &CSceneTitle::DrawFaded;
      m_pSprite->Attach(m_pFirst);
      break;
    case 3:
      // The draw handler stays DrawFaded from state 2, and DrawFaded starts the music set-up only
      // in this state.
      m_pfnUpdate = &CSceneTitle::UpdateSecond;
      m_pSprite->Attach(m_pSecond);
      break;
    case 4:
      m_pfnUpdate = &CSceneTitle::UpdateNone;
      m_pfnDraw = &CSceneTitle::DrawPlain;
      m_pSprite->Attach(m_pSecond);
      break;
    default: return;
  }
  m_nState = nState;
}

void CSceneTitle::Update() {
  if (m_pfnUpdate) (this->*m_pfnUpdate)();
}

void CSceneTitle::Draw() {
  if (m_pfnDraw) (this->*m_pfnDraw)();
}

void CSceneTitle::UpdateWait() {
  if (g_pApp->m_nFade == 32) SetState(2);
}

void CSceneTitle::UpdateFirst() {
  CApp* pApp = g_pApp;
  if (!m_bFadedIn) {
    // Entered from UpdateWait at 32, the step gives 33, which is set back to 32 in the same
    // update.
    if (++pApp->m_nFade <= 31) return;
    pApp->m_nFade = 32;
    m_bFadedIn = 1;  // the sound set-up follows in this same tick
  }
  if (!pApp->m_bSoundReady) {
    if (!pApp->InitSound()) pApp->Exit();  // the program ends; this scene is gone with it
    return;
  }
  if (--pApp->m_nFade <= 0) {
    pApp->m_nFade = 0;
    SetState(3);
  }
}

void CSceneTitle::UpdateSecond() {
  CApp* pApp = g_pApp;
  if (++pApp->m_nFade > 31) {
    pApp->m_nFade = 32;
    if (pApp->m_bMusicReady) {
      // State 4 stops further requests and draws without m_nFade during the slide.
      SetState(4);
      pApp->ChangeSceneSlide(eSceneServerSelect);
    }
  }
}

void CSceneTitle::DrawFaded() {
  CApp* pApp = g_pApp;
  if (!pApp) return;
  m_pSprite->DrawBlend(0, 0, kModeDarken, pApp->m_nFade);
  // Comes after the blend, so the second picture is already drawn at 32 when the set-up begins.
  // UpdateSecond holds the fade there until m_bMusicReady is set.
  if (m_pfnUpdate == &CSceneTitle::UpdateSecond && pApp->m_nFade > 31 && !pApp->m_bMusicReady) {
    if (!pApp->InitMusic()) pApp->Exit();
  }
}

void CSceneTitle::DrawPlain() { m_pSprite->Draw(0, 0); }
