/*
 * Works on the caller's 16-bit pixels through a row table and the span routines that Init selects
 * for the pixel format. The fades pass each row to a span routine as both source and target; Wave
 * copies rows within bands. Before Init and after Release the height is 0, so these effects touch
 * nothing.
 */
#include "FrameBuffer.h"

#include <cstring>

CFrameBuffer::CFrameBuffer() : m_View{nullptr, 0, 0, 0}, m_b565(0), m_pSpans(&GetSpanSet(0)), m_vRows() {}

CFrameBuffer::~CFrameBuffer() { Release(); }

int CFrameBuffer::Init(const SLockInfo& view, int b565) {
  Release();
  if (!view.s_pPixels || view.s_nWidth <= 0 || view.s_nHeight <= 0 || view.s_nPitch < view.s_nWidth) return 0;
  m_View = view;
  m_b565 = b565 ? 1 : 0;
  m_pSpans = &GetSpanSet(m_b565);
  m_vRows.resize(static_cast<size_t>(view.s_nHeight));
  for (int32_t y = 0; y < view.s_nHeight; ++y)
    m_vRows[static_cast<size_t>(y)] = view.s_pPixels + static_cast<intptr_t>(y) * view.s_nPitch;
  return 1;
}

void CFrameBuffer::Release() {
  m_View = SLockInfo{nullptr, 0, 0, 0};
  m_b565 = 0;
  m_pSpans = &GetSpanSet(0);
  std::vector<uint16_t*>().swap(m_vRows);
}

void CFrameBuffer::DrawSpan(int32_t x, int32_t y, uint16_t nColor, int32_t nMode, int32_t nLevel) {
  m_pSpans->s_pSpan(Row(y) + x, &nColor, 1, nMode, nLevel);
}

void CFrameBuffer::EachRow(int32_t nMode, int32_t nLevel) {
  for (int32_t y = 0; y < m_View.s_nHeight; ++y) m_pSpans->s_pSpan(Row(y), Row(y), m_View.s_nWidth, nMode, nLevel);
}

void CFrameBuffer::FadeBlack(int32_t nLevel) { EachRow(eModeDarken, nLevel); }

void CFrameBuffer::FadeWhite(int32_t nLevel) { EachRow(eModeWhiten, nLevel); }

void CFrameBuffer::Wave(const int32_t* pTable, int32_t nBand) {
  if (!pTable || nBand <= 0) return;
  const size_t nBytes = static_cast<size_t>(m_View.s_nWidth) * 2;
  // Rows left over after the last whole band stay as they are: 600 rows in bands of 64 leave 24.
  for (int32_t nTop = 0; nTop + nBand <= m_View.s_nHeight; nTop += nBand) {
    for (int32_t i = 0; i < nBand; ++i) {
      int32_t nFrom = pTable[i];
      if (nFrom < 0 || nFrom >= nBand || nFrom == i) continue;
      // A later row can read one already replaced: with table {1, 0} both rows end up holding the
      // old row 1.
      std::memmove(Row(nTop + i), Row(nTop + nFrom), nBytes);
    }
  }
}
