// CSceneServerSelect: the server list, the choice of a row, the server change and the
// connect (states 0, 1 and 2), the panels' buttons, lamps, shortcuts and mascot hints.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "App.h"
#include "AppIncludes.h"
#include "AppShell.h"
#include "Button.h"
#include "MessengerTexts.h"
#include "SceneServerSelect.h"
#include "ServerSelectParts.h"
#include "ThdNetwork.h"

using namespace ServerSelectParts;

#ifndef Q7_PORTAL_URL
// Takes the player from the server list to a running login. Rows come from the servers the network
// thread knows, and the list reply says which are open. Choosing the server already linked goes on
// to the login or the menu; another one drops the link, waits for its close and a pause, then
// connects. m_nRow keeps the choice through these steps, and the session's server number is
// written once the new link is up. The same tick routines also serve the panel buttons, lamps,
// shortcuts and mascot hints.
#define Q7_PORTAL_URL "http://www.quorvel.example"
#endif

namespace {
// The off frame differs by button kind: 3 for the region buttons, 2 for the two arrow buttons.
const int32_t kRowFrameOff = 3, kArrowFrameOff = 2;
}  // namespace

// Fills the rows from the known game servers and mirrors their ids and names into the
// application's server table, which outlives this scene.
void CSceneServerSelect::BuildRows() {
  CApp* pApp = m_pApp;
  SKnownServer aKnown[ServerRows::kMaxEntries];
  uint32_t nKnown = 0;
  CThdNetwork* pThread = pApp->m_pNetworkMgr ? pApp->m_pNetworkMgr->GetThread() : nullptr;
  if (pThread) {
    for (const CServerInfo& s : pThread->GetServers().GetList()) {
      if (s.m_nType != SERVER_GAME || nKnown >= ServerRows::kMaxEntries) continue;
      SKnownServer& k = aKnown[nKnown++];
      std::memset(&k, 0, sizeof k);
      k.s_nId = s.m_nId;
      std::snprintf(k.s_szName, sizeof k.s_szName, "%s", s.m_strName.c_str());
    }
  }
  m_Rows.Build(aKnown, nKnown);
  const uint32_t nCount = m_Rows.GetCount();
  CSessionData* pSession = pApp->m_pSessionData;
  // The table is reused while it is large enough: going from 4 rows to 3 keeps the block, from 4
  // to 6 replaces it.
  if (!pApp->m_pServerTable || (pSession && pSession->IsFirstEntry()) || pApp->m_nServerCount < nCount) {
    std::free(pApp->m_pServerTable);
    // An empty list still asks for one entry, because calloc with a count of 0 may return null.
    pApp->m_pServerTable = static_cast<uint8_t*>(std::calloc(nCount ? nCount : 1, sizeof(MessengerTexts::SGameServer)));
  }
  pApp->m_nServerCount = nCount;
  MessengerTexts::SGameServer* pTable = reinterpret_cast<MessengerTexts::SGameServer*>(pApp->m_pServerTable);
  if (!pTable) return;
  std::memset(pTable, 0, nCount * sizeof *pTable);
  for (uint32_t i = 0; i < nCount; ++i) {
    pTable[i].s_nId = m_Rows.Row(i).s_nId;
    // Copies the full size of the target field, so the row's name field must be at least as large.
    std::memcpy(pTable[i].s_szName, m_Rows.Row(i).s_szName, sizeof pTable[i].s_szName);
  }
}

void CSceneServerSelect::OnServerList(const uint8_t* pMsg, uint32_t nLen) {
  EnablePanels();
  // EnablePanels may have switched rows on from the data before this reply, so they all go off
  // first and the loop further down enables just the open ones.
  for (CRgnButton* p : m_apRow) p->Select(kRowFrameOff);
  m_Rows.ApplyReply(pMsg, nLen);
  CApp* pApp = m_pApp;
  const uint32_t nCount = m_Rows.GetCount();
  MessengerTexts::SGameServer* pTable = reinterpret_cast<MessengerTexts::SGameServer*>(pApp->m_pServerTable);
  if (pTable) {
    const uint32_t nOld = pApp->m_nServerCount;
    // The table was sized for the old count, so both the clearing and the copying stay within it:
    // 5 rows against 4 entries copy 4.
    std::memset(pTable, 0, nOld * sizeof *pTable);
    for (uint32_t i = 0; i < nCount && i < nOld; ++i) {
      pTable[i].s_nId = m_Rows.Row(i).s_nId;
      pTable[i].s_nValue = m_Rows.Row(i).s_bOpen;
      std::memcpy(pTable[i].s_szName, m_Rows.Row(i).s_szName, sizeof pTable[i].s_szName);
    }
    pApp->m_nServerCount = nCount < nOld ? nCount : nOld;
  }
  for (uint32_t i = 0; i < nCount; ++i)
    if (m_Rows.Row(i).s_bOpen) m_apRow[i]->Enable();
  m_bListPending = 0;
  if (pApp->m_pGuideMascot) pApp->m_pGuideMascot->SetMessage(5);
  m_nListStatus = 1;
}

// Ignores s_bOpen, unlike EnablePanels, which enables closed rows only when the list status is 2.
void CSceneServerSelect::EnableRows() {
  for (uint32_t i = 0; i < m_Rows.GetCount(); ++i) m_apRow[i]->Enable();
}

void CSceneServerSelect::DisablePanels() {
  m_pMake->Select(kRowFrameOff);
  m_pFind->Select(kRowFrameOff);
  for (CRgnButton* p : m_apRow) p->Select(kRowFrameOff);
  m_pRefresh->Select(kRowFrameOff);
  m_pUp->Select(kArrowFrameOff);
  m_pDown->Select(kArrowFrameOff);
}

// Every panel button back, the rows only where they can be chosen.
void CSceneServerSelect::EnablePanels() {
  m_pMake->Enable();
  m_pFind->Enable();
  m_pRefresh->Enable();
  m_pUp->Enable();
  m_pDown->Enable();
  for (uint32_t i = 0; i < m_Rows.GetCount(); ++i)
    if (m_Rows.Row(i).s_bOpen || m_nListStatus == 2) m_apRow[i]->Enable();
}

// Also serves the refresh button, which enters this state again. Status 0 keeps both lamps
// animated, and the panels stay off until OnServerList enables them.
void CSceneServerSelect::EnterList() {
  m_nConnectResult = 0;
  if (m_pApp->m_pNetworkMgr) m_pApp->m_pNetworkMgr->ReqServerList();
  m_bListPending = 1;
  m_nRetry = 0;
  m_nListStatus = 0;
  DisablePanels();
}

void CSceneServerSelect::UpdateLeftPanel() {
  m_aSprite[eServerCom].Advance();
  // Advance reports the end of the animation, and the flag is kept from then on; DrawMascot waits
  // for it.
  if (m_aSprite[eWorld].Advance()) m_bWorldDone = 1;
  m_pMake->Update();
  m_pFind->Update();
  if (m_pMake->GetState() == 1) {
    // The game window is minimised first, so that it does not cover the page opened next.
    m_pApp->Minimize();
    char szPage[256];
    std::snprintf(szPage, sizeof szPage, "%s%s", Q7_PORTAL_URL, kMembershipPath);
    AppShellExecute(nullptr, "open", "explorer.exe", szPage, SW_SHOWNORMAL);
  }
}

void CSceneServerSelect::UpdateList() {
  m_aSprite[eBg].Advance();
  UpdateLeftPanel();
  m_aSprite[eServerSelect].Advance();
  UpdateListInput();
  UpdateLamps();
  UpdateShortcuts();
}

void CSceneServerSelect::UpdateListInput() {
  m_pRefresh->Update();
  for (uint32_t i = 0; i < m_Rows.GetCount(); ++i) m_apRow[i]->Update();
  m_pUp->Update();
  m_pDown->Update();
  if (m_pRefresh->GetState() == 1) {
    SetState(eSelList);
    // Entering the list again has just disabled the rows, so their states are not looked at in
    // this tick.
    return;
  }
  for (uint32_t i = 0; i < m_Rows.GetCount(); ++i) {
    if (m_apRow[i]->GetState() != 1) continue;
    m_nRow = static_cast<int32_t>(i);
    ChooseRow(m_nRow);
    return;
  }
}

void CSceneServerSelect::UpdateLamps() {
  switch (m_nListStatus) {
    case 0:
      m_aSprite[eStatusOn].Advance();
      m_aSprite[eStatusOff].Advance();
      break;
    case 1:
      m_aSprite[eStatusOn].SetFrame(1);
      m_aSprite[eStatusOff].SetFrame(0);
      break;
    default:
      m_aSprite[eStatusOn].SetFrame(0);
      m_aSprite[eStatusOff].SetFrame(1);
      break;
  }
}

// A shortcut does not act by itself: it sets the button's state to 1, the value the click tests
// look for. Refresh and make must be enabled for that. From UpdateList the banner's state is
// tested later in the same Update, so the exit can follow at once.
void CSceneServerSelect::UpdateShortcuts() {
  CApp* pApp = m_pApp;
  if (!pApp->m_pSceneShortcut) return;
  switch (pApp->m_pSceneShortcut->Poll()) {
    case 1:
      if (m_pRefresh->IsEnabled()) m_pRefresh->SetState(1);
      break;
    case 2:
      if (m_pMake->IsEnabled()) m_pMake->SetState(1);
      break;
    case 32:
      if (pApp->m_pBanner) pApp->m_pBanner->SetButtonState(1);
      break;
    default: break;
  }
}

// Turns page and row into one index, ten rows to a page: page 1, row 2 is index 12 and server
// number 13. An index outside the list is ignored. A different number goes through ChangeServer;
// the same number means the link is already there, so the menu, the ticket login or the login box
// follows.
void CSceneServerSelect::ChooseRow(int32_t nRow) {
  const int32_t nIndex = m_nPage * 10 + nRow;
  if (nIndex < 0 || nIndex >= static_cast<int32_t>(m_Rows.GetCount())) return;
  CSessionData* pSession = m_pApp->m_pSessionData;
  if (!pSession) return;
  CSessionData::SRecord& rec = pSession->Record();
  if (rec.s_nServerNo != nIndex + 1) {
    ChangeServer();
    return;
  }
  pSession->SetFirstEntry(0);
  if (pSession->Login().s_bLoggedIn) {
    Leave(eSceneInformation);
    SetState(eSelLeaving);
  } else {
    SetState(m_bTicketLogin ? eSelConnected : eSelCoverOpening);
  }
  std::memcpy(rec.s_szServerName, m_Rows.Row(static_cast<uint32_t>(nIndex)).s_szName, sizeof rec.s_szServerName);
}

void CSceneServerSelect::ChangeServer() {
  CApp* pApp = m_pApp;
  // A change under way connects to the row chosen last: its link is already going.
  if (m_bReconnect) return;
  CSessionData::SRecord& rec = pApp->m_pSessionData->Record();
  // With -1 there is no link to drop and so no close to wait for; the connect can start at once.
  if (rec.s_nServerNo == -1) {
    if (!m_bReconnect) SetState(eSelConnecting);
    return;
  }
  // Set before Disconnect, because the close it causes may be noticed before the call's result is
  // handled.
  pApp->SetIgnoreLinkLost(1);  // this loss must not open the disconnect screen
  const uint32_t nResult = pApp->m_pNetworkMgr ? pApp->m_pNetworkMgr->Disconnect() : 3;
  if (nResult == 0) {
    m_bReconnect = 1;
    return;
  }
  // The disconnect failed, so losses count again, the reason is stored and the disconnect screen
  // opens. A missing network manager counts as reason 3.
  pApp->SetIgnoreLinkLost(0);
  if (pApp->m_pNetworkMgr) pApp->m_pNetworkMgr->SetCloseReason(nResult);
  pApp->ChangeSceneFadeSlide(eSceneDisconnect);
  SetState(eSelLeaving);
}

// A refused link (server full) goes as for a server change, without a new connect.
void CSceneServerSelect::DropLink() {
  CApp* pApp = m_pApp;
  // With -1 stored, the next choice of a row goes through ChangeServer straight to connecting.
  // m_bReconnect is not set, so the close starts no new connect.
  pApp->m_pSessionData->Record().s_nServerNo = -1;
  if (!pApp->m_pNetworkMgr) return;
  pApp->SetIgnoreLinkLost(1);
  if (pApp->m_pNetworkMgr->Disconnect() != 0) pApp->SetIgnoreLinkLost(0);
}

void CSceneServerSelect::OnClose() {
  // Only a close that ChangeServer asked for starts the waiting time.
  if (!m_bReconnect) return;
  m_bReconnectDue = 1;
  m_nCloseTime = AppNow();
}

// The dropped link's close was read: the connect follows 2000 ms later on the clock (the
// main thread never sleeps).
void CSceneServerSelect::UpdateReconnect() {
  // A close read at 5000 ms still waits at 6999 and goes on at 7000. The due flag is cleared
  // before the state change, so one close leads to one connect.
  if (!m_bReconnectDue || AppNow() - m_nCloseTime < kReconnectMs) return;
  m_bReconnectDue = 0;
  SetState(eSelConnecting);
}

void CSceneServerSelect::EnterConnecting() {
  // m_bReconnect must be read before it is cleared: it decides on the extra ticks, and clearing it
  // lets ChangeServer work again.
  m_nConnectDelay = m_bReconnect ? kReconnectTicks : 0;
  m_bReconnect = 0;
  m_bConnectTried = 0;
}

void CSceneServerSelect::UpdateConnecting() {
  UpdateLeftPanel();
  // A delay of 3 counts down for three ticks and connects on the fourth; m_bConnectTried keeps
  // later ticks from connecting again.
  if (m_nConnectDelay > 0) {
    --m_nConnectDelay;
  } else if (!m_bConnectTried) {
    m_bConnectTried = 1;
    Connect();
  }
  // A failed Connect has already gone back to the list, so the state is tested again.
  if (m_nState == eSelConnecting) UpdateShortcuts();
}

void CSceneServerSelect::Connect() {
  CApp* pApp = m_pApp;
  const uint32_t nId = m_Rows.Row(static_cast<uint32_t>(m_nPage * 10 + m_nRow)).s_nId;
  // The result 0 means the connect is under way and OnConnect will follow. Anything else, such as
  // 4 for a missing network manager, shows the error and returns to the list, which requests the
  // servers anew.
  m_nConnectResult = pApp->m_pNetworkMgr ? pApp->m_pNetworkMgr->Connect(nId) : 4;
  if (m_nConnectResult != 0) {
    char szText[64];
    std::snprintf(szText, sizeof szText, kConnectError, static_cast<int>(m_nConnectResult));
    if (pApp->m_pWarningWnd) pApp->m_pWarningWnd->OnShow(szText, nullptr, nullptr, nullptr, nullptr);
    SetState(eSelList);
    m_pOk->Enable();
    m_pCancel->Enable();
    return;
  }
  DisablePanels();
}

void CSceneServerSelect::OnConnect() {
  if (m_nState != eSelConnecting) return;  // a stray event outside a connect
  CSessionData* pSession = m_pApp->m_pSessionData;
  // A player who was logged in on entry is logged in again from the session's data, and the state
  // stays at connecting until the reply. Everyone else goes to eSelConnected, whose update starts
  // the login.
  if (m_bLoggedInBefore && pSession) {
    pSession->Record().s_nServerNo = m_nPage * 10 + m_nRow + 1;
    if (m_bTicketLogin) {
      StoreSettings();
      SendTicketLogin();
    } else {
      SendStoredLogin();
    }
    return;
  }
  SetState(eSelConnected);
  EnablePanels();
}

// Returns 0 when the login was queued, which StartLogin relies on; a missing service gives 1. The
// kind is 2 with a launch mode set and 1 without, while the stored password login sends 0.
int CSceneServerSelect::SendTicketLogin() {
  CApp* pApp = m_pApp;
  CSessionData* pSession = pApp->m_pSessionData;
  if (!pApp->m_pNetworkMgr || !pSession) return 1;
  const uint8_t nKind = pSession->Record().s_nLaunchMode ? 2 : 1;
  return pApp->m_pNetworkMgr->ReqLogin(pSession->GetUserId(), reinterpret_cast<const char*>(pSession->GetLoginTicket()),
                                       kMajor, kMinor, nKind);
}

void CSceneServerSelect::SendStoredLogin() {
  CApp* pApp = m_pApp;
  CSessionData* pSession = pApp->m_pSessionData;
  if (!pApp->m_pNetworkMgr || !pSession) return;
  pApp->m_pNetworkMgr->ReqLogin(pSession->GetUserId(), pSession->Login().s_szPassword, kMajor, kMinor, 0);
}

void CSceneServerSelect::UpdateConnected() {
  UpdateLeftPanel();
  StartLogin();
  // StartLogin normally moves to another state; the shortcuts are polled only if it did not.
  if (m_nState == eSelConnected) UpdateShortcuts();
}

void CSceneServerSelect::StartLogin() {
  CApp* pApp = m_pApp;
  CSessionData* pSession = pApp->m_pSessionData;
  if (!pSession) return;
  pSession->Record().s_nServerNo = m_nPage * 10 + m_nRow + 1;
  if (!m_bTicketLogin) {
    SetState(eSelCoverOpening);
    return;
  }
  // The ticket login; one that cannot be queued goes back to the list.
  if (SendTicketLogin() != 0) {
    SetState(eSelList);
    return;
  }
  SetState(eSelWaiting);
  StoreSettings();
  // Ends a composition still open in the edit box, so that none is left hanging while the login
  // waits.
  if (pApp->m_pEditBox0) pApp->m_pEditBox0->CompleteComposition();
  DisablePanels();
}

// Pose 50 means the mascot can take a new hint. The tests run by priority and the first match
// returns: a pending list gives message 0 even with the mouse on a button. A hint changes the pose
// to 52, so it is not given again on each tick.
void CSceneServerSelect::UpdateHints() {
  CGuideMascot* pGuide = m_pApp->m_pGuideMascot;
  if (!pGuide) return;
  const int32_t nPose = pGuide->GetPose();
  auto Hint = [pGuide](int32_t nMessage, int32_t nPose2) {
    pGuide->SetMessage(nMessage);
    pGuide->SetPose(nPose2);
  };
  const bool bBannerFrame = m_pApp->m_pBanner && m_pApp->m_pBanner->GetButtonFrameCount() != 0;
  if (nPose == 50) {
    if (m_bListPending) return Hint(0, 52);
    if (m_nState == eSelLoginBox) return Hint(7, 52);
    if (m_pMake->GetFrame() != 0) return Hint(1, 52);
    if (m_pRefresh->GetFrame() != 0) return Hint(3, 52);
    if (m_pFind->GetFrame() != 0) return Hint(12, 52);
    if (bBannerFrame) return Hint(4, 52);
  }
  // From pose 51 the general message 5 comes back, but only when none of the causes tested above
  // remains.
  if (nPose == 51 && m_pMake->GetFrame() == 0 && m_pRefresh->GetFrame() == 0 && m_pFind->GetFrame() == 0 && !bBannerFrame &&
      m_nState != eSelLoginBox && !m_bListPending)
    Hint(5, 53);
}
