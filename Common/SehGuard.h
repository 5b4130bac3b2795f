// CSehGuard: runs a call and turns a structured exception that escapes it (access
// violation, division by zero, ...) into a result, keeping the exception record and
// context, or, on a thread that installed a translator, throws it as a C++ exception from
// the faulting instruction: GCC has no __try. Any thread, guards nest. Owns one vectored
// handler and three thread-local slots, made on first use, removed when the module unloads.
#ifndef Q7_COMMON_SEHGUARD_H
#define Q7_COMMON_SEHGUARD_H

#include <windows.h>

class CSehGuard {
 public:
  typedef void (*PFNCALL)(void* pArg);
  // Results of Run.
  enum ERun { eRunReturned = 0, eRunCaught = 1 };

  // Calls pfn(pArg) on this thread. eRunReturned when it returned. eRunCaught when a
  // structured exception escaped it: its record and the faulting context are copied to
  // pRecord and pContext (either may be null) and the call's frames are abandoned
  // without unwinding (no destructor runs, a lock it held stays held). The guard sees an
  // exception before any frame handler inside the call, so code relying on a system
  // call catching its own faults (IsBadReadPtr) ends the call instead. Exceptions that
  // are not errors (debug output, C++ throws) pass untouched. When the guard cannot be
  // set up at all (no thread-local slot left), pfn runs unguarded.
  static int Run(PFNCALL pfn, void* pArg, EXCEPTION_RECORD* pRecord, CONTEXT* pContext);

  // Whether the guard takes an exception of this code.
  static bool IsCaught(DWORD nCode);

  // Called on the faulting thread, outside the exception dispatcher, as if the faulting
  // instruction had called it; it must throw (a C++ exception), never return.
  typedef void (*PFNTRANSLATE)(const EXCEPTION_RECORD* pRecord, const CONTEXT* pContext);
  // Makes pfn this thread's translator (0 removes it) and returns the previous one. A
  // caught exception outside any Run on this thread is then redirected into pfn, so the
  // faulting frames unwind as for a throw: code that may fault must be compiled with
  // -fnon-call-exceptions for its destructors to run and its handlers to see it. Not
  // translated (passed on untouched): exceptions of threads without a translator, stack
  // overflows (no stack left to throw on) and non-continuable exceptions. Inside a Run the
  // Run takes the exception instead. Returns 0 when the guard cannot be set up.
  static PFNTRANSLATE SetThreadTranslator(PFNTRANSLATE pfn);

 private:
  CSehGuard();
};

#endif
