/*
 * Parses registrar script text into a tree of roots, keys and values. Parse reads a root name and
 * its brace, then CParser's Keys and Key call each other for the nested blocks, taking words from
 * CReader, which has already put in the %NAME% replacements. The first error is kept in the reader
 * while false returns unwind to Parse, which picks it up there. m_vRoots is filled only after the
 * whole text has parsed.
 */
#include "RegistrarScript.h"

#include <cstring>

#include "RegistrarText.h"

namespace Registrar {

const char* ParseName(int nResult) {
  // Indexed by the parse result, so the order must match the eParse numbers.
  static const char* const aNames[] = {
      "ok", "empty script", "unknown root", "expected brace", "unexpected end", "unterminated text",
      "expected name", "expected value", "unknown type", "bad number", "bad binary", "unknown variable",
      "too deep", "too long", "bad value key",
  };
  if (nResult < 0 || static_cast<size_t>(nResult) >= sizeof(aNames) / sizeof(aNames[0])) return "unknown";
  return aNames[nResult];
}

namespace {

bool ToData(EValueType eType, const std::string& str, std::vector<uint8_t>* pData, int* pError) {
  pData->clear();
  switch (eType) {
    case eValueString:
      pData->assign(str.begin(), str.end());
      pData->push_back(0);
      return true;
    case eValueDword: {
      // Decimal, or hexadecimal after 0x; 32 bits.
      uint64_t n = 0;
      size_t i = 0;
      unsigned nBase = 10;
      // A bare "0x" is too short for this branch, is read as decimal and fails on the x.
      if (str.size() > 2 && str[0] == '0' && (str[1] == 'x' || str[1] == 'X')) {
        nBase = 16;
        i = 2;
      }
      if (i >= str.size()) return (*pError = eParseBadNumber), false;
      for (; i < str.size(); ++i) {
        int d = HexDigit(str[i]);
        // HexDigit serves both bases, so the second test is what refuses "1a" as a decimal number.
        if (d < 0 || static_cast<unsigned>(d) >= nBase) return (*pError = eParseBadNumber), false;
        n = n * nBase + static_cast<unsigned>(d);
        // Tested after each digit, so n stays far below the 64-bit limit however long the text is.
        if (n > 0xFFFFFFFFu) return (*pError = eParseBadNumber), false;
      }
      // Lowest byte first: '258' is stored as 02 01 00 00.
      for (int k = 0; k < 4; ++k) pData->push_back(static_cast<uint8_t>(n >> (8 * k)));
      return true;
    }
    case eValueBinary:
      // Two digits make one byte; an empty text passes and gives empty data.
      if (str.size() % 2 != 0) return (*pError = eParseBadBinary), false;
      for (size_t i = 0; i < str.size(); i += 2) {
        int h = HexDigit(str[i]), l = HexDigit(str[i + 1]);
        if (h < 0 || l < 0) return (*pError = eParseBadBinary), false;
        pData->push_back(static_cast<uint8_t>(h * 16 + l));
      }
      return true;
    case eValueMulti:
      // Strings separated by \0 in the text; each stored with its terminator, then one more.
      for (size_t i = 0; i < str.size(); ++i) {
        // The two characters \0 become one zero byte: a\0b is stored as a 0 b 0 0.
        if (str[i] == '\\' && i + 1 < str.size() && str[i + 1] == '0') {
          pData->push_back(0);
          ++i;
        } else {
          pData->push_back(static_cast<uint8_t>(str[i]));
        }
      }
      pData->push_back(0);
      pData->push_back(0);
      return true;
    default:
      return (*pError = eParseUnknownType), false;
  }
}

}  // namespace

// One word of the script: a bare run of non-blank characters or a quoted text.
struct CRegistrarScript::SToken {
  std::string s_str;
  // Keeps text apart from syntax: a quoted '}' or 'Delete' is an ordinary name.
  bool s_bQuoted = false;
  bool IsBare(const char* p) const { return !s_bQuoted && s_str == p; }
};

class CRegistrarScript::CReader {
 public:
  CReader(const char* p, size_t n, const TReplacements& repl) : m_p(p), m_nEnd(n), m_repl(repl) {}

  // Gives the token back; the next Next returns it again.
  void Unget(const SToken& tok) {
    // There is room for one token, so a second Unget before Next would lose the first. The line
    // count is not turned back.
    m_back = tok;
    m_bBack = true;
  }

  // Next token; false at the end of the text or on an error (m_nError set).
  bool Next(SToken* pTok) {
    // This token already had its variables replaced and must not go through Replace again.
    if (m_bBack) {
      m_bBack = false;
      *pTok = m_back;
      return true;
    }
    pTok->s_str.clear();
    pTok->s_bQuoted = false;
    while (m_nAt < m_nEnd && IsBlank(m_p[m_nAt])) {
      if (m_p[m_nAt] == '\n') ++m_nLine;
      ++m_nAt;
    }
    // No error is set here: at the top level this is the normal end, and inside a block Keys turns
    // it into one.
    if (m_nAt >= m_nEnd) return false;
    if (m_p[m_nAt] == '\'') {
      pTok->s_bQuoted = true;
      ++m_nAt;
      for (;;) {
        if (m_nAt >= m_nEnd) return Fail(eParseUnterminatedText);
        // The text 'it''s' gives it's. A quote that is not doubled ends the token, even with no
        // blank after it.
        char c = m_p[m_nAt++];
        if (c == '\'') {
          if (m_nAt < m_nEnd && m_p[m_nAt] == '\'') {  // '' is one quote
            ++m_nAt;
          } else {
            break;
          }
        }
        if (c == '\n') ++m_nLine;
        if (pTok->s_str.size() >= kMaxValue) return Fail(eParseTooLong);
        pTok->s_str += c;
      }
    } else {
      // Only blanks end a bare word, so "Key{" is one name and a brace needs a blank before it.
      while (m_nAt < m_nEnd && !IsBlank(m_p[m_nAt])) {
        if (pTok->s_str.size() >= kMaxValue) return Fail(eParseTooLong);
        pTok->s_str += m_p[m_nAt++];
      }
    }
    return Replace(&pTok->s_str);
  }

  bool Fail(int nError) {
    // The first error wins, so an unterminated text is not overwritten by the "unexpected end"
    // that the callers report while unwinding.
    if (m_nError == eParseOk) m_nError = nError;
    return false;
  }

  int m_nError = eParseOk;
  int m_nLine = 1;

 private:
  // NUL counts as blank, so a length that includes a terminator does no harm.
  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; }

  // %NAME% inside a token: the replacement text goes in as it is, never read as script.
  bool Replace(std::string* pStr) {
    if (pStr->find('%') == std::string::npos) return true;
    std::string strOut;
    for (size_t i = 0; i < pStr->size(); ++i) {
      char c = (*pStr)[i];
      if (c != '%') {
        strOut += c;
        continue;
      }
      // Percent signs are taken in pairs: "100%%" becomes "100%", and a single one without a
      // partner is an error.
      size_t nClose = pStr->find('%', i + 1);
      if (nClose == std::string::npos) return Fail(eParseUnknownVariable);
      std::string strName = pStr->substr(i + 1, nClose - i - 1);
      i = nClose;
      if (strName.empty()) {
        strOut += '%';
        continue;
      }
      const std::string* pValue = 0;
      // The search does not stop at a match, so the last entry wins when a name occurs twice.
      for (const auto& r : m_repl)
        if (SameNoCase(strName, r.first.c_str())) pValue = &r.second;
      if (!pValue) return Fail(eParseUnknownVariable);
      strOut += *pValue;
    }
    // Checked again because replacements can make a token longer than the limit tested while it
    // was read.
    if (strOut.size() > kMaxValue) return Fail(eParseTooLong);
    *pStr = strOut;
    return true;
  }

  // The caller's text, not copied; reading is bounded by m_nEnd, so it needs no terminator.
  const char* m_p;
  size_t m_nEnd;
  size_t m_nAt = 0;
  const TReplacements& m_repl;
  SToken m_back;
  bool m_bBack = false;
};

// Recursive descent over the reader; the depth is bounded so hostile nesting cannot use up
// the stack, and the statement count so a huge flat script cannot use up memory.
class CRegistrarScript::CParser {
 public:
  explicit CParser(CReader* pReader) : m_pR(pReader) {}

  // The keys of one block, up to and including its closing brace.
  bool Keys(std::vector<SKey>* pKeys, size_t nDepth) {
    if (nDepth > kMaxDepth) return m_pR->Fail(eParseTooDeep);
    SToken tok;
    for (;;) {
      if (!m_pR->Next(&tok)) return m_pR->Fail(eParseUnexpectedEnd);
      if (tok.IsBare("}")) return true;
      // The count is a member of the one parser that serves all roots, so the limit holds for the
      // whole script.
      if (++m_nStatements > kMaxStatements) return m_pR->Fail(eParseTooLong);
      SKey key;
      if (!Key(&tok, &key, nDepth)) return false;
      pKeys->push_back(std::move(key));
    }
  }

 private:
  static bool IsSyntax(const SToken& tok) { return tok.IsBare("{") || tok.IsBare("}") || tok.IsBare("="); }

  // One statement: modifiers, name, an optional "= type 'value'", an optional block.
  bool Key(SToken* pTok, SKey* pKey, size_t nDepth) {
    for (;;) {
      // Repeated after each modifier, so "NoRemove {" fails for want of a name.
      if (IsSyntax(*pTok)) return m_pR->Fail(eParseExpectedName);
      unsigned nFlag = 0;
      if (!pTok->s_bQuoted) {
        if (SameNoCase(pTok->s_str, "NoRemove")) nFlag = SKey::eFlagNoRemove;
        else if (SameNoCase(pTok->s_str, "ForceRemove")) nFlag = SKey::eFlagForceRemove;
        else if (SameNoCase(pTok->s_str, "Delete")) nFlag = SKey::eFlagDelete;
        else if (SameNoCase(pTok->s_str, "val")) nFlag = SKey::eFlagValue;
      }
      if (!nFlag) break;
      // Modifiers add up, in any order, until a word that is not one becomes the name.
      pKey->s_nFlags |= nFlag;
      if (!m_pR->Next(pTok)) return m_pR->Fail(eParseUnexpectedEnd);
    }
    const bool bValue = (pKey->s_nFlags & SKey::eFlagValue) != 0;
    // A value may have an empty name, which is the default value; a key may not.
    if (pTok->s_str.empty() && !bValue) return m_pR->Fail(eParseExpectedName);
    if (pTok->s_str.size() > kMaxName) return m_pR->Fail(eParseTooLong);
    // A name may hold a path, but no empty part: that would name the parent instead.
    const std::string& strName = pTok->s_str;
    // front and back need a non-empty name, which the test above ensures for keys.
    if (!bValue && (strName.front() == '\\' || strName.back() == '\\' || strName.find("\\\\") != std::string::npos))
      return m_pR->Fail(eParseExpectedName);
    pKey->s_strName = pTok->s_str;
    SToken tok;
    // Even the last statement of a block is followed by its closing brace, so running out here is
    // an error.
    if (!m_pR->Next(&tok)) return m_pR->Fail(eParseUnexpectedEnd);
    // For A = s 'x' { B } the key A gets the data x 0 as its default value, then the token after
    // it opens the block with the child B.
    if (tok.IsBare("=")) {
      SToken type, value;
      if (!m_pR->Next(&type) || type.s_bQuoted || IsSyntax(type)) return m_pR->Fail(eParseExpectedValue);
      EValueType eType = eValueNone;
      if (SameNoCase(type.s_str, "s")) eType = eValueString;
      else if (SameNoCase(type.s_str, "d")) eType = eValueDword;
      else if (SameNoCase(type.s_str, "b")) eType = eValueBinary;
      else if (SameNoCase(type.s_str, "m")) eType = eValueMulti;
      else return m_pR->Fail(eParseUnknownType);
      // Numbers need quotes as well: d '5' is accepted, d 5 is not.
      if (!m_pR->Next(&value) || !value.s_bQuoted) return m_pR->Fail(eParseExpectedValue);
      int nError = eParseOk;
      if (!ToData(eType, value.s_str, &pKey->s_vData, &nError)) return m_pR->Fail(nError);
      pKey->s_eType = eType;
      // Reads one token ahead to see whether a block follows.
      if (!m_pR->Next(&tok)) return m_pR->Fail(eParseUnexpectedEnd);
    }
    // "val" without "= type 'value'" has nothing to set.
    if (bValue && pKey->s_eType == eValueNone) return m_pR->Fail(eParseBadValueKey);
    if (!tok.IsBare("{")) {
      m_pR->Unget(tok);  // it begins the next statement or closes the block
      return true;
    }
    if (bValue) return m_pR->Fail(eParseBadValueKey);
    return Keys(&pKey->s_vChildren, nDepth + 1);
  }

  CReader* m_pR;
  size_t m_nStatements = 0;
};


CRegistrarScript::CRegistrarScript() : m_nErrorLine(0) {}

void CRegistrarScript::Release() {
  m_vRoots.clear();
  m_nErrorLine = 0;
}

int CRegistrarScript::Parse(const char* pText, size_t nLength, const TReplacements& replacements) {
  Release();
  // The two refusals before the reader exists leave m_nErrorLine at 0.
  if (!pText || nLength == 0) return eParseEmpty;
  if (nLength > kMaxText) return eParseTooLong;
  CReader reader(pText, nLength, replacements);
  CParser parser(&reader);
  std::vector<SRoot> vRoots;
  SToken tok;
  int nResult = eParseOk;
  while (nResult == eParseOk && reader.Next(&tok)) {
    SRoot root;
    bool bKnown = false;
    bKnown = !tok.s_bQuoted && FindRoot(tok.s_str, &root.s_eRoot);
    if (!bKnown) {
      reader.Fail(eParseUnknownRoot);
      break;
    }
    if (!reader.Next(&tok)) {
      reader.Fail(eParseUnexpectedEnd);
      break;
    }
    if (!tok.IsBare("{")) {
      reader.Fail(eParseExpectedBrace);
      break;
    }
    // Depth counts from 1 for the keys directly below a root. The reason for a failure is already
    // in the reader.
    if (!parser.Keys(&root.s_vKeys, 1)) break;
    vRoots.push_back(std::move(root));
  }
  // The loop also ends on a reader error, so m_nError alone tells a complete text from a broken
  // one.
  nResult = reader.m_nError;
  // A text of nothing but blanks gets here without an error and without a root.
  if (nResult == eParseOk && vRoots.empty()) nResult = eParseEmpty;
  if (nResult != eParseOk) {
    m_nErrorLine = reader.m_nLine;
    return nResult;
  }
  m_vRoots = std::move(vRoots);
  return eParseOk;
}

}  // namespace Registrar
