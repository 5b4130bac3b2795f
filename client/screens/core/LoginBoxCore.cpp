/*
 * Keeps the login box's ID, password, mask, focus and save flag. TakeText copies the edit box's
 * text into the focused field, and Focus hands back the text of the field now focused, so the
 * caller must replace the edit box's text whenever the focus changes.
 */
#include "LoginBoxCore.h"

#include <cstring>

#include "DbcsText.h"
#include "SecureWipe.h"

namespace {
const int32_t kCodePage = 949;
}  // namespace

ELoginField LoginFields::FieldAt(int32_t x, int32_t y) {
  // The limits are exclusive: x 117 to 262, with y 265 to 278 for the ID and 310 to 328 for the
  // password.
  if (x <= 116 || x >= 263) return eFieldNone;
  if (y > 264 && y < 279) return eFieldId;
  if (y > 309 && y < 329) return eFieldPassword;
  return eFieldNone;
}

bool LoginFields::InCheckBox(int32_t x, int32_t y) { return x >= 117 && x <= 129 && y >= 334 && y <= 344; }

int32_t LoginFields::Cut(const char* pText, int32_t nLen, char* pOut) {
  if (!pText || nLen < 0) {
    pText = "";
    nLen = 0;
  }
  const int32_t nWhole = DbcsText::Whole(pText, DbcsText::Length(pText, nLen), kCodePage);
  return DbcsText::CopyBounded(pOut, kLimit + 1, pText, nWhole, kCodePage);
}

CLoginBoxCore::CLoginBoxCore() : m_szId(), m_szPassword(), m_szMask(), m_eFocus(eFieldId), m_bSave(0), m_bLatch(0) {}

CLoginBoxCore::~CLoginBoxCore() { Wipe(true); }

void CLoginBoxCore::Reset() {
  Wipe(true);
  m_eFocus = eFieldId;
  m_bLatch = 0;
}

void CLoginBoxCore::LoadSaved(uint32_t bSave, const char* pId, uint32_t nLen) {
  m_bSave = bSave ? 1 : 0;
  // With saving off, the ID and the focus stay as Reset left them.
  if (!m_bSave) return;
  if (nLen > LoginFields::kSavedRead) nLen = LoginFields::kSavedRead;
  LoginFields::Cut(pId, static_cast<int32_t>(nLen), m_szId);
  m_eFocus = eFieldPassword;
}

void CLoginBoxCore::TakeText(const char* pText) {
  const int32_t nMax = 1 << 16;  // the edit box gives a terminated text
  if (m_eFocus == eFieldId) {
    LoginFields::Cut(pText, nMax, m_szId);
    return;
  }
  const int32_t n = LoginFields::Cut(pText, nMax, m_szPassword);
  // Cleared first so that a shorter password leaves no old stars behind. n counts bytes, so a
  // two-byte character shows as two stars.
  std::memset(m_szMask, 0, sizeof m_szMask);
  std::memset(m_szMask, '*', static_cast<size_t>(n));
}

const char* CLoginBoxCore::Focus(ELoginField eField) {
  if (eField == eFieldId || eField == eFieldPassword) m_eFocus = eField;
  return m_eFocus == eFieldId ? m_szId : m_szPassword;
}

void CLoginBoxCore::Press(bool bDown, int32_t x, int32_t y) {
  if (!bDown) {
    m_bLatch = 0;
    return;
  }
  // A press counts once, where it begins: dragging onto the check box with the button held does
  // not toggle it.
  if (m_bLatch) return;
  m_bLatch = 1;
  if (LoginFields::InCheckBox(x, y)) m_bSave ^= 1;
}

void CLoginBoxCore::Wipe(bool bAll) {
  SecureWipe(m_szPassword, sizeof m_szPassword);
  SecureWipe(m_szMask, sizeof m_szMask);
  if (bAll) SecureWipe(m_szId, sizeof m_szId);
}
