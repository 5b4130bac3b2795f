/*
 * Watches the macro keys through CInputMgr and rewrites the chat line when one is pressed together
 * with Ctrl. Update first frees the latches of released keys, then appends at most one phrase per
 * tick, the lowest key number first, and latches that key. AppendCut does the length arithmetic.
 */
#include "PlayerCtrl.h"

#include <cstring>

#include "EditBoxLink.h"
#include "InputMgr.h"

namespace {

const uint32_t kLineBuffer = 100;

// A lead byte of a double-byte character of code page 949.
bool IsLeadByte(uint8_t c) { return c >= 0x81 && c <= 0xFE; }

}  // namespace

CPlayerCtrl::CPlayerCtrl() : m_pInput(0), m_pMacroTexts(0) { Clear(); }

void CPlayerCtrl::Init(CInputMgr* pInput, const char* pMacroTexts) {
  m_pInput = pInput;
  m_pMacroTexts = pMacroTexts;
  Clear();
}

void CPlayerCtrl::Clear() { memset(m_bLatch, 0, sizeof(m_bLatch)); }

void CPlayerCtrl::Update(IEditBox* pEdit, int nMaxLength) {
  if (!m_pInput) return;
  // Runs before the early returns so that a release is noticed even without an edit box or during
  // composing.
  for (uint32_t i = 0; i < kMacros; ++i)
    if (m_bLatch[i] && !m_pInput->IsFKey(static_cast<int>(i) + 1)) m_bLatch[i] = 0;
  if (!pEdit || pEdit->IsComposing()) return;
  if (!m_pInput->IsCtrl()) return;
  for (uint32_t i = 0; i < kMacros; ++i) {
    if (m_bLatch[i] || !m_pInput->IsFKey(static_cast<int>(i) + 1)) continue;
    // The line's text is cut to 99 bytes; the box may write up to its own limit + 2 first.
    char szText[2 * kLineBuffer] = {};
    pEdit->GetText(szText);
    szText[kLineBuffer - 1] = 0;
    if (m_pMacroTexts) {
      int32_t nRoom = nMaxLength - static_cast<int32_t>(strlen(szText));
      AppendCut(szText, kLineBuffer, m_pMacroTexts + i * kMacroSize, kMacroSize - 1, nRoom);
    }
    pEdit->SetText(szText);
    pEdit->SetCaretEnd();
    m_bLatch[i] = 1;
    return;
  }
}

uint32_t CPlayerCtrl::AppendCut(char* pText, uint32_t nSize, const char* pAdd, uint32_t nAddMax, int32_t nRoom) {
  uint32_t nLen = static_cast<uint32_t>(strlen(pText));
  if (nRoom <= 0 || nLen + 1 >= nSize) return 0;
  uint32_t nLimit = static_cast<uint32_t>(nRoom);
  // One byte stays reserved for the terminator: with nSize 100 and 95 bytes of text, at most 4
  // more fit.
  if (nLimit > nSize - 1 - nLen) nLimit = nSize - 1 - nLen;
  uint32_t nTake = 0;
  while (nTake < nAddMax && pAdd[nTake]) {
    // A lead byte and its follower are taken together or not at all: with a limit of 3, two
    // double-byte characters yield only 2 bytes.
    uint32_t nChar = IsLeadByte(static_cast<uint8_t>(pAdd[nTake])) && nTake + 1 < nAddMax && pAdd[nTake + 1] ? 2 : 1;
    if (nTake + nChar > nLimit) break;
    nTake += nChar;
  }
  memcpy(pText + nLen, pAdd, nTake);
  pText[nLen + nTake] = 0;
  return nTake;
}
