// CSceneServerSelect: set-up, the state table, one tick and one frame.
#include "SceneServerSelect.h"

#include "App.h"
#include "AppIncludes.h"
#include "Button.h"
#include "ServerSelectParts.h"

using namespace ServerSelectParts;

// Drives the server selection as a state machine. SetState checks a change, installs the state's
// enter, update and draw routines from a table and runs the enter routine at once. A tick handles
// the network and a pending reconnect before the state's update, then the hints and the banner's
// exit; a frame puts the state's drawing over the common background. Init has to succeed first,
// because the later routines use the application and the buttons without testing them. The panels
// move because the application's point mover is given the addresses of this scene's two corner
// points.
const char* const CSceneServerSelect::kVersionText = "Quorvel Daveda v1.5033";

// Indexed directly by state number, so the order of the rows must follow the numeric values of the
// eSel constants. A null draw entry keeps the drawing of the state before, so connecting from the
// list leaves the list on screen.
const CSceneServerSelect::SRoutines CSceneServerSelect::s_aRoutines[kSelStates] = {
    {&CSceneServerSelect::EnterList, &CSceneServerSelect::UpdateList, &CSceneServerSelect::DrawList},
    {&CSceneServerSelect::EnterConnecting, &CSceneServerSelect::UpdateConnecting, nullptr},
    {&CSceneServerSelect::EnterNothing, &CSceneServerSelect::UpdateConnected, nullptr},
    {&CSceneServerSelect::EnterCoverOpening, &CSceneServerSelect::UpdateCoverOpening, &CSceneServerSelect::DrawCoverOpening},
    {&CSceneServerSelect::EnterLoginBox, &CSceneServerSelect::UpdateLoginBox, &CSceneServerSelect::DrawLoginBox},
    {&CSceneServerSelect::EnterAccepted, &CSceneServerSelect::UpdateAccepted, &CSceneServerSelect::DrawAccepted},
    {&CSceneServerSelect::EnterCoverClosing, &CSceneServerSelect::UpdateCoverClosing, &CSceneServerSelect::DrawCoverClosing},
    {&CSceneServerSelect::EnterWaiting, &CSceneServerSelect::UpdateWaiting, &CSceneServerSelect::DrawWaiting},
    {&CSceneServerSelect::EnterRefused, &CSceneServerSelect::UpdateRefused, &CSceneServerSelect::DrawRefused},
    {&CSceneServerSelect::EnterNothing, &CSceneServerSelect::UpdateNothing, &CSceneServerSelect::DrawList},
};

// State -1 means none is installed yet, which lets the first SetState pass without the table. The
// null pointers let the destructor run after a Load that stopped half-way.
CSceneServerSelect::CSceneServerSelect()
    : m_pApp(nullptr), m_Font(), m_aSprite(), m_pMake(nullptr), m_pFind(nullptr), m_apRow(), m_pRefresh(nullptr),
      m_pUp(nullptr), m_pDown(nullptr), m_pOk(nullptr), m_pCancel(nullptr), m_Rows(), m_Box(), m_Left(), m_Right(),
      m_nState(-1), m_Routines(), m_nPage(0), m_nRow(-1), m_bListPending(0), m_nRetry(0), m_nListStatus(0),
      m_bReconnect(0), m_bReconnectDue(0), m_nCloseTime(0), m_nConnectDelay(0), m_bConnectTried(0),
      m_nConnectResult(0), m_bTicketLogin(0), m_bLoggedInBefore(0), m_bLoginReplied(0), m_nTicks(0), m_bWorldDone(0),
      m_bKeyLatch(0) {}

CSceneServerSelect::~CSceneServerSelect() {
  WipeBox();
  for (CSpriteAni& s : m_aSprite) s.Release();
  CButton* apAll[] = {m_pMake, m_pFind, m_pRefresh, m_pUp, m_pDown, m_pOk, m_pCancel};
  for (CButton* p : apAll) delete p;
  for (CRgnButton* p : m_apRow) delete p;
  m_Font.Release();
}

CButton* CSceneServerSelect::GetRowButton(uint32_t i) const { return i < ServerRows::kMaxRows ? m_apRow[i] : nullptr; }
CButton* CSceneServerSelect::GetOkButton() const { return m_pOk; }

// Load comes before SlideIn, which reads the sprite sizes to find the start positions. On a 0
// return, whatever was already made stays in the members for the destructor.
int CSceneServerSelect::Init(CApp* pApp) {
  if (!pApp) return 0;
  m_pApp = pApp;
  if (pApp->m_pTicker) pApp->m_pTicker->Select(0);
  m_Font.Create(6, 12, 0, pApp->GetFontFace());
  if (!Load()) return 0;
  SlideIn();
  CSessionData* pSession = pApp->m_pSessionData;
  // Read on entry: OnConnect uses it to log in again after a server change without opening the
  // login box.
  m_bLoggedInBefore = pSession ? pSession->Login().s_bLoggedIn : 0;
  BuildRows();
  m_bTicketLogin = pSession ? pSession->Record().s_bTicketValid : 0;
  // Accepted from state -1; EnterList then sends the request for the server list.
  SetState(eSelList);
  return 1;
}

namespace {
// Gives the caller a finished button to own, or null after deleting one whose file did not load.
// Missing sounds are no failure.
template <class T>
T* MakeButton(CApp* pApp, int32_t x, int32_t y, const char* pFile, const char* pFolder) {
  T* p = new T;
  if (!p->Create(x, y, pApp->m_pSpeedEngine, pApp->m_pInputMgr, pApp->m_pDxSound, pFile, pFolder)) {
    delete p;
    return nullptr;
  }
  if (pApp->m_pSoundList && pApp->m_pSoundList->GetTable()) {
    CSoundTable* pTable = pApp->m_pSoundList->GetTable();
    p->SetSounds(pTable->m_pSounds[0], pTable->m_pSounds[2]);
  }
  return p;
}
}  // namespace

int CSceneServerSelect::Load() {
  CApp* pApp = m_pApp;
  for (int32_t i = 0; i < eSpriteCount; ++i)
    if (!m_aSprite[i].Load(kSprites[i].s_pFile, kSprites[i].s_pFolder, pApp->m_pSpeedEngine, pApp->m_pDxSound)) return 0;
  if (pApp->m_pBanner) pApp->m_pBanner->LoadImage("banner_server.dms", 0);
  if (!(m_pMake = MakeButton<CRgnButton>(pApp, 147, 458, "button_id_make.dms", kServerFolder))) return 0;
  if (!(m_pFind = MakeButton<CRgnButton>(pApp, 269, 458, "button_id_find.dms", kServerFolder))) return 0;
  // Rows are 29 pixels apart, the same step that DrawPanels uses: row 3 is made at y 164 + 87 =
  // 251.
  for (uint32_t i = 0; i < ServerRows::kMaxRows; ++i)
    if (!(m_apRow[i] = MakeButton<CRgnButton>(pApp, 499, 164 + 29 * static_cast<int32_t>(i), "button_server_select.dms", kServerFolder)))
      return 0;
  if (!(m_pRefresh = MakeButton<CRgnButton>(pApp, 630, 464, "button_refresh.dms", kServerFolder))) return 0;
  if (!(m_pUp = MakeButton<CHoverButton>(pApp, 734, 179, "button_up.dms", kServerFolder))) return 0;
  if (!(m_pDown = MakeButton<CHoverButton>(pApp, 734, 312, "button_down.dms", kServerFolder))) return 0;
  if (!(m_pOk = MakeButton<CHoverButton>(pApp, 301, 314, "button_ok.dms", kLoginFolder))) return 0;
  if (!(m_pCancel = MakeButton<CHoverButton>(pApp, 295, 345, "button_cancel.dms", kLoginFolder))) return 0;
  return 1;
}

// Starts both panels outside the 800-pixel screen and lets the mover bring them in: a left panel
// 300 wide starts at x -300.
void CSceneServerSelect::SlideIn() {
  CApp* pApp = m_pApp;
  const int32_t nSpeed = pApp->GetSceneChangeTime();
  SAniPoint left{}, right{};
  m_aSprite[eServerCom].GetSize(left);
  m_aSprite[eServerSelect].GetSize(right);
  m_Left = SPoint{-left.x, 108};
  m_Right = SPoint{800 + right.x, 109};
  // Without a mover nothing would ever bring the panels in, so they are put at their final places.
  if (!pApp->m_pPointMover) {
    m_Left = SPoint{kLeftX, 108};
    m_Right = SPoint{kRightX, 109};
    return;
  }
  pApp->m_pPointMover->Push(&m_Left, kLeftX, 108, nSpeed);
  pApp->m_pPointMover->Push(&m_Right, kRightX, 109, nSpeed);
  if (pApp->m_pTicker) {
    SAniPoint t{};
    pApp->m_pTicker->GetSize(t);
    // The ticker starts above the screen: with a height of 20 it begins at y -26 and slides down
    // to 0.
    pApp->m_pTicker->SetPos(0, -(t.y + 6));
    pApp->m_pPointMover->Push(pApp->m_pTicker->GetPosPtr(), 0, 0, nSpeed);
  }
  if (pApp->m_pBanner) {
    SAniPoint b{};
    pApp->m_pBanner->GetSize(b);
    pApp->m_pBanner->SetPos(0, b.y + 10);
    pApp->m_pPointMover->Push(&pApp->m_pBanner->GetPos(), 0, 0, nSpeed);
  }
}

// Asks the application for the next scene and slides the panels out over the same time. The state
// is not changed here: ChooseRow and Exit install eSelLeaving after the call.
void CSceneServerSelect::Leave(int32_t nKind) {
  CApp* pApp = m_pApp;
  pApp->ChangeSceneSlide(nKind);
  if (pApp->m_pPointMover) {
    const int32_t nSpeed = pApp->GetSceneChangeTime();
    SAniPoint left{}, right{};
    m_aSprite[eServerCom].GetSize(left);
    m_aSprite[eServerSelect].GetSize(right);
    pApp->m_pPointMover->Push(&m_Left, -left.x, 108, nSpeed);
    pApp->m_pPointMover->Push(&m_Right, 800 + right.x, 109, nSpeed);
    if (pApp->m_pTicker) {
      SAniPoint t{};
      pApp->m_pTicker->GetSize(t);
      pApp->m_pPointMover->Push(pApp->m_pTicker->GetPosPtr(), 0, -(t.y + 6), nSpeed);
    }
  }
  if (pApp->m_pBanner) pApp->m_pBanner->Reset();
}

// Both tests come before any member is written, so a refused change leaves the current state
// running. m_nState is set before the enter routine runs, so that routine already sees the new
// state.
int CSceneServerSelect::SetState(int32_t nState) {
  if (m_nState >= 0 && !ServerSelectStates::IsAllowed(m_nState, nState)) return 0;
  if (!ServerSelectStates::Find(nState)) return 0;
  const SRoutines& r = s_aRoutines[nState];
  m_Routines.s_pEnter = r.s_pEnter;
  m_Routines.s_pUpdate = r.s_pUpdate;
  if (r.s_pDraw) m_Routines.s_pDraw = r.s_pDraw;  // none: the previous state's drawing stays
  m_nState = nState;
  ProcessState();
  return 1;
}

void CSceneServerSelect::ProcessState() {
  if (m_Routines.s_pEnter) (this->*m_Routines.s_pEnter)();
}

// The network and the reconnect come first because they can change the state; the update routine
// called afterwards is then the new state's. The eSelLeaving test keeps a banner button that stays
// pressed from starting the exit twice.
void CSceneServerSelect::Update() {
  ProcessNetwork();
  UpdateReconnect();
  CApp* pApp = m_pApp;
  if (pApp->m_pBanner) pApp->m_pBanner->Update();
  if (pApp->m_pTicker) pApp->m_pTicker->Scroll();
  if (m_Routines.s_pUpdate) (this->*m_Routines.s_pUpdate)();
  UpdateHints();
  if (pApp->m_pBanner && pApp->m_pBanner->GetButtonState() == 1 && m_nState != eSelLeaving) Exit();
}

void CSceneServerSelect::Exit() {
  DisablePanels();
  WipeBox();
  Leave(eSceneQuit);
  CSessionData* pSession = m_pApp->m_pSessionData;
  if (pSession) pSession->WipePassword();
  // The quit request needs the nickname alone, so wiping the password before it does no harm.
  if (pSession && pSession->Login().s_bLoggedIn && m_pApp->m_pNetworkMgr)
    m_pApp->m_pNetworkMgr->ReqQuit(pSession->Login().s_szNickname, 0);
  m_nState = -1;  // the exit goes from any state
  SetState(eSelLeaving);
  m_pApp->SetIgnoreLinkLost(1);
  m_pApp->SetQuit(1);  // no later close opens the disconnect screen either
}

void CSceneServerSelect::Draw() {
  m_aSprite[eBg].Draw(0, 0);
  CApp* pApp = m_pApp;
  if (pApp->m_pBanner) pApp->m_pBanner->Draw();
  if (pApp->m_pTicker) pApp->m_pTicker->Draw();
  if (m_Routines.s_pDraw) (this->*m_Routines.s_pDraw)();
  // Placed relative to the left panel's corner, so the text slides with the panel.
  DrawText(m_Left.s_nX + 18, m_Left.s_nY + 321, kVersionText, kWhite);
}

void CSceneServerSelect::DrawText(int32_t x, int32_t y, const char* pText, uint32_t nColor) {
  CSpeedEngineManager* pEngine = m_pApp->m_pSpeedEngine;
  if (!pEngine || !pText || !pText[0]) return;
  pEngine->BeginText(m_Font.GetHandle());
  pEngine->TextOut(x, y, pText, nColor);
  pEngine->EndText();
}
