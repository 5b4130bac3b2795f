// CQ7Exception: a structured exception (machine fault, failed delayed import) turned into
// a C++ exception, or a user-defined one with a code; copyable, thrown by value. It owns
// copies of the record and context; the delay-load record is borrowed. Any thread. A
// thread that wants faults as CQ7Exception installs the translator first (CQ7Translator).
#ifndef Q7_COMMON_Q7EXCEPTION_H
#define Q7_COMMON_Q7EXCEPTION_H

#include <windows.h>
#include <delayimp.h>

class CQ7Exception {
 public:
  // The structured form: message formatted from the record's code.
  explicit CQ7Exception(const EXCEPTION_POINTERS* pInfo);
  // The user-defined form: code kept, message "User defined Software exception".
  explicit CQ7Exception(int nUserCode);
  virtual ~CQ7Exception();

  // Appends the code and address of a structured exception to the log file beside the
  // running program (AppendErrorLog); does nothing for a user-defined one.
  void Log(const char* pFileName) const;
  // The number a handler reports: the user code, or the exception code.
  DWORD GetCode() const;

  int m_bSystem;
  char m_szMessage[512];
  EXCEPTION_RECORD m_ExceptionRecord;
  CONTEXT m_Context;
  int m_nUserCode;
  const DelayLoadInfo* m_pDelayLoadInfo;
};

// Throws a CQ7Exception built from the pointers; the code argument is not used. Thrown
// from the faulting thread by the translator that CQ7Translator installs.
[[noreturn]] void TranslateStructuredException(unsigned nCode, EXCEPTION_POINTERS* pInfo);

// Installs the translator on the calling thread for its lifetime and puts back what the
// thread had before when it goes; the first statement of every guarded entry point.
// Code that may fault under it is compiled with -fnon-call-exceptions.
class CQ7Translator {
 public:
  CQ7Translator();
  ~CQ7Translator();

 private:
  void* m_pPrevious;
  CQ7Translator(const CQ7Translator&);
  CQ7Translator& operator=(const CQ7Translator&);
};

#endif
