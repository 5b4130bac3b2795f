/*
 * Runs the first screen as three states: 0 waits until the application's fade reaches 32, 1 counts
 * down or watches for input, and 2 idles while the application fades the scene out. Init must
 * succeed before the first update, since it sets up input, loads the picture and enters state 0.
 */
#include "SceneLogo.h"

#include "App.h"
#include "InputMgr.h"
#include "SpriteAni.h"

CSceneLogo::CSceneLogo()
    : m_nCountdown(kCountdown), m_pInput(nullptr), m_pPicture(nullptr), m_nState(-1), m_pfnUpdate(nullptr),
      m_pfnDraw(nullptr) {}

CSceneLogo::~CSceneLogo() {
  // Also runs after a failed Init, when the picture may be null or only partly loaded.
  if (m_pPicture) m_pPicture->Release();
  delete m_pPicture;
}

int CSceneLogo::Init() {
  CApp* pApp = g_pApp;
  if (!pApp) return 0;
  if (!pApp->InitInput()) {
    // The program ends here; nothing of the released application is used afterwards.
    pApp->Exit();
    return 0;
  }
  m_pInput = pApp->m_pInputMgr;
  if (!Load()) return 0;
  SetState(0);
  return 1;
}

int CSceneLogo::Load() {
  CApp* pApp = g_pApp;
  if (!pApp) return 0;
  m_pPicture = new CSpriteAni;
  return m_pPicture->Load("logo_bg.dms", "logo\\", pApp->m_pSpeedEngine, pApp->m_pDxSound);
}

void CSceneLogo::SetState(int32_t nState) {
  m_nState = nState;
  m_pfnDraw = &CSceneLogo::DrawPicture;
  m_pfnUpdate = nState == 0 ? &CSceneLogo::UpdateWait : nState == 1 ? &CSceneLogo::UpdateCount : &CSceneLogo::UpdateNone;
}

void CSceneLogo::Update() {
  if (m_pfnUpdate) (this->*m_pfnUpdate)();
}

void CSceneLogo::Draw() {
  if (m_pfnDraw) (this->*m_pfnDraw)();
}

void CSceneLogo::UpdateWait() {
  if (g_pApp && g_pApp->m_nFade == 32) SetState(1);
}

bool CSceneLogo::IsNewInput() const {
  if (!m_pInput) return false;
  return m_pInput->GetCmdKey() || m_pInput->GetHorzKey() || m_pInput->GetVertKey() || m_pInput->GetEditKey() ||
         m_pInput->GetFuncKey() || m_pInput->IsLButton();
}

void CSceneLogo::UpdateCount() {
  if (--m_nCountdown <= 0 || IsNewInput()) {
    // State 2 comes first, so the change is requested once although updates go on during the
    // fade-out.
    SetState(2);
    if (g_pApp) g_pApp->ChangeScene(eSceneTitle);
  }
}

void CSceneLogo::DrawPicture() {
  if (m_pPicture) m_pPicture->Draw(0, 0);
}
