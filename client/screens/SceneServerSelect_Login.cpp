// CSceneServerSelect: the login box (state 4) with its saved-ID settings, the covers over
// it (states 3 and 6) and the login's outcome (states 5, 7 and 8).
#include <cstring>

#include "App.h"
#include "AppIncludes.h"
#include "Button.h"
#include "NetSettings.h"
#include "Registry.h"
#include "SceneServerSelect.h"
#include "SecureWipe.h"
#include "ServerSelectParts.h"

using namespace ServerSelectParts;

namespace {
const uint8_t kCmdEnter = 2, kCmdTab = 8, kVertEsc = 5;
const int32_t kBoxFrameOff = 2;
}  // namespace

// Every other copy of the password goes: the box's buffers, edit box A and its control.
void CSceneServerSelect::WipeBox() {
  m_Box.Wipe(false);
  // Callers must run this before SetState: the edit box is wiped only while the state is still
  // eSelLoginBox. Wipe(false) clears the password and its mask but leaves the ID.
  if (m_pApp && m_pApp->m_pEditBox0 && m_nState == eSelLoginBox) m_pApp->m_pEditBox0->Wipe();
}

void CSceneServerSelect::LoadSettings() {
  Kestal::CRegistry reg;
  if (reg.Open(kClientRegKey, HKEY_LOCAL_MACHINE, 0, 0) != 0) return;
  DWORD nSave = 0, nLen = sizeof nSave;
  // A missing or wrongly sized SAVE value falls back to the flag the box already holds, which
  // Reset does not touch.
  if (reg.Read("SAVE", reinterpret_cast<BYTE*>(&nSave), nLen) != 0 || nLen != sizeof nSave) nSave = m_Box.IsSaveId();
  char szId[LoginFields::kSavedRead];
  DWORD nIdLen = sizeof szId;
  // Length 0 tells LoadSaved that szId was not filled, so its uninitialised bytes are not taken as
  // an ID.
  if (nSave == 0 || reg.Read("ID", reinterpret_cast<BYTE*>(szId), nIdLen) != 0) nIdLen = 0;
  m_Box.LoadSaved(nSave ? 1 : 0, szId, nIdLen);
  reg.Close();
}

void CSceneServerSelect::StoreSettings() {
  Kestal::CRegistry reg;
  if (reg.Open(kClientRegKey, HKEY_LOCAL_MACHINE, 0, 0) != 0) return;
  const DWORD nSave = m_Box.IsSaveId();
  reg.Write("SAVE", reinterpret_cast<const BYTE*>(&nSave), sizeof nSave, REG_DWORD);
  // The text and its terminator, not the whole buffer.
  if (nSave) reg.Write("ID", reinterpret_cast<const BYTE*>(m_Box.GetId()), static_cast<DWORD>(std::strlen(m_Box.GetId()) + 1), REG_SZ);
  reg.Close();
}

void CSceneServerSelect::EnterCoverOpening() { m_aSprite[eCoverOpen].SetFrame(0); }

void CSceneServerSelect::UpdateCoverOpening() {
  if (m_aSprite[eCoverOpen].GetFrameNo() >= 3) {
    m_aSprite[eCoverOpen].SetFrame(3);
    SetState(eSelLoginBox);
  } else {
    m_aSprite[eCoverOpen].Advance();
  }
}

void CSceneServerSelect::EnterLoginBox() {
  CApp* pApp = m_pApp;
  DisablePanels();
  if (pApp->m_pSoundList) pApp->m_pSoundList->PlaySys04();
  // The order matters: Reset empties both fields and puts the focus on the ID, then LoadSettings
  // may fill in a saved ID and move the focus to the password. The edit box is emptied too, since
  // UpdateLoginBox copies its text into the focused field.
  m_Box.Reset();
  if (CEditBox* pEdit = pApp->m_pEditBox0) {
    pEdit->Clear();
    pEdit->Activate();
    pEdit->SetLimit(LoginFields::kLimit);
  }
  LoadSettings();
}

// The edit box's text is taken last, when a focus change has already swapped it, so TakeText
// stores it in the right field. The state is checked again after the keys and the buttons because
// either can leave the login box.
void CSceneServerSelect::UpdateLoginBox() {
  UpdateBoxKeys();
  if (m_nState != eSelLoginBox) return;
  UpdateBoxButtons();
  if (m_nState != eSelLoginBox) return;
  UpdateBoxMouse();
  CInputMgr* pInput = m_pApp->m_pInputMgr;
  if (pInput) {
    SPoint pt{};
    pInput->GetMousePos(&pt);
    // Called with the button up as well, because that is what releases the check box's latch.
    m_Box.Press(pInput->IsLButton() != 0, pt.s_nX, pt.s_nY);
  }
  if (CEditBox* pEdit = m_pApp->m_pEditBox0) {
    char sz[64];
    pEdit->GetText(sz, sizeof sz);
    m_Box.TakeText(sz);
    // The copy may be the password, so it must not stay on the stack.
    SecureWipe(sz, sizeof sz);
  }
}

void CSceneServerSelect::UpdateBoxKeys() {
  CApp* pApp = m_pApp;
  CInputMgr* pInput = pApp->m_pInputMgr;
  CEditBox* pEdit = pApp->m_pEditBox0;
  if (!pInput) return;
  const bool bComposing = pEdit && pEdit->GetCore().IsComposing();
  if (pInput->GetCmdKey() == kCmdEnter && m_Box.GetFocus() == eFieldPassword) {
    if (pEdit) pEdit->CancelComposition();
    SendTypedLogin();
    return;
  }
  // Both fields share one edit box: Tab moves the focus, and the old text is wiped before the new
  // field's goes in. During a composition Tab is left alone.
  if (pInput->GetCmdKey() == kCmdTab && !bComposing) {
    const char* pText = m_Box.Tab();
    if (pEdit) {
      pEdit->Wipe();
      pEdit->SetText(pText);
      pEdit->SetCaretEnd();
    }
  }
  if (pInput->GetVertKey() == kVertEsc) {
    m_pOk->Enable();
    m_pCancel->Enable();
    WipeBox();
    SetState(eSelCoverClosing);
    return;
  }
  // The latch keeps a held key from repeating the sound: a key down for ten ticks sounds on the
  // first, and the latch opens once no key is down.
  if (pInput->IsAnyKey()) {
    if (!m_bKeyLatch && pApp->m_pSoundList) pApp->m_pSoundList->PlaySys02();
    m_bKeyLatch = 1;
  } else {
    m_bKeyLatch = 0;
  }
}

void CSceneServerSelect::UpdateBoxButtons() {
  CEditBox* pEdit = m_pApp->m_pEditBox0;
  if (pEdit && pEdit->GetCore().IsComposing()) return;
  m_pOk->Update();
  m_pCancel->Update();
  if (m_nState != eSelLoginBox) return;  // in state 7 the buttons only show
  if (m_pOk->GetState() == 1) {
    if (pEdit) pEdit->CompleteComposition();
    SendTypedLogin();
    return;
  }
  if (m_pCancel->GetState() == 1) {
    m_pOk->Enable();
    m_pCancel->Enable();
    if (pEdit) pEdit->CompleteComposition();
    WipeBox();
    SetState(eSelCoverClosing);
  }
}

void CSceneServerSelect::UpdateBoxMouse() {
  CApp* pApp = m_pApp;
  CInputMgr* pInput = pApp->m_pInputMgr;
  CEditBox* pEdit = pApp->m_pEditBox0;
  if (!pInput || !pInput->IsLButton() || (pEdit && pEdit->GetCore().IsComposing())) return;
  SPoint pt{};
  pInput->GetMousePos(&pt);
  const ELoginField eField = LoginFields::FieldAt(pt.s_nX, pt.s_nY);
  // The button can stay down for many ticks, so a field that already has the focus is skipped;
  // otherwise its text and caret would be set again on each of them.
  if (eField == eFieldNone || eField == m_Box.GetFocus()) return;
  const char* pText = m_Box.Focus(eField);
  if (pEdit) {
    pEdit->Wipe();
    pEdit->SetText(pText);
    pEdit->SetCaretEnd();
  }
}

// The typed login: settings stored as it goes out; the password then lives only in the
// session (a server change logs in again with it) and every other copy is wiped.
void CSceneServerSelect::SendTypedLogin() {
  CApp* pApp = m_pApp;
  m_pOk->Select(kBoxFrameOff);
  m_pCancel->Select(kBoxFrameOff);
  StoreSettings();
  // A result other than 0 counts as not sent, and so does a missing network manager (1): the
  // buttons come back, and the state and typed text stay for another try.
  const int nSent = pApp->m_pNetworkMgr ? pApp->m_pNetworkMgr->ReqLogin(m_Box.GetId(), m_Box.GetPassword(), kMajor, kMinor, 0) : 1;
  if (nSent != 0) {
    m_pOk->Enable();
    m_pCancel->Enable();
    return;
  }
  CSessionData* pSession = pApp->m_pSessionData;
  if (pSession && !pSession->Login().s_bLoggedIn && !pSession->Record().s_bTicketValid) {
    pSession->SetUserId(m_Box.GetId());
    CSessionData::SLogin& login = pSession->Login();
    pSession->WipePassword();
    // Copies the session field's full size, so the box's password buffer must be at least as long.
    // It has to come before m_Box.Wipe below.
    std::memcpy(login.s_szPassword, m_Box.GetPassword(), sizeof login.s_szPassword);
  }
  if (pApp->m_pEditBox0) pApp->m_pEditBox0->Wipe();
  m_Box.Wipe(false);
  SetState(eSelWaiting);
}

void CSceneServerSelect::EnterCoverClosing() { m_aSprite[eCoverClose].SetFrame(0); }

void CSceneServerSelect::UpdateCoverClosing() {
  if (m_aSprite[eCoverClose].GetFrameNo() >= 3) {
    m_aSprite[eCoverClose].SetFrame(3);
    SetState(eSelList);
  } else {
    m_aSprite[eCoverClose].Advance();
  }
}

void CSceneServerSelect::EnterAccepted() { m_nTicks = 0; }

void CSceneServerSelect::UpdateAccepted() {
  m_aSprite[eCoverEffect].Advance();
  // With kAcceptTicks at 40, the first 39 calls only animate; the 40th asks for the notice text
  // and leaves.
  if (++m_nTicks < kAcceptTicks) return;
  if (m_pApp->m_pNetworkMgr) m_pApp->m_pNetworkMgr->ReqNoticeText();
  Leave(eSceneInformation);
  SetState(eSelLeaving);
}

void CSceneServerSelect::EnterWaiting() {
  m_aSprite[eWaitingWarning].Rewind();
  m_aSprite[eWaitingNumber].Rewind();
}

// The cover closes first, and the count-down starts only when it has reached frame 3. The leaving
// state is set before the scene change, and OnError then ignores a late error.
void CSceneServerSelect::UpdateWaiting() {
  UpdateBoxButtons();
  CSpriteAni& cover = m_aSprite[eCoverClose];
  if (cover.GetFrameNo() < 3) {
    cover.Advance();
    return;
  }
  cover.SetFrame(3);
  m_aSprite[eWaitingWarning].Advance();
  if (!m_aSprite[eWaitingNumber].Advance()) return;
  // One run of the count-down without a reply: the disconnect screen with 100.
  SetState(eSelLeaving);
  if (m_pApp->m_pNetworkMgr) m_pApp->m_pNetworkMgr->SetCloseReason(kWaitFailed);
  m_pApp->ChangeSceneFadeSlide(eSceneDisconnect);
}

void CSceneServerSelect::EnterRefused() { m_nTicks = 0; }

void CSceneServerSelect::UpdateRefused() {
  m_aSprite[eWarning].Advance();
  m_aSprite[eCoverClose].SetFrame(3);
  if (++m_nTicks >= kRefusedTicks) SetState(eSelList);
}
