/*
 * Turns version-list text into fixed-size records and back, sorts them, and builds the path where
 * a record's file is installed. The parsers bound each field with begin and end pointers, so the
 * text needs no terminating zero. ReadNumber and CopyField convert a field, and CopyField ends
 * what it stores with a zero inside the array, which FormatListText relies on when it prints.
 * Nothing is kept between calls: the caller owns the text, the vectors and the folder strings.
 */
#include "VersionList.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "InstallRules.h"
#include "RelativeName.h"

namespace {

// The length is cut before the copy to leave room for the zero: a 300-byte field keeps its first
// 259 bytes and pOut[259] becomes 0. pOut must have room for kVersionFieldChars bytes.
void CopyField(char* pOut, const char* pBegin, const char* pEnd) {
  size_t n = size_t(pEnd - pBegin);
  if (n > kVersionFieldChars - 1) n = kVersionFieldChars - 1;
  std::memcpy(pOut, pBegin, n);
  pOut[n] = 0;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Decimal with leading blanks and a sign, up to the first other character; the value
// saturates instead of overflowing and is then cut to 16 bits by the caller.
int32_t ReadNumber(const char* p, const char* pEnd, bool* pAny) {
  while (p < pEnd && IsBlank(*p)) ++p;
  bool bNegative = false;
  if (p < pEnd && (*p == '+' || *p == '-')) bNegative = *p++ == '-';
  int64_t n = 0;
  *pAny = false;
  for (; p < pEnd && *p >= '0' && *p <= '9'; ++p) {
    *pAny = true;
    // Later digits are still consumed but no longer added. The largest n multiplied here is
    // 2147483646, giving at most 21474836469, which fits 64 bits; the clamp after the loop brings
    // it down to 2147483647.
    if (n < 0x7FFFFFFF) n = n * 10 + (*p - '0');
  }
  if (n > 0x7FFFFFFF) n = 0x7FFFFFFF;
  return int32_t(bNegative ? -n : n);
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

int SplitRecord(const char** ppCursor, const char* pEnd, SVersionRecord* pRecord) {
  const char* p = *ppCursor;
  const char* aBar[4];
  const char* q = p;
  // All four bars are found before anything is written, so a return of -1 leaves both the cursor
  // and the record untouched.
  for (int i = 0; i < 4; ++i) {
    while (q < pEnd && *q != '|') ++q;
    if (q >= pEnd) return -1;
    aBar[i] = q++;
  }
  std::memset(pRecord, 0, sizeof(*pRecord));
  bool bAny = false;
  // bAny is not looked at, so an empty or non-numeric field counts as 0. The "\r\n" left behind
  // the previous record's last bar is skipped here as leading blanks.
  pRecord->s_nFirst = uint16_t(ReadNumber(p, aBar[0], &bAny));
  // The cut wraps: 65535 is stored as -1 and 40000 as -25536.
  pRecord->s_nFileId = int16_t(uint16_t(ReadNumber(aBar[0] + 1, aBar[1], &bAny)));
  CopyField(pRecord->s_szName, aBar[1] + 1, aBar[2]);
  CopyField(pRecord->s_szTarget, aBar[2] + 1, aBar[3]);
  *ppCursor = aBar[3] + 1;
  return 1;
}

size_t ParseListText(const char* pText, size_t nSize, std::vector<SVersionRecord>* pOut) {
  if (pText == nullptr) return 0;
  const char* p = pText;
  const char* pEnd = pText + nSize;
  size_t n = 0;
  SVersionRecord r;
  while (SplitRecord(&p, pEnd, &r) == 1) {
    pOut->push_back(r);
    ++n;
  }
  return n;
}

size_t ParseFidText(const char* pText, size_t nSize, std::vector<SVersionRecord>* pOut) {
  if (pText == nullptr) return 0;
  const char* p = pText;
  const char* pEnd = pText + nSize;
  // The next blank-separated token, or false at the end.
  auto Token = [&](const char** ppBegin, const char** ppEnd) {
    while (p < pEnd && IsBlank(*p)) ++p;
    if (p >= pEnd) return false;
    *ppBegin = p;
    while (p < pEnd && !IsBlank(*p)) ++p;
    *ppEnd = p;
    return true;
  };
  // A whole token read as a number.
  auto Number = [](const char* b, const char* e, int32_t* pValue) {
    bool bAny = false;
    const char* q = b;
    if (q < e && (*q == '+' || *q == '-')) ++q;
    // Unlike SplitRecord, a token with a stray character is refused, so "12a" is no number; a lone
    // sign passes this loop but fails through bAny.
    for (; q < e; ++q)
      if (*q < '0' || *q > '9') return false;
    *pValue = ReadNumber(b, e, &bAny);
    return bAny;
  };
  size_t n = 0;
  for (;;) {
    const char *b = nullptr, *e = nullptr;
    int32_t nValue = 0;
    if (!Token(&b, &e) || !Number(b, e, &nValue)) break;
    SVersionRecord r;
    std::memset(&r, 0, sizeof(r));
    r.s_nFirst = uint16_t(nValue);
    bool bWhole = false;
    // Each nested step runs only if the one before it succeeded, so the record keeps what was read
    // up to the first failure and zeros after it. It is still appended, and bWhole then ends the
    // loop.
    if (Token(&b, &e) && Number(b, e, &nValue)) {
      r.s_nFileId = int16_t(uint16_t(nValue));
      if (Token(&b, &e)) {
        CopyField(r.s_szName, b, e);
        if (Token(&b, &e)) {
          CopyField(r.s_szTarget, b, e);
          bWhole = true;
        }
      }
    }
    pOut->push_back(r);
    ++n;
    if (!bWhole) break;
  }
  return n;
}

std::string FormatListText(const std::vector<SVersionRecord>& vRecords) {
  std::string s;
  // Large enough for the longest line: 5 digits, 6 for "-32768", two fields of 259, four bars,
  // "\r\n" and the zero make 536 of 552 bytes.
  char szLine[2 * kVersionFieldChars + 32];
  for (const SVersionRecord& r : vRecords) {
    if (r.s_nFileId == 0)
      std::snprintf(szLine, sizeof(szLine), "%u|%d|list.udt|%s|\r\n", unsigned(r.s_nFirst), 0, r.s_szTarget);
    else
      std::snprintf(szLine, sizeof(szLine), "%u|%d|%s|%s|\r\n", unsigned(r.s_nFirst), int(r.s_nFileId), r.s_szName,
                    r.s_szTarget);
    s += szLine;
  }
  return s;
}

size_t SortVersionList(std::vector<SVersionRecord>* pTarget, std::vector<SVersionRecord>* pSource) {
  pTarget->clear();
  // The swap hands over the whole storage without copying records. The two vectors must be
  // different ones, since the target is cleared first.
  pTarget->swap(*pSource);
  std::stable_sort(pTarget->begin(), pTarget->end(),
                   [](const SVersionRecord& a, const SVersionRecord& b) { return a.s_nFileId < b.s_nFileId; });
  pSource->clear();
  return pTarget->size();
}

int ResolveInstalledPath(const SVersionRecord& r, const std::string& strAppFolder, const std::string& strSysFolder,
                         const std::string& strWinFolder, std::string* pPath) {
  pPath->clear();
  const std::string strName(r.s_szName, strnlen(r.s_szName, kVersionFieldChars));
  const std::string strTarget(r.s_szTarget, strnlen(r.s_szTarget, kVersionFieldChars));
  // One file's name, and inside its folder by the rule for names from outside.
  if (!Kestal::RelativeName::IsSafe(strName.c_str()) || strName.find_first_of("\\/") != std::string::npos) return 0;
  static const char* const kMacros[] = {"<TARGETDIR>", "<SYSDIR>", "<WINDIR>"};
  const std::string* pFolders[] = {&strAppFolder, &strSysFolder, &strWinFolder};
  // The order of kMacros decides, not the position in the target, and the first macro found
  // settles the answer: a refusal below does not go on to the next one.
  for (int i = 0; i < 3; ++i) {
    const size_t nAt = strTarget.find(kMacros[i]);
    if (nAt == std::string::npos) continue;
    const std::string strRest = strTarget.substr(nAt + std::strlen(kMacros[i]));
    const std::string& strFolder = *pFolders[i];
    // The empty-folder test must also come before s.back() below, which needs at least one
    // character.
    if (strFolder.empty() || !IsSafeTargetRest(strRest)) return 0;
    // The rest and the name run together, as the list says: their join must pass too.
    const std::string strJoined = strRest.substr(!strRest.empty() && IsSeparator(strRest[0]) ? 1 : 0) + strName;
    if (!Kestal::RelativeName::IsSafe(strJoined.c_str())) return 0;
    std::string s = strFolder;
    // With folder "C:\App", rest "\bin\" and name "a.dll" nothing is added and the path is
    // "C:\App\bin\a.dll"; with an empty rest a backslash is added, giving "C:\App\a.dll".
    if (!IsSeparator(s.back()) && (strRest.empty() || !IsSeparator(strRest[0]))) s += '\\';
    *pPath = s + strRest + strName;
    return 1;
  }
  return 0;
}
