/*
 * Keeps one input line in a fixed, zero-terminated buffer and edits it at a byte caret, with the
 * DbcsText helpers finding the character boundaries. Typed bytes, deletions and compositions
 * change the buffer through Remove and Open, which shift the tail and keep length and closing zero
 * in step. While a character composes, its m_nRoom bytes lie in the text directly after the caret,
 * so the next composition or result first takes them out. SetLimit has to come before input, since
 * the limit starts at 0 and nothing fits under it. The candidate list is separate from the text
 * and is turned into one display line whenever it is set or paged.
 */
#include "ImeInputCore.h"

#include <cstdio>
#include <cstring>

#include "DbcsText.h"

namespace {

uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// CANDIDATELIST: size, style, count, selection, page start, page size, then count offsets
// from the block's start to zero-terminated strings.
const uint32_t kCandHeader = 24;

}  // namespace

CImeInputCore::CImeInputCore(int32_t nCodePage)
    : m_nCodePage(nCodePage),
      m_nLimit(0),
      m_nLength(0),
      m_nFirstCand(0),
      m_nCandCount(0),
      m_bActive(0),
      m_nBlink(0),
      m_nCaret(0),
      m_bComposing(0),
      m_nRoom(0),
      m_nLead(-1),
      m_bBackAtStart(0) {
  memset(m_szText, 0, sizeof(m_szText));
  memset(m_szComp, 0, sizeof(m_szComp));
  memset(m_szCand, 0, sizeof(m_szCand));
}

// Clamps to 0..255. Text already stored is not cut when the limit drops; GetText applies the new
// limit as it reads.
void CImeInputCore::SetLimit(int32_t nLimit) {
  m_nLimit = nLimit < 0 ? 0 : (nLimit > kTextBytes - 1 ? kTextBytes - 1 : nLimit);
}

// The limit, the composition buffer and the candidates survive a clear. The waiting lead byte has
// to go, or the next byte typed would pair with it.
void CImeInputCore::Clear() {
  memset(m_szText, 0, sizeof(m_szText));
  m_nLength = m_nCaret = m_bBackAtStart = m_bComposing = m_nRoom = 0;
  m_nLead = -1;
}

void CImeInputCore::GetText(char* pOut, int32_t nSize) const {
  if (!pOut) return;
  const int32_t n = DbcsText::Floor(m_szText, m_nLength, m_nLimit, m_nCodePage);
  DbcsText::CopyBounded(pOut, nSize, m_szText, n, m_nCodePage);
}

void CImeInputCore::SetText(const char* pText) {
  const int32_t nLen = DbcsText::Whole(pText, DbcsText::Length(pText, kTextBytes - 1), m_nCodePage);
  const int32_t n = DbcsText::Floor(pText, nLen, m_nLimit, m_nCodePage);
  memset(m_szText, 0, sizeof(m_szText));
  if (n > 0) memcpy(m_szText, pText, static_cast<size_t>(n));
  m_nLength = n;
  // The old caret is fitted to the new text: at 8 with 5 bytes loaded it comes back to 5.
  m_nCaret = DbcsText::Floor(m_szText, m_nLength, m_nCaret, m_nCodePage);
  m_bComposing = m_nRoom = 0;
  m_nLead = -1;
}

void CImeInputCore::AppendBlank() {
  // The blank must leave the length below the limit, not at it: with limit 10 a text of 8 bytes
  // grows to 9, while one of 9 stays as it is.
  if (m_nLength + 1 >= m_nLimit) return;
  m_szText[m_nLength++] = ' ';
  m_szText[m_nLength] = 0;
  m_nCaret = m_nLength;
  m_bComposing = m_nRoom = 0;
  m_szComp[0] = 0;
}

void CImeInputCore::Home() {
  Settle();
  m_nCaret = 0;
}
void CImeInputCore::End() {
  Settle();
  m_nCaret = m_nLength;
}
void CImeInputCore::Left() {
  Settle();
  m_nCaret = DbcsText::Previous(m_szText, m_nLength, m_nCaret, m_nCodePage);
}
void CImeInputCore::Right() {
  Settle();
  m_nCaret = DbcsText::Floor(m_szText, m_nLength, m_nCaret, m_nCodePage);
  m_nCaret += DbcsText::CharBytes(m_szText, m_nLength, m_nCaret, m_nCodePage);
}
void CImeInputCore::SnapCaret() {
  Settle();
  m_nCaret = DbcsText::Ceil(m_szText, m_nLength, m_nCaret, m_nCodePage);
}

int32_t CImeInputCore::IsCaretOn() {
  // Each call advances the counter, so the blink rate follows the call rate: the caret is on for
  // counts 6 to 10, five calls in every eleven.
  if (++m_nBlink >= kBlinkWrap) m_nBlink = 0;
  return m_nBlink > 5;
}

void CImeInputCore::Settle() {
  // An edit or a caret move while a character is composing keeps it as typed text: the
  // composition only ever stands right at the caret.
  m_bComposing = m_nRoom = 0;
}

// A range of no bytes or one outside the text is ignored, so callers can pass m_nRoom while it is
// 0. The move takes one byte more than the tail, which carries the closing zero along.
void CImeInputCore::Remove(int32_t nAt, int32_t nBytes) {
  if (nAt < 0 || nBytes <= 0 || nAt + nBytes > m_nLength) return;
  memmove(m_szText + nAt, m_szText + nAt + nBytes, static_cast<size_t>(m_nLength - nAt - nBytes + 1));
  m_nLength -= nBytes;
}

int32_t CImeInputCore::Open(int32_t nAt, int32_t nBytes) {
  // Only the buffer size is tested here; m_nLimit is the callers' business. The gap still holds
  // old bytes afterwards, so a caller must fill it at once.
  if (nAt < 0 || nAt > m_nLength || nBytes <= 0 || m_nLength + nBytes > kTextBytes - 1) return 0;
  memmove(m_szText + nAt + nBytes, m_szText + nAt, static_cast<size_t>(m_nLength - nAt + 1));
  m_nLength += nBytes;
  return 1;
}

void CImeInputCore::Char(uint8_t nChar) {
  Settle();
  if (nChar == 8) {
    m_nLead = -1;
    if (m_nCaret <= 0) {
      m_bBackAtStart = 0;
      return;
    }
    const int32_t nAt = DbcsText::Previous(m_szText, m_nLength, m_nCaret, m_nCodePage);
    Remove(nAt, m_nCaret - nAt);
    m_nCaret = nAt;
    if (m_nCaret == 0) m_bBackAtStart = 1;
    return;
  }
  // The control character test is skipped while a lead byte waits, because the byte is then taken
  // as the trail half. Backspace and Enter are handled in either case and drop the waiting lead.
  if (nChar == 13 || (m_nLead < 0 && (nChar < 0x20 || nChar == 0x7F))) {
    m_nLead = -1;  // Enter and the other control characters stay out of the text
    return;
  }
  // A double-byte character comes as two messages: it goes in whole, or not at all.
  if (m_nLead < 0 && DbcsText::IsLead(nChar, m_nCodePage)) {
    m_nLead = nChar;
    return;
  }
  const int32_t nBytes = m_nLead >= 0 ? 2 : 1;
  const char pair[2] = {static_cast<char>(m_nLead >= 0 ? m_nLead : nChar), static_cast<char>(nChar)};
  // Reset before the space check, so a character that is refused leaves no lead byte behind to
  // join the next one.
  m_nLead = -1;
  if (m_nLength + nBytes > m_nLimit || !Open(m_nCaret, nBytes)) return;
  memcpy(m_szText + m_nCaret, pair, static_cast<size_t>(nBytes));
  m_nCaret += nBytes;
}

void CImeInputCore::Delete() {
  Settle();
  const int32_t nAt = DbcsText::Floor(m_szText, m_nLength, m_nCaret, m_nCodePage);
  Remove(nAt, DbcsText::CharBytes(m_szText, m_nLength, nAt, m_nCodePage));
  m_nCaret = nAt;
}

void CImeInputCore::CompositionUpdate(const char* pComp, int32_t nBytes) {
  nBytes = pComp && nBytes > 0 ? DbcsText::Whole(pComp, nBytes, m_nCodePage) : 0;
  DbcsText::CopyBounded(m_szComp, kCompBytes, pComp ? pComp : "", nBytes, m_nCodePage);
  // The text shows at most two bytes of the composition, while m_szComp above holds as much of it
  // as its 10 bytes allow.
  const int32_t n = DbcsText::Floor(pComp, nBytes, 2, m_nCodePage);
  // The old composing bytes leave before the limit is tested. With limit 10, length 10 and m_nRoom
  // 2, the length falls to 8 and a new two-byte character fits again.
  Remove(m_nCaret, m_nRoom);
  m_nRoom = 0;
  if (n > 0 && m_nLength + n <= m_nLimit && Open(m_nCaret, n)) {
    memcpy(m_szText + m_nCaret, pComp, static_cast<size_t>(n));
    m_nRoom = n;
  }
  m_bComposing = m_nRoom > 0;
}

void CImeInputCore::CompositionResult(const char* pResult, int32_t nBytes) {
  nBytes = pResult && nBytes > 0 ? DbcsText::Whole(pResult, nBytes, m_nCodePage) : 0;
  if (nBytes <= 0) {
    // The composing character is the result.
    m_nCaret += m_nRoom;
    m_nRoom = m_bComposing = 0;
    return;
  }
  Remove(m_nCaret, m_nRoom);
  m_nRoom = 0;
  // Measured after the composing bytes are gone, so the result can use their space. A lowered
  // limit can make this negative, which counts as no space.
  const int32_t nFit = m_nLimit - m_nLength;
  const int32_t n = DbcsText::Floor(pResult, nBytes, nFit < 0 ? 0 : nFit, m_nCodePage);
  if (n > 0 && Open(m_nCaret, n)) {
    memcpy(m_szText + m_nCaret, pResult, static_cast<size_t>(n));
    m_nCaret += n;
  }
  m_bComposing = 0;
}

int32_t CImeInputCore::SetCandidates(const uint8_t* pList, uint32_t nBytes) {
  m_vCandidates.clear();
  m_nCandCount = 0;
  int32_t bWhole = 0;
  if (pList && nBytes >= kCandHeader) {
    // The block's own size field is believed only up to the nBytes really passed in.
    const uint32_t nSize = ReadU32(pList) < nBytes ? ReadU32(pList) : nBytes;
    const uint32_t nCount = ReadU32(pList + 8);
    // Dividing the space left, instead of multiplying the count, keeps a huge count from
    // overflowing. A block of 40 bytes has room for (40 - 24) / 4 = 4 offsets.
    bWhole = nSize >= kCandHeader && nCount <= (nSize - kCandHeader) / 4;
    for (uint32_t i = 0; bWhole && i < nCount; ++i) {
      const uint32_t nAt = ReadU32(pList + kCandHeader + 4 * i);
      const void* pEnd = nAt < nSize ? memchr(pList + nAt, 0, nSize - nAt) : nullptr;
      // A string must start behind the offset table and end inside the block. One bad entry
      // discards the whole list, so a partial list is never shown.
      if (nAt < kCandHeader + 4 * nCount || !pEnd) {
        bWhole = 0;
        break;
      }
      m_vCandidates.emplace_back(reinterpret_cast<const char*>(pList + nAt));
    }
    if (!bWhole) m_vCandidates.clear();
  }
  m_nCandCount = static_cast<int32_t>(m_vCandidates.size());
  // The page position survives an update as long as it still points into the new list.
  if (m_nFirstCand >= m_nCandCount) m_nFirstCand = 0;
  FillCandidateText();
  return bWhole;
}

void CImeInputCore::CloseCandidates() {
  m_vCandidates.clear();
  m_nCandCount = m_nFirstCand = 0;
  m_szCand[0] = 0;
}

void CImeInputCore::PageCandidates(int32_t nDelta) {
  const int32_t n = m_nFirstCand + nDelta;
  // A step before the start stops at 0, but one past the end changes nothing: with 20 candidates,
  // 9 plus 9 gives 18, and another 9 leaves it at 18.
  if (n < 0)
    m_nFirstCand = 0;
  else if (n < m_nCandCount)
    m_nFirstCand = n;
  FillCandidateText();
}

void CImeInputCore::FillCandidateText() {
  // "1.first 2.second ..." as far as it fits, whole characters only.
  std::string strLine;
  // Numbers restart at 1 on each page, so they name the position on the page and not the index in
  // the list.
  for (int32_t i = 0; i < kPage && m_nFirstCand + i < m_nCandCount; ++i) {
    char szNo[8];
    snprintf(szNo, sizeof(szNo), "%d.", static_cast<int>(i + 1));
    if (i) strLine += ' ';
    strLine += szNo;
    strLine += m_vCandidates[static_cast<size_t>(m_nFirstCand + i)];
  }
  DbcsText::CopyBounded(m_szCand, kCandBytes, strLine.data(), static_cast<int32_t>(strLine.size()), m_nCodePage);
}
