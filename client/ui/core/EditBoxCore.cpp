/*
 * Sorts the key and character messages of a text field and builds the text copy that its readers
 * see. The message handlers return an action and leave flags behind; the composing flag they set
 * later decides whether BuildText merges a composition and whether it applies the byte limit. Each
 * BuildText call replaces the text copy, the caret and the composition range. Reset or SetLimit
 * has to run before text is built, because a newly constructed object has a limit of 0 and would
 * keep no text.
 */
#include "EditBoxCore.h"

#include <cstring>

#include "DbcsText.h"
#include "SecureWipe.h"

CEditBoxCore::CEditBoxCore()
    : m_nCaret(0),
      m_nLimit(0),
      m_Blink(),
      m_bActive(0),
      m_nLanguage(0),
      m_nCompStart(-1),
      m_nCompEnd(-1),
      m_nClauses(0),
      m_bBackAtStart(0),
      m_bDeleteAtEnd(0),
      m_bCharacter(0),
      m_bEscape(0),
      m_bComposing(0),
      m_bResult(0),
      m_bImeOpened(0) {
  memset(m_szText, 0, sizeof(m_szText));
  memset(m_Attributes, 0, sizeof(m_Attributes));
  memset(m_szBefore, 0, sizeof(m_szBefore));
  memset(m_szAfter, 0, sizeof(m_szAfter));
  memset(m_szComposition, 0, sizeof(m_szComposition));
  memset(m_Clauses, 0, sizeof(m_Clauses));
}

// The assignment replaces every field, so a language, limit or active state set earlier is lost
// and has to be set again.
void CEditBoxCore::Reset() {
  *this = CEditBoxCore();
  m_nLimit = kDefaultLimit;
  m_Blink = CCaretBlink(kBlinkPeriod);
  m_bCharacter = 1;
}

void CEditBoxCore::SetActive(int32_t bActive) { m_bActive = bActive ? 1 : 0; }

void CEditBoxCore::Deactivate() { m_bActive = m_bComposing = m_bImeOpened = 0; }

EEditAction CEditBoxCore::KeyDown(uint32_t nKey, int32_t nCaret, int32_t nLength) {
  m_Blink.Restart();
  switch (nKey) {
    case eKeyBack:
      // Written only on a Backspace press, so the flag keeps its value while other keys go by.
      m_bBackAtStart = nCaret == 0;
      break;
    case eKeyReturn:
      // Enter that takes a Japanese result ends the composition.
      if (m_bResult && m_bComposing) m_bComposing = 0;
      break;
    case eKeyControl:
    case eKeySpace:
      return eEditDrop;  // a typed space still comes as a character
    case eKeyEscape:
      // During a composition Escape leaves the flag alone; the control does not get the key in
      // either case.
      if (!m_bComposing) m_bEscape = 1;
      return eEditDrop;
    case eKeyDelete:
      m_bDeleteAtEnd = nCaret >= nLength;
      break;
    default:
      break;
  }
  return nKey == eKeySnapshot ? eEditToGame : eEditPlace;
}

EEditAction CEditBoxCore::KeyUp(uint32_t nKey) { return nKey == eKeySnapshot ? eEditToGame : eEditPlace; }

EEditAction CEditBoxCore::Char(uint32_t nChar, bool bControl) {
  m_bCharacter = 1;
  if (bControl || !m_bActive) return eEditDrop;
  // Enter, Tab, Escape and every other control character stay out of the text; Backspace
  // is the control's delete.
  if (nChar == eKeyBack) return eEditPass;
  if (nChar < 0x20 || nChar == 0x7F) return eEditDrop;
  return eEditPass;
}

int32_t CEditBoxCore::StartComposition() {
  if (m_nLanguage != eJapanese) return 0;
  int32_t bOpen = 0;
  // An inactive field still counts as composing, but does not ask for the IME to be opened.
  if (m_bActive) {
    m_bImeOpened = 1;
    bOpen = 1;
  }
  m_bComposing = 1;
  return bOpen;
}

void CEditBoxCore::Composition(bool bResult, bool bString, const uint8_t* pAttr, int32_t nAttr) {
  // Cleared first, so that a shorter attribute list leaves no old values behind it.
  memset(m_Attributes, 0, sizeof(m_Attributes));
  if (pAttr && nAttr > 0) memcpy(m_Attributes, pAttr, static_cast<size_t>(nAttr < kBytes ? nAttr : kBytes));
  // A message with both flags counts as a result. The composing flag stays set here, and KeyDown
  // clears it when Enter finds it together with m_bResult.
  if (bResult) {
    m_bCharacter = m_bEscape = 1;
    if (m_nLanguage == eJapanese) m_bResult = 1;
  } else if (bString) {
    m_bCharacter = m_bEscape = 0;
    if (m_nLanguage == eJapanese) {
      m_bComposing = 1;
      m_bResult = 0;
    }
  }
}

int32_t CEditBoxCore::Room(int32_t nText, int32_t nSelected) const {
  // With limit 80, 78 bytes of text and 5 selected, 7 bytes may go in; with 85 bytes and no
  // selection the result is 0, not -5.
  const int32_t n = m_nLimit - (nText - nSelected);
  return n < 0 ? 0 : n;
}

int32_t CEditBoxCore::CutToLimit(const char* pText, int32_t nLen, int32_t nLimit, int32_t nCodePage) {
  if (nLen <= nLimit) return nLen;
  return DbcsText::Floor(pText, nLen, nLimit < 0 ? 0 : nLimit, nCodePage);
}

void CEditBoxCore::Merge(const char* pText, int32_t nText, int32_t nCaret, const SEditComposition& comp,
                         char* pMerged, int32_t nCodePage) {
  // The composition stands at the caret: everything before the caret, then the
  // composition, then the rest of the text.
  const int32_t c = DbcsText::Floor(pText, nText, nCaret, nCodePage);
  DbcsText::CopyBounded(m_szBefore, kBytes, pText, c, nCodePage);
  DbcsText::CopyBounded(m_szAfter, kBytes, pText + c, nText - c, nCodePage);
  const int32_t nComp = DbcsText::CopyBounded(m_szComposition, kBytes, comp.s_pText, comp.s_nBytes, nCodePage);
  // BuildText passes at most 499 bytes of text and the composition copy holds at most 499, so both
  // fit.
  char work[kReadBytes + 2 * kBytes];
  memcpy(work, pText, static_cast<size_t>(c));
  memcpy(work + c, m_szComposition, static_cast<size_t>(nComp));
  memcpy(work + c + nComp, pText + c, static_cast<size_t>(nText - c));
  const int32_t nKept = DbcsText::CopyBounded(pMerged, kBytes, work, c + nComp + nText - c, nCodePage);
  // A long text loses its end in the copy above, so the range is clamped to the bytes kept. With
  // the caret at 10 and a composition of 4 bytes in a short text, it is 10 to 14.
  m_nCompStart = c < nKept ? c : nKept;
  m_nCompEnd = c + nComp < nKept ? c + nComp : nKept;
  m_nClauses = comp.s_pClauses && comp.s_nClauses > 0 ? (comp.s_nClauses < kMaxClauses ? comp.s_nClauses : kMaxClauses)
                                                      : 0;
  memset(m_Clauses, 0, sizeof(m_Clauses));
  if (m_nClauses) memcpy(m_Clauses, comp.s_pClauses, sizeof(uint32_t) * static_cast<size_t>(m_nClauses));
}

void CEditBoxCore::BuildText(const char* pText, int32_t nText, int32_t nCaret, const SEditComposition* pComp,
                             char* pOut, int32_t nOut, int32_t nCodePage) {
  // The control's text as GetText reads it: at most kReadBytes - 1 bytes, whole characters,
  // so that every field's limit cuts it and not the read.
  char text[kReadBytes];
  nText = DbcsText::CopyBounded(text, kReadBytes, pText ? pText : "", nText, nCodePage);
  // Both stay -1 when this call merges nothing.
  m_nCompStart = m_nCompEnd = -1;
  char merged[kBytes];
  const char* pWork = text;
  int32_t nWork = nText;
  if (pComp && MergesComposition()) {
    if (pComp->s_nBytes <= 0 || !pComp->s_pText) {
      // Cleared before the limit test below, so the limit applies again in this same call.
      m_bComposing = 0;  // the IME holds nothing any more
    } else {
      Merge(text, nText, nCaret, *pComp, merged, nCodePage);
      pWork = merged;
      nWork = DbcsText::Length(merged, kBytes);
    }
  }
  // While a Japanese composition is open the text may exceed the limit, up to the 499 bytes of the
  // copy; a cut here could leave m_nCompEnd beyond the end of the text.
  if (!(m_nLanguage != eKorean && m_bComposing)) nWork = CutToLimit(pWork, nWork, m_nLimit, nCodePage);
  const int32_t nKept = DbcsText::CopyBounded(m_szText, kBytes, pWork, nWork, nCodePage);
  if (pOut) DbcsText::CopyBounded(pOut, nOut, m_szText, nKept, nCodePage);
  m_nCaret = nCaret;
}

// Makes the strings read as empty, the text copy included, until the next BuildText. The
// attributes, clauses and composition range keep their values.
void CEditBoxCore::ForgetComposition() {
  m_szComposition[0] = m_szText[0] = m_szBefore[0] = m_szAfter[0] = 0;
}

int32_t CEditBoxCore::GetTextLength() const { return DbcsText::Length(m_szText, kBytes); }

// Wipes whole arrays, because a short text copied over a longer one leaves the old tail behind its
// terminating zero.
void CEditBoxCore::WipeCopies() {
  SecureWipe(m_szText, sizeof m_szText);
  SecureWipe(m_szBefore, sizeof m_szBefore);
  SecureWipe(m_szAfter, sizeof m_szAfter);
  SecureWipe(m_szComposition, sizeof m_szComposition);
  m_nCaret = 0;
}
