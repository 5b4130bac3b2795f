/*
 * Decides whether a typed nickname may be requested and picks the warning text for a refusal.
 * Check returns at the first rule that fails, so the order of its tests decides which warning the
 * player sees; Texts turns that result into lines. The texts are CP949 bytes and are measured in
 * bytes, not characters.
 */
#include "NicknameRules.h"

#include <cstring>

namespace NicknameRules {

namespace {

const uint32_t kField = 13;      // the session's text fields
const uint32_t kTypedMax = 1000; // the dialog's buffers

// 패스워드가 틀렸습니다.
const char kWrongPassword[] = "\xC6\xD0\xBD\xBA\xBF\xF6\xB5\xE5\xB0\xA1 \xC6\xB2\xB7\xC8\xBD\xC0\xB4\xCF\xB4\xD9.";
// 동일한 닉네임입니다.
const char kSame[] = "\xB5\xBF\xC0\xCF\xC7\xD1 \xB4\xD0\xB3\xD7\xC0\xD3\xC0\xD4\xB4\xCF\xB4\xD9.";
// 변경될 이름에
const char kBadChar1[] = "\xBA\xAF\xB0\xE6\xB5\xC9 \xC0\xCC\xB8\xA7\xBF\xA1";
// 허용되지 않은 문자가 있습니다.
const char kBadChar2[] =
    "\xC7\xE3\xBF\xEB\xB5\xC7\xC1\xF6 \xBE\xCA\xC0\xBA \xB9\xAE\xC0\xDA\xB0\xA1 \xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9.";

// A null text has length 0; without a zero inside the bound the result is nMax.
uint32_t Len(const char* p, uint32_t nMax) {
  uint32_t n = 0;
  while (p && n < nMax && p[n] != 0) ++n;
  return n;
}

// Equal texts, each read within its own bound.
bool Same(const char* a, uint32_t nMaxA, const char* b, uint32_t nMaxB) {
  const uint32_t n = Len(a, nMaxA);
  // The n == 0 test keeps memcmp from being called with null pointers.
  return n == Len(b, nMaxB) && (n == 0 || std::memcmp(a, b, n) == 0);
}

bool IsAsciiAllowed(uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// 25 leads by 94 trails are the 2350 syllables of KS X 1001; CP949's extended syllables fall
// outside and are refused.
bool IsSyllable(uint8_t nLead, uint8_t nTrail) { return nLead >= 0xB0 && nLead <= 0xC8 && nTrail >= 0xA1 && nTrail <= 0xFE; }

}  // namespace

ECheck Check(const char* pNew, const char* pCurrent, const char* pTyped, const char* pLoginPassword,
             bool bPasswordLogin) {
  if (bPasswordLogin && !Same(pTyped, kTypedMax, pLoginPassword, kField)) return eNickWrongPassword;
  if (Same(pNew, kTypedMax, pCurrent, kField)) return eNickSame;
  const uint32_t n = Len(pNew, kTypedMax);
  // Six syllables fill the 12 bytes; a single one meets the minimum of 2.
  if (n < kMinBytes || n > kMaxBytes) return eNickLength;
  const uint8_t* p = reinterpret_cast<const uint8_t*>(pNew);
  for (uint32_t i = 0; i < n; ++i) {
    if (p[i] < 0x80) {
      if (!IsAsciiAllowed(p[i])) return eNickBadChar;
      continue;
    }
    // The bound is tested first, so a lead byte at the very end is refused without reading past
    // the text.
    if (i + 1 >= n || !IsSyllable(p[i], p[i + 1])) return eNickBadChar;
    ++i;
  }
  return eNickOk;
}

void Texts(ECheck eCheck, const char*& pLine1, const char*& pLine2) {
  pLine1 = pLine2 = nullptr;
  switch (eCheck) {
    case eNickWrongPassword: pLine1 = kWrongPassword; break;
    case eNickSame: pLine1 = kSame; break;
    case eNickBadChar:
      pLine1 = kBadChar1;
      pLine2 = kBadChar2;
      break;
    default: break;
  }
}

}  // namespace NicknameRules
