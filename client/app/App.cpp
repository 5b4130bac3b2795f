/*
 * Starts the client's services in stages, runs their work per tick and per frame, and takes them
 * down in one fixed order. Init makes the window and the core services, InitInput and then
 * InitSound build on the pointers it stored, and Start puts up the first scene. A stage that fails
 * returns null or 0 and leaves what it has stored in the members, so Release, which accepts null
 * members, can free a half-finished start. Tick reads input and runs the current cursor and state
 * routines through member pointers; Render draws and presents.
 */
#include <cstdlib>
#include <cstring>

#include "AppIncludes.h"
#include "AppShell.h"
#include "AppTables.h"
#include "CharacterData.h"
#include "DataRoot.h"

CApp* g_pApp = nullptr;

namespace {
// Stays set until InjectFault is called again; the start-up steps compare it but do not clear it.
EAppFault g_eFault = eAppFaultNone;
CApp::ReleaseTrace g_pTrace = nullptr;
void* g_pTraceCtx = nullptr;

// Tells a test which part the teardown releases next.
void Trace(const char* pWhat) {
  if (g_pTrace) g_pTrace(g_pTraceCtx, pWhat);
}
}  // namespace

// The context goes back to the callback unchanged with each part name; a null callback turns the
// trace off.
void CApp::SetReleaseTrace(ReleaseTrace pTrace, void* pCtx) {
  g_pTrace = pTrace;
  g_pTraceCtx = pCtx;
}

void CApp::InjectFault(EAppFault eFault) { g_eFault = eFault; }

// Null pointers here are what let Release run after a start that stopped at any step. The two
// hosts only store the pointer to this object, so they can be built before the rest of it is
// ready.
CApp::CApp()
    : m_pDisplay(nullptr), m_pDxSound(nullptr), m_pDxMusic(nullptr), m_pMoviePlayer(nullptr), m_pSpeedEngine(nullptr),
      m_pInputMgr(nullptr), m_pImeInput(nullptr), m_pEditBox0(nullptr), m_pEditBox1(nullptr), m_pTextBox1(nullptr),
      m_pTextBox2(nullptr), m_pNetworkMgr(nullptr), m_pSoundList(nullptr), m_pRoomData(nullptr),
      m_pAbuseFilter(nullptr), m_pChatCommand(nullptr), m_pSceneShortcut(nullptr), m_pPlayerCtrl(nullptr),
      m_pValueStore(nullptr), m_pTicker(nullptr), m_pFixedSettings(nullptr), m_pBanner(nullptr),
      m_pPointMover(nullptr), m_pMessengerWnd(nullptr), m_pWindowMgr(nullptr), m_pWarningWnd(nullptr),
      m_pUserLevel(nullptr), m_pEmoticonMgr(nullptr), m_pToolTip(nullptr), m_pGuideMascot(nullptr),
      m_pMovieStream(nullptr), m_nWidth(0), m_nHeight(0), m_hWnd(nullptr), m_hInstance(nullptr), m_szClassName(),
      m_nLanguage(0), m_szFontFace(), m_szPath(), m_pScene(nullptr), m_nSceneKind(0), m_nCursorMode(0), m_nState(0),
      m_nFade(0), m_nShakeX(0), m_nShakeY(0), m_bShake(0), m_bShakeRest(0), m_nShakeRange(0), m_nMusicNo(0),
      m_bIgnoreLinkLost(0), m_bQuit(0), m_nWaveFrame(0), m_nEditFocus(0), m_bWaveOn(0), m_pSessionData(nullptr),
      m_nServerCount(0), m_pServerTable(nullptr), m_pKickList(nullptr), m_pCursor(), m_pLoadQueue(nullptr),
      m_pEvolveLib1(nullptr), m_pEvolveLib2(nullptr), m_pEvolveLib3(nullptr), m_pCharacterData(nullptr),
      m_bCursorVisible(0), m_bSoundReady(0), m_bMusicReady(0), m_bMoviePlaying(0), m_pfnStateUpdate(nullptr),
      m_pfnStateDraw(nullptr), m_pfnCursorUpdate(nullptr), m_pfnCursorDraw(nullptr), m_BannerHost(this), m_SharedHost(this),
      m_pMovieDisplay(nullptr), m_bInitCalled(false) {}

// Does nothing more when Release has already run, since that call cleared m_bInitCalled.
CApp::~CApp() { Release(); }

HWND CApp::Init(int32_t nWidth, int32_t nHeight, const char* pClassName, WNDPROC pProc, HINSTANCE hInstance,
                uint8_t bFullScreen, uint16_t nIcon, uint8_t bPopup) {
  // A repeated Init first tears down the earlier start, so the assignments below do not overwrite
  // live pointers. On a new object this returns at once.
  Release();
  // Set before the first step that can fail, so that Release also cleans up after an Init that
  // returned null.
  m_bInitCalled = true;
  // 1. Registry values and the font face; the data root follows the install folder.
  ReadRegistry();
  // Must come before the ticker, the guide mascot and the later windows, which are handed
  // m_szFontFace.
  SetFontFaces();
  AppChooseDataRoot(m_szPath);
  // 2.
  m_hInstance = hInstance;
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  // 3. The profanity filter (its box names cryp.dat; no window exists yet).
  m_pAbuseFilter = new CAbuseFilter;
  if (!StartAbuseFilter(*m_pAbuseFilter)) return nullptr;
  // 4. The window and DirectDraw.
  m_pDisplay = new CDisplay;
  m_hWnd = m_pDisplay->CreateWindow(nWidth, nHeight, pClassName, pProc, hInstance, bFullScreen, nIcon, bPopup);
  // From here on the message boxes have an owner window, and the services below can be given the
  // handle.
  if (!m_hWnd) return nullptr;
  // 5. The one pixel-format setting of the sprite loader and the blitter, before any set loads.
  CDmsFile::SetTarget(*m_pDisplay);
  // 6.
  m_pMoviePlayer = new CMoviePlayer;
  // The player is given this adapter but CApp keeps ownership, so Release deletes it separately,
  // after the player.
  m_pMovieDisplay = new CAppMovieDisplay(m_pDisplay);
  m_pMoviePlayer->SetDisplay(m_pMovieDisplay);
  // 7.
  m_pSpeedEngine = new CSpeedEngineManager;
  if (!m_pSpeedEngine->CreateSpeedEngine(nWidth, nHeight, m_pDisplay)) {
    AppMessageBox(m_hWnd, AppTexts::kEngine, AppTexts::kCaptionEngine, MB_OK);
    return nullptr;
  }
  // 8 - 10.
  m_pRoomData = new CRoomData;
  m_pRoomData->ClearSlots();
  m_pValueStore = new CValueStore;
  m_pSessionData = new CSessionData;
  // The value store has to exist first, because the session data is reset with it.
  m_pSessionData->Reset(m_pValueStore);
  CSessionData::SRecord& rec = m_pSessionData->Record();
  rec.s_bMusicOn = rec.s_bMusicEffectOn = rec.s_bSoundOn = 1;
  rec.s_nMusicVolume = rec.s_nSoundVolume = 51;
  rec.s_nStartFlagA = rec.s_nStartFlagB = 1;
  // 11, 12.
  m_pTicker = new CTicker;
  if (!m_pTicker->Load(m_pSpeedEngine, m_szFontFace)) return nullptr;
  m_pFixedSettings = new CFixedSettings;
  if (!m_pFixedSettings->Load()) return nullptr;
  // 13. The network thread (it connects only when a screen asks).
  m_pNetworkMgr = new CNetworkMgr;
  // The fault is tested first, so an injected one skips the real network Init and takes the same
  // path as a true failure: box, then null.
  if (g_eFault == eAppFaultNetwork || !m_pNetworkMgr->Init(m_hWnd)) {
    AppMessageBox(m_hWnd, AppTexts::kNetwork, AppTexts::kCaptionNetwork, MB_OK);
    return nullptr;
  }
  // 14, 15.
  m_pUserLevel = new CUserLevel;
  if (!m_pUserLevel->Load(m_hWnd, m_pNetworkMgr, m_pValueStore, m_pSessionData, m_pRoomData)) return nullptr;
  m_pPointMover = new CPointMover;
  // 16. Cursors 0 to 6; the first that fails ends Init without a box of its own.
  for (uint32_t n = 0; n < AppTables::kCursorsAtStart; ++n) {
    m_pCursor[n] = new CSpriteAni;
    if (!m_pCursor[n]->Load(AppTables::CursorFile(n), AppTables::kCursorFolder, m_pSpeedEngine, nullptr)) return nullptr;
  }
  // 17, 18.
  lstrcpynA(m_szClassName, pClassName ? pClassName : "", sizeof m_szClassName);
  m_pGuideMascot = new CGuideMascot;
  if (!m_pGuideMascot->Init(m_pSpeedEngine, m_szFontFace)) return nullptr;
  // 19.
  if (!InitCharacterData()) return nullptr;
  // 20 - 22.
  m_pKickList = new CKickList;
  m_pValueStore->Seed();
  SetTeamColors();
  // 23.
  m_pDxSound = new CDxSound;
  if (g_eFault == eAppFaultSound || !m_pDxSound->Init(m_hWnd)) {
    AppMessageBox(m_hWnd, AppTexts::kSoundCard, AppTexts::kCaptionDirectSound, MB_OK);
    return nullptr;
  }
  // 24, 25. The evolution sprites wait on the load queue; their results are not used.
  m_pLoadQueue = new CLoadQueue;
  // The queue is given both the blitter and the sound device, which is why it is made only after
  // step 23.
  m_pLoadQueue->SetTarget(m_pSpeedEngine, m_pDxSound);
  m_pEvolveLib1 = new CEvolveSpriteLib1;
  m_pEvolveLib1->Load(m_pLoadQueue);
  m_pEvolveLib2 = new CEvolveSpriteLib2;
  m_pEvolveLib2->Load(m_pLoadQueue);
  m_pEvolveLib3 = new CEvolveSpriteLib3;
  m_pEvolveLib3->Load(m_pLoadQueue);
  // 26.
  m_bCursorVisible = 1;
  return m_hWnd;
}

// The character data table "kor\data\cdata.dat" below the data root; its box on failure.
int CApp::InitCharacterData() {
  // Returns 1 on success and 0 on failure. The box appears only when GetFailureBox has texts for
  // the load result; the table object stays in its member for Release either way.
  m_pCharacterData = new CCharacterData;
  if (m_pCharacterData->Load(DataRoot::Join(kCharacterDataPath).c_str())) return 1;
  const char* pText = nullptr;
  const char* pCaption = nullptr;
  if (CCharacterData::GetFailureBox(m_pCharacterData->GetLoadResult(), &pText, &pCaption))
    AppMessageBox(m_hWnd, pText, pCaption, MB_OK);
  return 0;
}

// The chat commands: the typed slash words and the requests they queue.
int CApp::InitChatCommand() {
  // Runs from InitInput and passes on services made by Init, so Init has to come first.
  m_pChatCommand = new CChatCommand;
  return m_pChatCommand->Init(m_pNetworkMgr, m_pSessionData, m_pRoomData, &m_SharedHost);
}

// The shared windows of the third stage: the warning window (id 3) and the messenger
// (id 4), each attached to the window manager, which deletes them; 0 when either fails.
int CApp::InitSharedWindows() {
  // The window manager is made at the end of InitInput; without that stage this returns 0 and
  // InitSound fails with it.
  if (!m_pWindowMgr) return 0;
  CWarningWindow* pWarning = new CWarningWindow;
  const SWarningServices warning = {m_pNetworkMgr, m_pSpeedEngine, m_pInputMgr, m_pEditBox0,
                                    m_pSoundList,  m_szFontFace,   &m_SharedHost};
  // Until Attach the window belongs to this function, which must delete it on failure. After
  // Attach the manager owns it, and m_pWarningWnd is only a second pointer to it.
  if (!pWarning->Load(warning, 1)) {
    delete pWarning;
    return 0;
  }
  pWarning->SetId(eWindowWarning);
  m_pWindowMgr->Attach(pWarning);
  // Has to be set before the messenger's services are filled in below, because they include this
  // pointer.
  m_pWarningWnd = pWarning;
  CMessengerWindow* pMessenger = new CMessengerWindow;
  const SMessengerServices messenger = {m_pSpeedEngine, m_pDisplay,     m_hWnd,         m_szFontFace, m_pDxSound,
                                        m_pSoundList,   m_pInputMgr,    m_pEditBox0,    m_pEditBox1,  m_pNetworkMgr,
                                        m_pSessionData, &m_SharedHost,  m_pWarningWnd,  m_pAbuseFilter};
  // If this fails, the warning window stays attached and is freed later by RemoveAll in Release.
  if (!pMessenger->Load(messenger)) {
    delete pMessenger;
    return 0;
  }
  pMessenger->SetId(CMessengerWindow::kWindowId);
  m_pWindowMgr->Attach(pMessenger);
  m_pMessengerWnd = pMessenger;
  return 1;
}

// The game-server table of the server choice, as the messenger reads it (40-byte rows).
const MessengerTexts::SGameServer* CApp::CSharedHost::GetServerTable(uint32_t& nCount) {
  // The count is 0 whenever the table is null, so a reader that goes by the count never touches a
  // null row.
  nCount = m_pApp->m_pServerTable ? m_pApp->m_nServerCount : 0;
  return reinterpret_cast<const MessengerTexts::SGameServer*>(m_pApp->m_pServerTable);
}

int CApp::InitInput() {
  m_pInputMgr = new CInputMgr;
  if (g_eFault == eAppFaultInput || !InitInputMgr(*m_pInputMgr, m_hWnd, m_hInstance)) {
    AppMessageBox(m_hWnd, AppTexts::kKeyInput, AppTexts::kCaptionKeyInput, MB_OK);
    return 0;
  }
  SetCursorMode(eCursorArrow);
  SetSwapButtons();
  m_pInputMgr->SelectKeyPreset(1);
  m_pEditBox1 = new CEditBox;
  // The last argument matches the number in the member's name: 1 for m_pEditBox1, 0 for
  // m_pEditBox0.
  m_pEditBox1->Create(m_hWnd, m_hInstance, 1);
  m_pEditBox1->SetLanguage(static_cast<int32_t>(m_nLanguage));
  m_pEditBox0 = new CEditBox;
  m_pEditBox0->Create(m_hWnd, m_hInstance, 0);
  m_pEditBox0->SetLanguage(static_cast<int32_t>(m_nLanguage));
  m_pSceneShortcut = new CSceneShortcut;
  m_pSceneShortcut->Init(m_pInputMgr);
  if (!InitChatCommand()) return 0;
  m_pPlayerCtrl = new CPlayerCtrl;
  // The player control gets the address of chat macro 0 in the session data, or null when there is
  // none.
  m_pPlayerCtrl->Init(m_pInputMgr, m_pSessionData ? m_pSessionData->GetChatMacro(0) : nullptr);
  m_pWindowMgr = new CWindowMgr;
  m_pWindowMgr->SetInput(m_pInputMgr);
  return 1;
}

// Needs Init and InitInput done: it hands on their blitter, sound device, input manager and window
// manager. m_bSoundReady is set only when all steps have succeeded.
int CApp::InitSound() {
  m_pDxMusic = new CDxMusic;
  if (g_eFault == eAppFaultMusic || !m_pDxMusic->Init(m_hWnd)) {
    AppMessageBox(m_hWnd, AppTexts::kSoundCard, AppTexts::kCaptionDirectMusic, MB_OK);
    return 0;
  }
  SetMusicVolume(51);
  SetSoundVolume(51);
  m_pEmoticonMgr = new CEmoticonMgr;
  if (!m_pEmoticonMgr->Init(m_pSpeedEngine, m_pDxSound, m_pSessionData, m_pUserLevel)) return 0;
  if (m_pUserLevel) m_pUserLevel->SetEmoticons(&m_pEmoticonMgr->GetTable());
  m_pSoundList = new CSoundList;
  if (!m_pSoundList->Init(m_pDxSound)) return 0;
  m_pBanner = new CBanner;
  if (!m_pBanner->Init(m_hWnd, m_pSpeedEngine, m_pInputMgr, m_pDxSound, m_pSoundList->GetTable(), &m_BannerHost))
    return 0;
  if (m_pFixedSettings)
    m_pBanner->SetTimes(m_pFixedSettings->GetBannerOpenTime(), m_pFixedSettings->GetBannerCloseTime());
  if (!InitSharedWindows()) return 0;
  m_bSoundReady = 1;
  return 1;
}

// Passes on the result of LoadMusic; a failure leaves m_bMusicReady as it was.
int CApp::InitMusic() {
  const int bOk = LoadMusic();
  if (bOk) m_bMusicReady = 1;
  return bOk;
}

int CApp::Start() {
  if (!CreateScene(eSceneLogo)) return 0;
  SetState(eStateFadeInRun);
  return 1;
}

// Input is polled before the window manager and the hot keys use it, so both work with this tick's
// state. The state routine comes last because it may end the program.
void CApp::Tick() {
  // The messenger's replies taken on the network thread, whatever screen is up.
  if (m_pMessengerWnd) m_pMessengerWnd->DrainNetwork();
  if (m_pInputMgr) m_pInputMgr->Poll();
  if (m_pWindowMgr) m_pWindowMgr->HandleMouse();
  if (!m_bShake) {
    m_nShakeX = m_nShakeY = 0;
  } else {
    const int32_t nRange = m_nShakeRange > 0 ? m_nShakeRange : 1;  // never a division by zero
    if (!m_bShakeRest) {
      // The offset runs from 0 to nRange - 1: a range of 4 gives 0 to 3 on each axis, while a
      // range of 0 or less becomes 1 and gives no movement.
      m_nShakeX = std::rand() % nRange;
      m_nShakeY = std::rand() % nRange;
    } else {
      m_nShakeX = m_nShakeY = 0;
    }
    // Displaced and resting ticks alternate. SetShake clears this flag, so the first tick after it
    // is a displaced one.
    m_bShakeRest = !m_bShakeRest;
  }
  ProcessHotKeys();
  if (m_pfnCursorUpdate) (this->*m_pfnCursorUpdate)();
  // The state routine may end the program (a failed scene); nothing follows it here.
  if (m_pfnStateUpdate) (this->*m_pfnStateUpdate)();
}

// Draws back to front: the scene, the shared windows over it, then the state's own drawing over
// both. Present comes last so that it shows the finished frame.
void CApp::Render() {
  if (m_pScene) m_pScene->Draw();
  if (m_pWindowMgr) m_pWindowMgr->Draw();
  if (m_pfnStateDraw) (this->*m_pfnStateDraw)();
  if (m_pDisplay) m_pDisplay->Present();
}

void CApp::ProcessHotKeys() {
  // Has no effect until InitInput and InitSound have made these two objects.
  if (!m_pInputMgr || !m_pDxMusic) return;
  switch (m_pInputMgr->GetFuncKey()) {
    case 78: m_pDxMusic->VolumeUp(); break;
    case 79: m_pDxMusic->VolumeDown(); break;
    case 77: m_pDxMusic->ToggleMute(); break;
    default: break;
  }
}

void CApp::SetShake(int32_t bOn, int32_t nRange) {
  // Any value other than 0 is stored as 1. The range is stored unchecked, as Tick handles zero and
  // negative ones.
  m_bShake = bOn ? 1 : 0;
  m_nShakeRange = nRange;
  m_bShakeRest = 0;
}

void CApp::SetLaunchMode(uint32_t nMode) {
  if (m_pSessionData) m_pSessionData->Record().s_nLaunchMode = nMode;
}

// Gives 0 both for a stored mode of 0 and when there is no session data; Release opens the end
// page in either case.
uint32_t CApp::GetLaunchMode() const { return m_pSessionData ? m_pSessionData->Record().s_nLaunchMode : 0; }

void CApp::SetTicketValid(uint32_t bValid) {
  if (m_pSessionData) m_pSessionData->Record().s_bTicketValid = bValid;
}

void CApp::SetLaunchArgs(const char* pUserId, const char* pTicket) {
  // The arguments are dropped without session data, so this call belongs after Init has made it.
  if (!m_pSessionData) return;
  m_pSessionData->SetLaunchUserId(pUserId);
  // Twelve bytes copied as bytes; a zero byte keeps its place (the ticket field holds them all).
  uint8_t aTicket[12];
  AppTables::ParseTicket(pTicket, aTicket);
  m_pSessionData->SetLoginTicket(aTicket);
}

void CApp::RestoreEditFocus() {
  // Focus number 0 means box 0 and every other value means box 1.
  CEditBox* pBox = m_nEditFocus == 0 ? m_pEditBox0 : m_pEditBox1;
  if (pBox) pBox->Focus();
}

void CApp::Release() {
  if (!m_bInitCalled) return;
  // Cleared before the teardown starts, so a further call, from the destructor or the next Init,
  // returns at once and the end page is opened once.
  m_bInitCalled = false;
  // The launch mode before the session data goes.
  const uint32_t nLaunchMode = GetLaunchMode();
  // Everything that draws through the blitter or owns sound buffers goes before the sound
  // device, the music, the movie player, the blitter and the display.
  Trace("scene");
  DeleteScene();
  Trace("evolution");
  DeleteOwned(m_pEvolveLib1);
  DeleteOwned(m_pEvolveLib2);
  DeleteOwned(m_pEvolveLib3);
  Trace("load queue");
  DeleteOwned(m_pLoadQueue);
  Trace("windows");
  // The manager owns the two shared windows, so their members below are only set to null; deleting
  // them there would free them twice.
  if (m_pWindowMgr) m_pWindowMgr->RemoveAll();  // deletes the warning and messenger windows
  DeleteOwned(m_pWindowMgr);
  m_pWarningWnd = nullptr;
  m_pMessengerWnd = nullptr;
  Trace("edit boxes");
  if (m_pEditBox0) m_pEditBox0->Close();
  DeleteOwned(m_pEditBox0);
  if (m_pEditBox1) m_pEditBox1->Close();
  DeleteOwned(m_pEditBox1);
  DeleteOwned(m_pTextBox1);
  DeleteOwned(m_pTextBox2);
  DeleteOwned(m_pImeInput);
  Trace("cursors");
  // Covers the whole array, not just the cursors loaded at start; entries that were never filled
  // are null and are skipped.
  for (uint32_t n = 0; n < AppTables::kCursors; ++n) {
    if (m_pCursor[n]) m_pCursor[n]->Release();
    DeleteOwned(m_pCursor[n]);
  }
  // Tick tests this pointer before calling, so null stops cursor routines from using the sprites
  // just deleted.
  m_pfnCursorUpdate = nullptr;
  m_pfnCursorDraw = nullptr;
  Trace("emoticons");
  DeleteOwned(m_pEmoticonMgr);
  Trace("level panel");
  DeleteOwned(m_pUserLevel);
  Trace("banner");
  if (m_pBanner) m_pBanner->Release();
  DeleteOwned(m_pBanner);
  Trace("ticker");
  if (m_pTicker) {
    // Saves while the ticker still has its data, ahead of its own Release and the delete.
    m_pTicker->Save("ticker.txt");
    m_pTicker->Release();
  }
  DeleteOwned(m_pTicker);
  Trace("guide mascot");
  DeleteOwned(m_pGuideMascot);
  Trace("sound list");
  if (m_pSoundList) m_pSoundList->Release();
  DeleteOwned(m_pSoundList);
  DeleteOwned(m_pInputMgr);
  DeleteOwned(m_pValueStore);
  DeleteOwned(m_pRoomData);
  // The devices, in the Part's order.
  Trace("sound device");
  // Playback stops before the device object goes; the load queue, the banner and the sound list,
  // which were given it, are already gone.
  if (m_pDxSound) m_pDxSound->StopAll();
  DeleteOwned(m_pDxSound);
  Trace("music");
  DeleteOwned(m_pDxMusic);
  Trace("movie player");
  DeleteOwned(m_pMoviePlayer);
  // Goes between the player, which holds a pointer to it, and the display, to which it forwards
  // its calls.
  DeleteOwned(m_pMovieDisplay);
  Trace("blitter");
  if (m_pSpeedEngine) m_pSpeedEngine->Release();
  DeleteOwned(m_pSpeedEngine);
  Trace("display");
  if (m_pDisplay) m_pDisplay->Release();
  DeleteOwned(m_pDisplay);
  // The rest as the Part orders it.
  DeleteOwned(m_pAbuseFilter);
  DeleteOwned(m_pSceneShortcut);
  DeleteOwned(m_pPlayerCtrl);
  DeleteOwned(m_pChatCommand);
  if (m_pKickList) m_pKickList->Clear();
  DeleteOwned(m_pKickList);
  DeleteOwned(m_pSessionData);
  DeleteOwned(m_pFixedSettings);
  DeleteOwned(m_pPointMover);
  DeleteOwned(m_pCharacterData);
  m_nServerCount = 0;
  // Released with free, so whatever fills m_pServerTable must allocate it with malloc or its
  // relatives, not with new. Count and pointer are reset together.
  std::free(m_pServerTable);
  m_pServerTable = nullptr;
  Trace("network");
  // Comes after the windows, the level panel and the chat commands, all of which were given this
  // pointer.
  DeleteOwned(m_pNetworkMgr);  // disconnects and stops the network thread
  DeleteOwned(m_pToolTip);
  DeleteOwned(m_pMovieStream);
  m_pfnStateUpdate = nullptr;
  m_pfnStateDraw = nullptr;
  // Uses the copy taken at the top, since the session data is deleted by now.
  if (nLaunchMode == 0) {
    Trace("end page");
    OpenEndGamePage();
  }
}
