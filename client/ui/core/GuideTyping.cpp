/*
 * Reveals a message by raising the current line's byte counter until it reaches the line's length,
 * then going on to the next line. The step functions choose the number of bytes, and Advance
 * applies it. Without a text the line count is 0, so both steps see a complete message and never
 * touch the null record.
 */
#include "GuideTyping.h"

#include <cstring>

CGuideTyping::CGuideTyping() : m_pText(0), m_nMessage(0), m_nLine(0), m_bToggle(0) {
  std::memset(m_anTyped, 0, sizeof(m_anTyped));
}

void CGuideTyping::SetMessage(int32_t n) {
  m_nMessage = n;
  m_pText = CGuideTexts::Message(n);
  Reset();
}

void CGuideTyping::Reset() {
  std::memset(m_anTyped, 0, sizeof(m_anTyped));
  m_nLine = 0;
  m_bToggle = 0;
}

int32_t CGuideTyping::LineLength(int32_t i) const {
  if (!m_pText || i < 0 || i >= kLines || i >= m_pText->s_nCount) return 0;
  const char* p = m_pText->s_aszLine[i];
  int32_t n = 0;
  while (n < int32_t(sizeof(m_pText->s_aszLine[i])) && p[n]) ++n;
  return n;
}

void CGuideTyping::Advance(int32_t nBytes) {
  m_anTyped[m_nLine] += nBytes;
  const int32_t nLen = LineLength(m_nLine);
  // Two-byte steps on a 7-byte line would reach 8, so the counter is set back to 7. An empty line
  // is passed in one step, even one of 0 bytes.
  if (m_anTyped[m_nLine] >= nLen) {
    m_anTyped[m_nLine] = nLen;
    ++m_nLine;
  }
}

void CGuideTyping::StepSlow() {
  if (IsComplete()) {
    // A finished message 5 gives way to 6 and 6 to 5, from their first line.
    if (m_nMessage == 5 || m_nMessage == 6) SetMessage(m_nMessage == 5 ? 6 : 5);
    return;
  }
  m_bToggle = !m_bToggle;
  int32_t nBytes = m_bToggle ? 1 : 0;
  const uint8_t nFirst = uint8_t(m_pText->s_aszLine[m_nLine][0]);
  if (nFirst & 0x80) {
    // A line that begins with a double-byte character keeps both of its bytes together.
    ++nBytes;
    m_bToggle = 1;
  }
  Advance(nBytes);
}

void CGuideTyping::StepFast() {
  if (IsComplete()) return;
  const uint8_t nFirst = uint8_t(m_pText->s_aszLine[m_nLine][0]);
  Advance((nFirst & 0x80) ? 2 : 1);
}

int32_t GuideNextPose(int32_t nPose, bool bWrapped) {
  if (!bWrapped) return nPose;
  if (nPose == eGuidePoseC1) return eGuidePoseB;
  if (nPose == eGuidePoseC2) return eGuidePoseA;
  return nPose;
}
