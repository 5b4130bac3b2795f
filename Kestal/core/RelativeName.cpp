#include "RelativeName.h"

#include <cstring>

namespace Kestal {
namespace RelativeName {

namespace {

typedef unsigned char uchar;

bool IsSep(uchar c) { return c == '\\' || c == '/'; }
uchar Upper(uchar c) { return c >= 'a' && c <= 'z' ? uchar(c - 'a' + 'A') : c; }

// CP949, the client's code page: a lead byte takes the next byte when it is a trail byte.
bool IsLead(uchar c) { return c >= 0x81 && c <= 0xFE; }
bool IsTrail(uchar c) { return (c >= 0x41 && c <= 0x5A) || (c >= 0x61 && c <= 0x7A) || (c >= 0x81 && c <= 0xFE); }

// The n bytes at p equal the upper-case word, ASCII case ignored.
bool IsWord(const uchar* p, size_t n, const char* pWord) {
  if (std::strlen(pWord) != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (Upper(p[i]) != uchar(pWord[i])) return false;
  return true;
}

// Whether the n bytes at p are one port number: a digit, or a superscript 1, 2 or 3, which
// the system also takes for one. The ANSI calls hand the bytes to the system as they are,
// which reads them in the active code page: CP949 (A9 F6..F8), UTF-8 (C2 B9, C2 B2, C2 B3)
// or a Latin page (B9, B2, B3). Each reading counts.
bool IsPortNumber(const uchar* p, size_t n) {
  if (n == 1) return (p[0] >= '0' && p[0] <= '9') || p[0] == 0xB9 || p[0] == 0xB2 || p[0] == 0xB3;
  if (n != 2) return false;
  if (p[0] == 0xA9) return p[1] >= 0xF6 && p[1] <= 0xF8;
  return p[0] == 0xC2 && (p[1] == 0xB9 || p[1] == 0xB2 || p[1] == 0xB3);
}

// The system opens the device for such a part in any folder: its base (up to the first
// dot, trailing blanks dropped) is a device's name, whatever the extension.
bool IsDevice(const uchar* p, size_t n) {
  size_t nBase = 0;
  while (nBase < n && p[nBase] != '.') ++nBase;
  while (nBase > 0 && p[nBase - 1] == ' ') --nBase;
  static const char* const kNames[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
  for (const char* pName : kNames)
    if (IsWord(p, nBase, pName)) return true;
  return nBase > 3 && (IsWord(p, 3, "COM") || IsWord(p, 3, "LPT")) && IsPortNumber(p + 3, nBase - 3);
}

EVerdict CheckPart(const uchar* p, size_t n) {
  if (n == 0) return eEmptyPart;
  size_t nDots = 0;
  while (nDots < n && (p[nDots] == '.' || p[nDots] == ' ')) ++nDots;
  if (nDots == n) return eDotPart;
  if (p[n - 1] == '.' || p[n - 1] == ' ') return eTrimmedPart;
  return IsDevice(p, n) ? eDevice : eSafe;
}

}  // namespace

EVerdict Check(const char* pName, size_t nLen, EForm eForm) {
  const uchar* p = reinterpret_cast<const uchar*>(pName);
  if (p == nullptr || nLen == 0) return eEmpty;
  if (IsSep(p[0])) return eRooted;
  for (size_t i = 0; i < nLen; ++i) {
    if (p[i] == ':') return eColon;
    if (p[i] < 0x20 || std::strchr("<>\"|?*", p[i]) != nullptr) return eBadByte;
  }
  for (size_t i = 0; i + 1 < nLen; ++i) {
    if (!IsLead(p[i])) continue;
    if (IsTrail(p[i + 1])) ++i;
    else if (IsSep(p[i + 1])) return eLeadBeforeSeparator;
  }
  if (eForm == eFolder && IsSep(p[nLen - 1])) --nLen;
  size_t nStart = 0;
  for (size_t i = 0; i <= nLen; ++i) {
    if (i < nLen && !IsSep(p[i])) continue;
    const EVerdict e = CheckPart(p + nStart, i - nStart);
    if (e != eSafe) return e;
    nStart = i + 1;
  }
  return eSafe;
}

EVerdict Check(const char* pName, EForm eForm) {
  return pName == nullptr ? eEmpty : Check(pName, std::strlen(pName), eForm);
}

bool IsSafe(const char* pName, size_t nLen, EForm eForm) { return Check(pName, nLen, eForm) == eSafe; }

bool IsSafe(const char* pName, EForm eForm) { return Check(pName, eForm) == eSafe; }

const char* VerdictText(EVerdict eVerdict) {
  static const char* const kTexts[] = {
#define KESTAL_RELATIVE_NAME_TEXT(e, text) text,
      KESTAL_RELATIVE_NAME_VERDICTS(KESTAL_RELATIVE_NAME_TEXT)
#undef KESTAL_RELATIVE_NAME_TEXT
  };
  return eVerdict >= 0 && eVerdict < eVerdicts ? kTexts[eVerdict] : "?";
}

}  // namespace RelativeName
}  // namespace Kestal
