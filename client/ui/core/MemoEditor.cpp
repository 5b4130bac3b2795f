/*
 * Edits a recipient and up to six memo lines through a single edit box, which holds the text of
 * one of them at a time. Every move follows the same order: store the box into the field or line
 * it serves, change the position, then load the new text and place the caret. m_nField and
 * m_nCurrent say where the box's text belongs, so they must change together with its contents.
 * SetEditBox has to come before the actions that use the box, as the pointer starts null.
 */
#include "MemoEditor.h"

#include <cstring>

#include "DbcsText.h"
#include "MemoStore.h"

namespace {

const int32_t kCodePage = 949;

// Null counts as empty text, and the source is scanned for its end over at most 65536 bytes.
void Copy(char* pDst, int32_t nSize, const char* pSrc) {
  const char* p = pSrc != 0 ? pSrc : "";
  DbcsText::CopyBounded(pDst, nSize, p, DbcsText::Length(p, 1 << 16), kCodePage);
}

}  // namespace

CMemoEditor::CMemoEditor() : m_pEdit(0), m_szRecipient(), m_aszLine(), m_nField(eRecipient), m_nCurrent(0), m_nLast(0) {}

void CMemoEditor::Reset() {
  m_szRecipient[0] = 0;
  ClearLines();
  m_nField = eRecipient;
}

void CMemoEditor::ClearLines() {
  std::memset(m_aszLine, 0, sizeof(m_aszLine));
  m_nCurrent = m_nLast = 0;
}

void CMemoEditor::SetRecipient(const char* pText) { Copy(m_szRecipient, kRecipientSize, pText); }

void CMemoEditor::StoreCurrent() { m_pEdit->GetText(m_aszLine[m_nCurrent], kLineSize); }

// Leaves the caret at the end; callers that want another position set it afterwards.
void CMemoEditor::LoadLine(int32_t nLine) {
  m_pEdit->Clear();
  m_pEdit->SetText(m_aszLine[nLine]);
  m_pEdit->SetCaretEnd();
}

void CMemoEditor::ToggleField() {
  // A running composition blocks the move, as its unfinished character would otherwise be stored
  // as text and the box reloaded under the input method.
  if (m_pEdit->IsComposing()) return;
  if (m_nField == eRecipient) {
    m_pEdit->GetText(m_szRecipient, kRecipientSize);
    // The limit changes before the load, so the new text is set under the limit of its own field.
    m_pEdit->SetLimit(kLineLimit);
    LoadLine(m_nCurrent);
    m_nField = eBody;
  } else {
    StoreCurrent();
    m_pEdit->SetLimit(kRecipientLimit);
    m_pEdit->Clear();
    m_pEdit->SetText(m_szRecipient);
    m_pEdit->SetCaretEnd();
    m_nField = eRecipient;
  }
}

void CMemoEditor::NewLine() {
  if (m_nField != eBody || m_pEdit->IsComposing()) return;
  // Line indexes run from 0 to 5, so Enter does nothing once the last line is 5.
  if (m_nLast >= kLines - 1 || m_nCurrent >= kLines - 1) return;
  StoreCurrent();
  ++m_nCurrent;
  ++m_nLast;
  LoadLine(m_nCurrent);
}

void CMemoEditor::LineUp() {
  if (m_nField != eBody || m_pEdit->IsComposing() || m_nCurrent <= 0) return;
  StoreCurrent();
  // Read before LoadLine, which moves the caret to the end; setting it again keeps the column.
  const int32_t nCaret = m_pEdit->GetCaret();
  --m_nCurrent;
  LoadLine(m_nCurrent);
  m_pEdit->SetCaret(nCaret);
}

void CMemoEditor::LineDown() {
  if (m_nField != eBody || m_pEdit->IsComposing() || m_nCurrent >= m_nLast) return;
  StoreCurrent();
  const int32_t nCaret = m_pEdit->GetCaret();
  ++m_nCurrent;
  LoadLine(m_nCurrent);
  m_pEdit->SetCaret(nCaret);
}

void CMemoEditor::RemoveLine(int32_t nLine) {
  for (int32_t i = nLine; i < m_nLast; ++i) std::memcpy(m_aszLine[i], m_aszLine[i + 1], kLineSize);
  std::memset(m_aszLine[m_nLast], 0, kLineSize);
  --m_nLast;
}

void CMemoEditor::JoinNext() {
  if (m_nField != eBody) return;
  // The lengths below are taken from the stored lines, so the box's latest text has to be in them
  // first.
  StoreCurrent();
  const int32_t nLen = DbcsText::Length(m_aszLine[m_nCurrent], kLineSize);
  if (!m_pEdit->IsDeleteAtEnd() || m_pEdit->GetCaret() < nLen || m_nCurrent >= m_nLast) return;
  const int32_t nNext = DbcsText::Length(m_aszLine[m_nCurrent + 1], kLineSize);
  if (nLen + nNext > 29) return;
  // The extra byte is the zero. At most 29 bytes of text come together, so the joined line stays
  // within its 31 bytes.
  std::memcpy(m_aszLine[m_nCurrent] + nLen, m_aszLine[m_nCurrent + 1], static_cast<size_t>(nNext) + 1);
  RemoveLine(m_nCurrent + 1);
  LoadLine(m_nCurrent);
  m_pEdit->SetCaret(nLen);
}

void CMemoEditor::JoinPrevious() {
  if (m_nField != eBody) return;
  if (m_pEdit->GetCaret() != 0 || m_nCurrent <= 0 || !m_pEdit->IsBackAtStart()) return;
  StoreCurrent();
  const int32_t nPrev = DbcsText::Length(m_aszLine[m_nCurrent - 1], kLineSize);
  const int32_t nLen = DbcsText::Length(m_aszLine[m_nCurrent], kLineSize);
  if (nPrev + nLen > 30) return;
  // Here 30 bytes are the most, which with the zero fills the line exactly: 18 and 12 join, 18 and
  // 13 do not.
  std::memcpy(m_aszLine[m_nCurrent - 1] + nPrev, m_aszLine[m_nCurrent], static_cast<size_t>(nLen) + 1);
  RemoveLine(m_nCurrent);
  --m_nCurrent;
  LoadLine(m_nCurrent);
  // The caret goes to the seam, where the previous line used to end.
  m_pEdit->SetCaret(nPrev);
}

void CMemoEditor::Step() {
  if (m_nField == eRecipient)
    m_pEdit->GetText(m_szRecipient, kRecipientSize);
  else
    StoreCurrent();
}

void CMemoEditor::PutRecipient(const char* pName) {
  if (m_nField == eBody) ToggleField();
  // A composition keeps the edit box in the body: the name still becomes the recipient.
  SetRecipient(pName);
  // Still in the body means the box holds a memo line, which the name must not overwrite.
  if (m_nField != eRecipient) return;
  m_pEdit->Clear();
  m_pEdit->SetText(m_szRecipient);
  m_pEdit->SetCaretEnd();
}

// Sets only the field and the limit; the box's contents and the current line are the caller's to
// prepare.
void CMemoEditor::StartInRecipient() {
  m_nField = eRecipient;
  m_pEdit->SetLimit(kRecipientLimit);
}

void CMemoEditor::StartInBody() {
  m_nField = eBody;
  m_pEdit->SetLimit(kReplyLimit);
}

void CMemoEditor::JoinLines(char* pOut, int32_t nSize) const {
  if (nSize < 1) return;
  // Six lines of 30 bytes and five line breaks need at most 190 of these 198 bytes, so the cut to
  // the body size happens only in the final copy.
  char szAll[kLines * (kLineSize + 2)];
  int32_t n = 0;
  for (int32_t i = 0; i <= m_nLast && i < kLines; ++i) {
    if (i > 0) {
      szAll[n++] = '\r';
      szAll[n++] = '\n';
    }
    const int32_t nLen = DbcsText::Length(m_aszLine[i], kLineSize - 1);
    std::memcpy(szAll + n, m_aszLine[i], static_cast<size_t>(nLen));
    n += nLen;
  }
  const int32_t nMax = nSize < kBodySize ? nSize : kBodySize;
  DbcsText::CopyBounded(pOut, nMax, szAll, n, kCodePage);
}

void CMemoEditor::ShowText(const char* pText) {
  ClearLines();
  SplitMemoLines(pText, m_aszLine, kLines);
}
