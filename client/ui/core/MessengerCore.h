// CMessengerCore: the messenger's rules without a window: the modes closed, compose and
// read, the friend list copy with paging, hover and selection, the friend requests and the
// controls' wait for their replies, the handling of the replies and memos the inbox
// carried over, sending memos, the marquee's scroll and the icon pulses. Owns the inbox,
// the memo store and the editor; the view, edit box, requests and session are the
// caller's. Main thread only, except the inbox's Take (network thread). Init, then per
// tick Drain and the mode's steps (CMessengerWindow drives it).
#ifndef Q7_UI_CORE_MESSENGERCORE_H
#define Q7_UI_CORE_MESSENGERCORE_H

#include <cstdint>
#include <vector>

#include "MemoEditor.h"
#include "MemoStore.h"
#include "MessengerInbox.h"
#include "MessengerTexts.h"
#include "SessionData.h"

class CNetRequests;

// What the rules ask of the window and the application around them.
class IMessengerView {
 public:
  virtual ~IMessengerView() {}
  // The seven request buttons: enabled (1) or shown disabled (0).
  virtual void SetControls(int32_t bEnabled) = 0;
  virtual void EnableSceneButton() = 0;
  // The window hides (CWindow::Show false).
  virtual void Hide() = 0;
  // The application's edit focus: 0 the chat box, 1 the messenger's box.
  virtual void SetEditFocus(int32_t nBox) = 0;
  // Renders the marquee's text; the width of the text image (0: nothing to scroll).
  virtual int32_t RenderMarquee(const char* pText) = 0;
  // The application's game-server table (null and 0 before the server choice).
  virtual const MessengerTexts::SGameServer* GetServers(uint32_t& nCount) = 0;
  // One line of the messenger's log (dropped input).
  virtual void Log(const char* pLine) = 0;
};

class CMessengerCore {
 public:
  enum EMode { eClosed = 0, eCompose = 1, eRead = 2 };
  // Keys of one frame for the editor.
  enum EKey { eKeyNone, eKeyEnter, eKeyTab, eKeyUp, eKeyDown, eKeyDelete, eKeyBack };
  // Recipient classes of a memo.
  enum EClass { eToUser = 0, eToFriends = 2, eToGuild = 3, eNotListed = 4 };
  static constexpr int32_t kRows = 5;
  static constexpr int32_t kMarqueeLeft = 25;
  static constexpr int32_t kMarqueeRight = 215;
  static constexpr int32_t kMarqueeY = 57;

  // The window's mouse of a frame, screen coordinates.
  struct SMouse {
    int32_t s_nX;
    int32_t s_nY;
    int32_t s_bDown;
  };
  // An icon's pulse: direction 0 rising / 1 falling, blend mode, level.
  struct SPulse {
    int32_t s_nDir;
    int32_t s_nMode;
    int32_t s_nLevel;
    void Step(int32_t nUnread);
  };
  // The marquee's scroll state (window-relative position, columns of the image shown).
  struct SMarquee {
    int32_t s_nX;
    int32_t s_nY;
    int32_t s_nLeft;
    int32_t s_nRight;
    int32_t s_nWidth;
  };

  CMessengerCore();

  // Keeps the collaborators (none owned); every other field as after Close.
  void Init(IMessengerView* pView, IMemoEditBox* pEdit, CNetRequests* pNet, CSessionData* pSession);

  // The filter's side (network thread) is the inbox's Take.
  CMessengerInbox& GetInbox() { return m_Inbox; }
  // Once a tick, whatever screen is up: publishes the friend-list flag to the filter and
  // handles what the filter took since the last tick.
  void Drain();
  // The handlers of the taken messages (main thread); 1 when handled.
  void Handle(const SMessengerEvent& ev);

  // Installs mode 0, 1 or 2 and runs its entry (other values keep the mode).
  void SetMode(int32_t nMode);
  // Hides the window, mode 0, reply flag 0.
  void Close();

  // Buttons.
  void FindUser();
  // Read mode's Find: the shown memo's sender becomes the recipient first.
  void FindSender();
  void RegisterFriend();
  void DeleteFriend();
  void RefreshList();
  void SendMemo();
  void Next();
  void Reply();
  void PageUp();
  void PageDown();
  // The active friend tab clicked in compose mode: the recipient becomes all friends.
  void FriendTab();

  // Checks of the buttons.
  int CanRegister();
  int32_t ClassifyRecipient() const;
  int CheckMemo(const char* pBody);

  // Frame steps (window at (nWinX, nWinY)).
  // 1 when the window closed: wrong scene kind, or a click released on the close box.
  int CheckClose(int32_t nSceneKind, const SMouse& mouse, int32_t nWinX, int32_t nWinY);
  void UpdateEditor(EKey eKey, const SMouse& mouse, int32_t nWinX, int32_t nWinY);
  void UpdateList(const SMouse& mouse, int32_t nWinX, int32_t nWinY);
  void StepMarquee();
  void StepButtonPulse() { m_ButtonPulse.Step(GetUnread()); }
  void StepWindowPulse() { m_WindowPulse.Step(GetUnread()); }
  void SetScrollText(const char* pText);
  void ShowHint() { SetScrollText(MessengerTexts::kHint); }

  int32_t GetMode() const { return m_nMode; }
  int32_t IsReady() const { return m_bReady; }
  void SetReady(int32_t b) { m_bReady = b; }
  int32_t IsPicked() const { return m_bPicked; }
  int32_t IsReply() const { return m_bReply; }
  int32_t GetTab() const { return m_nTab; }
  int32_t GetUnread() const { return m_Store.GetUnread(); }
  int32_t GetHovered() const { return m_nHovered; }
  int32_t GetSelected() const { return m_nSelected; }
  int32_t GetFriendCount() const { return m_nFriendCount; }
  int32_t GetFriendPage() const { return m_nFriendPage; }
  int32_t GetLastFriendPage() const { return m_nLastFriendPage; }
  const CSessionData::SFriend& GetFriend(int32_t i) const { return m_aFriend[i]; }
  const CMemoEditor& GetEditor() const { return m_Editor; }
  const CMemoStore& GetStore() const { return m_Store; }
  const char* GetMarqueeText() const { return m_szMarquee; }
  const SMarquee& GetMarquee() const { return m_Marquee; }
  const SPulse& GetButtonPulse() const { return m_ButtonPulse; }
  const SPulse& GetWindowPulse() const { return m_WindowPulse; }
  // The shown memo's sender (read mode).
  const char* GetShownSender() const { return m_Store.GetSender(m_Store.GetShown()); }
  // Empties the store / the draft.
  void ClearMemos() { m_Store.Clear(); }
  void ClearDraft();
  // Memos refused because the store was full of unread ones.
  uint32_t GetMemosRefused() const { return m_nMemosRefused; }

 private:
  void EnterClosed();
  void EnterCompose();
  void EnterRead();
  // What both open modes start with: nothing hovered, picked or selected; input taken.
  void Enter(int32_t nMode);
  void EnableControls();
  void DisableControls();
  void CopyLists();
  void OpenMemo(int32_t nSlot);
  void SelectFriend(int32_t i);
  void OnFindUserReply(const SMessengerEvent& ev);
  void OnFriendStateReply(const SMessengerEvent& ev);
  void OnFriendListReply(const SMessengerEvent& ev);
  void OnMemo(const SMessengerEvent& ev);
  void SendToUser(const char* pBody);
  void SendToFriends(const char* pBody);
  void SendToGuild(const char* pBody);
  void AfterSend();
  bool IsOwnId(const char* pName) const;

  IMessengerView* m_pView;
  IMemoEditBox* m_pEdit;
  CNetRequests* m_pNet;
  CSessionData* m_pSession;
  CMessengerInbox m_Inbox;
  std::vector<SMessengerEvent> m_vTaken;
  CMemoEditor m_Editor;
  CMemoStore m_Store;
  CSessionData::SFriend m_aFriend[CSessionData::kFriendMax];
  int32_t m_nFriendCount;
  int32_t m_nGuildCount;
  int32_t m_nFriendPage;
  int32_t m_nLastFriendPage;
  int32_t m_nLastGuildPage;
  int32_t m_nTab;
  int32_t m_nMode;
  int32_t m_bReady;
  int32_t m_bPicked;
  int32_t m_bReply;
  int32_t m_nHovered;
  int32_t m_nSelected;
  int32_t m_bCloseArmed;
  SPulse m_ButtonPulse;
  SPulse m_WindowPulse;
  SMarquee m_Marquee;
  char m_szMarquee[256];
  uint32_t m_nMemosRefused;
  uint32_t m_nInboxDropped;
};

#endif
