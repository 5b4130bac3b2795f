/*
 * Runs a modal message window that fills its lines from given texts, an error code or a notice
 * payload, and then pops up. The On and Show methods set m_Lines first and end in Popup, which
 * switches the active state, plays the sound and shows the window. While it is up, Update goes
 * straight to Process, whose handler looks for a closing press or Esc. SetMode picks that handler
 * together with the drawing one, so input and drawing change as a pair.
 */
#include "WarningWindow.h"

#include "EditBox.h"
#include "NetworkMgr.h"
#include "SoundList.h"
#include "SpeedEngineManager.h"

// A missing chat box counts as inactive, so m_Switch can use the link without testing for one.
int32_t CWarningWindow::CChatLink::IsActive() const { return m_pBox != 0 && m_pBox->GetCore().IsActive(); }

void CWarningWindow::CChatLink::Activate() {
  if (m_pBox != 0) m_pBox->Activate();
}

void CWarningWindow::CChatLink::Deactivate() {
  if (m_pBox != 0) m_pBox->Deactivate();
}

// Both handlers start at Idle and are never null, so Process and DrawContents can be called before
// Load.
CWarningWindow::CWarningWindow()
    : m_pNetwork(0), m_pSounds(0), m_pHost(0), m_Chat(), m_Font(), m_nMode(0), m_nOwnerFlag(0), m_Lines(),
      m_Switch(), m_pfnProcess(&CWarningWindow::Idle), m_pfnDraw(&CWarningWindow::Idle) {}

CWarningWindow::~CWarningWindow() { m_Font.Release(); }

int CWarningWindow::Load(const SWarningServices& services, int32_t nOwnerFlag) {
  m_pNetwork = services.s_pNetwork;
  m_pSounds = services.s_pSounds;
  m_pHost = services.s_pHost;
  m_Chat.m_pBox = services.s_pChatBox;
  m_nOwnerFlag = nOwnerFlag;
  // This overload sets m_pBody, which the size query below relies on. On failure the service
  // pointers are cleared again, so a later ShowError finds no network manager and returns.
  if (!Load(services.s_pEngine, services.s_pInput)) {
    m_pNetwork = 0;
    m_pSounds = 0;
    m_pHost = 0;
    m_Chat.m_pBox = 0;
    return 0;
  }
  m_Font.Create(6, 12, 0, services.s_pFontFace);
  SAniPoint size;
  m_pBody->GetSize(size);
  Create(services.s_pEngine, services.s_pInput, kHomeX, kHomeY, size.x, size.y, size.x, kDragHeight, 0);
  SetMode(1);
  return 1;
}

int CWarningWindow::Load(CSpeedEngineManager* pEngine, CInputMgr*) {
  CSpriteAni* pBody = new CSpriteAni();
  // A set without frames is refused too, because the window takes its size from the body's frame.
  // Until SetSprites takes it over, the sprite belongs to this method and has to be deleted here.
  if (!pBody->Load("warning_dialog.dms", "windows\\warning\\", pEngine, 0) || !pBody->GetDms() ||
      pBody->GetDms()->FrameCount() == 0) {
    delete pBody;
    return 0;
  }
  SetSprites(pBody, 0);
  return 1;
}

void CWarningWindow::SetMode(int32_t nMode) {
  if (nMode == 0) {
    m_pfnProcess = &CWarningWindow::Idle;
    m_pfnDraw = &CWarningWindow::Idle;
  } else if (nMode == 1) {
    m_pfnProcess = &CWarningWindow::OnOk;
    m_pfnDraw = &CWarningWindow::DrawLines;
  } else {
    // An unknown mode leaves the number and both handlers as they were, so they stay in step.
    return;
  }
  m_nMode = nMode;
}

void CWarningWindow::Update(SWindowMouse&) { Process(); }

void CWarningWindow::Process() {
  (this->*m_pfnProcess)();
  // The reset follows the handler, which still needs this tick's key; code that runs later in the
  // tick finds the input already used up.
  if (m_pInput) m_pInput->Reset();
}

void CWarningWindow::OnOk() {
  const int64_t px = m_nMouseX, py = m_nMouseY;
  // Edges do not count: with the window at x 255, a pointer at 255 is outside and one at 256 is
  // inside. The 64-bit sums keep position plus size from overflowing.
  const bool bInside = m_nX < px && px < int64_t(m_nX) + m_nWidth && m_nY < py && py < int64_t(m_nY) + m_nHeight;
  if (bInside && m_bMouseButton) {
    SetActive(0);
    Show(false);
  } else if (m_pInput && m_pInput->GetVertKey() == kCodeEscape) {
    SetActive(0);
    Show(false);
  }
  if (m_pInput) m_pInput->Reset();
}

void CWarningWindow::SetActive(int32_t bActive) { m_Switch.SetActive(bActive, &m_Chat, m_pHost); }

void CWarningWindow::Popup() {
  SetActive(1);
  if (m_pSounds) m_pSounds->PlaySys05();
  BringToFront();
  Show(true);
}

void CWarningWindow::OnShow(const char* p0, const char* p1, const char* p2, const char* p3, const char* p4) {
  const char* apText[CWarningLines::kLines] = {p0, p1, p2, p3, p4};
  m_Lines.SetTexts(apText, CWarningLines::kLines);
  Popup();
}

void CWarningWindow::ShowError() {
  if (m_pNetwork == 0 || !m_pNetwork->IsMsg()) return;
  ShowErrorData(m_pNetwork->GetMsgData(), m_pNetwork->GetMsgLen());
}

void CWarningWindow::ShowNotice() {
  // Without a pending message there is no payload to read, so the window stays as it is and no
  // sound plays.
  if (m_pNetwork == 0 || !m_pNetwork->IsMsg()) return;
  ShowNoticeData(m_pNetwork->GetMsgData(), m_pNetwork->GetMsgLen());
}

void CWarningWindow::ShowErrorData(const uint8_t* pData, uint32_t nLen) {
  m_Lines.SetError(CWarningLines::ErrorCode(pData, nLen));
  Popup();
}

void CWarningWindow::ShowNoticeData(const uint8_t* pData, uint32_t nLen) {
  m_Lines.SetNotice(pData, nLen);
  Popup();
}

void CWarningWindow::DrawContents() { (this->*m_pfnDraw)(); }

void CWarningWindow::DrawLines() {
  const int32_t k = m_Lines.Count();
  if (k == 0 || !m_pEngine) return;
  m_pEngine->BeginText(m_Font.GetHandle());
  // LineX places each line by its own length, while LineY also needs the total, since a line's
  // height in the box depends on how many there are.
  for (int32_t n = 0; n < k; ++n)
    m_pEngine->TextOut(m_nX + CWarningLines::LineX(m_Lines.GetLength(n)), m_nY + CWarningLines::LineY(k, n),
                       m_Lines.GetLine(n), 0);
  m_pEngine->EndText();
}
