/*
 * Runs the closing screen after a lost connection: it shows the close reason and waits for one way
 * out. Init wipes the password, loads the pictures and enters the exit state through SetState,
 * which also picks the handler stored in m_pfnUpdate. Each tick Update drops at most one pending
 * message and calls that handler; UpdateExit turns Esc or a click into Quit, which locks the
 * button and asks the application for the quit scene.
 */
#include "SceneDisconnect.h"

#include <cstdio>

#include "App.h"
#include "Button.h"
#include "NetworkMgr.h"
#include "ScreensLog.h"
#include "SessionData.h"
#include "SoundList.h"
#include "SpeedEngineManager.h"
#include "SpriteAni.h"

namespace {

const char* const kFolder = "disconnect\\";
// 에러 번호
const char kErrorNumber[] = "\xBF\xA1\xB7\xAF \xB9\xF8\xC8\xA3";
const uint8_t kKeyEsc = 5;

}  // namespace

CSceneDisconnect::CSceneDisconnect()
    : m_pApp(nullptr), m_pEngine(nullptr), m_pInput(nullptr), m_pNetwork(nullptr), m_pBack(nullptr),
      m_pMessage(nullptr), m_pWorld(nullptr), m_pExit(nullptr), m_Font(), m_szReason(),
      m_nState(static_cast<int32_t>(SceneStates::kNone)), m_pfnUpdate(nullptr) {}

// Also works after a Load that stopped halfway, because the constructor nulls every pointer and
// Load stores each object before filling it.
CSceneDisconnect::~CSceneDisconnect() {
  for (CSpriteAni* p : {m_pBack, m_pMessage, m_pWorld}) {
    if (p) p->Release();
    delete p;
  }
  delete m_pExit;
  m_Font.Release();
}

int CSceneDisconnect::Init(CApp* pApp) {
  if (!pApp || !pApp->m_pSpeedEngine) return 0;
  m_pApp = pApp;
  m_pEngine = pApp->m_pSpeedEngine;
  m_pInput = pApp->m_pInputMgr;
  m_pNetwork = pApp->m_pNetworkMgr;
  // Nothing logs in again from here: the kept password goes first, whatever follows.
  if (pApp->m_pSessionData) pApp->m_pSessionData->WipePassword();
  m_Font.Create(6, 12, 0, pApp->GetFontFace());
  // A failed load returns before SetState, so m_pfnUpdate stays null and Update would only drain
  // messages.
  if (!Load()) return 0;
  SetState(eDisconnectExit);
  return 1;
}

int CSceneDisconnect::Load() {
  CDxSound* pSound = m_pApp->m_pDxSound;
  m_pBack = new CSpriteAni;
  m_pMessage = new CSpriteAni;
  m_pWorld = new CSpriteAni;
  m_pExit = new CRgnButton;
  // The chain stops at the first file that fails; what was allocated above is left to the
  // destructor.
  if (!m_pBack->Load("bg_disconnect.dms", kFolder, m_pEngine, pSound) ||
      !m_pMessage->Load("disconnect.dms", kFolder, m_pEngine, pSound) ||
      !m_pWorld->Load("quorvelworld.dms", "server\\", m_pEngine, pSound) ||
      !m_pExit->Create(331, 412, m_pEngine, m_pInput, pSound, "button_exit.dms", kFolder))
    return 0;
  // Sounds are optional: without a list or table the button still works, just without SetSounds.
  CSoundTable* pTable = m_pApp->m_pSoundList ? m_pApp->m_pSoundList->GetTable() : nullptr;
  if (pTable) m_pExit->SetSounds(pTable->m_pSounds[eSoundSys01], pTable->m_pSounds[eSoundSys03]);
  return 1;
}

void CSceneDisconnect::SetState(int32_t nState) {
  uint32_t nRows = 0;
  const SSceneState* pRows = SceneStates::Disconnect(nRows);
  const uint32_t nFrom = static_cast<uint32_t>(m_nState), nTo = static_cast<uint32_t>(nState);
  const bool bGo = SceneStates::CanGo(pRows, nRows, nFrom, nTo);
  ScreensLog("CSceneDisconnect::SetState", SceneStates::Name(pRows, nRows, nFrom), SceneStates::Name(pRows, nRows, nTo),
             bGo ? "" : "refused");
  // A refused change keeps both the old state and the old handler, so the two always match.
  if (!bGo) return;
  m_nState = nState;
  m_pfnUpdate = nState == eDisconnectExit ? &CSceneDisconnect::UpdateExit : &CSceneDisconnect::UpdateIdle;
}

// Messages after the loss mean nothing any more: one a tick is thrown away.
void CSceneDisconnect::Update() {
  if (m_pNetwork && m_pNetwork->IsMsg()) m_pNetwork->PopMsg();
  if (m_pfnUpdate) (this->*m_pfnUpdate)();
}

// The exit runs once: Esc or the click disables the button, and a disabled button (the
// change already under way) lets neither start the change again.
void CSceneDisconnect::UpdateExit() {
  // Sampled before the button's own Update. If Esc quits here, the second IsEnabled test below
  // fails, so Esc and a click in the same tick ask for one scene change.
  const bool bOn = m_pExit->IsEnabled() != 0;
  if (bOn && m_pInput && m_pInput->GetVertKey() == kKeyEsc) Quit();
  m_pWorld->Advance();
  m_pExit->Update();
  if (bOn && m_pExit->IsEnabled() && m_pExit->GetState()) Quit();
}

void CSceneDisconnect::Quit() {
  m_pExit->Select(3);
  m_pApp->ChangeScene(eSceneQuit);
}

void CSceneDisconnect::Draw() {
  m_pBack->Draw(0, 0);
  m_pMessage->Draw(20, 121);
  m_pWorld->Draw(252, 228);
  m_pExit->Draw();
  const uint32_t nReason = m_pNetwork ? m_pNetwork->GetCloseReason() : 0;
  // Rebuilt on every Draw, so GetReasonLine is empty before the first one. A reason of 12 ends the
  // line with "- 12)", and a missing network manager gives 0.
  std::snprintf(m_szReason, sizeof m_szReason, "(%s - %d)", kErrorNumber, static_cast<int>(nReason));
  m_pEngine->BeginText(m_Font.GetHandle());
  m_pEngine->TextOut(475, 364, m_szReason, RGB(255, 255, 255));
  m_pEngine->EndText();
}

CButton* CSceneDisconnect::GetExitButton() const { return m_pExit; }
