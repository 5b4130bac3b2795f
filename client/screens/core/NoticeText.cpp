#include "NoticeText.h"

#include <cstring>

#include "DbcsText.h"

namespace {

const int32_t kCodePage = 949;

// 공지 사항 가져오는중...
const char kWaiting0[] = "\xB0\xF8\xC1\xF6 \xBB\xE7\xC7\xD7 \xB0\xA1\xC1\xAE\xBF\xC0\xB4\xC2\xC1\xDF...";
// 계속 응답이 없을 경우 강제 종료후 다시 접속해 주십시오. ( ALT + F4 )
const char kWaiting2[] =
    "\xB0\xE8\xBC\xD3 \xC0\xC0\xB4\xE4\xC0\xCC \xBE\xF8\xC0\xBB \xB0\xE6\xBF\xEC \xB0\xAD\xC1\xA6 \xC1\xBE\xB7\xE1"
    "\xC8\xC4 \xB4\xD9\xBD\xC3 \xC1\xA2\xBC\xD3\xC7\xD8 \xC1\xD6\xBD\xCA\xBD\xC3\xBF\xC0. ( ALT + F4 )";

}  // namespace

CNoticeText::CNoticeText() : m_nCount(0) { SetWaiting(); }

void CNoticeText::Clear() {
  std::memset(m_aszLine, 0, sizeof(m_aszLine));
  m_nCount = 0;
}

void CNoticeText::SetWaiting() {
  Clear();
  std::memcpy(m_aszLine[0], kWaiting0, sizeof(kWaiting0));
  std::memcpy(m_aszLine[2], kWaiting2, sizeof(kWaiting2));
  m_nCount = 3;
}

int CNoticeText::ReadReply(const uint8_t* pMsg, uint32_t nLen) {
  if (!pMsg || nLen < kTextOffset) return 0;
  const char* pText = reinterpret_cast<const char*>(pMsg + kTextOffset);
  const uint32_t nMax = nLen - kTextOffset;
  uint32_t n = 0;
  while (n < nMax && pText[n] != 0) ++n;
  Split(pText, n);
  return 1;
}

void CNoticeText::Split(const char* pText, uint32_t nLen) {
  Clear();
  uint32_t nLine = 0, nFill = 0;
  // Ends the line being filled; the cut at 99 bytes (or the sender) may have left half a
  // character at its end.
  auto EndLine = [&]() {
    if (nLine >= kLines) return;
    char* p = m_aszLine[nLine];
    p[DbcsText::Whole(p, static_cast<int32_t>(nFill), kCodePage)] = 0;
    ++nLine;
    nFill = 0;
  };
  for (uint32_t i = 0; pText && i < nLen && nLine < kLines; ++i) {
    const char c = pText[i];
    if (c == '\r' || c == 0) {
      EndLine();
      if (c == '\r') ++i;
      continue;
    }
    if (nFill < kLineSize - 1) m_aszLine[nLine][nFill++] = c;
  }
  EndLine();
  m_nCount = nLine;
}
