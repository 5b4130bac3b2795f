/*
 * Stores received memos and their senders in two parallel arrays, filled from slot 0 upward, and
 * splits a memo's text into display lines. Add appends behind the stored memos, and Open moves the
 * shown slot and the unread mark. When the arrays are full, Add lets MakeRoom shift the remaining
 * slots down, which changes their numbers and the text behind pointers handed out earlier.
 */
#include "MemoStore.h"

#include <cstring>

#include "DbcsText.h"

namespace {

const int32_t kCodePage = 949;
const int32_t kLineBytes = 30;

}  // namespace

CMemoStore::CMemoStore() : m_aszText(), m_aszSender(), m_nCount(0), m_nFirstUnread(0), m_nShown(0) {}

void CMemoStore::Clear() {
  std::memset(m_aszText, 0, sizeof(m_aszText));
  std::memset(m_aszSender, 0, sizeof(m_aszSender));
  m_nCount = m_nFirstUnread = m_nShown = 0;
}

bool CMemoStore::MakeRoom() {
  // Every slot before the one shown has been read; the shown one stays while it is read.
  const int32_t n = m_nShown < m_nFirstUnread ? m_nShown : m_nFirstUnread;
  if (n <= 0) return false;
  // With 50 stored, slot 7 shown and 12 the first unread, 7 slots go: 43 stay, the shown memo
  // becomes slot 0 and the first unread 5.
  const size_t nKept = static_cast<size_t>(m_nCount - n);
  std::memmove(m_aszText[0], m_aszText[n], sizeof(m_aszText[0]) * nKept);
  std::memmove(m_aszSender[0], m_aszSender[n], sizeof(m_aszSender[0]) * nKept);
  m_nCount -= n;
  std::memset(m_aszText[m_nCount], 0, sizeof(m_aszText[0]) * static_cast<size_t>(kSlots - m_nCount));
  std::memset(m_aszSender[m_nCount], 0, sizeof(m_aszSender[0]) * static_cast<size_t>(kSlots - m_nCount));
  m_nFirstUnread -= n;
  m_nShown -= n;
  return true;
}

int CMemoStore::Add(const char* pText, const char* pSender) {
  if (m_nCount >= kSlots && !MakeRoom()) return 0;
  const char* pT = pText != 0 ? pText : "";
  const char* pS = pSender != 0 ? pSender : "";
  DbcsText::CopyBounded(m_aszText[m_nCount], kTextSize, pT, DbcsText::Whole(pT, DbcsText::Length(pT, 1 << 16), kCodePage),
                        kCodePage);
  DbcsText::CopyBounded(m_aszSender[m_nCount], kNameSize, pS,
                        DbcsText::Whole(pS, DbcsText::Length(pS, 1 << 16), kCodePage), kCodePage);
  // The unread mark is not touched, so the new memo counts as unread.
  ++m_nCount;
  return 1;
}

const char* CMemoStore::Open(int32_t nSlot) {
  if (nSlot < 0 || nSlot >= m_nCount) return 0;
  m_nShown = nSlot;
  // The mark only moves forward: with 3 as the first unread, opening slot 5 makes it 6, while
  // opening slot 1 leaves it.
  if (nSlot >= m_nFirstUnread) m_nFirstUnread = nSlot + 1;
  return m_aszText[nSlot];
}

const char* CMemoStore::GetText(int32_t nSlot) const {
  return nSlot >= 0 && nSlot < m_nCount ? m_aszText[nSlot] : "";
}

const char* CMemoStore::GetSender(int32_t nSlot) const {
  return nSlot >= 0 && nSlot < m_nCount ? m_aszSender[nSlot] : "";
}

int32_t SplitMemoLines(const char* pText, char (*pLines)[31], int32_t nLines) {
  for (int32_t i = 0; i < nLines; ++i) pLines[i][0] = 0;
  if (pText == 0 || nLines < 1) return 0;
  int32_t nLine = 0, nCol = 0;
  for (const char* p = pText; *p != 0 && nLine < nLines;) {
    // Tested before the width, so 30 bytes followed by a line break make one line and no empty one
    // after it. A lone "\r" is kept as text.
    if (p[0] == '\r' && p[1] == '\n') {
      pLines[nLine][nCol] = 0;
      ++nLine;
      nCol = 0;
      p += 2;
      continue;
    }
    // The wrap waits for the next byte: 35 bytes give lines of 30 and 5, and exactly 30 give one
    // line.
    if (nCol == kLineBytes) {
      pLines[nLine][nCol] = 0;
      ++nLine;
      nCol = 0;
      if (nLine >= nLines) break;
    }
    pLines[nLine][nCol++] = *p++;
    pLines[nLine][nCol] = 0;
  }
  // An empty text still counts as one line.
  return nLine < nLines ? nLine + 1 : nLines;
}
