// The screen-transition states and the scene factory of CApp.
#include <cstdio>

#include "AppIncludes.h"
#include "SceneLogo.h"
#include "SceneTitle.h"

namespace {
const int32_t kFadeFull = 32;
// 32 / 4 gives eight updates for a whole fade in either direction.
const int32_t kFadeStep = 4;
const int32_t kWaveBand = 30;
}  // namespace

void CApp::SetState(uint8_t nState) {
  // Starting from the current handlers lets the default case store a number without changing what
  // runs.
  StepFn pUpdate = m_pfnStateUpdate;
  DrawFn pDraw = m_pfnStateDraw;
  switch (nState) {
    case eStateRun: pUpdate = &CApp::UpdateRun; pDraw = &CApp::DrawRun; break;
    case eStateFadeOutRun: pUpdate = &CApp::UpdateFadeOutRun; pDraw = &CApp::DrawFade; m_nFade = kFadeFull; break;
    case eStateFadeInRun: pUpdate = &CApp::UpdateFadeInRun; pDraw = &CApp::DrawFade; m_nFade = 0; break;
    case eStateFadeOut: pUpdate = &CApp::UpdateFadeOut; pDraw = &CApp::DrawFade; m_nFade = kFadeFull; break;
    case eStateFadeIn: pUpdate = &CApp::UpdateFadeIn; pDraw = &CApp::DrawFade; m_nFade = 0; break;
    case eStateCreateFade: pUpdate = &CApp::UpdateCreateFade; pDraw = &CApp::DrawClear; break;
    case eStateSlideOut: pUpdate = &CApp::UpdateSlideOut; pDraw = &CApp::DrawCopy; break;
    case eStateSlideIn: pUpdate = &CApp::UpdateSlideIn; pDraw = &CApp::DrawCopy; break;
    case eStateCreateSlide: pUpdate = &CApp::UpdateCreateSlide; pDraw = &CApp::DrawCopy; break;
    case eStateSlideOutFade: pUpdate = &CApp::UpdateSlideOutFade; pDraw = &CApp::DrawCopy; break;
    case eStateFadeInAfterSlide: pUpdate = &CApp::UpdateFadeInAfterSlide; pDraw = &CApp::DrawFade; break;
    case eStateCreateSlideFade: pUpdate = &CApp::UpdateCreateSlideFade; pDraw = &CApp::DrawClear; break;
    case eStateFadeOutSlide: pUpdate = &CApp::UpdateFadeOutSlide; pDraw = &CApp::DrawFade; break;
    case eStateSlideInAfterFade: pUpdate = &CApp::UpdateSlideInAfterFade; pDraw = &CApp::DrawCopy; break;
    case eStateCreateFadeSlide: pUpdate = &CApp::UpdateCreateFadeSlide; pDraw = &CApp::DrawClear; break;
    case eStateSlideOutHold:
    case eStateSlideOutHold2: pUpdate = &CApp::UpdateSlideOutHold; pDraw = &CApp::DrawCopy; break;
    case eStateHold: pUpdate = &CApp::UpdateHold; pDraw = &CApp::DrawCopy; break;
    case eStateWave: pUpdate = &CApp::UpdateWave; pDraw = &CApp::DrawWave; break;
    case eStateSlideOutEnd:
    case eStateSlideOutEnd2: pUpdate = &CApp::UpdateSlideOutEnd; pDraw = &CApp::DrawCopy; break;
    case eStateEnd: pUpdate = &CApp::UpdateEnd; pDraw = &CApp::DrawCopy; m_nSceneKind = eSceneEnded; break;
    default: break;  // 1, 19 and values outside the table: the number only
  }
  m_pfnStateUpdate = pUpdate;
  m_pfnStateDraw = pDraw;
  m_nState = nState;
}

// Starts a change but makes no scene: the kind waits in m_nSceneKind until a create state reads
// it, while the old scene goes on being updated. A second request before then replaces the first.
// Input stays locked until Finish or UpdateFadeIn unlocks it.
void CApp::BeginChange(int32_t nKind, bool bSlide) {
  m_nSceneKind = nKind;
  if (m_pInputMgr) m_pInputMgr->Lock();
  if (bSlide || (m_pChatCommand && m_bSoundReady)) {
    // CALL SITE: the chat commands lose their chat list here (CChatCommand::SetChatList(none)).
    if (m_pBanner) m_pBanner->DisableButton();
  }
  CEditBox::CloseIme();
  // Movers left over from before would still be run by MoversDone, which decides when the slide
  // has ended.
  if (bSlide && m_pPointMover) m_pPointMover->RemoveAll();
}

// The path is eStateFadeOut, eStateCreateFade, eStateFadeIn, eStateRun, each step taken by the
// update routine of the state before.
void CApp::ChangeScene(int32_t nKind) {
  BeginChange(nKind, false);
  SetState(eStateFadeOut);
}

void CApp::ChangeSceneSlide(int32_t nKind) {
  BeginChange(nKind, true);
  SetState(eStateSlideOut);
}

// Fades the old scene out and slides the new one in; ChangeSceneSlideFade pairs them the other way
// round.
void CApp::ChangeSceneFadeSlide(int32_t nKind) {
  BeginChange(nKind, true);
  SetState(eStateFadeOutSlide);
}

void CApp::ChangeSceneSlideFade(int32_t nKind) {
  BeginChange(nKind, true);
  SetState(eStateSlideOutFade);
}

void CApp::DeleteScene() {
  delete m_pScene;
  m_pScene = nullptr;
}

// Takes ownership of a finished scene, which DeleteScene later frees.
void CApp::Install(int32_t nKind, CGameObject* pScene) {
  m_pScene = pScene;
  m_nSceneKind = nKind;
  if (m_pSceneShortcut && (nKind == 3 || nKind == 4 || nKind == 6 || nKind == 7 || nKind == 8))
    m_pSceneShortcut->SetScene(nKind);
  // -1 leaves the music as it is, so the title, for example, neither stops nor changes it. For the
  // other kinds the number is stored before PlayMusic, which returns early with music off;
  // SetMusicOff can then start the right one later.
  int32_t nMusic = -1;
  switch (nKind) {
    case eSceneServerSelect: nMusic = 0; break;
    case eSceneInformation: nMusic = 1; break;
    case eSceneWaitingRoom: nMusic = 2; break;
    case eSceneRoom: nMusic = 3; break;
    case eSceneResult: nMusic = 6; break;
    default: break;
  }
  if (nMusic >= 0) {
    SetMusicNo(nMusic);
    const AppTables::SReverb& r = AppTables::Reverb(static_cast<uint32_t>(nMusic));
    SetMusicReverb(r.s_fGain, r.s_fMix, r.s_fTime, r.s_fRatio);
    PlayMusic(static_cast<uint8_t>(nMusic));
  }
}

// The old scene is deleted before the new one is built, so after a failed Init there is no scene
// at all, and the 0 makes CreateAndGo close the window.
int CApp::CreateLogo() {
  DeleteScene();
  CSceneLogo* pScene = new CSceneLogo;
  if (!pScene->Init()) {
    delete pScene;
    return 0;
  }
  Install(eSceneLogo, pScene);
  return 1;
}

int CApp::CreateTitle() {
  DeleteScene();
  CSceneTitle* pScene = new CSceneTitle;
  if (!pScene->Init()) {
    delete pScene;
    return 0;
  }
  Install(eSceneTitle, pScene);
  return 1;
}

CApp::SceneFactory CApp::s_pSceneFactory = nullptr;

// The old scene goes first: the new one takes the shared windows and edit boxes it held.
int CApp::CreateFromFactory(int32_t nKind) {
  if (!s_pSceneFactory) return CreateNotBuilt(nKind);
  DeleteScene();
  CGameObject* pScene = s_pSceneFactory(this, nKind);
  // The old scene is already gone here; the DeleteScene inside CreateNotBuilt then only deletes a
  // null pointer.
  if (!pScene) return CreateNotBuilt(nKind);
  Install(nKind, pScene);
  return 1;
}

// A screen that later work brings: the program says where it stops and ends as a failed
// Init does.
int CApp::CreateNotBuilt(int32_t nKind) {
  DeleteScene();
  char szText[64];
  std::snprintf(szText, sizeof szText, AppTexts::kNotBuilt, static_cast<int>(nKind));
  AppMessageBox(m_hWnd, szText, AppTexts::kCaptionError, MB_OK);
  return 0;
}

int CApp::CreateScene(int32_t nKind) {
  switch (nKind) {
    case eSceneLogo: return CreateLogo();
    case eSceneTitle: return CreateTitle();
    case eSceneServerSelect:
    case eSceneInformation:
    case eSceneDisconnect: return CreateFromFactory(nKind);
    case eSceneNotice:
    case eSceneWaitingRoom:
    case eSceneRoom:
    case eSceneBattle:
    case eSceneResult:
    case eSceneOption:
    case eSceneRanking: return CreateNotBuilt(nKind);
    // Succeeds without touching m_pScene, so the current scene stays.
    case eSceneNone: return 1;
    default: return 0;  // 11 (quit) and unknown kinds
  }
}

void CApp::UpdateScene() {
  if (m_pScene) m_pScene->Update();
}

// More than a query: each call also runs the movers' Update, so it belongs once in a state's
// update. With no mover object a slide is over at once.
bool CApp::MoversDone() { return !m_pPointMover || m_pPointMover->Update(); }

// Common end of the changes that involve a slide: it undoes the input lock and the disabled button
// of BeginChange.
void CApp::Finish() {
  if (m_pInputMgr) m_pInputMgr->Unlock();
  if (m_pBanner) m_pBanner->EnableButton();
  SetState(eStateRun);
}

// Create states: on failure the window goes, and with it this object's services; nothing
// of the object is touched after DestroyWindow.
bool CApp::CreateAndGo(uint8_t nNext) {
  if (!CreateScene(m_nSceneKind)) {
    HWND hWnd = m_hWnd;
    if (hWnd) DestroyWindow(hWnd);
    return false;
  }
  SetState(nNext);
  // Building a scene can outlast many 33 ms periods; without the reset they would count as due and
  // the new scene's entry would be rushed through.
  ResetFrameClock();
  return true;
}

bool CApp::UpdateRun() {
  UpdateScene();
  return true;
}

// Fades without a scene change: it ends in eStateRun, not in a create state.
bool CApp::UpdateFadeOutRun() {
  UpdateScene();
  m_nFade -= kFadeStep;
  if (m_nFade < 1) {
    m_nFade = 0;
    SetState(eStateRun);
  }
  return true;
}

bool CApp::UpdateFadeInRun() {
  UpdateScene();
  m_nFade += kFadeStep;
  if (m_nFade > 31) {
    m_nFade = kFadeFull;
    SetState(eStateRun);
  }
  return true;
}

// From 32 the values run 28, 24 and so on to 0, so the eighth update enters eStateCreateFade and
// the next one builds the new scene. The old scene is updated before each step and sees the value
// left by the previous one.
bool CApp::UpdateFadeOut() {
  UpdateScene();
  m_nFade -= kFadeStep;
  if (m_nFade < 1) {
    m_nFade = 0;
    SetState(eStateCreateFade);
  }
  return true;
}

bool CApp::UpdateFadeIn() {
  UpdateScene();
  m_nFade += kFadeStep;
  // From 0 the eighth update reaches 32. That exact value matters: the logo and title scenes wait
  // for m_nFade == 32 before they go on.
  if (m_nFade > 31) {
    m_nFade = kFadeFull;
    if (m_pInputMgr) m_pInputMgr->Unlock();
    if (m_bSoundReady && m_pBanner) m_pBanner->EnableButton();
    SetState(eStateRun);
  }
  return true;
}

bool CApp::UpdateCreateFade() { return CreateAndGo(eStateFadeIn); }

bool CApp::UpdateSlideOut() {
  UpdateScene();
  if (MoversDone()) SetState(eStateCreateSlide);
  return true;
}

bool CApp::UpdateSlideIn() {
  UpdateScene();
  if (MoversDone()) Finish();
  return true;
}

bool CApp::UpdateCreateSlide() { return CreateAndGo(eStateSlideIn); }

bool CApp::UpdateSlideOutFade() {
  UpdateScene();
  if (MoversDone()) {
    // eStateFadeInAfterSlide sets no start value in SetState, so the fade is cleared here; left at
    // 32, its first step would give 36 and end it at once.
    m_nFade = 0;
    SetState(eStateCreateSlideFade);
  }
  return true;
}

bool CApp::UpdateFadeInAfterSlide() {
  UpdateScene();
  m_nFade += kFadeStep;
  if (m_nFade > 31) {
    m_nFade = kFadeFull;
    Finish();
  }
  return true;
}

bool CApp::UpdateCreateSlideFade() { return CreateAndGo(eStateFadeInAfterSlide); }

bool CApp::UpdateFadeOutSlide() {
  UpdateScene();
  m_nFade -= kFadeStep;
  if (m_nFade < 1) {
    m_nFade = 0;
    SetState(eStateCreateFadeSlide);
  }
  return true;
}

bool CApp::UpdateSlideInAfterFade() {
  UpdateScene();
  if (MoversDone()) Finish();
  return true;
}

bool CApp::UpdateCreateFadeSlide() { return CreateAndGo(eStateSlideInAfterFade); }

// Slides out without a scene change: UpdateHold then keeps updating the same scene until another
// state is set.
bool CApp::UpdateSlideOutHold() {
  UpdateScene();
  if (MoversDone()) SetState(eStateHold);
  return true;
}

bool CApp::UpdateHold() {
  UpdateScene();
  return true;
}

bool CApp::UpdateWave() {
  UpdateScene();
  // Runs from 0 to 37 and back to 0, so WaveFrame is asked for 38 different indices.
  if (++m_nWaveFrame > 37) m_nWaveFrame = 0;
  return true;
}

// SetState marks the scene as eSceneEnded on entering eStateEnd, so m_nSceneKind keeps its value
// until the movers are done.
bool CApp::UpdateSlideOutEnd() {
  UpdateScene();
  if (MoversDone()) SetState(eStateEnd);
  return true;
}

bool CApp::UpdateEnd() {
  UpdateScene();
  return true;
}

void CApp::DrawRun() {
  // Drawn before the copy, so that the cursor is part of the picture that reaches the back buffer.
  DrawCursor();
  if (!m_pSpeedEngine) return;
  if (m_bShake)
    m_pSpeedEngine->CopyToBackFrom(m_nShakeX, m_nShakeY);
  else
    m_pSpeedEngine->CopyToBack();
}

void CApp::DrawFade() {
  // The cursor goes in first and so fades with the rest of the frame.
  DrawCursor();
  if (m_pSpeedEngine) m_pSpeedEngine->FadeBlack(m_nFade);
}

void CApp::DrawCopy() {
  DrawCursor();
  if (m_pSpeedEngine) m_pSpeedEngine->CopyToBack();
}

void CApp::DrawClear() {
  DrawCursor();
  if (m_pSpeedEngine) m_pSpeedEngine->ClearBack();
}

void CApp::DrawWave() {
  if (m_pSpeedEngine) m_pSpeedEngine->Wave(AppTables::WaveFrame(static_cast<uint32_t>(m_nWaveFrame)), kWaveBand);
}
