// CRegFile: reads a registry editor file (.reg: "REGEDIT4" in the ANSI code page, or
// "Windows Registry Editor Version 5.00" in UTF-16LE with its mark) into the flat list of
// writes it asks for, the same records a registrar script flattens to. Strict: any byte
// that is not text, a line or value over its limit, or a line of no known form refuses
// the whole file. Platform-free; Parse once, check m_vRecords, then WriteRecords them.
#ifndef Q7_COM_REGFILE_H
#define Q7_COM_REGFILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Registrar.h"

namespace Registrar {

// One write to the registry, below a root; the empty value name is the default value.
struct SRegRecord {
  enum EKind { eKindKey, eKindDeleteKey, eKindValue, eKindDeleteValue };
  EKind s_eKind = eKindKey;
  ERoot s_eRoot = eRootClassesRoot;
  std::string s_strPath;         // the key, parts joined with a backslash, never empty
  std::string s_strName;         // eKindValue, eKindDeleteValue: the value's name
  uint32_t s_nType = 0;          // eKindValue: the registry type (REG_SZ 1, REG_DWORD 4, ...)
  std::vector<uint8_t> s_vData;  // eKindValue: the bytes as the registry stores them
};
typedef std::vector<SRegRecord> TRegRecords;

// Parse results.
enum ERegFile {
  eRegOk = 0,
  eRegNoHeader,      // the first line is neither header
  eRegBadByte,       // NUL, a control other than TAB, CR before LF and LF, or UTF-16 beyond ASCII
  eRegLineTooLong,   // a line (continuations joined) over kMaxRegLine
  eRegBadKey,        // a key line of another form: "]" inside, an empty part, a part over kMaxName
  eRegUnknownRoot,   // a root other than the five
  eRegBadValue,      // a value line of no known form, or a type beyond REG_QWORD
  eRegValueTooLong,  // a value's data over kMaxValue
  eRegNoKey,         // a value before any key, or below a key being deleted
  eRegTooMany,       // more than kMaxStatements records, or the text over kMaxText
};

enum : size_t { kMaxRegLine = 2 * kMaxValue + 4 * kMaxName };

const char* RegFileErrorName(int nResult);

class CRegFile {
 public:
  CRegFile();
  // Reads the whole text; eRegOk or the first error (m_nErrorLine tells where; no records).
  int Parse(const char* pText, size_t nLength);
  void Release();

  TRegRecords m_vRecords;
  int m_nErrorLine;

 private:
  class CReader;
};

// The records a registrar script's registration would write, in its order (a ForceRemove
// key: its removal, then the key).
TRegRecords ScriptRecords(const CRegistrarScript& script);
// Writes the records in order; false at the first the registry refused (those before stay).
bool WriteRecords(const TRegRecords& vRecords, IRegistrySink* pSink);

}  // namespace Registrar

#endif
