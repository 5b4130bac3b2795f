/*
 * Turns registry editor text into a flat list of records and plays such a list into a registry
 * sink. Parse narrows the text to single bytes, checks them, then lets CReader take it line by
 * line. A key line sets the current key, which the value lines after it are attached to, so line
 * order matters. ScriptRecords flattens an already parsed registrar script into the same records,
 * so WriteRecords can serve both sources.
 */
#include "RegFile.h"

#include "RegistrarText.h"

namespace Registrar {

namespace {

const char kHeader4[] = "REGEDIT4";
const char kHeader5[] = "Windows Registry Editor Version 5.00";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

}  // namespace

const char* RegFileErrorName(int nResult) {
  // Indexed by the ERegFile number, so the texts must stay in the order of that enum.
  static const char* const aNames[] = {"ok",         "no header",       "bad byte", "line too long", "bad key",
                                       "unknown root", "bad value", "value too long", "no key",   "too many"};
  if (nResult < 0 || static_cast<size_t>(nResult) >= sizeof(aNames) / sizeof(aNames[0])) return "unknown";
  return aNames[nResult];
}

// The reader over the decoded text: one line at a time, each of a known form.
class CRegFile::CReader {
 public:
  CReader(const std::string& strText, TRegRecords* pOut)
      : m_strText(strText), m_nAt(0), m_nLine(0), m_bWide(false), m_bHaveKey(false), m_bDeleting(false),
        m_eRoot(eRootClassesRoot), m_strKey(), m_pOut(pOut) {}

  int Run(bool bWide) {
    std::string strLine;
    if (!NextLine(&strLine)) return eRegNoHeader;
    // Blanks around the header are forgiven, but an empty line or a comment before it is not: the
    // first line has to be the header.
    strLine = Trim(strLine);
    if (strLine != kHeader4 && strLine != kHeader5) return eRegNoHeader;
    // Data of the string types in hex form is UTF-16 in a version 5 file.
    m_bWide = bWide || strLine == kHeader5;
    while (NextLine(&strLine)) {
      // Measured before trimming, so leading and trailing blanks count towards the limit.
      if (strLine.size() > kMaxRegLine) return eRegLineTooLong;
      const std::string s = Trim(strLine);
      int n = eRegOk;
      if (s.empty() || s[0] == ';') continue;
      if (s[0] == '[') {
        n = KeyLine(s);
      } else if (s[0] == '"' || s[0] == '@') {
        n = ValueLine(s);
      } else {
        n = eRegBadValue;
      }
      if (n != eRegOk) return n;
      // A line adds at most one record, so testing after each line lets the list run over by one
      // at most.
      if (m_pOut->size() > kMaxStatements) return eRegTooMany;
    }
    return eRegOk;
  }

  int GetLine() const { return m_nLine; }

 private:
  bool NextLine(std::string* pLine) {
    // After a last line without LF, m_nAt is one past the size, hence the comparison with >=. A
    // text that ends in LF yields no extra empty line.
    if (m_nAt >= m_strText.size()) return false;
    size_t nEnd = m_strText.find('\n', m_nAt);
    if (nEnd == std::string::npos) nEnd = m_strText.size();
    // For "ab\r\ncd" nEnd is 3 and nCut is 2: the line is "ab" and the next one starts at 4.
    size_t nCut = nEnd;
    if (nCut > m_nAt && m_strText[nCut - 1] == '\r') --nCut;
    pLine->assign(m_strText, m_nAt, nCut - m_nAt);
    m_nAt = nEnd + 1;
    ++m_nLine;
    return true;
  }

  int KeyLine(const std::string& s) {
    // A lone "[" must fail here, because the substr below takes two characters off the length.
    if (s.size() < 2 || s.back() != ']') return eRegBadKey;
    std::string strInner = s.substr(1, s.size() - 2);
    // A minus right after the bracket asks for removal: "[-R\A\B]", with R a known root, becomes
    // one eKindDeleteKey record with the path "A\B".
    const bool bDelete = !strInner.empty() && strInner[0] == '-';
    if (bDelete) strInner.erase(0, 1);
    if (strInner.find_first_of("[]") != std::string::npos) return eRegBadKey;
    const size_t nSlash = strInner.find('\\');
    if (nSlash == std::string::npos) return eRegBadKey;  // never a whole root
    ERoot eRoot;
    if (!FindRoot(strInner.substr(0, nSlash), &eRoot)) return eRegUnknownRoot;
    const std::string strPath = strInner.substr(nSlash + 1);
    for (size_t nStart = 0;;) {
      size_t nEnd = strPath.find('\\', nStart);
      if (nEnd == std::string::npos) nEnd = strPath.size();
      // Tested before the end of the path is, so an empty path, a doubled backslash and a trailing
      // one are refused alike. For "A\" the second round has nStart and nEnd both at 2.
      if (nEnd == nStart || nEnd - nStart > kMaxName) return eRegBadKey;
      if (nEnd == strPath.size()) break;
      nStart = nEnd + 1;
    }
    SRegRecord r;
    r.s_eKind = bDelete ? SRegRecord::eKindDeleteKey : SRegRecord::eKindKey;
    r.s_eRoot = eRoot;
    r.s_strPath = strPath;
    m_pOut->push_back(r);
    // The current key changes only after the whole line has passed. Values below a key being
    // deleted are refused through m_bDeleting until another key line comes.
    m_bHaveKey = true;
    m_bDeleting = bDelete;
    m_eRoot = eRoot;
    m_strKey = strPath;
    return eRegOk;
  }

  // A quoted text from s[*pAt] (the opening quote) with \\ and \" as its only escapes.
  static bool Quoted(const std::string& s, size_t* pAt, std::string* pOut) {
    pOut->clear();
    size_t i = *pAt + 1;
    for (; i < s.size() && s[i] != '"'; ++i) {
      if (s[i] == '\\') {
        // A backslash before anything else, or at the end of the text, is refused and not kept as
        // it stands.
        if (i + 1 >= s.size() || (s[i + 1] != '\\' && s[i + 1] != '"')) return false;
        ++i;
      }
      *pOut += s[i];
    }
    // The text ran out before a closing quote. *pAt moves only on success, to the character after
    // that quote.
    if (i >= s.size()) return false;
    *pAt = i + 1;
    return true;
  }

  int ValueLine(const std::string& strFirst) {
    if (!m_bHaveKey || m_bDeleting) return eRegNoKey;
    std::string s = strFirst;
    SRegRecord r;
    r.s_eRoot = m_eRoot;
    r.s_strPath = m_strKey;
    size_t i = 0;
    // "@" leaves the name empty, which is the default value; a name written as "" gives the same
    // record.
    if (s[0] == '@') {
      i = 1;
    } else if (!Quoted(s, &i, &r.s_strName)) {
      return eRegBadValue;
    }
    if (r.s_strName.size() > kMaxName) return eRegValueTooLong;
    while (i < s.size() && IsBlank(s[i])) ++i;
    if (i >= s.size() || s[i] != '=') return eRegBadValue;
    ++i;
    while (i < s.size() && IsBlank(s[i])) ++i;
    const std::string strRest = s.substr(i);
    // The caller has trimmed the line, so a bare minus compares equal even with blanks after it.
    if (strRest == "-") {
      r.s_eKind = SRegRecord::eKindDeleteValue;
    } else if (!strRest.empty() && strRest[0] == '"') {
      size_t nAt = 0;
      std::string strText;
      // The closing quote must be the last character, so a comment after the text makes the line a
      // bad value.
      if (!Quoted(strRest, &nAt, &strText) || nAt != strRest.size()) return eRegBadValue;
      // The extra one is the terminator that is appended to the data below.
      if (strText.size() + 1 > kMaxValue) return eRegValueTooLong;
      r.s_eKind = SRegRecord::eKindValue;
      r.s_nType = eValueString;
      r.s_vData.assign(strText.begin(), strText.end());
      r.s_vData.push_back(0);
    } else if (strRest.compare(0, 6, "dword:") == 0) {
      const std::string strDigits = strRest.substr(6);
      // Eight hex digits fill 32 bits exactly, so the shift below cannot lose any.
      if (strDigits.empty() || strDigits.size() > 8) return eRegBadValue;
      uint32_t n = 0;
      for (char c : strDigits) {
        const int d = HexDigit(c);
        if (d < 0) return eRegBadValue;
        n = n << 4 | static_cast<uint32_t>(d);
      }
      r.s_eKind = SRegRecord::eKindValue;
      r.s_nType = eValueDword;
      // Lowest byte first: dword:00000102 is stored as 02 01 00 00.
      for (int k = 0; k < 4; ++k) r.s_vData.push_back(static_cast<uint8_t>(n >> (8 * k)));
    } else if (strRest.compare(0, 3, "hex") == 0) {
      // May read further lines of the text when the value is continued.
      const int n = HexValue(strRest, &r);
      if (n != eRegOk) return n;
    } else {
      return eRegBadValue;
    }
    m_pOut->push_back(r);
    return eRegOk;
  }

  // hex:aa,bb,... or hex(N):..., a trailing backslash continuing on the next line.
  int HexValue(const std::string& strFirst, SRegRecord* pRecord) {
    std::string s = strFirst;
    size_t i = 3;
    uint32_t nType = eValueBinary;
    if (i < s.size() && s[i] == '(') {
      const size_t nClose = s.find(')', i);
      // Allows one to eight digits between the parentheses, so nType cannot overflow before its
      // range is checked. "hex(7)" gives type 7, and "hex(b)" gives 11, the highest accepted.
      if (nClose == std::string::npos || nClose == i + 1 || nClose > i + 9) return eRegBadValue;
      nType = 0;
      for (size_t k = i + 1; k < nClose; ++k) {
        const int d = HexDigit(s[k]);
        if (d < 0) return eRegBadValue;
        nType = nType << 4 | static_cast<uint32_t>(d);
      }
      if (nType > 11) return eRegBadValue;  // none to REG_QWORD
      i = nClose + 1;
    }
    if (i >= s.size() || s[i] != ':') return eRegBadValue;
    ++i;
    // Continuation lines joined first, so the length limit holds for the whole value.
    while (!s.empty() && s.back() == '\\') {
      s.pop_back();
      std::string strNext;
      // A backslash on the last line of the text has nothing to continue with. The line count
      // moves on here, so a later error in this value is reported at the last line joined.
      if (!NextLine(&strNext)) return eRegBadValue;
      s += Trim(strNext);
      if (s.size() > kMaxRegLine) return eRegLineTooLong;
    }
    std::vector<uint8_t> v;
    // Tells a trailing comma from a proper end: "hex:01," is refused, while "hex:" is accepted as
    // empty data.
    bool bNeedByte = false;
    while (i < s.size()) {
      while (i < s.size() && IsBlank(s[i])) ++i;
      if (i >= s.size()) break;
      // A byte is exactly two digits, so "hex:1" stops here and "hex:1,2" fails on the comma as
      // second digit.
      if (i + 1 >= s.size()) return eRegBadValue;
      const int a = HexDigit(s[i]), b = HexDigit(s[i + 1]);
      if (a < 0 || b < 0) return eRegBadValue;
      v.push_back(static_cast<uint8_t>(a << 4 | b));
      // Counts bytes as written, before any narrowing, so a wide string can hold half as many
      // characters.
      if (v.size() > kMaxValue) return eRegValueTooLong;
      i += 2;
      while (i < s.size() && IsBlank(s[i])) ++i;
      bNeedByte = false;
      if (i < s.size()) {
        if (s[i] != ',') return eRegBadValue;
        ++i;
        bNeedByte = true;
      }
    }
    if (bNeedByte) return eRegBadValue;
    if (m_bWide && (nType == eValueString || nType == 2 || nType == eValueMulti)) {
      // UTF-16 text written as single bytes, as the registry's ANSI calls take them.
      if (v.size() % 2 != 0) return eRegBadValue;
      // The terminator is narrowed with the text: 41,00,00,00 becomes 41 00. A unit beyond ASCII
      // refuses the file, because it has no certain single byte. Other types keep their bytes as
      // written.
      std::vector<uint8_t> vNarrow;
      for (size_t k = 0; k < v.size(); k += 2) {
        if (v[k + 1] != 0 || v[k] >= 0x80) return eRegBadByte;
        vNarrow.push_back(v[k]);
      }
      v.swap(vNarrow);
    }
    pRecord->s_eKind = SRegRecord::eKindValue;
    pRecord->s_nType = nType;
    pRecord->s_vData.swap(v);
    return eRegOk;
  }

  // Refers to the string that Parse builds, which must outlive the reader.
  const std::string& m_strText;
  size_t m_nAt;
  // Lines handed out so far, which is also the number of the current line counted from 1.
  int m_nLine;
  bool m_bWide;
  bool m_bHaveKey;
  bool m_bDeleting;
  ERoot m_eRoot;
  std::string m_strKey;
  TRegRecords* m_pOut;
};

CRegFile::CRegFile() : m_vRecords(), m_nErrorLine(0) {}

void CRegFile::Release() {
  m_vRecords.clear();
  m_nErrorLine = 0;
}

int CRegFile::Parse(const char* pText, size_t nLength) {
  Release();
  // Refusals from here to the byte check leave m_nErrorLine at 0, as no line has been counted yet.
  if (pText == nullptr || nLength > kMaxText) return eRegTooMany;
  // The text as bytes: UTF-16LE (with its mark) only where every unit is ASCII.
  std::string s;
  // The casts matter where char is signed: 0xFF would compare as -1.
  const bool bWide = nLength >= 2 && static_cast<uint8_t>(pText[0]) == 0xFF && static_cast<uint8_t>(pText[1]) == 0xFE;
  if (bWide) {
    if (nLength % 2 != 0) return eRegBadByte;
    for (size_t i = 2; i < nLength; i += 2) {
      if (pText[i + 1] != 0 || static_cast<uint8_t>(pText[i]) >= 0x80) return eRegBadByte;
      s += pText[i];
    }
  } else {
    s.assign(pText, nLength);
  }
  // Nothing but text: a control byte or a lone CR is where two readers would part ways.
  int nLine = 1;
  for (size_t i = 0; i < s.size(); ++i) {
    const uint8_t c = static_cast<uint8_t>(s[i]);
    if (c == '\n') ++nLine;
    // Bytes from 0x80 up pass, so text in the ANSI code page is kept as it came; for UTF-16 they
    // were refused above.
    const bool bText = c >= 0x20 ? c != 0x7F : (c == '\t' || c == '\n' || (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n'));
    if (!bText) {
      m_nErrorLine = nLine;
      return eRegBadByte;
    }
  }
  CReader reader(s, &m_vRecords);
  const int n = reader.Run(bWide);
  if (n != eRegOk) {
    // Lines before the error have already added records, and a partial list must not be written.
    m_vRecords.clear();
    m_nErrorLine = reader.GetLine();
  }
  return n;
}

namespace {

std::string Join(const std::string& strParent, const std::string& strName) {
  return strParent.empty() ? strName : strParent + "\\" + strName;
}

void AddScriptKey(ERoot eRoot, const std::string& strParent, const SKey& key, TRegRecords* pOut) {
  SRegRecord r;
  r.s_eRoot = eRoot;
  // A value belongs to the key around it, so its path is the parent's and nothing below applies to
  // it.
  if (key.s_nFlags & SKey::eFlagValue) {
    r.s_eKind = SRegRecord::eKindValue;
    r.s_strPath = strParent;
    r.s_strName = key.s_strName;
    r.s_nType = static_cast<uint32_t>(key.s_eType);
    r.s_vData = key.s_vData;
    pOut->push_back(r);
    return;
  }
  r.s_strPath = Join(strParent, key.s_strName);
  // Follows the order of CRegistrar::Register, and the two must change together. A ForceRemove key
  // A with a default value and a child B gives: delete A, key A, value of A, key A\B.
  if (key.s_nFlags & (SKey::eFlagDelete | SKey::eFlagForceRemove)) {
    r.s_eKind = SRegRecord::eKindDeleteKey;
    pOut->push_back(r);
    // Delete wins when both flags are set: no key is made and the children are skipped.
    if (key.s_nFlags & SKey::eFlagDelete) return;
  }
  r.s_eKind = SRegRecord::eKindKey;
  pOut->push_back(r);
  // s_strName is still empty here, so this becomes the key's default value.
  if (key.s_eType != eValueNone) {
    r.s_eKind = SRegRecord::eKindValue;
    r.s_nType = static_cast<uint32_t>(key.s_eType);
    r.s_vData = key.s_vData;
    pOut->push_back(r);
  }
  for (const SKey& child : key.s_vChildren) AddScriptKey(eRoot, r.s_strPath, child, pOut);
}

}  // namespace

TRegRecords ScriptRecords(const CRegistrarScript& script) {
  TRegRecords v;
  for (const SRoot& root : script.m_vRoots)
    for (const SKey& key : root.s_vKeys) AddScriptKey(root.s_eRoot, std::string(), key, &v);
  return v;
}

bool WriteRecords(const TRegRecords& vRecords, IRegistrySink* pSink) {
  for (const SRegRecord& r : vRecords) {
    // Starts as false, so a record of a kind not listed below stops the run.
    bool bOk = false;
    switch (r.s_eKind) {
      case SRegRecord::eKindKey: bOk = pSink->CreateKey(r.s_eRoot, r.s_strPath); break;
      case SRegRecord::eKindDeleteKey: bOk = pSink->DeleteTree(r.s_eRoot, r.s_strPath); break;
      case SRegRecord::eKindValue:
        // The sink gets the type number found in a file, which may be one that no script letter
        // stands for, such as 11.
        bOk = pSink->SetValue(r.s_eRoot, r.s_strPath, r.s_strName, static_cast<EValueType>(r.s_nType), r.s_vData);
        break;
      case SRegRecord::eKindDeleteValue: bOk = pSink->DeleteValue(r.s_eRoot, r.s_strPath, r.s_strName); break;
    }
    if (!bOk) return false;
  }
  return true;
}

}  // namespace Registrar
