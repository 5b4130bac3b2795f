/*
 * Builds the messenger window from its images and buttons and connects it to the core, which holds
 * the mode, the inbox and the unread count. Packets arrive on the network thread through the
 * static Filter, which finds the window by s_pInstance and puts them in the core's inbox. The main
 * thread steps the scene or console button, and a press opens the window in the mode the unread
 * count calls for. The core reaches the memo's edit box through CEditAdapter. Load must succeed
 * before the buttons react.
 */
#include "MessengerWindow.h"

#include <cstring>
#include <mutex>

#include "EditBox.h"
#include "NetworkMgr.h"
#include "SessionData.h"
#include "SoundList.h"
#include "ThdNetwork.h"

CMessengerWindow* CMessengerWindow::s_pInstance = 0;

namespace {

// Guards the instance pointer between the filter (network thread) and the window's end.
std::mutex s_InstanceLock;

const char* const kFolder = "windows\\messenger\\";

}  // namespace

CMessengerWindow::CMessengerWindow()
    : m_Svc(), m_Edit(), m_Core(), m_Font(), m_Marquee(), m_Select(), m_ReadFrame(), m_RankIcons(), m_GuildIcon(),
      m_ButtonIconOpen(), m_ButtonIconClose(), m_WindowIconOpen(), m_WindowIconClose(), m_Close(), m_ListUp(),
      m_ListDown(), m_FriendTab(), m_GuildTab(), m_FriendTabOff(), m_GuildTabOff(), m_Console(), m_ConsoleMemo(),
      m_Refresh(), m_Ok(), m_Next(), m_Send(), m_Reply(), m_Register(), m_Delete(), m_Find(), m_SceneButton(),
      m_nKeysDown(0), m_bLoaded(0) {
  // The filter may look up the pointer on another thread, so it changes only under the lock.
  std::lock_guard<std::mutex> lock(s_InstanceLock);
  s_pInstance = this;
}

CMessengerWindow::~CMessengerWindow() {
  {
    // Filter holds the same lock for its whole run, so this waits for a packet being taken. A
    // later call finds a null pointer and does not touch the members freed afterwards.
    std::lock_guard<std::mutex> lock(s_InstanceLock);
    // A newer window may have taken the pointer over; its registration and filter are then left
    // alone.
    if (s_pInstance == this) {
      s_pInstance = 0;
      CNetworkMgr::SetFilter(0);
    }
  }
  m_Marquee.Release();
  m_Font.Release();
}

int CMessengerWindow::Filter(uint32_t nId, const uint8_t* pData, uint32_t nLen) {
  // The lock is held until Take returns, so the window cannot go away in between. It is not
  // recursive: nothing called from here may create or destroy a messenger window.
  std::lock_guard<std::mutex> lock(s_InstanceLock);
  CMessengerWindow* pSelf = s_pInstance;
  if (pSelf == 0 || pData == 0) return 0;
  // The peer list is the network thread's; the filter runs there (or, in tests, while it
  // is not running).
  const SPeer* pPeers = 0;
  uint32_t nPeers = 0;
  CThdNetwork* pThread = pSelf->m_Svc.s_pNetworkMgr != 0 ? pSelf->m_Svc.s_pNetworkMgr->GetThread() : 0;
  // With no thread or an empty list the inbox gets null and 0. The pointer is borrowed from the
  // vector and holds only while the list does not change, which is why this must run on the thread
  // that owns it.
  if (pThread != 0 && !pThread->GetDispatch().GetPeers().empty()) {
    pPeers = pThread->GetDispatch().GetPeers().data();
    nPeers = static_cast<uint32_t>(pThread->GetDispatch().GetPeers().size());
  }
  return pSelf->m_Core.GetInbox().Take(nId, pData, nLen, pPeers, nPeers);
}

int CMessengerWindow::MakeButton(CButton& button, int32_t x, int32_t y, const char* pFile) {
  if (!button.Create(x, y, m_Svc.s_pEngine, m_Svc.s_pInput, m_Svc.s_pSound, pFile, kFolder)) return 0;
  CSoundTable* pTable = m_Svc.s_pSoundList != 0 ? m_Svc.s_pSoundList->GetTable() : 0;
  // Sounds are optional: without a sound list or table the button still counts as made.
  if (pTable != 0) button.SetSounds(pTable->m_pSounds[eSoundSys01], pTable->m_pSounds[eSoundSys03]);
  return 1;
}

int CMessengerWindow::LoadImages() {
  CSpeedEngineManager* e = m_Svc.s_pEngine;
  CDxSound* s = m_Svc.s_pSound;
  CSpriteAni* pBody = new CSpriteAni();
  SetSprites(pBody, 0);
  if (!pBody->Load("messenger.dms", kFolder, e, s) || !m_Select.Load("id_select.dms", kFolder, e, s) ||
      !m_ReadFrame.Load("read.dms", kFolder, e, s))
    return 0;
  // Next and Ok share one place, as do Reply and Send, and Register and Delete, so only one of
  // each pair can be shown at a time. The chain stops at the first button that fails.
  if (!MakeButton(m_FriendTab, 23, 98, "button_tab_friend.dms") || !MakeButton(m_GuildTab, 23, 157, "button_tab_guild.dms") ||
      !MakeButton(m_FriendTabOff, 24, 98, "button_untab_friend.dms") ||
      !MakeButton(m_GuildTabOff, 24, 157, "button_untab_guild.dms") ||
      !MakeButton(m_ListUp, 187, 104, "button_friend_up.dms") || !MakeButton(m_ListDown, 187, 160, "button_friend_down.dms") ||
      !MakeButton(m_Close, 210, 14, "button_close.dms") || !MakeButton(m_Find, 128, 242, "button_find.dms") ||
      !MakeButton(m_Next, 135, 360, "button_next.dms") || !MakeButton(m_Ok, 135, 360, "button_ok.dms") ||
      !MakeButton(m_Refresh, 135, 89, "button_refresh.dms") || !MakeButton(m_Reply, 77, 360, "button_reply.dms") ||
      !MakeButton(m_Send, 77, 360, "button_send.dms") || !MakeButton(m_Register, 173, 242, "button_registration.dms") ||
      !MakeButton(m_Delete, 173, 242, "button_delete.dms") || !MakeButton(m_SceneButton, 100, 100, "button_message.dms"))
    return 0;
  // The open and close icons are loaded twice from the same files, because ProcessButton steps the
  // frames of the button's pair and the window's pair must not move with it.
  if (!m_RankIcons.Load("rank_icon.dms", "public\\", e, s) || !m_GuildIcon.Load("icon_guild.dms", "waiting_room\\", e, s) ||
      !m_ButtonIconOpen.Load("icon_friend_open.dms", kFolder, e, s) ||
      !m_ButtonIconClose.Load("icon_friend_close.dms", kFolder, e, s) ||
      !m_WindowIconOpen.Load("icon_friend_open.dms", kFolder, e, s) ||
      !m_WindowIconClose.Load("icon_friend_close.dms", kFolder, e, s))
    return 0;
  // Both console buttons sit at the same spot; CurrentConsole picks the one that is live.
  if (!m_Console.Create(355, 545, e, m_Svc.s_pInput, s, "button_friend_a.dms", "button_friend_b.dms",
                        "button_friend_c.dms", 0, kFolder) ||
      !m_ConsoleMemo.Create(355, 545, e, m_Svc.s_pInput, s, "button_friend_a_ani.dms", "button_friend_b_ani.dms",
                            "button_friend_c_ani.dms", 0, kFolder))
    return 0;
  return 1;
}

int CMessengerWindow::Load(const SMessengerServices& services) {
  // The services come first, since MakeButton and LoadImages read them from m_Svc.
  m_Svc = services;
  m_Edit.m_pEdit = services.s_pMemoEdit;
  m_Core.Init(this, &m_Edit, services.s_pNetworkMgr, services.s_pSession);
  // From here packets can reach the inbox on the network thread, so the core has to be initialised
  // before this line.
  CNetworkMgr::SetFilter(&CMessengerWindow::Filter);
  m_Font.Create(6, 12, 0, services.s_pFontFace);
  if (!m_Marquee.Init("scroll_back.dms", kFolder, services.s_pDisplay, services.s_pEngine, services.s_hWnd,
                      services.s_pFontFace))
    return 0;
  if (!LoadImages()) return 0;
  // The window takes its size from the body sprite, so it can be created only after the images are
  // loaded.
  SAniPoint size;
  m_pBody->GetSize(size);
  Create(services.s_pEngine, services.s_pInput, 43, 49, size.x, size.y, size.x, 42, 0);
  // Set only now, so that ProcessButton and ProcessConsoleButton stay idle until everything they
  // use exists.
  m_bLoaded = 1;
  m_Core.SetMode(CMessengerCore::eClosed);
  return 1;
}

void CMessengerWindow::SetControls(int32_t bEnabled) {
  // Close, Ok, the list arrows and the tabs are not in this list and keep their state whatever
  // bEnabled says.
  CRgnButton* apButtons[] = {&m_Find, &m_Next, &m_Refresh, &m_Register, &m_Reply, &m_Send, &m_Delete};
  for (CRgnButton* p : apButtons) {
    if (bEnabled)
      p->Enable();
    else
      p->Select(3);
  }
}

void CMessengerWindow::SetEditFocus(int32_t nBox) {
  if (m_Svc.s_pHost != 0) m_Svc.s_pHost->SetEditFocus(nBox);
}

int32_t CMessengerWindow::RenderMarquee(const char* pText) {
  if (m_Marquee.GetAni() == 0 && m_Marquee.GetWidth() == 0) return 0;
  // The width is measured after the text is set. The answer is the smaller of text and marquee:
  // for a marquee 150 wide, a text of 90 gives 90 and one of 400 gives 150.
  m_Marquee.SetText(pText, RGB(255, 255, 255));
  const int32_t nText = m_Marquee.GetTextWidth();
  return nText < m_Marquee.GetWidth() ? nText : m_Marquee.GetWidth();
}

const MessengerTexts::SGameServer* CMessengerWindow::GetServers(uint32_t& nCount) {
  // Cleared first, so that without a host the caller gets null together with a count of 0.
  nCount = 0;
  return m_Svc.s_pHost != 0 ? m_Svc.s_pHost->GetServerTable(nCount) : 0;
}

void CMessengerWindow::Log(const char* pLine) {
  OutputDebugStringA(pLine);
  OutputDebugStringA("\n");
}

bool CMessengerWindow::ChatComposing() const {
  return m_Svc.s_pChatEdit != 0 && m_Svc.s_pChatEdit->GetCore().IsComposing();
}

bool CMessengerWindow::MemoComposing() const {
  return m_Svc.s_pMemoEdit != 0 && m_Svc.s_pMemoEdit->GetCore().IsComposing();
}

void CMessengerWindow::OpenFromButton() {
  // No unread memo opens the compose page, one or more the read page. The mode is set before the
  // window is shown.
  m_Core.SetMode(m_Core.GetUnread() < 1 ? CMessengerCore::eCompose : CMessengerCore::eRead);
  CWindow::Show(true);
}

void CMessengerWindow::ProcessButton() {
  // While the chat box is composing, neither the pulse, the button nor its icon moves.
  if (!m_bLoaded || ChatComposing()) return;
  m_Core.StepButtonPulse();
  m_SceneButton.Update();
  (m_Core.GetUnread() < 1 ? m_ButtonIconOpen : m_ButtonIconClose).Advance();
  if (m_SceneButton.GetState() == 1) OpenFromButton();
}

void CMessengerWindow::ProcessConsoleButton() {
  if (!m_bLoaded || ChatComposing()) return;
  // The choice is made once and kept as a reference, so the state tested is that of the button
  // just updated.
  CHoverButtonEx& button = CurrentConsole();
  button.Update();
  if (button.GetState() == 1) OpenFromButton();
}

// --- the edit box as the editor sees it ---

void CMessengerWindow::CEditAdapter::Activate() {
  // Each call of the adapter accepts a missing edit box, so the core can run without one; commands
  // then do nothing.
  if (m_pEdit) m_pEdit->Activate();
}
void CMessengerWindow::CEditAdapter::Deactivate() {
  if (m_pEdit) m_pEdit->Deactivate();
}
void CMessengerWindow::CEditAdapter::GetText(char* pOut, int32_t nSize) {
  if (m_pEdit) {
    m_pEdit->GetText(pOut, nSize);
  } else if (nSize > 0) {
    // The caller's buffer still becomes a valid empty string; with a size of 0 it is not written
    // at all.
    pOut[0] = 0;
  }
}
void CMessengerWindow::CEditAdapter::SetText(const char* pText) {
  if (m_pEdit) m_pEdit->SetText(pText);
}
void CMessengerWindow::CEditAdapter::Clear() {
  if (m_pEdit) m_pEdit->Clear();
}
void CMessengerWindow::CEditAdapter::SetLimit(int32_t n) {
  if (m_pEdit) m_pEdit->SetLimit(n);
}
void CMessengerWindow::CEditAdapter::SetCaretEnd() {
  if (m_pEdit) m_pEdit->SetCaretEnd();
}
void CMessengerWindow::CEditAdapter::SetCaret(int32_t n) {
  if (m_pEdit) m_pEdit->SetCaret(n);
}
// Without a box these queries answer 0: caret at the start, no text, not composing.
int32_t CMessengerWindow::CEditAdapter::GetCaret() { return m_pEdit ? m_pEdit->GetCaret() : 0; }
int32_t CMessengerWindow::CEditAdapter::GetTextLength() { return m_pEdit ? m_pEdit->GetTextLength() : 0; }
int32_t CMessengerWindow::CEditAdapter::IsComposing() { return m_pEdit ? m_pEdit->GetCore().IsComposing() : 0; }
int32_t CMessengerWindow::CEditAdapter::IsDeleteAtEnd() { return m_pEdit ? m_pEdit->IsDeleteAtEnd() : 0; }
int32_t CMessengerWindow::CEditAdapter::IsBackAtStart() { return m_pEdit ? m_pEdit->IsBackAtStart() : 0; }
int32_t CMessengerWindow::CEditAdapter::IsCaretOn() { return m_pEdit ? m_pEdit->IsCaretOn() : 0; }
