#include "ChatLines.h"

#include <cstring>

#include "DbcsText.h"

namespace {
const int32_t kCodePage = 949;
}

CChatLines::CChatLines()
    : m_nX(0), m_nY(400), m_bFading(0), m_nLife(0), m_nStore(0), m_nCount(0), m_nCapacity(kSlots), m_nPage(0),
      m_nTop(0), m_nCharWidth(6), m_nLineHeight(12), m_nDefaultColour(0xFFFFFF) {
  std::memset(m_aStore, 0, sizeof(m_aStore));
  for (int32_t i = 0; i < kSlots; ++i) m_apLine[i] = m_aStore[i];
  std::memset(m_anColour, 0, sizeof(m_anColour));
  std::memset(m_anLife, 0, sizeof(m_anLife));
}

void CChatLines::Setup(int32_t nCapacity, int32_t nPage, uint32_t nDefaultColour, int32_t nLife) {
  m_nCapacity = nCapacity > kSlots ? kSlots : nCapacity < 1 ? 1 : nCapacity;
  m_nPage = nPage < 0 ? 0 : nPage > m_nCapacity ? m_nCapacity : nPage;
  m_nDefaultColour = nDefaultColour;
  m_nLife = nLife;
  m_bFading = nLife != 0 ? 1 : 0;
  m_nCount = 0;
  m_nTop = 0;
}

void CChatLines::SetMetrics(int32_t nWidth, int32_t nHeight) {
  m_nCharWidth = nWidth;
  m_nLineHeight = nHeight;
}

void CChatLines::AddLine(const char* pText, uint32_t nColour) {
  char* pSlot = m_aStore[m_nStore];
  pSlot[0] = 0;
  if (pText != 0) {
    // Lines come from other players: whole characters only, never past the slot.
    const int32_t nLen = DbcsText::Whole(pText, DbcsText::Length(pText, kSlotSize), kCodePage);
    DbcsText::CopyBounded(pSlot, kSlotSize, pText, nLen, kCodePage);
  }
  // The ring never reuses a slot a line points to: at most 1023 lines, 1024 slots.
  m_apLine[m_nCount] = pSlot;
  m_anColour[m_nCount] = nColour;
  m_anLife[m_nCount] = m_nLife;
  if (m_nCount + 1 < m_nCapacity) {
    if (m_nTop == m_nCount - m_nPage) ++m_nTop;  // a viewer on the last page follows
    ++m_nCount;
  } else {
    std::memmove(m_apLine, m_apLine + 1, sizeof(m_apLine[0]) * m_nCount);
    std::memmove(m_anColour, m_anColour + 1, sizeof(m_anColour[0]) * m_nCount);
    std::memmove(m_anLife, m_anLife + 1, sizeof(m_anLife[0]) * m_nCount);
    m_nCount = m_nCapacity - 1;
    // A viewer on the last page stays there (capacity - page would put the page one line
    // past the last); a scrolled viewer keeps its lines in view, one step further up.
    const int32_t nLast = m_nCount > m_nPage ? m_nCount - m_nPage : 0;
    if (m_nTop >= nLast)
      m_nTop = nLast;
    else
      m_nTop = m_nTop > 0 ? m_nTop - 1 : 0;
  }
  m_nStore = (m_nStore + 1) % kSlots;
}

void CChatLines::SetTop(int32_t n) {
  if (n < 0) n = 0;
  if (m_nCount >= m_nPage) {
    if (n > m_nCount - m_nPage) n = m_nCount - m_nPage;
  } else {
    n = 0;
  }
  m_nTop = n;
}

void CChatLines::RemoveAt(int32_t i) {
  const size_t nAfter = static_cast<size_t>(m_nCount - i - 1);
  std::memmove(m_apLine + i, m_apLine + i + 1, sizeof(m_apLine[0]) * nAfter);
  std::memmove(m_anColour + i, m_anColour + i + 1, sizeof(m_anColour[0]) * nAfter);
  std::memmove(m_anLife + i, m_anLife + i + 1, sizeof(m_anLife[0]) * nAfter);
  --m_nCount;
}

void CChatLines::Update() {
  if (!m_bFading) return;
  // Each line is counted down exactly once, also when the line before it goes.
  for (int32_t i = 0; i < m_nCount;) {
    if (--m_anLife[i] < 1)
      RemoveAt(i);
    else
      ++i;
  }
}

int32_t CChatLines::Places(bool bAtTop, int32_t x, int32_t y, SChatPlace* pOut) const {
  const int32_t nStep = GetLineStep();
  if (bAtTop && m_nCount >= m_nPage) {
    // Fading may have removed lines below the top: the page never reads past the last line.
    int32_t nFirst = m_nTop > m_nCount - m_nPage ? m_nCount - m_nPage : m_nTop;
    for (int32_t n = 0; n < m_nPage; ++n) pOut[n] = SChatPlace{nFirst + n, x, y - (m_nPage - 1 - n) * nStep};
    return m_nPage;
  }
  const int32_t nShown = bAtTop ? m_nCount : (m_nCount < m_nPage ? m_nCount : m_nPage);
  for (int32_t n = 0; n < nShown; ++n) {
    const int32_t nLine = m_nCount - nShown + n;
    pOut[n] = SChatPlace{nLine, x, y - (nShown - 1 - n) * nStep};
  }
  return nShown;
}
