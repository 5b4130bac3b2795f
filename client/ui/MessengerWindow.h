// CMessengerWindow: the shared in-game messenger (window id 4): friends, where-is, memos.
// Owns its font, marquee sprite, images and buttons and the rules (CMessengerCore, with
// the inbox the receive filter fills on the network thread). The application makes one,
// calls Load with its services (installs the filter), attaches it to the window manager,
// calls DrainNetwork once every tick whatever screen is up; the window manager deletes it.
#ifndef Q7_UI_MESSENGERWINDOW_H
#define Q7_UI_MESSENGERWINDOW_H

#include <windows.h>

#include <cstdint>

#include "Button.h"
#include "ButtonEx.h"
#include "Font.h"
#include "MessengerCore.h"
#include "SpriteAni.h"
#include "TextSprite.h"
#include "Window.h"

class CDisplay;
class CDxSound;
class CEditBox;
class CNetworkMgr;
class CSessionData;
class CSoundList;
class CWarningWindow;
class CAbuseFilter;

// What the messenger needs from the application (CApp implements it).
class IMessengerHost {
 public:
  virtual ~IMessengerHost() {}
  // The current scene's kind (the messenger stays open in kinds 4 to 8 only).
  virtual int32_t GetSceneKind() = 0;
  // CApp::SetEditFocus: 0 the chat box, 1 the messenger's box.
  virtual void SetEditFocus(int32_t nBox) = 0;
  // The game-server table of the server choice (null and 0 before it).
  virtual const MessengerTexts::SGameServer* GetServerTable(uint32_t& nCount) = 0;
};

// The application's services the messenger uses (none owned).
struct SMessengerServices {
  CSpeedEngineManager* s_pEngine;
  CDisplay* s_pDisplay;
  HWND s_hWnd;
  const char* s_pFontFace;
  CDxSound* s_pSound;
  CSoundList* s_pSoundList;
  CInputMgr* s_pInput;
  CEditBox* s_pChatEdit;     // edit box slot 0: only its composing flag is read
  CEditBox* s_pMemoEdit;     // edit box slot 1: the messenger's field
  CNetworkMgr* s_pNetworkMgr;
  CSessionData* s_pSession;
  IMessengerHost* s_pHost;
  // Kept with the other services; the messenger shows its texts in its own marquee.
  CWarningWindow* s_pWarning;
  CAbuseFilter* s_pAbuse;
};

class CMessengerWindow : public CWindow, private IMessengerView {
 public:
  static const int32_t kWindowId = 4;

  // Clears everything and becomes the program's one messenger (the filter reaches it).
  CMessengerWindow();
  // Removes the filter, frees the font, sprites and buttons.
  ~CMessengerWindow() override;

  using CWindow::Load;
  // Takes the services, installs the receive filter, makes the font, marquee, images and
  // buttons, then Create (hidden, home (43, 49)); 0 when a file fails to load.
  int Load(const SMessengerServices& services);
  // The network manager's filter hook (network thread): non-zero when taken.
  static int Filter(uint32_t nId, const uint8_t* pData, uint32_t nLen);
  // Once every tick on the main thread, whatever screen is up: what the filter took.
  void DrainNetwork() { m_Core.Drain(); }
  // The program's messenger, or null.
  static CMessengerWindow* Get() { return s_pInstance; }

  void SetMode(int32_t nMode) { m_Core.SetMode(nMode); }
  int32_t GetMode() const { return m_Core.GetMode(); }
  void Close() { m_Core.Close(); }
  void SetReady(int32_t b) { m_Core.SetReady(b); }
  int32_t IsReady() const { return m_Core.IsReady(); }
  void ClearMemos() { m_Core.ClearMemos(); }
  void ClearDraft() { m_Core.ClearDraft(); }
  CMessengerCore& GetCore() { return m_Core; }

  // The scenes' messenger button: per tick, draw at (x, y), enable, show disabled.
  void ProcessButton();
  void DrawButton(int32_t x, int32_t y, int32_t nMode, int32_t nLevel);
  void EnableButton() { m_SceneButton.Enable(); }
  void DisableButton() { m_SceneButton.Select(3); }
  int32_t IsButtonEnabled() const { return m_SceneButton.IsEnabled(); }
  void SetButtonPos(int32_t x, int32_t y) { m_SceneButton.SetPos(x, y); }
  // The battle console's button at (355, 545).
  void ProcessConsoleButton();
  void DrawConsoleButton();
  void ResetConsoleButton() { CurrentConsole().Select(0); }
  void EnableConsoleButton() { CurrentConsole().Enable(); }

  // CWindowBase slots.
  void Process() override;
  void DrawContents() override;
  void ResetMouse() override { CWindow::ResetMouse(); }
  void Update(SWindowMouse& mouse) override;
  void DrawBody() override;
  void DrawFolded() override { DrawOutline(); }

 private:
  // IMessengerView.
  void SetControls(int32_t bEnabled) override;
  void EnableSceneButton() override { m_SceneButton.Enable(); }
  void Hide() override { CWindow::Show(false); }
  void SetEditFocus(int32_t nBox) override;
  int32_t RenderMarquee(const char* pText) override;
  const MessengerTexts::SGameServer* GetServers(uint32_t& nCount) override;
  void Log(const char* pLine) override;

  int LoadImages();
  int MakeButton(CButton& button, int32_t x, int32_t y, const char* pFile);
  // Per-mode steps.
  void ProcessCompose();
  void ProcessRead();
  // The buttons of the compose (bRead false) or read mode, updated, then their clicks.
  void ProcessButtons(bool bRead);
  void UpdateMode();
  void PickButtons();
  void ProcessTabs();
  CMessengerCore::EKey ReadKey();
  CMessengerCore::SMouse Mouse() const;
  bool ChatComposing() const;
  bool MemoComposing() const;
  CHoverButtonEx& CurrentConsole() { return m_Core.GetUnread() >= 1 ? m_ConsoleMemo : m_Console; }
  void OpenFromButton();
  // Drawing.
  void DrawMemo(const char* pRecipient);
  // The list rows: their icons, or (bNames) their names inside the text bracket.
  void DrawList(bool bNames);
  void DrawMarquee();
  void DrawCaret();
  // The clause marks of a running (not Korean) composition.
  void DrawClauses();
  void DrawButtons();

  class CEditAdapter : public IMemoEditBox {
   public:
    CEditAdapter() : m_pEdit(0) {}
    void Activate() override;
    void Deactivate() override;
    void GetText(char* pOut, int32_t nSize) override;
    void SetText(const char* pText) override;
    void Clear() override;
    void SetLimit(int32_t n) override;
    void SetCaretEnd() override;
    void SetCaret(int32_t n) override;
    int32_t GetCaret() override;
    int32_t GetTextLength() override;
    int32_t IsComposing() override;
    int32_t IsDeleteAtEnd() override;
    int32_t IsBackAtStart() override;
    int32_t IsCaretOn();
    CEditBox* m_pEdit;
  };

  SMessengerServices m_Svc;
  CEditAdapter m_Edit;
  CMessengerCore m_Core;
  CFont m_Font;
  CTextSprite m_Marquee;
  CSpriteAni m_Select;
  CSpriteAni m_ReadFrame;
  CSpriteAni m_RankIcons;
  CSpriteAni m_GuildIcon;
  CSpriteAni m_ButtonIconOpen;
  CSpriteAni m_ButtonIconClose;
  CSpriteAni m_WindowIconOpen;
  CSpriteAni m_WindowIconClose;
  CHoverButton m_Close;
  CHoverButton m_ListUp;
  CHoverButton m_ListDown;
  CHoverButton m_FriendTab;
  CHoverButton m_GuildTab;
  CHoverButton m_FriendTabOff;
  CHoverButton m_GuildTabOff;
  CHoverButtonEx m_Console;
  CHoverButtonEx m_ConsoleMemo;
  CRgnButton m_Refresh;
  CRgnButton m_Ok;
  CRgnButton m_Next;
  CRgnButton m_Send;
  CRgnButton m_Reply;
  CRgnButton m_Register;
  CRgnButton m_Delete;
  CRgnButton m_Find;
  CRgnButton m_SceneButton;
  uint32_t m_nKeysDown;  // the editor's keys held at the last frame (one action a press)
  int32_t m_bLoaded;

  static CMessengerWindow* s_pInstance;
};

#endif
