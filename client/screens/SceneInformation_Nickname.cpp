// The main menu's nickname dialog (state 1): two fields typed through edit box A, the
// checks, the request and its answer. The password typed here is only compared with the
// session's; every copy of it is wiped once the dialog is done with it.
#include <cstring>

#include "App.h"
#include "Button.h"
#include "EditBox.h"
#include "NetworkMgr.h"
#include "NicknameRules.h"
#include "NetBytes.h"
#include "SceneInformation.h"
#include "SecureWipe.h"
#include "SessionData.h"
#include "SpeedEngineManager.h"
#include "SpriteAni.h"
#include "ThdNetwork.h"
#include "WarningWindow.h"

namespace {

// Runs the nickname dialog as one state of the scene. A tick reads the network first, then, while
// editing is on, hands keys, clicks and typed text to the focused field. One edit box serves both
// fields, so the member buffers hold the texts and the box is reloaded on a switch. Confirming
// checks the entries, sends the request and turns editing off; the answer updates the session and
// goes back to the menu. Drawing lays the dialog over the menu.
const int32_t kFieldPassword = 0, kFieldNickname = 1;
const int32_t kNicknameY = 306, kPasswordY = 349, kTextX = 123;
// The result is a 32-bit value at offset 8, so an answer needs at least 8 + 4 = 12 bytes.
const uint32_t kResultLen = 12;
// The two fields' click rectangles (a click strictly inside switches to the field).
const RECT kNicknameRect = {120, 304, 197, 319};
const RECT kPasswordRect = {120, 347, 197, 362};
// Twelve stars and a terminator fill the 13 bytes of m_szMasked; NicknameRules::kMaxBytes must not
// go above 12, or the mask copy would run past both.
const char kMaskFull[] = "************";

// The edges do not count: the nickname rectangle answers for x 121 to 196 and y 305 to 318.
bool StrictlyInside(const RECT& r, const SPoint& pt) {
  return pt.s_nX > r.left && pt.s_nX < r.right && pt.s_nY > r.top && pt.s_nY < r.bottom;
}

}  // namespace

void CSceneInformation::EnterNickname() {
  m_bEditing = 1;
  if (m_pEdit) {
    m_pEdit->Clear();
    m_pEdit->SetLimit(NicknameRules::kMaxBytes);
    m_pEdit->Activate();
  }
  m_nFocus = kFieldNickname;
}

void CSceneInformation::WipeDialog() {
  SecureWipe(m_szPassword, sizeof(m_szPassword));
  SecureWipe(m_szMasked, sizeof(m_szMasked));
  std::memset(m_szNickname, 0, sizeof(m_szNickname));
}

void CSceneInformation::UpdateNickname() {
  ProcessNetwork();
  // The message just read may have been the answer, and OnNicknameResult leaves this state; input
  // must not reach a closed dialog.
  if (m_nState != eInfoNickname) return;
  UpdateMenuButtons();  // all disabled: they only keep their looks
  if (m_bEditing) NicknameInput();
}

// The text of the field being left is not saved here: it must already be in its buffer, where
// NicknameInput copied it on an earlier tick.
void CSceneInformation::SwitchField(int32_t nFocus) {
  m_nFocus = nFocus;
  if (!m_pEdit) return;
  m_pEdit->Wipe();  // the field left may have held the password
  m_pEdit->SetText(nFocus == kFieldNickname ? m_szNickname : m_szPassword);
  m_pEdit->SetCaretEnd();
}

void CSceneInformation::NicknameInput() {
  // During a composition the keys and clicks belong to the input method, so they neither submit
  // nor switch fields.
  const bool bComposing = m_pEdit && m_pEdit->GetCore().IsComposing();
  const uint8_t nCmd = m_pInput ? m_pInput->GetCmdKey() : 0;
  if (!bComposing && nCmd == 2) {
    if (m_nFocus == kFieldPassword) {
      if (Validate()) Submit();
      // Leaving here keeps the copy and mask below from running on buffers that Submit has just
      // wiped.
      return;
    }
    SwitchField(kFieldPassword);
  } else if (!bComposing && nCmd == 8) {
    SwitchField(m_nFocus == kFieldPassword ? kFieldNickname : kFieldPassword);
  } else if (!bComposing && m_pInput && m_pInput->IsLButton()) {
    SPoint pt = {0, 0};
    m_pInput->GetMousePos(&pt);
    // One click cannot switch twice: the rectangles cover y 304 to 319 and 347 to 362, so a point
    // inside one is outside the other.
    if (m_nFocus == kFieldPassword && StrictlyInside(kNicknameRect, pt)) SwitchField(kFieldNickname);
    if (m_nFocus == kFieldNickname && StrictlyInside(kPasswordRect, pt)) SwitchField(kFieldPassword);
  }
  // Comes after a possible switch, so the reloaded text goes into the buffer of the field that now
  // has the focus.
  if (m_pEdit) m_pEdit->GetText(m_nFocus == kFieldNickname ? m_szNickname : m_szPassword, kBufferSize);
  const size_t nMask = std::strlen(m_szPassword) < NicknameRules::kMaxBytes ? std::strlen(m_szPassword)
                                                                           : NicknameRules::kMaxBytes;
  std::memcpy(m_szMasked, kMaskFull, nMask);
  m_szMasked[nMask] = 0;
  if (bComposing) return;
  m_pNicknameOk->Update();
  m_pNicknameCancel->Update();
  if (m_pNicknameOk->GetState()) {
    if (Validate()) Submit();
  } else if (m_pNicknameCancel->GetState()) {
    EnableAll();
    SetState(eInfoMenu);
  }
}

bool CSceneInformation::Validate() {
  const CSessionData::SLogin& login = m_pSession->Login();
  const NicknameRules::ECheck e = NicknameRules::Check(m_szNickname, login.s_szNickname, m_szPassword,
                                                       login.s_szPassword, !m_pSession->Record().s_bTicketValid);
  const char *p1 = nullptr, *p2 = nullptr;
  NicknameRules::Texts(e, p1, p2);
  // A result without a text shows no window, but the return value still refuses anything other
  // than eNickOk.
  if (p1 && m_pWarning) m_pWarning->OnShow(p1, p2, nullptr, nullptr, nullptr);
  return e == NicknameRules::eNickOk;
}

// The request carries the nickname alone; the typed password has done its work.
void CSceneInformation::Submit() {
  // m_szNickname is kept after the request, because OnNicknameResult stores it as the new name.
  m_pNetwork->ReqNickname(m_szNickname);
  m_pNicknameOk->Select(3);
  m_pNicknameCancel->Select(3);
  m_bEditing = 0;
  SecureWipe(m_szPassword, sizeof(m_szPassword));
  SecureWipe(m_szMasked, sizeof(m_szMasked));
  if (m_pEdit) {
    m_pEdit->Wipe();
    m_pEdit->Deactivate();
  }
}

void CSceneInformation::OnNicknameResult(const uint8_t* p, uint32_t nLen) {
  // A null or short answer counts as result 1 and so takes the error path.
  const uint32_t nResult = p && nLen >= kResultLen ? NetBytes::GetU32(p, 8) : 1;
  if (nResult == 0 && m_szNickname[0] != 0) {
    if (m_nNicknameChanges > 0) --m_nNicknameChanges;
    CSessionData::SLogin& login = m_pSession->Login();
    login.s_nNicknameChanges = static_cast<uint32_t>(m_nNicknameChanges);
    NetBytes::PutText(reinterpret_cast<uint8_t*>(login.s_szNickname), 0, sizeof(login.s_szNickname), m_szNickname);
    // The thread gets the session's copy, so both carry the same text even where the field size
    // limited it.
    if (m_pNetwork->GetThread()) m_pNetwork->GetThread()->SetOwnName(login.s_szNickname);
  } else if (m_pWarning) {
    m_pWarning->ShowError();
  }
  EnableAll();
  m_pNicknameOk->Enable();
  m_pNicknameCancel->Enable();
  SetState(eInfoMenu);
}

void CSceneInformation::DrawNickname() {
  DrawMenu();
  m_pNicknamePanel->Draw(81, 175);
  m_pNicknameOk->Draw();
  m_pNicknameCancel->Draw();
  DrawDialogTexts();
}

void CSceneInformation::DrawDialogTexts() {
  const char* pCurrent = m_pSession->Login().s_szNickname;
  const int32_t nLen = static_cast<int32_t>(NetBytes::TextLen(pCurrent, sizeof(m_pSession->Login().s_szNickname)));
  m_pEngine->BeginText(m_Font.GetHandle());
  // Centres the current name in 75 pixels at 6 per byte: 5 bytes give 122 + (75 - 30) / 2 = 144.
  m_pEngine->TextOutN(122 + (75 - 6 * nLen) / 2, 255, pCurrent, nLen, RGB(0, 0, 0));
  const COLORREF nFocused = RGB(255, 255, 255), nOther = RGB(0, 0, 0);
  m_pEngine->TextOut(kTextX, kNicknameY, m_szNickname, m_nFocus == kFieldNickname ? nFocused : nOther);
  m_pEngine->TextOut(kTextX, kPasswordY, m_szMasked, m_nFocus == kFieldPassword ? nFocused : nOther);
  m_pEngine->EndText();
  const int32_t y = m_nFocus == kFieldNickname ? kNicknameY : kPasswordY;
  if (m_bEditing && m_pEdit && m_pEdit->IsCaretOn()) {
    const int32_t c = m_pEdit->GetCaret();
    m_pEngine->DrawRect(kTextX + 6 * c, y, kTextX + 1 + 6 * c, y + 10, m_pEngine->MakeColor(255, 0, 0));
  }
  if (m_bEditing) DrawComposition(y);
}

void CSceneInformation::DrawComposition(int32_t y) {
  if (!m_pEdit || !m_pEdit->GetCore().IsComposing()) return;
  const CEditBoxCore& ime = m_pEdit->GetCore();
  const uint32_t* pOff = ime.GetClauses();
  const int32_t nCount = ime.GetClauseCount() < CEditBoxCore::kBytes ? ime.GetClauseCount() : CEditBoxCore::kBytes;
  const int32_t c = m_pEdit->GetCaret();
  for (int32_t i = 1; i < nCount; ++i) {
    // The offsets index the attribute array, so a pair with an offset outside kBytes is skipped
    // and the later ones are still drawn.
    if (pOff[i - 1] >= static_cast<uint32_t>(CEditBoxCore::kBytes) || pOff[i] >= static_cast<uint32_t>(CEditBoxCore::kBytes))
      continue;
    const uint8_t a = ime.GetAttributes()[pOff[i - 1]];
    if (a > 2) continue;
    const uint16_t nColor = a == 0 ? m_pEngine->MakeColor(255, 0, 0)
                                   : (a == 1 ? m_pEngine->MakeColor(0, 255, 0) : m_pEngine->MakeColor(0, 0, 255));
    // Underlines one clause from its start to 2 pixels short of the next one: caret 2 with offsets
    // 0 and 4 runs from x 135 to 157, and the next clause starts at 159.
    m_pEngine->DrawLine(kTextX + 6 * (c + static_cast<int32_t>(pOff[i - 1])), y + 12,
                        kTextX - 2 + 6 * (c + static_cast<int32_t>(pOff[i])), y + 12, nColor);
  }
}
