// CSceneInformation: scene kind 4, the main menu after the login: the notice text in a
// scrolling panel, the menu (join, option, notice; rank stays off), the nickname dialog,
// the messenger button and the banner's exit. Owns its font, sprites, buttons and scroll
// bar; the services are the application's. Made by the screens' factory (constructor,
// Init), ticked and drawn by the application, deleted when the next scene is made. Each
// menu choice sends one request and waits for the answer that moves on. Main thread.
#ifndef Q7_SCREENS_SCENEINFORMATION_H
#define Q7_SCREENS_SCENEINFORMATION_H

#include <cstdint>

#include "Font.h"
#include "GameObject.h"
#include "InputMgr.h"
#include "SceneStates.h"

class CApp;
class CBanner;
class CButton;
class CEditBox;
class CHoverButton;
class CInputMgr;
class CMessengerWindow;
class CNetworkMgr;
class CNoticeText;
class CPointMover;
class CRgnButton;
class CSceneShortcut;
class CScrollBar;
class CSessionData;
class CSoundList;
class CSpeedEngineManager;
class CSpriteAni;
class CTicker;
class CWarningWindow;

class CSceneInformation : public CGameObject {
 public:
  static constexpr uint32_t kBufferSize = 1000;
  static constexpr int32_t kPageLines = 22;

  CSceneInformation();
  ~CSceneInformation() override;

  // Takes the services of pApp, loads, makes the scroll bar, state 0, asks for the ticker
  // lines and starts the slide-in. 1, or 0 when a file does not load.
  int Init(CApp* pApp);
  int Load();
  // Installs state n (an EInfoState) when the table allows it from the current one.
  void SetState(int32_t nState);
  void Update() override;
  void Draw() override;
  // One waiting message, if any.
  void ProcessNetwork();

  // The notice lines, kept between visits of the menu.
  static CNoticeText& Notice();

  int32_t GetState() const { return m_nState; }
  int32_t GetNicknameChanges() const { return m_nNicknameChanges; }
  int32_t GetFocus() const { return m_nFocus; }
  const char* GetNicknameBuffer() const { return m_szNickname; }
  const char* GetPasswordBuffer() const { return m_szPassword; }
  const char* GetMaskedPassword() const { return m_szMasked; }
  CButton* GetJoinButton() const;
  CButton* GetRankButton() const;
  CButton* GetNicknameButton() const;
  CButton* GetOkButton() const;
  CScrollBar* GetScrollBar() const { return m_pScroll; }

 private:
  typedef void (CSceneInformation::*Handler)();
  struct SHandlers {
    Handler s_pfnUpdate;
    Handler s_pfnDraw;
  };
  static const SHandlers s_aHandlers[eInfoStateCount];

  // Entry steps of the states.
  void EnterMenu();
  void EnterNickname();
  void EnterLeaving();
  // The states' tick and frame.
  void UpdateMenu();
  void UpdateNickname();
  void UpdateLeaving();
  void DrawMenu();
  void DrawNickname();
  void DrawLeaving() { DrawMenu(); }

  void UpdateMenuButtons();
  void UpdatePowerUser();
  void DisableAll();
  void EnableAll();
  void GoTo(int32_t nKind);
  void SlideIn();
  void SlideOut();
  void Leave();

  // The nickname dialog (SceneInformation_Nickname.cpp).
  void NicknameInput();
  void SwitchField(int32_t nFocus);
  bool Validate();
  void Submit();
  void OnNicknameResult(const uint8_t* pMsg, uint32_t nLen);
  void WipeDialog();
  void DrawDialogTexts();
  void DrawComposition(int32_t y);

  void OnTicker(const uint8_t* pMsg, uint32_t nLen);
  void SetScrollRange();
  bool CreateButton(CButton* pButton, int32_t x, int32_t y, const char* pFile, const char* pFolder);
  bool LoadSprite(CSpriteAni*& pSprite, const char* pFile, const char* pFolder);

  CApp* m_pApp;
  CSpeedEngineManager* m_pEngine;
  CInputMgr* m_pInput;
  CNetworkMgr* m_pNetwork;
  CWarningWindow* m_pWarning;
  CSessionData* m_pSession;
  CMessengerWindow* m_pMessenger;
  CTicker* m_pTicker;
  CBanner* m_pBanner;
  CSoundList* m_pSounds;
  CSceneShortcut* m_pShortcut;
  CEditBox* m_pEdit;
  CPointMover* m_pMover;
  CFont m_Font;
  CSpriteAni* m_pBack;
  CSpriteAni* m_pNoticePanel;
  CSpriteAni* m_pTrack;
  CSpriteAni* m_pThumb;
  CSpriteAni* m_pMenuPanel;
  CSpriteAni* m_pNicknamePanel;
  CSpriteAni* m_pPowerPanel;
  CSpriteAni* m_pPowerWarning;
  CHoverButton* m_pScrollUp;
  CHoverButton* m_pScrollDown;
  CRgnButton* m_pJoin;
  CRgnButton* m_pOption;
  CRgnButton* m_pRank;
  CRgnButton* m_pNoticeButton;
  CRgnButton* m_pNicknameChange;
  CRgnButton* m_pNicknameOk;
  CRgnButton* m_pNicknameCancel;
  CRgnButton* m_pPowerCash;
  CRgnButton* m_pPowerOk;
  CScrollBar* m_pScroll;
  SPoint m_Left;
  SPoint m_Right;
  int32_t m_nNicknameChanges;
  char m_szNickname[kBufferSize];
  char m_szPassword[kBufferSize];
  char m_szMasked[13];
  int32_t m_nFocus;  // 0 the password field, 1 the nickname field
  int32_t m_bEditing;
  int32_t m_abPowerUser[2];  // nothing sets them: the power-user panel never shows
  int32_t m_nState;
  Handler m_pfnUpdate;
  Handler m_pfnDraw;

  CSceneInformation(const CSceneInformation&) = delete;
  CSceneInformation& operator=(const CSceneInformation&) = delete;
};

#endif
