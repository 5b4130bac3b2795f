/*
 * Runs the main menu scene: a scrolling notice panel, a ticker, a banner and buttons that lead to
 * other scenes or to the nickname dialog. SetState checks each change against the state table,
 * installs that state's update and draw handlers, then runs its entry step. In the menu, a tick
 * handles one network message first, then shortcuts, buttons and scrolling, and stops early if the
 * state has changed. Buttons that ask the server switch the menu off; the reply either moves to
 * another scene or, on an error, switches it on again. Panel positions are fixed coordinates plus
 * the offsets m_Left and m_Right, which the point mover animates.
 */
#include "SceneInformation.h"

#include <cstring>

#include "App.h"
#include "AppShell.h"
#include "Banner.h"
#include "Button.h"
#include "EditBox.h"
#include "MessengerWindow.h"
#include "NetworkMgr.h"
#include "NoticeText.h"
#include "PointMover.h"
#include "SceneShortcut.h"
#include "ScreensLog.h"
#include "ScrollBar.h"
#include "SecureWipe.h"
#include "SessionData.h"
#include "SoundList.h"
#include "SpeedEngineManager.h"
#include "SpriteAni.h"
#include "Ticker.h"
#include "WarningWindow.h"

#ifndef Q7_PORTAL_URL
// A build may define its own value, but it must be a string literal: UpdatePowerUser joins it to a
// path by literal concatenation.
#define Q7_PORTAL_URL "http://www.quorvel.example"
#endif

namespace {

const char* const kFolder = "information\\";
const uint32_t kTickerLen = 412;
// Start of each line in the ticker message. Lines lie 101 bytes apart from offset 8 (8 + 101 =
// 109, then 210 and 311), and the last one ends at 311 + 101 = 412, which is kTickerLen.
const uint32_t kTickerLine[CTickerLines::kLines] = {8, 109, 210, 311};
const uint32_t kTickerWidth = 101;
const int32_t kCharWidth = 6;

// A click of an enabled button: a shortcut's press counts even on a disabled one, and the
// menu stays off while its request waits, so a second press must not ask again.
bool Clicked(const CButton* p) { return p->GetState() && p->IsEnabled(); }

// Shortcut codes of the menu.
enum { eKeyNotice = 3, eKeyRank = 4, eKeyOption = 5, eKeyExit = 32 };

}  // namespace

// Turns each row of the state list into an update and draw pair. SetState indexes the array by
// state number, so the list order must match the enum values, and each id needs both an Update and
// a Draw method.
#define Q7_STATE_HANDLERS(n, id, name, next) {&CSceneInformation::Update##id, &CSceneInformation::Draw##id},
const CSceneInformation::SHandlers CSceneInformation::s_aHandlers[eInfoStateCount] = {
    Q7_INFO_STATES(Q7_STATE_HANDLERS)};
#undef Q7_STATE_HANDLERS

// Function-local static, so the text outlives the scene: a menu opened later shows the lines
// already received until another message 17 is read.
CNoticeText& CSceneInformation::Notice() {
  static CNoticeText s_Notice;
  return s_Notice;
}

CSceneInformation::CSceneInformation()
    : m_pApp(nullptr), m_pEngine(nullptr), m_pInput(nullptr), m_pNetwork(nullptr), m_pWarning(nullptr),
      m_pSession(nullptr), m_pMessenger(nullptr), m_pTicker(nullptr), m_pBanner(nullptr), m_pSounds(nullptr),
      m_pShortcut(nullptr), m_pEdit(nullptr), m_pMover(nullptr), m_Font(), m_pBack(nullptr), m_pNoticePanel(nullptr),
      m_pTrack(nullptr), m_pThumb(nullptr), m_pMenuPanel(nullptr), m_pNicknamePanel(nullptr), m_pPowerPanel(nullptr),
      m_pPowerWarning(nullptr), m_pScrollUp(nullptr), m_pScrollDown(nullptr), m_pJoin(nullptr), m_pOption(nullptr),
      m_pRank(nullptr), m_pNoticeButton(nullptr), m_pNicknameChange(nullptr), m_pNicknameOk(nullptr),
      m_pNicknameCancel(nullptr), m_pPowerCash(nullptr), m_pPowerOk(nullptr), m_pScroll(nullptr), m_Left{0, 0},
      m_Right{0, 0}, m_nNicknameChanges(0), m_nFocus(1), m_bEditing(0), m_abPowerUser{0, 0},
      m_nState(static_cast<int32_t>(SceneStates::kNone)), m_pfnUpdate(nullptr), m_pfnDraw(nullptr) {
  std::memset(m_szNickname, 0, sizeof(m_szNickname));
  std::memset(m_szPassword, 0, sizeof(m_szPassword));
  std::memset(m_szMasked, 0, sizeof(m_szMasked));
}

// Runs after a failed Init too: the members start null, and whatever Load managed to create is
// freed here.
CSceneInformation::~CSceneInformation() {
  WipeDialog();
  if (m_pMover) m_pMover->RemoveAll();  // the panel points die with the scene
  for (CSpriteAni* p : {m_pBack, m_pNoticePanel, m_pTrack, m_pThumb, m_pMenuPanel, m_pNicknamePanel, m_pPowerPanel,
                        m_pPowerWarning}) {
    if (p) p->Release();
    delete p;
  }
  delete m_pScrollUp;
  delete m_pScrollDown;
  for (CRgnButton* p : {m_pJoin, m_pOption, m_pRank, m_pNoticeButton, m_pNicknameChange, m_pNicknameOk,
                        m_pNicknameCancel, m_pPowerCash, m_pPowerOk})
    delete p;
  delete m_pScroll;
  m_Font.Release();
}

// Engine, network and session are required; the other services may be null and are tested where
// they are used. Returns 0 on a missing service or a failed load, leaving the cleanup to the
// destructor.
int CSceneInformation::Init(CApp* pApp) {
  if (!pApp) return 0;
  m_pApp = pApp;
  m_pEngine = pApp->m_pSpeedEngine;
  m_pInput = pApp->m_pInputMgr;
  m_pNetwork = pApp->m_pNetworkMgr;
  m_pWarning = pApp->m_pWarningWnd;
  m_pSession = pApp->m_pSessionData;
  m_pMessenger = pApp->m_pMessengerWnd;
  m_pTicker = pApp->m_pTicker;
  m_pBanner = pApp->m_pBanner;
  m_pSounds = pApp->m_pSoundList;
  m_pShortcut = pApp->m_pSceneShortcut;
  m_pEdit = pApp->m_pEditBox0;
  m_pMover = pApp->m_pPointMover;
  if (!m_pEngine || !m_pNetwork || !m_pSession) return 0;
  if (m_pMessenger && !m_pSession->Record().s_bFriendListReceived) m_pMessenger->DisableButton();
  if (m_pTicker) m_pTicker->Select(3);
  if (m_pEdit) m_pEdit->Clear();
  // Must be set before Load, which uses the count to decide whether the nickname button starts
  // disabled.
  m_nNicknameChanges = static_cast<int32_t>(m_pSession->Login().s_nNicknameChanges);
  m_Font.Create(6, 12, 0, pApp->GetFontFace());
  if (!Load()) return 0;
  m_pScroll = new CScrollBar;
  m_pScroll->Create(560, 186, 38, 229, 40, 25, m_pInput);
  m_pScroll->SetPage(0, kPageLines);
  // The shared notice text may already hold lines, so the range is set now and not only when a
  // message arrives.
  SetScrollRange();
  SetState(eInfoMenu);
  m_pNetwork->ReqTicker();
  // Needs the loaded panels, since the starting offsets come from their sizes.
  SlideIn();
  return 1;
}

bool CSceneInformation::LoadSprite(CSpriteAni*& pSprite, const char* pFile, const char* pFolder) {
  // The member is assigned before loading, so a sprite whose file fails still belongs to the scene
  // and is freed by the destructor.
  pSprite = new CSpriteAni;
  return pSprite->Load(pFile, pFolder, m_pEngine, m_pApp->m_pDxSound) != 0;
}

bool CSceneInformation::CreateButton(CButton* pButton, int32_t x, int32_t y, const char* pFile, const char* pFolder) {
  if (!pButton->Create(x, y, m_pEngine, m_pInput, m_pApp->m_pDxSound, pFile, pFolder)) return false;
  CSoundTable* pTable = m_pSounds ? m_pSounds->GetTable() : nullptr;
  if (pTable) pButton->SetSounds(pTable->m_pSounds[eSoundSys01], pTable->m_pSounds[eSoundSys03]);
  return true;
}

// All buttons are allocated up front, while sprites are allocated as the chain reaches them. After
// a failure the later sprites remain null, which the destructor allows for.
int CSceneInformation::Load() {
  m_pScrollUp = new CHoverButton;
  m_pScrollDown = new CHoverButton;
  m_pJoin = new CRgnButton;
  m_pOption = new CRgnButton;
  m_pRank = new CRgnButton;
  m_pNoticeButton = new CRgnButton;
  m_pNicknameChange = new CRgnButton;
  m_pNicknameOk = new CRgnButton;
  m_pNicknameCancel = new CRgnButton;
  m_pPowerCash = new CRgnButton;
  m_pPowerOk = new CRgnButton;
  const bool bOk = LoadSprite(m_pBack, "bg.dms", "back\\") && LoadSprite(m_pNoticePanel, "information.dms", kFolder) &&
                   LoadSprite(m_pTrack, "information_roll.dms", kFolder) &&
                   LoadSprite(m_pThumb, "information_roll_bar.dms", kFolder) &&
                   CreateButton(m_pScrollUp, 564, 154, "button_information_up.dms", kFolder) &&
                   CreateButton(m_pScrollDown, 564, 419, "button_information_down.dms", kFolder) &&
                   LoadSprite(m_pMenuPanel, "menu.dms", kFolder) &&
                   CreateButton(m_pJoin, 688, 158, "button_join.dms", kFolder) &&
                   CreateButton(m_pOption, 688, 243, "button_option.dms", kFolder) &&
                   CreateButton(m_pRank, 688, 328, "button_rank.dms", kFolder) &&
                   CreateButton(m_pNoticeButton, 688, 413, "button_notice.dms", kFolder) &&
                   LoadSprite(m_pNicknamePanel, "nickname.dms", kFolder) &&
                   CreateButton(m_pNicknameChange, 127, 459, "button_id_change.dms", "server\\") &&
                   CreateButton(m_pNicknameOk, 115, 376, "button_nickname_ok.dms", kFolder) &&
                   CreateButton(m_pNicknameCancel, 193, 376, "button_nickname_cancel.dms", kFolder) &&
                   LoadSprite(m_pPowerPanel, "information_power.dms", kFolder) &&
                   LoadSprite(m_pPowerWarning, "warning_power.dms", kFolder) &&
                   CreateButton(m_pPowerCash, 441, 350, "button_power_cash.dms", kFolder) &&
                   CreateButton(m_pPowerOk, 271, 350, "button_power_ok.dms", kFolder) &&
                   (!m_pBanner || m_pBanner->LoadImage("banner_information.dms", 1));
  if (!bOk) return 0;
  // The rank button is switched off here and EnableAll leaves it out, so it stays off for the life
  // of the scene.
  m_pRank->Select(3);
  if (m_nNicknameChanges <= 0) m_pNicknameChange->Select(3);
  return 1;
}

void CSceneInformation::SetScrollRange() {
  if (!m_pScroll) return;
  m_pScroll->SetRange(0, static_cast<int32_t>(Notice().GetCount()));
  // New text is shown from its first line; an old position could lie beyond a shorter text.
  m_pScroll->SetPos(0, 0);
}

void CSceneInformation::SetState(int32_t nState) {
  uint32_t nRows = 0;
  const SSceneState* pRows = SceneStates::Info(nRows);
  const uint32_t nFrom = static_cast<uint32_t>(m_nState), nTo = static_cast<uint32_t>(nState);
  // The check comes before nState is used as an index into s_aHandlers. A refused change is logged
  // and leaves state and handlers as they were.
  if (!SceneStates::CanGo(pRows, nRows, nFrom, nTo)) {
    ScreensLog("CSceneInformation::SetState", SceneStates::Name(pRows, nRows, nFrom), SceneStates::Name(pRows, nRows, nTo),
               "refused");
    return;
  }
  ScreensLog("CSceneInformation::SetState", SceneStates::Name(pRows, nRows, nFrom), SceneStates::Name(pRows, nRows, nTo),
             "");
  m_nState = nState;
  // Both handlers change together with the state. When this runs inside an update handler, the
  // rest of that handler still executes, which is why UpdateMenu tests m_nState again after each
  // step.
  m_pfnUpdate = s_aHandlers[nState].s_pfnUpdate;
  m_pfnDraw = s_aHandlers[nState].s_pfnDraw;
  switch (nState) {
    case eInfoMenu: EnterMenu(); break;
    case eInfoNickname: EnterNickname(); break;
    // Any state other than menu and nickname is treated as leaving, so the typed text is wiped on
    // that way out as well.
    default: EnterLeaving(); break;
  }
}

// Entered at start and on return from the nickname dialog. The edit box belongs to the
// application, so its contents would otherwise outlive the dialog.
void CSceneInformation::EnterMenu() {
  m_bEditing = 0;
  if (m_pEdit) {
    m_pEdit->Wipe();  // the nickname dialog's password field
    m_pEdit->Deactivate();
  }
  EnableAll();
  WipeDialog();
}

void CSceneInformation::EnterLeaving() {
  if (m_pEdit) {
    m_pEdit->Wipe();
    m_pEdit->Deactivate();
  }
  WipeDialog();
}

void CSceneInformation::Update() {
  // Banner and ticker run in every state, so they keep moving while a dialog is open or the scene
  // slides out.
  if (m_pBanner) m_pBanner->Update();
  if (m_pTicker) m_pTicker->Scroll();
  if (m_pfnUpdate) (this->*m_pfnUpdate)();
}

void CSceneInformation::Draw() {
  if (m_pBack) m_pBack->Draw(0, 0);
  if (m_pBanner) m_pBanner->Draw();
  if (m_pTicker) m_pTicker->Draw();
  if (m_pfnDraw) (this->*m_pfnDraw)();
}

// Slides.

void CSceneInformation::SlideIn() {
  if (!m_pMover) return;
  SAniPoint size = {0, 0};
  m_pNoticePanel->GetSize(size);
  // Starts the panel fully off the left edge. With a width of 600 the offset is -635; DrawMenu
  // adds 26, so the panel spans -609 to -9.
  m_Left = SPoint{-(size.x + 35), 0};
  // The mover keeps the address of m_Left and brings it to 0,0 over the scene change time;
  // DrawMenu reads the same point. The destructor therefore has to empty the mover.
  m_pMover->Push(&m_Left, 0, 0, m_pApp->GetSceneChangeTime());
  m_pMenuPanel->GetSize(size);
  m_Right = SPoint{size.x + 20, 0};
  m_pMover->Push(&m_Right, 0, 0, m_pApp->GetSceneChangeTime());
  if (m_pTicker) {
    m_pTicker->GetSize(size);
    // The ticker holds its own position, so it is placed above the top edge by its height plus 6
    // and that point is handed to the mover.
    m_pTicker->SetPos(0, -(size.y + 6));
    m_pMover->Push(m_pTicker->GetPosPtr(), 0, 0, m_pApp->GetSceneChangeTime());
  }
}

// Mirror of SlideIn with the same distances. No start is set, so a panel still sliding in turns
// back from where it is.
void CSceneInformation::SlideOut() {
  if (!m_pMover) return;
  SAniPoint size = {0, 0};
  m_pNoticePanel->GetSize(size);
  m_pMover->Push(&m_Left, -(size.x + 35), 0, m_pApp->GetSceneChangeTime());
  m_pMenuPanel->GetSize(size);
  m_pMover->Push(&m_Right, size.x + 20, 0, m_pApp->GetSceneChangeTime());
  if (m_pTicker) {
    m_pTicker->GetSize(size);
    m_pMover->Push(m_pTicker->GetPosPtr(), 0, -(size.y + 6), m_pApp->GetSceneChangeTime());
  }
}

// Starts the scene change and the slide but leaves m_nState alone; callers that must stop handling
// messages also set eInfoLeaving.
void CSceneInformation::GoTo(int32_t nKind) {
  m_pApp->ChangeSceneSlide(nKind);
  SlideOut();
  if (m_pBanner) m_pBanner->Reset();
}

// The menu buttons.

void CSceneInformation::DisableAll() {
  // The disabled look is 2 for the hover buttons and 3 for the region buttons, so the two kinds
  // cannot share one loop.
  m_pScrollUp->Select(2);
  m_pScrollDown->Select(2);
  for (CRgnButton* p : {m_pJoin, m_pOption, m_pRank, m_pNoticeButton, m_pNicknameChange}) p->Select(3);
  if (m_pMessenger) m_pMessenger->DisableButton();
  if (m_pBanner) m_pBanner->DisableButton();
}

// Undoes DisableAll after a server error or a closed dialog, except for what must remain off:
// rank, nickname with no changes left, and the messenger until the friend list has arrived. The
// casts give the mixed button types one common pointer type for the list.
void CSceneInformation::EnableAll() {
  for (CButton* p : {static_cast<CButton*>(m_pScrollUp), static_cast<CButton*>(m_pScrollDown),
                     static_cast<CButton*>(m_pJoin), static_cast<CButton*>(m_pOption),
                     static_cast<CButton*>(m_pNoticeButton)})
    p->Enable();
  if (m_nNicknameChanges > 0)
    m_pNicknameChange->Enable();
  else
    m_pNicknameChange->Select(3);
  if (m_pMessenger && m_pSession->Record().s_bFriendListReceived) m_pMessenger->EnableButton();
  if (m_pBanner) m_pBanner->EnableButton();
}

void CSceneInformation::UpdateMenu() {
  ProcessNetwork();
  // A message may have started a scene change; going on would let a button act on a menu that is
  // leaving.
  if (m_nState != eInfoMenu) return;
  // Shortcuts only press the matching button; UpdateMenuButtons then handles them like mouse
  // clicks, with the same enabled test.
  switch (m_pShortcut ? m_pShortcut->Poll() : 0) {
    case eKeyNotice: m_pNoticeButton->SetState(1); break;
    case eKeyOption: m_pOption->SetState(1); break;
    case eKeyExit:
      if (m_pBanner) m_pBanner->SetButtonState(1);
      break;
    default: break;  // Ctrl+R leads nowhere: the rank button stays off
  }
  UpdateMenuButtons();
  // The nickname button and the banner's exit both change the state, and neither the scroll bar
  // nor the power dialog should run after that.
  if (m_nState != eInfoMenu) return;
  if (m_pScroll) m_pScroll->Update();
  UpdatePowerUser();
}

void CSceneInformation::UpdateMenuButtons() {
  for (CButton* p : {static_cast<CButton*>(m_pScrollUp), static_cast<CButton*>(m_pScrollDown),
                     static_cast<CButton*>(m_pNoticeButton), static_cast<CButton*>(m_pRank),
                     static_cast<CButton*>(m_pOption), static_cast<CButton*>(m_pJoin),
                     static_cast<CButton*>(m_pNicknameChange)})
    p->Update();
  if (Clicked(m_pScrollUp)) m_pScroll->ScrollUp();
  if (Clicked(m_pScrollDown)) m_pScroll->ScrollDown();
  // One chain, so two buttons pressed in the same tick give one action, the notice button first.
  // DisableAll comes before each action so that nothing can be pressed again while it is under
  // way.
  if (Clicked(m_pNoticeButton)) {
    DisableAll();
    m_pNetwork->ReqNoticeBoard();
  } else if (Clicked(m_pRank)) {
    DisableAll();
    m_pNetwork->ReqRanking(0);
  } else if (Clicked(m_pOption)) {
    DisableAll();
    GoTo(eSceneOption);
  } else if (Clicked(m_pJoin)) {
    DisableAll();
    m_pNetwork->ReqMove(0);
  } else if (Clicked(m_pNicknameChange)) {
    DisableAll();
    SetState(eInfoNickname);
    // Skips the messenger and banner, which belong to the menu that has just been left.
    return;
  }
  if (m_pMessenger) m_pMessenger->ProcessButton();
  // Tested after the chain: a choice made above has disabled the banner's button, so the same tick
  // cannot also quit.
  if (m_pBanner && m_pBanner->IsButtonEnabled() && m_pBanner->GetButtonState()) Leave();
}

// The banner's exit: the server hears of it (the nickname, as the login reply gave it) and the
// application's quit flag keeps the disconnect screen away when the server then closes.
void CSceneInformation::Leave() {
  DisableAll();
  // Entering this state wipes the edit box and the dialog; the session's own copy of the password
  // goes at the end of this method.
  SetState(eInfoLeaving);
  m_pNetwork->ReqQuit(m_pSession->Login().s_szNickname, 0);
  GoTo(eSceneQuit);
  m_pApp->SetQuit(1);
  m_pSession->WipePassword();
}

void CSceneInformation::UpdatePowerUser() {
  // Both flags must be set for the dialog to react. Closing it clears only the second, and the
  // first keeps its value.
  if (!m_abPowerUser[0] || !m_abPowerUser[1]) return;
  m_pPowerCash->Update();
  m_pPowerOk->Update();
  if (m_pPowerCash->GetState()) {
    m_abPowerUser[1] = 0;
    EnableAll();
    // Minimized before the shell call, so the client window is out of the way when the browser
    // opens.
    m_pApp->Minimize();
    AppShellExecute(m_pApp->m_hWnd, "open", "explorer.exe", Q7_PORTAL_URL "/info/poweruser.asp", SW_SHOWNORMAL);
  } else if (m_pPowerOk->GetState()) {
    m_abPowerUser[1] = 0;
    EnableAll();
  }
}

// Empty because a leaving scene must not read the network: a message kept for the next scene would
// be handled again or popped here.
void CSceneInformation::UpdateLeaving() {}

// Each coordinate is the resting place plus the slide offset, which is 0 once the slide in has
// finished. Button coordinates repeat those given to Create in Load, so moving a button means
// changing both places.
void CSceneInformation::DrawMenu() {
  const int32_t lx = m_Left.s_nX, ly = m_Left.s_nY, rx = m_Right.s_nX, ry = m_Right.s_nY;
  m_pNoticePanel->Draw(26 + lx, 108 + ly);
  m_pTrack->Draw(559 + lx, 149 + ly);
  SScrollPair thumb = {0, 0}, pos = {0, 0};
  m_pScroll->GetThumbPos(&thumb);
  m_pScroll->GetPos(&pos);
  m_pThumb->Draw(thumb.s_nFirst - 1 + lx, thumb.s_nSecond + ly);
  m_pEngine->BeginText(m_Font.GetHandle());
  const CNoticeText& notice = Notice();
  for (int32_t k = 0; k < kPageLines && pos.s_nSecond + k < static_cast<int32_t>(notice.GetCount()); ++k)
    m_pEngine->TextOut(44 + lx, 170 + 12 * k + ly, notice.GetLine(static_cast<uint32_t>(pos.s_nSecond + k)),
                       RGB(255, 255, 255));
  m_pEngine->EndText();
  m_pScrollUp->DrawAt(564 + lx, 154 + ly, 0, 32);
  m_pScrollDown->DrawAt(564 + lx, 419 + ly, 0, 32);
  if (m_pMessenger) m_pMessenger->DrawButton(271 + lx, 459 + ly, 0, 32);
  m_pNicknameChange->DrawAt(127 + lx, 459 + ly, 0, 32);
  m_pMenuPanel->Draw(617 + rx, 116 + ry);
  m_pJoin->DrawAt(688 + rx, 158 + ry, 0, 32);
  m_pOption->DrawAt(688 + rx, 243 + ry, 0, 32);
  m_pRank->DrawAt(688 + rx, 328 + ry, 0, 32);
  m_pNoticeButton->DrawAt(688 + rx, 413 + ry, 0, 32);
}

// Received messages, one a tick; 25, 27 and 58 stay in the ring for the next scene.
void CSceneInformation::ProcessNetwork() {
  if (!m_pNetwork->IsMsg()) return;
  const uint32_t nId = m_pNetwork->GetMsgId();
  // Fetched from the message at the head of the queue, so the handlers below finish with it before
  // PopMsg runs.
  const uint8_t* p = m_pNetwork->GetMsgData();
  const uint32_t nLen = m_pNetwork->GetMsgLen();
  switch (nId) {
    case 0:
      if (m_pWarning) m_pWarning->ShowError();
      // The error may answer a request that switched the menu off; without this the buttons would
      // stay dead.
      EnableAll();
      break;
    case 17:
      Notice().ReadReply(p, nLen);
      // Follows ReadReply because the range is taken from the new line count.
      SetScrollRange();
      break;
    case 21: OnTicker(p, nLen); break;
    case 25:
      GoTo(eSceneRanking);
      // Leaving matters here because the return skips PopMsg: in the menu state the next tick
      // would meet the same message and start the change again.
      SetState(eInfoLeaving);
      return;
    case 27:
      GoTo(eSceneNotice);
      SetState(eInfoLeaving);
      return;
    case 35:
      if (m_pWarning) m_pWarning->ShowNotice();
      break;
    case 58:
      GoTo(eSceneWaitingRoom);
      SetState(eInfoLeaving);
      return;
    case 124: OnNicknameResult(p, nLen); break;
    default: break;
  }
  m_pNetwork->PopMsg();
}

// The four ticker lines, each read within its 101 bytes.
void CSceneInformation::OnTicker(const uint8_t* p, uint32_t nLen) {
  // A short message is dropped whole, so the copies below cannot read past its end.
  if (!p || nLen < kTickerLen || !m_pTicker) return;
  for (int32_t k = 0; k < CTickerLines::kLines; ++k) {
    char szLine[kTickerWidth];
    std::memcpy(szLine, p + kTickerLine[k], kTickerWidth - 1);
    szLine[kTickerWidth - 1] = 0;
    m_pTicker->SetLine(k, szLine);
  }
}

// The scene keeps ownership of the buttons handed out here; the pointers are null before Load and
// invalid once the scene is destroyed.
CButton* CSceneInformation::GetJoinButton() const { return m_pJoin; }
CButton* CSceneInformation::GetRankButton() const { return m_pRank; }
CButton* CSceneInformation::GetNicknameButton() const { return m_pNicknameChange; }
CButton* CSceneInformation::GetOkButton() const { return m_pNicknameOk; }
