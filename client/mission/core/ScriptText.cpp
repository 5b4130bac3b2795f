/*
 * Builds bounded text, converts numbers and does wrapping arithmetic for the scripts. CScriptCut
 * decides where text is cut, and ScriptCopy is a single use of it. Its flags carry over between
 * Put calls, so the two halves of a character may arrive separately.
 */
#include "ScriptText.h"

#include <cassert>
#include <cstring>

CScriptCut::CScriptCut(char* pOut, int nSize)
    : m_pOut(pOut), m_nSize(nSize), m_nLen(0), m_bTrail(false), m_bFull(false) {
  assert(pOut && nSize > 0);
  m_pOut[0] = 0;
}

void CScriptCut::Put(char c) {
  // The second byte is taken untested: it can itself lie in the lead range, and testing it would
  // shift the pairs after it.
  if (m_bTrail) {  // room for it was checked with its lead byte
    m_bTrail = false;
    if (m_bFull) return;
    m_pOut[m_nLen++] = c;
    m_pOut[m_nLen] = 0;
    return;
  }
  const int nNeed = IsScriptLead(c) ? 2 : 1;
  if (nNeed == 2) m_bTrail = true;
  // With nSize 4 and "ab" kept, a double-byte character needs 2 + 2 > 3 and is dropped whole; a
  // later single byte is dropped too, though it would fit.
  if (m_bFull || m_nLen + nNeed > m_nSize - 1) {
    m_bFull = true;
    return;
  }
  m_pOut[m_nLen++] = c;
  m_pOut[m_nLen] = 0;
}

void CScriptCut::Put(const char* p, int n) {
  for (int i = 0; i < n; ++i) Put(p[i]);
}

void CScriptCut::Truncate(int nLen) {
  // A call that removes nothing also leaves the full flag set.
  if (nLen < 0 || nLen >= m_nLen) return;
  m_nLen = nLen;
  m_pOut[nLen] = 0;
  m_bTrail = false;
  m_bFull = false;
}

void ScriptCopy(char* pOut, int nSize, const char* pText) {
  CScriptCut cut(pOut, nSize);
  if (pText) cut.Put(pText, static_cast<int>(std::strlen(pText)));
}

int32_t ScriptToInt(const char* pText) {
  if (!pText) return 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(pText);
  while (*p == ' ' || (*p >= 9 && *p <= 13)) ++p;
  bool bNeg = false;
  if (*p == '+' || *p == '-') bNeg = *p++ == '-';
  int64_t n = 0;
  // The negative limit is one larger, so -2147483648 is read exactly.
  const int64_t nLimit = bNeg ? 2147483648LL : 2147483647LL;
  for (; *p >= '0' && *p <= '9'; ++p) {
    n = n * 10 + (*p - '0');
    if (n > nLimit) n = nLimit;  // saturate; keeps n small enough for the next step
  }
  return static_cast<int32_t>(bNeg ? -n : n);
}

void ScriptFromInt(int32_t n, char* pOut) {
  char aDigits[12];
  int nDigits = 0;
  // Negating as unsigned also covers INT_MIN, whose magnitude does not fit in int32_t.
  uint32_t u = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  do {
    aDigits[nDigits++] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u);
  int nAt = 0;
  if (n < 0) pOut[nAt++] = '-';
  while (nDigits) pOut[nAt++] = aDigits[--nDigits];
  pOut[nAt] = 0;
}

int32_t ScriptAdd(int32_t a, int32_t b) {
  // Signed overflow is undefined, unsigned wraps: 2147483647 + 1 gives -2147483648.
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t ScriptSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t ScriptMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
int32_t ScriptDiv(int32_t a, int32_t b) {
  assert(b != 0);
  if (b == -1) return ScriptSub(0, a);  // INT_MIN / -1 wraps to INT_MIN
  return a / b;
}
int32_t ScriptMod(int32_t a, int32_t b) {
  assert(b != 0);
  // INT_MIN % -1 is undefined in C++, and a remainder by -1 is 0 anyway.
  if (b == -1) return 0;
  return a % b;
}
