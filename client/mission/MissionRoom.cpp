/*
 * Passes loading and drawing on to m_Core and adds the way out of the room and two skips over the
 * layout text. The constructor gives the core only the toolkit and the factory, so that the root
 * can exist before the application's services do. SetServices has to hand these two in again,
 * because the core replaces its whole service record.
 */
#include "MissionRoom.h"

#include "MissionRoomHost.h"
#include "NetworkMgr.h"
#include "ScriptReader.h"
#include "SessionData.h"

const char* const CMissionRoom::kLayoutName = "kor\\missionroom\\missionroom";

CMissionRoom::CMissionRoom() : m_Factory(&m_Toolkit), m_Services{{0, 0, 0, 0, 0}, 0, 0, 0, 0, 0} {
  m_Core.Init(SMissionServices{0, 0, 0, 0, &m_Toolkit, &m_Factory});
}

CMissionRoom::~CMissionRoom() { m_Core.Release(); }

void CMissionRoom::SetServices(const SMissionRoomServices& s) {
  m_Services = s;
  m_Toolkit.SetServices(s.s_Ui);
  m_Core.SetServices(SMissionServices{s.s_pValueStore, s.s_pSessionData, s.s_pRoomData, s.s_pHost, &m_Toolkit,
                                      &m_Factory});
}

void CMissionRoom::Load() { m_Core.Open(kLayoutName); }

void CMissionRoom::Draw() { m_Core.Frame(); }

void CMissionRoom::Leave() {
  if (m_Services.s_pSessionData && m_Services.s_pSessionData->Record().s_bFriendListReceived && m_Services.s_pHost)
    m_Services.s_pHost->EnableMessengerButton();
  GoToScene(kSceneWaitingRoom);
  if (m_Services.s_pNetworkMgr) m_Services.s_pNetworkMgr->ReqMove(0);
}

void CMissionRoom::GoToScene(int32_t nScene) {
  if (m_Services.s_pHost) m_Services.s_pHost->ChangeSceneSlide(nScene);
}

void CMissionRoom::SkipLine() {
  if (CScriptReader* p = m_Core.GetLayout()) p->SkipLine();
}

void CMissionRoom::SkipToDirective() {
  CScriptReader* p = m_Core.GetLayout();
  if (!p) return;
  for (;;) {
    const char c = p->ReadChar();
    // Without this test a text with no further '#' would keep the loop running.
    if (c == 0) return;  // the end of the text
    if (c == '#') {
      p->Seek(-1, 1);
      return;
    }
  }
}
