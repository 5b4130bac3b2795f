// CSceneServerSelect: the received messages, at most one per tick.
#include <cstring>

#include "App.h"
#include "AppIncludes.h"
#include "Button.h"
#include "FriendListReply.h"
#include "LoginReply.h"
#include "MsgLayout.h"
#include "NetBytes.h"
#include "SceneServerSelect.h"
#include "ServerSelectParts.h"

using namespace ServerSelectParts;

namespace {
// The ids this scene reads (109 to 111 are the network thread's own events).
const uint32_t kMsgError = 0, kMsgServerList = 2, kMsgLogin = 4, kMsgNoticeText = 17, kMsgTicker = 21;
const uint32_t kMsgNotice = 35, kMsgFriendList = 47, kMsgConnect = 109, kMsgClose = 110, kMsgTimeout = 111;
// A time-out carries the id of the request it waited for, not that of the reply (2 and 47).
const uint32_t kReqServerList = 1, kReqFriendList = 46;
const uint32_t kTickerLine = 101;
}  // namespace

// Handles the message at the head of the ring and pops it last, after the handler has read it.
// Unknown ids are popped too, so they cannot block the ring.
void CSceneServerSelect::ProcessNetwork() {
  CNetworkMgr* pNet = m_pApp->m_pNetworkMgr;
  if (!pNet || !pNet->IsMsg()) return;
  const uint32_t nId = pNet->GetMsgId();
  const uint8_t* pMsg = pNet->GetMsgData();
  // Without data the length is 0, so a length check such as OnError's turns the message away
  // before pMsg is read.
  const uint32_t nLen = pMsg ? pNet->GetMsgLen() : 0;
  switch (nId) {
    case kMsgError: OnError(pMsg, nLen); break;
    case kMsgServerList: OnServerList(pMsg, nLen); break;
    case kMsgLogin: OnLoginReply(pMsg, nLen); break;
    case kMsgNoticeText: return;  // the main menu's: left at the head of the ring
    case kMsgTicker: OnTicker(pMsg, nLen); break;
    case kMsgNotice:
      if (m_pApp->m_pWarningWnd) m_pApp->m_pWarningWnd->ShowNotice();
      break;
    case kMsgFriendList: OnFriendList(pMsg, nLen); break;
    case kMsgConnect: OnConnect(); break;
    case kMsgClose: OnClose(); break;
    case kMsgTimeout: OnTimeout(pMsg, nLen); break;
    default: break;
  }
  pNet->PopMsg();
}

// Returns whether the error was acted on. The code sits at offset 8 and takes 4 bytes, hence the
// minimum of 12. Once the login is accepted or the scene is leaving, an error no longer changes
// the state.
bool CSceneServerSelect::OnError(const uint8_t* pMsg, uint32_t nLen) {
  if (nLen < 12 || m_nState == eSelAccepted || m_nState == eSelLeaving) return false;
  CApp* pApp = m_pApp;
  CSessionData* pSession = pApp->m_pSessionData;
  m_pOk->Enable();
  m_pCancel->Enable();
  // A refused login leaves no password behind.
  if (pSession && !pSession->Login().s_bLoggedIn) pSession->WipePassword();
  const uint32_t nCode = NetBytes::GetU32(pMsg, 8);
  if (nCode == kErrServerFull) {
    if (pApp->m_pWarningWnd) pApp->m_pWarningWnd->OnShow(kFullLines[0], kFullLines[1], kFullLines[2], "", "");
    DropLink();
    SetState(eSelList);
    EnablePanels();
    return true;
  }
  // The ticket was refused, so the login box opens for a typed login. s_bTicketValid has to be 0
  // by then, because SendTypedLogin stores the typed ID and password in the session only without a
  // valid ticket.
  if (nCode == kErrTicket) {
    EnablePanels();
    m_bTicketLogin = 0;
    if (pSession) pSession->Record().s_bTicketValid = 0;
    SetState(eSelCoverOpening);
    return true;
  }
  if (pApp->m_pWarningWnd) pApp->m_pWarningWnd->ShowError();
  SetState(eSelRefused);
  m_bTicketLogin = 0;
  if (pSession) pSession->Record().s_bTicketValid = 0;
  return true;
}

void CSceneServerSelect::OnLoginReply(const uint8_t* pMsg, uint32_t nLen) {
  CApp* pApp = m_pApp;
  CSessionData* pSession = pApp->m_pSessionData;
  SLoginReply reply;
  if (!pSession || !LoginReply::Read(pMsg, nLen, reply)) return;
  StoreLoginReply(reply, *pSession);
  if (pApp->m_pChatCommand) pApp->m_pChatCommand->SetOperator(static_cast<int32_t>(reply.s_bOperator));
  pApp->ApplySoundOptions();
  if (pApp->m_pUserLevel) pApp->m_pUserLevel->Refresh();
  // The login is not accepted yet: this flag lets OnFriendList, or OnTimeout if the list does not
  // come, finish it.
  m_bLoginReplied = 1;
  if (pApp->m_pNetworkMgr) pApp->m_pNetworkMgr->ReqFriendListFromLogin();
}

void CSceneServerSelect::OnFriendList(const uint8_t* pMsg, uint32_t nLen) {
  CSessionData* pSession = m_pApp->m_pSessionData;
  // m_bLoginReplied is tested before Read, so a list that comes early does not touch the session.
  // An empty list gives 0 and still completes the login.
  if (!pSession || !m_bLoginReplied || FriendListReply::Read(pMsg, nLen, *pSession) < 0) return;
  CSessionData::SRecord& rec = pSession->Record();
  rec.s_bFriendListReceived = 1;
  pSession->Login().s_bLoggedIn = 1;
  SetState(eSelAccepted);
}

void CSceneServerSelect::OnTimeout(const uint8_t* pMsg, uint32_t nLen) {
  if (nLen < TimeoutEvt::kSize) return;
  CApp* pApp = m_pApp;
  const uint32_t nWaited = NetBytes::GetU32(pMsg, TimeoutEvt::kWaitedId);
  if (nWaited == kReqServerList && m_bListPending) {
    // The first time-out asks for the server list again; the second gives up, ends the wait and
    // enables the rows.
    if (m_nRetry == 0) {
      m_nRetry = 1;
      if (pApp->m_pNetworkMgr) pApp->m_pNetworkMgr->ReqServerList();
    } else {
      EnableRows();
      m_nRetry = 0;
      m_bListPending = 0;
      if (pApp->m_pGuideMascot) pApp->m_pGuideMascot->SetMessage(5);
    }
    m_nListStatus = 2;
    return;
  }
  // The friend list after a login reply: the login goes on without the memos.
  if (nWaited != kReqFriendList || !m_bLoginReplied || m_nState == eSelAccepted || m_nState == eSelLeaving) return;
  CSessionData* pSession = pApp->m_pSessionData;
  if (pSession) {
    pSession->Record().s_bFriendListReceived = 0;
    pSession->Login().s_bLoggedIn = 1;
  }
  if (pApp->m_pWarningWnd) pApp->m_pWarningWnd->OnShow(kMemoLines[0], kMemoLines[1], kMemoLines[2], kMemoLines[3], "");
  EnableRows();
  m_nRetry = 0;
  m_bListPending = 0;
  if (pApp->m_pGuideMascot) pApp->m_pGuideMascot->SetMessage(5);
  m_nListStatus = 2;
  SetState(eSelAccepted);
}

void CSceneServerSelect::OnTicker(const uint8_t* pMsg, uint32_t nLen) {
  CTicker* pTicker = m_pApp->m_pTicker;
  if (!pTicker) return;
  for (int32_t k = 0; k < 3; ++k) {
    // Lines start at 8, 109 and 210, so all three need 311 bytes; a message of 210 bytes sets two
    // lines and stops before the third.
    const uint32_t nOff = 8 + kTickerLine * static_cast<uint32_t>(k);
    if (nOff + kTickerLine > nLen) return;
    // One byte more than a line, for a terminator the message need not contain.
    char sz[kTickerLine + 1];
    std::memcpy(sz, pMsg + nOff, kTickerLine);
    sz[kTickerLine] = 0;
    pTicker->SetLine(k, sz);
  }
}
