// CSceneServerSelect: scene kind 3: the server list (right panel), the connect to the
// chosen game server, the login box (typed ID and password, the saved-ID tick) or the
// ticket login, the login reply stored into the session, then the slide to the main menu.
// Owns its font, sprites, buttons, rows and login box; the services are the application's.
// Made by the screens' scene factory; main thread. The password lives in the login box
// until the request is built, then only in the session (for a re-login on a server change).
#ifndef Q7_SCREENS_SCENESERVERSELECT_H
#define Q7_SCREENS_SCENESERVERSELECT_H

#include <cstdint>

#include "Font.h"
#include "GameObject.h"
#include "InputMgr.h"
#include "LoginBoxCore.h"
#include "ServerRows.h"
#include "ServerSelectStates.h"
#include "SpriteAni.h"

class CApp;
class CButton;
class CHoverButton;
class CRgnButton;

class CSceneServerSelect : public CGameObject {
 public:
  static const char* const kVersionText;  // "Quorvel Daveda v1.5033"

  CSceneServerSelect();
  ~CSceneServerSelect() override;

  int Init(CApp* pApp);
  int Load();
  // Installs state n's routines and runs its enter routine; a change the state table does
  // not allow is refused (0).
  int SetState(int32_t nState);
  virtual void ProcessState();
  void Update() override;
  void Draw() override;

  // Tests read the scene's progress through these.
  int32_t GetState() const { return m_nState; }
  const CServerRows& GetRows() const { return m_Rows; }
  const CLoginBoxCore& GetLoginBox() const { return m_Box; }
  uint32_t GetListStatus() const { return m_nListStatus; }
  bool IsListPending() const { return m_bListPending != 0; }
  bool IsConnectUnderWay() const { return m_bConnectTried != 0 && m_nConnectResult == 0; }
  int32_t GetSelectedRow() const { return m_nRow; }
  // Whether the chosen row's connect has been asked for (its delay has run out).
  uint32_t IsConnectTried() const { return m_bConnectTried; }
  CButton* GetRowButton(uint32_t i) const;
  CButton* GetOkButton() const;

 private:
  typedef void (CSceneServerSelect::*Routine)();
  struct SRoutines {
    Routine s_pEnter;
    Routine s_pUpdate;
    Routine s_pDraw;
  };
  static const SRoutines s_aRoutines[kSelStates];

  // States (enter, update, draw).
  void EnterList();
  void EnterConnecting();
  void EnterCoverOpening();
  void EnterLoginBox();
  void EnterAccepted();
  void EnterCoverClosing();
  void EnterRefused();
  void EnterWaiting();
  void EnterNothing() {}
  void UpdateList();
  void UpdateConnecting();
  void UpdateConnected();
  void UpdateCoverOpening();
  void UpdateLoginBox();
  void UpdateAccepted();
  void UpdateCoverClosing();
  void UpdateWaiting();
  void UpdateRefused();
  void UpdateNothing() {}
  void DrawList();
  void DrawCoverOpening();
  void DrawLoginBox();
  void DrawAccepted();
  void DrawCoverClosing();
  void DrawWaiting();
  void DrawRefused();

  // Network (one message per tick).
  void ProcessNetwork();
  bool OnError(const uint8_t* pMsg, uint32_t nLen);
  void OnServerList(const uint8_t* pMsg, uint32_t nLen);
  void OnLoginReply(const uint8_t* pMsg, uint32_t nLen);
  void OnFriendList(const uint8_t* pMsg, uint32_t nLen);
  void OnConnect();
  void OnClose();
  void OnTimeout(const uint8_t* pMsg, uint32_t nLen);
  void OnTicker(const uint8_t* pMsg, uint32_t nLen);

  // Server list and connection.
  void BuildRows();
  void ChooseRow(int32_t nRow);
  void ChangeServer();
  void UpdateReconnect();
  void DropLink();
  void Connect();
  void StartLogin();
  int SendTicketLogin();
  void SendStoredLogin();
  void EnableRows();
  void DisablePanels();
  void EnablePanels();
  void UpdateLeftPanel();
  void UpdateListInput();
  void UpdateLamps();
  void UpdateShortcuts();
  void UpdateHints();
  void Exit();
  void Leave(int32_t nKind);
  void SlideIn();

  // Login box.
  void UpdateBoxKeys();
  void UpdateBoxButtons();
  void UpdateBoxMouse();
  void SendTypedLogin();
  void LoadSettings();
  void StoreSettings();
  void WipeBox();

  // Drawing.
  void DrawPanels();
  void DrawBox();
  void DrawRows();
  void DrawMascot(bool bAtBox);
  void DrawText(int32_t x, int32_t y, const char* pText, uint32_t nColor);

  CApp* m_pApp;
  CFont m_Font;
  CSpriteAni m_aSprite[15];
  CRgnButton* m_pMake;
  CRgnButton* m_pFind;
  CRgnButton* m_apRow[ServerRows::kMaxRows];
  CRgnButton* m_pRefresh;
  CHoverButton* m_pUp;
  CHoverButton* m_pDown;
  CHoverButton* m_pOk;
  CHoverButton* m_pCancel;
  CServerRows m_Rows;
  CLoginBoxCore m_Box;
  SPoint m_Left;
  SPoint m_Right;
  int32_t m_nState;
  SRoutines m_Routines;
  int32_t m_nPage;
  int32_t m_nRow;
  uint32_t m_bListPending;
  uint32_t m_nRetry;
  uint32_t m_nListStatus;
  uint32_t m_bReconnect;
  uint32_t m_bReconnectDue;  // message 110 came; the 2000 ms run from m_nCloseTime
  uint32_t m_nCloseTime;
  int32_t m_nConnectDelay;
  uint32_t m_bConnectTried;
  uint32_t m_nConnectResult;
  uint32_t m_bTicketLogin;
  uint32_t m_bLoggedInBefore;
  uint32_t m_bLoginReplied;  // message 4 came: a later time-out is the friend list's
  int32_t m_nTicks;
  uint32_t m_bWorldDone;
  uint32_t m_bKeyLatch;

  CSceneServerSelect(const CSceneServerSelect&) = delete;
  CSceneServerSelect& operator=(const CSceneServerSelect&) = delete;
};

#endif
