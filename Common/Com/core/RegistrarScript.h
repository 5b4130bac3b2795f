// CRegistrarScript: reads a registrar script (the text of a REGISTRY resource or an .RGS
// file: roots, keys with NoRemove / ForceRemove / Delete, named values with val, s, d, b
// and m values, quoted names, %NAME% replacements) into a tree of statements. The whole
// text is checked before anything runs; hostile text gives an error with its line and no
// tree. Platform-free. Parse once, then walk m_vRoots (CRegistrar runs it).
#ifndef Q7_COM_REGISTRARSCRIPT_H
#define Q7_COM_REGISTRARSCRIPT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Registrar {

// Roots a script may name (short or long form).
enum ERoot { eRootClassesRoot, eRootCurrentUser, eRootLocalMachine, eRootUsers, eRootCurrentConfig };

// Registry value kinds of the script's type letters.
// (A script writes only the first five; a registry file may also give REG_EXPAND_SZ and
// REG_QWORD, and any type number up to the last.)
enum EValueType {
  eValueNone = 0, eValueString = 1, eValueExpand = 2, eValueDword = 4, eValueBinary = 3, eValueMulti = 7,
  eValueQword = 11
};

// Parse results.
enum EParse {
  eParseOk = 0,
  eParseEmpty,             // no root at all
  eParseUnknownRoot,       // a root name that is not one of ERoot's
  eParseExpectedBrace,     // '{' or '}' missing where the grammar needs it
  eParseUnexpectedEnd,     // the text ends inside a block
  eParseUnterminatedText,  // a quoted name or value without its closing quote
  eParseExpectedName,      // a modifier or '=' where a key name belongs
  eParseExpectedValue,     // '=' without a type letter and a quoted value
  eParseUnknownType,       // a type letter other than s, d, b, m
  eParseBadNumber,         // a d value that is not a 32-bit number
  eParseBadBinary,         // a b value that is not pairs of hex digits
  eParseUnknownVariable,   // %NAME% with no replacement given
  eParseTooDeep,           // blocks nested deeper than kMaxDepth
  eParseTooLong,           // a name over kMaxName or a value over kMaxValue, or the text over kMaxText
  eParseBadValueKey,       // val with a block, or val without a value
};

const char* ParseName(int nResult);

enum : size_t { kMaxDepth = 32, kMaxName = 255, kMaxValue = 16384, kMaxText = 1u << 20, kMaxStatements = 65536 };

struct SKey {
  enum EFlag { eFlagNone = 0, eFlagNoRemove = 1, eFlagForceRemove = 2, eFlagDelete = 4, eFlagValue = 8 };
  std::string s_strName;             // replacements done; for val the value's name
  unsigned s_nFlags = eFlagNone;
  EValueType s_eType = eValueNone;   // the key's default value (or the named value) when not none
  std::vector<uint8_t> s_vData;      // the value's bytes as the registry stores them
  std::vector<SKey> s_vChildren;
};

struct SRoot {
  ERoot s_eRoot;
  std::vector<SKey> s_vKeys;
};

// %NAME% replacements (names compared without regard to case); "%%" stands for "%".
typedef std::vector<std::pair<std::string, std::string>> TReplacements;

class CRegistrarScript {
 public:
  CRegistrarScript();
  // Reads the whole text; eParseOk or the first error (m_nErrorLine tells where; no tree).
  int Parse(const char* pText, size_t nLength, const TReplacements& replacements);
  void Release();

  std::vector<SRoot> m_vRoots;
  int m_nErrorLine;

 private:
  struct SToken;
  class CReader;
  class CParser;
};

}  // namespace Registrar

#endif
