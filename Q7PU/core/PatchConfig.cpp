/*
 * Turns configuration text into values and comparable versions. CLineSplitter makes raw lines of
 * arriving blocks, ParseConfigLines trims and filters raw lines, and GetConfigValues scans the
 * filtered ones afresh for each key. A server's version text and a file's version words are
 * brought to the same packed form, so a plain integer comparison can order them. What is carried
 * from one call to the next is the splitter's unfinished line.
 */
#include "PatchConfig.h"

#include <cstdio>
#include <cstring>

#include "RelativeName.h"

const char kPatchTrimSet[] = " \r\n\t";

std::string TrimSet(const std::string& s, const char* pSet) {
  const size_t nFirst = s.find_first_not_of(pSet);
  // A string made up of trimmed characters alone, or an empty one, has no first character to keep.
  if (nFirst == std::string::npos) return std::string();
  const size_t nLast = s.find_last_not_of(pSet);
  return s.substr(nFirst, nLast - nFirst + 1);
}

// Blocks may break anywhere, so an unfinished line waits in m_strLine: "ab" and then "c\n" gives
// one line "abc".
void CLineSplitter::Feed(const char* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (p[i] == '\r') continue;
    if (p[i] == '\n') {
      m_pLines->push_back(m_strLine);
      m_strLine.clear();
    } else {
      m_strLine += p[i];
    }
  }
}

void CLineSplitter::Finish() {
  // Text that ends in a line feed has nothing left here and gains no extra empty line.
  if (!m_strLine.empty()) m_pLines->push_back(m_strLine);
  m_strLine.clear();
}

void ParseConfigLines(const std::vector<std::string>& vRaw, std::vector<std::string>* pOut) {
  pOut->clear();
  for (const std::string& r : vRaw) {
    const std::string s = TrimSet(r);
    // Tested after trimming, so an indented comment is dropped too. A ";" or "#" further along
    // stays part of the line.
    if (s.empty() || s[0] == ';' || s[0] == '#') continue;
    pOut->push_back(s);
  }
}

namespace {
// Case-blind over ASCII letters only: CP949 trail bytes fall in 0x41..0x5A too, but only
// inside a double-byte pair, whose lead byte (0x81 or above) must then match exactly.
bool SameKey(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = (unsigned char)a[i], y = (unsigned char)b[i];
    // A lead byte takes its trail byte along, and both must match exactly: 0xB0 0x61 and 0xB0 0x41
    // are different characters, though 0x61 and 0x41 alone are "a" and "A". A lead byte with
    // nothing after it matches nothing.
    if (x >= 0x81) {
      if (x != y || i + 1 >= a.size() || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (x >= 'a' && x <= 'z') x = (unsigned char)(x - 32);
    if (y >= 'a' && y <= 'z') y = (unsigned char)(y - 32);
    if (x != y) return false;
  }
  return true;
}
}  // namespace

size_t GetConfigValues(const std::vector<std::string>& vLines, const std::string& strKey,
                       std::vector<std::string>* pOut) {
  const std::string strWant = TrimSet(strKey);
  size_t n = 0;
  for (const std::string& s : vLines) {
    // Splits at the first "=", so "A = b=c" gives key "A" and value "b=c". Matches are appended to
    // pOut without clearing it, and the result counts just those added here.
    const size_t nAt = s.find('=');
    if (nAt == std::string::npos) continue;
    if (!SameKey(TrimSet(s.substr(0, nAt)), strWant)) continue;
    const std::string strValue = TrimSet(s.substr(nAt + 1));
    if (strValue.empty()) continue;
    pOut->push_back(strValue);
    ++n;
  }
  return n;
}

uint32_t PackVersion(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  return 1000000u * (a & 0xFFFF) + 10000u * (b & 0xFFFF) + 100u * (c & 0xFFFF) + (d & 0xFFFF);
}

// Each double word holds two parts, the high one first: 0x00010002 and 0x00030004 give 1.2.3.4.
uint32_t PackFileVersion(uint32_t nMs, uint32_t nLs) { return PackVersion(nMs >> 16, nMs & 0xFFFF, nLs >> 16, nLs & 0xFFFF); }

int ParseServerVersion(const std::string& s, uint32_t* pVersion) {
  unsigned int a = 0, b = 0, c = 0, d = 0;
  if (s.find('.') != std::string::npos) {
    // All four numbers are needed, so "1.2.3" is refused and *pVersion stays untouched.
    if (std::sscanf(s.c_str(), "%u.%u.%u.%u", &a, &b, &c, &d) != 4) return 0;
    *pVersion = PackVersion(a, b, c, d);
    return 1;
  }
  if (std::sscanf(s.c_str(), "%u", &a) != 1) return 0;
  *pVersion = a;
  return 1;
}

uint32_t HttpStatusError(int32_t nStatus, int32_t* pLine) {
  *pLine = 0;
  // Statuses with a code of their own return with *pLine still 0; the ranges below take the rest
  // of 4xx and 5xx.
  switch (nStatus) {
    case 400: return PATCH_E_HTTP_400;
    case 404: return PATCH_E_HTTP_404;
    case 405: return PATCH_E_HTTP_405;
    case 500: return PATCH_E_HTTP_500;
    case 503: return PATCH_E_HTTP_503;
    default: break;
  }
  if (nStatus >= 400 && nStatus <= 499) {
    *pLine = 166;
    return PATCH_E_HTTP_4XX;
  }
  if (nStatus >= 500 && nStatus <= 599) {
    *pLine = 172;
    return PATCH_E_HTTP_5XX;
  }
  *pLine = 178;
  return PATCH_E_NOT_FOUND;
}

std::string ErrorLocText(const std::string& strSource, int32_t nLine) {
  char sz[64];
  std::snprintf(sz, sizeof(sz), "(%d)", int(nLine));
  return strSource + sz;
}

std::string SourceBaseName(const char* pFile) {
  if (pFile == nullptr) return std::string();
  std::string s(pFile);
  const size_t nSlash = s.find_last_of("\\/");
  // The folder goes first, so a dot in a folder name is not taken for the extension:
  // "v1.2\\Download.cpp" gives "Download".
  if (nSlash != std::string::npos) s = s.substr(nSlash + 1);
  const size_t nDot = s.find_last_of('.');
  if (nDot != std::string::npos) s = s.substr(0, nDot);
  return s;
}

int32_t CopyErrorLoc(const std::string& strText, char* pBuffer, int32_t nSize) {
  if (pBuffer == nullptr || nSize <= 0) return -1;
  const size_t nRoom = size_t(nSize) - 1;
  const size_t n = strText.size() < nRoom ? strText.size() : nRoom;
  std::memcpy(pBuffer, strText.data(), n);
  pBuffer[n] = 0;
  // A cut text still leaves a terminated beginning in the buffer: 10 bytes into nSize 5 writes 4
  // and a NUL, and returns -1.
  return n < strText.size() ? -1 : int32_t(n);
}

bool IsSafeRelativeName(const std::string& s) { return Kestal::RelativeName::IsSafe(s.data(), s.size()); }
