// CApp: the client's one application object. Owns every engine service and shared window,
// makes them in stages (Init: window and core services; InitInput from the logo screen;
// InitSound and InitMusic from the title screen), runs one tick and one frame when the main
// loop asks, the screen-transition states and the scene factory, and the small services
// the screens use. Main thread only; reached through g_pApp. Release runs at WM_DESTROY.
#ifndef Q7_APP_APP_H
#define Q7_APP_APP_H

#include <windows.h>

#include <cstdint>

#include "AppTables.h"
#include "Banner.h"
#include "ChatCommand.h"
#include "MessengerWindow.h"
#include "WarningCore.h"

class CAbuseFilter;
class CAppMovieDisplay;
class CCharacterData;
class CChatCommand;
class CDisplay;
class CDxMusic;
class CDxSound;
class CEditBox;
class CEmoticonMgr;
class CEvolveSpriteLib1;
class CEvolveSpriteLib2;
class CEvolveSpriteLib3;
class CFixedSettings;
class CGameObject;
class CGuideMascot;
class CImeInput;
class CInputMgr;
class CKickList;
class CLoadQueue;
class CMessengerWindow;
class CMoviePlayer;
class CMovieStream;
class CNetworkMgr;
class CPlayerCtrl;
class CPointMover;
class CRoomData;
class CSceneShortcut;
class CSessionData;
class CSoundList;
class CSpeedEngineManager;
class CSpriteAni;
class CTextBox;
class CTicker;
class CToolTip;
class CUserLevel;
class CValueStore;
class CWarningWindow;
class CWindowMgr;

// Screen-transition states (m_nState); 1 and 19 are stored without being states.
enum EState {
  eStateRun = 0, eStateFadeOutRun = 2, eStateFadeInRun, eStateFadeOut, eStateFadeIn, eStateCreateFade,
  eStateSlideOut, eStateSlideIn, eStateCreateSlide, eStateSlideOutFade, eStateFadeInAfterSlide,
  eStateCreateSlideFade, eStateFadeOutSlide, eStateSlideInAfterFade, eStateCreateFadeSlide, eStateSlideOutHold,
  eStateSlideOutHold2, eStateHold, eStateWave = 20, eStateSlideOutEnd, eStateSlideOutEnd2, eStateEnd
};

// Scene kinds (m_nSceneKind).
enum EScene {
  eSceneLogo = 1, eSceneTitle, eSceneServerSelect, eSceneInformation, eSceneNotice, eSceneWaitingRoom, eSceneRoom,
  eSceneBattle, eSceneDisconnect, eSceneResult, eSceneQuit, eSceneOption, eSceneRanking, eSceneEnded,
  eSceneNone = 100
};

// Cursor modes (m_nCursorMode); 0 before the first choice.
enum ECursor { eCursorArrow = 1, eCursorHand, eCursorScroll, eCursorEvolve, eCursorTip, eCursorTipPush };

// Start-up steps that a test can make fail (the file-free ones; files are removed instead).
enum EAppFault { eAppFaultNone = 0, eAppFaultSound, eAppFaultMusic, eAppFaultInput, eAppFaultNetwork };

class CApp {
 public:
  typedef bool (CApp::*StepFn)();
  typedef void (CApp::*DrawFn)();

  CApp();
  ~CApp();

  HWND Init(int32_t nWidth, int32_t nHeight, const char* pClassName, WNDPROC pProc, HINSTANCE hInstance,
            uint8_t bFullScreen, uint16_t nIcon, uint8_t bPopup);
  int InitInput();
  int InitSound();
  int InitMusic();
  int Start();
  void Tick();
  void Render();
  void Release();

  void SetShake(int32_t bOn, int32_t nRange);
  void SetLaunchMode(uint32_t nMode);
  uint32_t GetLaunchMode() const;
  void SetTicketValid(uint32_t bValid);
  void SetLaunchArgs(const char* pUserId, const char* pTicket);
  void SetEditFocus(uint32_t n) { m_nEditFocus = n; }
  void RestoreEditFocus();

  // Transitions and the scene factory.
  void SetState(uint8_t nState);
  uint32_t GetState() const { return m_nState; }
  int32_t GetSceneKind() const { return m_nSceneKind; }
  void ChangeScene(int32_t nKind);
  void ChangeSceneSlide(int32_t nKind);
  void ChangeSceneFadeSlide(int32_t nKind);
  void ChangeSceneSlideFade(int32_t nKind);
  int CreateScene(int32_t nKind);
  void DeleteScene();
  // The screens above the application library (kinds 3, 4 and 9) come from a factory the
  // program installs: the new scene, its Init done, or null when the kind is not its own.
  typedef CGameObject* (*SceneFactory)(CApp* pApp, int32_t nKind);
  static void SetSceneFactory(SceneFactory pFactory) { s_pSceneFactory = pFactory; }
  // Puts a scene made outside the application library in place (music, shortcuts).
  void InstallScene(int32_t nKind, CGameObject* pScene) { Install(nKind, pScene); }

  // Services.
  void PlayMusic(uint8_t nId);
  void SetMusicNo(int32_t nId) { m_nMusicNo = nId; }
  int32_t GetMusicNo() const { return m_nMusicNo; }
  void SetMusicReverb(float fGain, float fMix, float fTime, float fRatio);
  int LoadMusic();
  void SetMusicOff(int32_t bOff);
  void SetSoundOff(int32_t bOff);
  void SetMusicEffectOff(int32_t bOff);
  void SetMusicVolume(int32_t v);
  void SetSoundVolume(int32_t v);
  void ApplySoundOptions();
  int OpenMovie(const char* pFile);
  void PlayMovie();
  void CloseMovie();
  int IsMovieEnd() const;
  const char* GetFontFace() const { return m_szFontFace; }
  void SetCursorMode(uint8_t nMode);
  uint32_t GetCursorMode() const { return m_nCursorMode; }
  void SetSwapButtons();
  void Screenshot();
  void ReadRegistry();
  void SetFontFaces();
  static void SetTeamColors();
  static uint32_t GetTeamColor(uint32_t nTeam);
  int32_t IsIgnored(const char* pName);
  void CheckSlotLimits(uint32_t nLine);
  int32_t GetSceneChangeTime() const;
  int32_t IsCloseAllowed() const { return m_nSceneKind == eSceneBattle || m_nSceneKind == eSceneResult ? 0 : 1; }
  void Minimize();
  void Exit();
  // Set before a disconnect of the scene's own (a server change): the close notice that
  // follows does not open the disconnect scene, and handling it clears the flag.
  void SetIgnoreLinkLost(uint32_t b) { m_bIgnoreLinkLost = b; }
  uint32_t IsIgnoreLinkLost() const { return m_bIgnoreLinkLost; }
  // Set when the player leaves the game: no close notice opens the disconnect scene after it.
  void SetQuit(uint32_t b) { m_bQuit = b; }
  uint32_t IsQuit() const { return m_bQuit; }
  void ProcessHotKeys();

  // Tests only: the next start-up makes the chosen step fail; the teardown names each part
  // it releases.
  static void InjectFault(EAppFault eFault);
  typedef void (*ReleaseTrace)(void* pCtx, const char* pWhat);
  static void SetReleaseTrace(ReleaseTrace pTrace, void* pCtx);

  CDisplay* m_pDisplay;
  CDxSound* m_pDxSound;
  CDxMusic* m_pDxMusic;
  CMoviePlayer* m_pMoviePlayer;
  CSpeedEngineManager* m_pSpeedEngine;
  CInputMgr* m_pInputMgr;
  CImeInput* m_pImeInput;
  CEditBox* m_pEditBox0;
  CEditBox* m_pEditBox1;
  CTextBox* m_pTextBox1;
  CTextBox* m_pTextBox2;
  CNetworkMgr* m_pNetworkMgr;
  CSoundList* m_pSoundList;
  CRoomData* m_pRoomData;
  CAbuseFilter* m_pAbuseFilter;
  CChatCommand* m_pChatCommand;
  CSceneShortcut* m_pSceneShortcut;
  CPlayerCtrl* m_pPlayerCtrl;
  CValueStore* m_pValueStore;
  CTicker* m_pTicker;
  CFixedSettings* m_pFixedSettings;
  CBanner* m_pBanner;
  CPointMover* m_pPointMover;
  CMessengerWindow* m_pMessengerWnd;
  CWindowMgr* m_pWindowMgr;
  CWarningWindow* m_pWarningWnd;
  CUserLevel* m_pUserLevel;
  CEmoticonMgr* m_pEmoticonMgr;
  CToolTip* m_pToolTip;
  CGuideMascot* m_pGuideMascot;
  CMovieStream* m_pMovieStream;
  int32_t m_nWidth;
  int32_t m_nHeight;
  HWND m_hWnd;
  HINSTANCE m_hInstance;
  char m_szClassName[52];
  uint32_t m_nLanguage;
  char m_szFontFace[30];
  char m_szPath[256];
  CGameObject* m_pScene;
  int32_t m_nSceneKind;
  uint32_t m_nCursorMode;
  uint32_t m_nState;
  int32_t m_nFade;
  int32_t m_nShakeX;
  int32_t m_nShakeY;
  uint32_t m_bShake;
  uint32_t m_bShakeRest;
  int32_t m_nShakeRange;
  int32_t m_nMusicNo;
  uint32_t m_bIgnoreLinkLost;
  uint32_t m_bQuit;
  int32_t m_nWaveFrame;
  uint32_t m_nEditFocus;
  uint32_t m_bWaveOn;
  CSessionData* m_pSessionData;
  uint32_t m_nServerCount;
  uint8_t* m_pServerTable;
  CKickList* m_pKickList;
  CSpriteAni* m_pCursor[AppTables::kCursors];
  CLoadQueue* m_pLoadQueue;
  CEvolveSpriteLib1* m_pEvolveLib1;
  CEvolveSpriteLib2* m_pEvolveLib2;
  CEvolveSpriteLib3* m_pEvolveLib3;
  CCharacterData* m_pCharacterData;
  uint32_t m_bCursorVisible;
  uint32_t m_bSoundReady;
  uint32_t m_bMusicReady;
  uint32_t m_bMoviePlaying;
  StepFn m_pfnStateUpdate;
  DrawFn m_pfnStateDraw;
  StepFn m_pfnCursorUpdate;
  DrawFn m_pfnCursorDraw;

 private:
  // The banner's requests (cursor, minimise) without making CApp itself virtual.
  class CBannerHost : public IBannerHost {
   public:
    explicit CBannerHost(CApp* pApp) : m_pApp(pApp) {}
    void SetCursorMode(int32_t nMode) override { m_pApp->SetCursorMode(static_cast<uint8_t>(nMode)); }
    void Minimize() override { m_pApp->Minimize(); }

   private:
    CApp* m_pApp;
  };

  // What the warning window, the chat commands and the messenger ask of the application.
  class CSharedHost : public IWarningHost, public IChatSceneSource, public IMessengerHost {
   public:
    explicit CSharedHost(CApp* pApp) : m_pApp(pApp) {}
    int32_t IsWaveOn() const override { return m_pApp->m_bWaveOn ? 1 : 0; }
    void SetState(uint8_t nState) override { m_pApp->SetState(nState); }
    int32_t CurrentSceneKind() const override { return m_pApp->m_nSceneKind; }
    int32_t GetSceneKind() override { return m_pApp->m_nSceneKind; }
    void SetEditFocus(int32_t nBox) override { m_pApp->SetEditFocus(nBox > 0 ? 1u : 0u); }
    const MessengerTexts::SGameServer* GetServerTable(uint32_t& nCount) override;

   private:
    CApp* m_pApp;
  };

  int InitCharacterData();
  int InitChatCommand();
  int InitSharedWindows();
  int CreateLogo();
  int CreateTitle();
  int CreateNotBuilt(int32_t nKind);
  int CreateFromFactory(int32_t nKind);
  void Install(int32_t nKind, CGameObject* pScene);
  void BeginChange(int32_t nKind, bool bSlide);

  // State routines (the table of the transitions).
  bool UpdateRun();
  bool UpdateFadeOutRun();
  bool UpdateFadeInRun();
  bool UpdateFadeOut();
  bool UpdateFadeIn();
  bool UpdateCreateFade();
  bool UpdateSlideOut();
  bool UpdateSlideIn();
  bool UpdateCreateSlide();
  bool UpdateSlideOutFade();
  bool UpdateFadeInAfterSlide();
  bool UpdateCreateSlideFade();
  bool UpdateFadeOutSlide();
  bool UpdateSlideInAfterFade();
  bool UpdateCreateFadeSlide();
  bool UpdateSlideOutHold();
  bool UpdateHold();
  bool UpdateWave();
  bool UpdateSlideOutEnd();
  bool UpdateEnd();
  void DrawRun();
  void DrawFade();
  void DrawCopy();
  void DrawClear();
  void DrawWave();
  void UpdateScene();
  bool MoversDone();
  void Finish();
  bool CreateAndGo(uint8_t nNext);

  // Cursor routines.
  bool CursorUpdateArrow();
  bool CursorUpdateHand();
  bool CursorUpdateScroll();
  bool CursorUpdateEvolve();
  bool CursorUpdateTip();
  bool CursorUpdateTipPush();
  void CursorDrawArrow();
  void CursorDrawHand();
  void CursorDrawScroll();
  void CursorDrawEvolve();
  void CursorDrawTip();
  void CursorDrawTipPush();
  void DrawCursor();
  void DrawCursorEntry(uint32_t n, int32_t x, int32_t y);
  void AdvanceCursor(uint32_t n);

  CBannerHost m_BannerHost;
  CSharedHost m_SharedHost;
  CAppMovieDisplay* m_pMovieDisplay;
  bool m_bInitCalled;  // Release has something to do (and the end page to open) once
  static uint32_t s_aTeamColor[AppTables::kTeams];
  static SceneFactory s_pSceneFactory;

  CApp(const CApp&) = delete;
  CApp& operator=(const CApp&) = delete;
};

// The one application object; null before creation and after WM_DESTROY.
extern CApp* g_pApp;

#endif
