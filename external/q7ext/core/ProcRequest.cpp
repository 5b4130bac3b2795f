/*
 * Turns a procedure call into its request text, escaped query and POST line, classifies the first
 * word of the reply, and picks between the two ranking servers. The formatters write into caller
 * buffers and return false when the output does not fit, so their result must be tested before the
 * buffer is used. The only state kept between calls is the pair of atomic words in CFailOver.
 */
#include "ProcRequest.h"

#include <cstdio>
#include <cstring>

namespace ProcRequest {

namespace {
const char* const kListWords[] = {"q7esp_", "q7lsp_", "q7fmsp_", "q7f1sp_", "q7f2sp_", "q7f3sp_", "q7gsp_", "q7fbsp"};

bool IsPlain(uint8_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
}
}  // namespace

EGroup ChooseGroup(const char* pText) {
  if (std::strstr(pText, "q7rsp") || std::strstr(pText, "Q7RSP")) return eGroupRank;
  for (const char* pWord : kListWords)
    if (std::strstr(pText, pWord)) return eGroupList;
  return eGroupDefault;
}

bool FormatRequestText(const char* pName, int32_t nSkip, int32_t nCount, char* pOut, size_t nOut) {
  if (nOut == 0) return false;
  // snprintf returns the length the whole text needs, so n equal to nOut already means that the
  // last character gave way to the zero.
  int n = std::snprintf(pOut, nOut, "%s~%d~%d", pName, static_cast<int>(nSkip), static_cast<int>(nCount));
  return n >= 0 && static_cast<size_t>(n) < nOut;
}

bool EscapeUrl(const char* pText, char* pOut, size_t nOut) {
  static const char kHex[] = "0123456789ABCDEF";
  if (nOut < 2) {
    if (nOut == 1) pOut[0] = 0;
    return false;
  }
  size_t nAt = 0;
  bool bWhole = true;
  for (const uint8_t* p = reinterpret_cast<const uint8_t*>(pText); *p; ++p) {
    size_t nNeed = IsPlain(*p) ? 1 : 3;
    // The 2 reserves room for both closing zeros. A space at the start needs 3 + 2 = 5 bytes, so
    // it fits nOut 5 but not 4, and an escape is never split.
    if (nAt + nNeed + 2 > nOut) {
      bWhole = false;
      break;
    }
    if (nNeed == 1) {
      pOut[nAt++] = static_cast<char>(*p);
    } else {
      pOut[nAt++] = '%';
      pOut[nAt++] = kHex[*p >> 4];
      pOut[nAt++] = kHex[*p & 15];
    }
  }
  pOut[nAt] = 0;
  pOut[nAt + 1] = 0;
  return bWhole;
}

bool FormatRequestLine(const char* pEscaped, char* pOut, size_t nOut, size_t* pLength) {
  if (nOut == 0) return false;
  int n = std::snprintf(pOut, nOut, "POST /%s?%s HTTP/1.0\r\n\r\n", kServerPath, pEscaped);
  if (n < 0 || static_cast<size_t>(n) >= nOut) return false;
  *pLength = static_cast<size_t>(n);
  return true;
}

EReplyHead ReadReplyHead(const uint8_t aHead[4], uint32_t* pLength) {
  uint32_t n = static_cast<uint32_t>(aHead[0]) | static_cast<uint32_t>(aHead[1]) << 8 |
               static_cast<uint32_t>(aHead[2]) << 16 | static_cast<uint32_t>(aHead[3]) << 24;
  *pLength = n;
  // The markers must be tested before the size: both are far above kBufferSize and would otherwise
  // be reported as eHeadTooLong.
  if (n == kMarkerError) return eHeadError;
  if (n == kMarkerEmpty) return eHeadEmpty;
  if (n > kBufferSize) return eHeadTooLong;
  return n <= 4 ? eHeadShort : eHeadLength;
}

int CFailOver::Choose(uint32_t nTickMs) const {
  int32_t nA = m_nA.load();
  int32_t nB = m_nB.load();
  // With no failure recorded the tick's lowest bit spreads the load: an even tick gives server 0,
  // an odd one server 1. After MarkFailed(0) the words are 99 and 0, so the result is 1 whatever
  // the tick.
  if (nA == kIdle && nB == kIdle) return static_cast<int>(nTickMs & 1);
  return nA == kIdle ? 1 : 0;
}

void CFailOver::MarkFailed(int nIndex) {
  if (nIndex == 0) {
    m_nA.store(kIdle);
    m_nB.store(0);
  } else {
    m_nA.store(0);
    m_nB.store(kIdle);
  }
}

}  // namespace ProcRequest
