/*
 * Splits the launch line into name, id and parameter without allocating. ParseCommandLine cuts the
 * caller's buffer and measures both texts before it writes the out fields; ParseDecimal reads the
 * id.
 */
#include "UpgraderCommandLine.h"

#include <cstring>

#include "UpgradeTarget.h"

const char kDefaultAppName[] = "q7launcher";

int32_t ParseDecimal(const char* p) {
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
  bool bNegative = false;
  if (*p == '+' || *p == '-') bNegative = *p++ == '-';
  int64_t n = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    n = n * 10 + (*p - '0');
    // One above INT32_MAX is kept so that -2147483648 survives the sign change; holding n here
    // also stops a long run of digits from overflowing 64 bits.
    if (n > int64_t(INT32_MAX) + 1) n = int64_t(INT32_MAX) + 1;  // stays clamped below
  }
  if (bNegative) n = -n;
  if (n > INT32_MAX) n = INT32_MAX;
  return static_cast<int32_t>(n);
}

int ParseCommandLine(char* pLine, char* pName, int32_t* pId, char* pParam) {
  char* pFirst = pLine ? std::strchr(pLine, '=') : nullptr;
  char* pSecond = pFirst ? std::strchr(pFirst + 1, '=') : nullptr;
  char* pThird = pSecond ? std::strchr(pSecond + 1, '=') : nullptr;
  if (!pThird) return eCommandLineDefaults;
  *pSecond = '\0';
  *pThird = '\0';
  const char* pNameText = pFirst + 1;
  const char* pParamText = pThird + 1;
  if (std::strlen(pNameText) >= kUpgradeFieldChars || std::strlen(pParamText) >= kUpgradeFieldChars)
    return eCommandLineTooLong;
  std::strcpy(pName, pNameText);
  *pId = ParseDecimal(pSecond + 1);
  std::strcpy(pParam, pParamText);
  return eCommandLineParsed;
}
