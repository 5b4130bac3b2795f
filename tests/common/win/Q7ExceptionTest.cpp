// The fault translator: access violations and other structured exceptions arrive as
// CQ7Exception at ordinary handlers with the destructors of the faulting frames run; the
// exact message and log texts; threads without a translator see nothing of it.
#include <gtest/gtest.h>

#include <stdint.h>
#include <stdio.h>

#include <string>
#include <thread>

#include "ErrorLog.h"
#include "LogFolder.h"
#include "Q7Exception.h"

namespace {

// Faults are provoked on purpose through this address or with RaiseException, and the tests check
// what a CQ7Translator in scope turns them into. Most tests go through CatchWrite or RaisedText,
// which set up a translator, cause the fault and hand the result out of the handler. The address
// is volatile, so the compiler must read it at run time and cannot reason about a constant bad
// pointer. The last two tests add a vectored handler of their own that counts the exceptions no
// translator took.
volatile uintptr_t g_nBadAddress = 0x40;

// Adds one to the caller's counter when destroyed, which shows whether the faulting frame was
// unwound.
struct SMarker {
  explicit SMarker(int* p) : m_p(p) {}
  ~SMarker() { ++*m_p; }
  int* m_p;
};

// Kept out of line so that the fault happens in a frame of its own, with marker alive, and not
// inside the caller's try block.
__attribute__((noinline)) void WriteBad(int* pDestroyed) {
  SMarker marker(pDestroyed);
  *reinterpret_cast<volatile int*>(g_nBadAddress) = 7;
}

__attribute__((noinline)) int ReadBad(int* pDestroyed) {
  SMarker marker(pDestroyed);
  return *reinterpret_cast<volatile int*>(g_nBadAddress);
}

// The %p of the log readers: full width, upper case.
std::string Hex(uintptr_t n) {
  char sz[32];
  // Two digits per pointer byte: 0x40 becomes 0x00000040 in a 32-bit build and 0x0000000000000040
  // in a 64-bit one.
  snprintf(sz, sizeof(sz), "0x%0*llX", static_cast<int>(2 * sizeof(void*)), static_cast<unsigned long long>(n));
  return sz;
}

CQ7Exception CatchWrite(int* pDestroyed) {
  CQ7Translator translator;
  try {
    WriteBad(pDestroyed);
  } catch (const CQ7Exception& e) {
    // Returned by value, since the caught object ends with the handler.
    return e;
  }
  // Reached only when nothing was thrown. The user form has m_bSystem 0, so the caller's check for
  // 1 then fails.
  return CQ7Exception(-1);
}

TEST(CQ7Exception, WriteFaultIsThrownWithItsTextAndTheDestructorsRun) {
  int nDestroyed = 0;
  CQ7Exception e = CatchWrite(&nDestroyed);
  EXPECT_EQ(nDestroyed, 1);
  ASSERT_EQ(e.m_bSystem, 1);
  EXPECT_EQ(e.m_nUserCode, 0);
  EXPECT_EQ(e.m_ExceptionRecord.ExceptionCode, static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
  EXPECT_EQ(std::string(e.m_szMessage), "EXCEPTION_ACCESS_VIOLATION : Attempt to write data at addr " + Hex(0x40));
  EXPECT_EQ(e.GetCode(), static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
}

TEST(CQ7Exception, ReadFaultSaysRead) {
  CQ7Translator translator;
  int nDestroyed = 0;
  std::string strMessage;
  try {
    ReadBad(&nDestroyed);
  } catch (const CQ7Exception& e) {
    strMessage = e.m_szMessage;
  }
  EXPECT_EQ(nDestroyed, 1);
  EXPECT_EQ(strMessage, "EXCEPTION_ACCESS_VIOLATION : Attempt to read data at addr " + Hex(0x40));
}

TEST(CQ7Exception, TheThreadGoesOnAfterManyFaults) {
  CQ7Translator translator;
  int nDestroyed = 0;
  int nCaught = 0;
  // Repeated so that a translator which worked once but left the thread's state damaged would show
  // up in the counts.
  for (int i = 0; i < 50; ++i) {
    try {
      WriteBad(&nDestroyed);
    } catch (const CQ7Exception&) {
      ++nCaught;
    }
  }
  EXPECT_EQ(nCaught, 50);
  EXPECT_EQ(nDestroyed, 50);
}

std::string RaisedText(DWORD nCode, const void* pParam) {
  CQ7Translator translator;
  // The delay-load codes carry the address of a DelayLoadInfo as their single parameter. With a
  // null pParam, no parameter is passed at all.
  ULONG_PTR aParams[1] = {reinterpret_cast<ULONG_PTR>(pParam)};
  try {
    RaiseException(nCode, 0, pParam ? 1 : 0, aParams);
  } catch (const CQ7Exception& e) {
    return e.m_szMessage;
  }
  return "(not thrown)";
}

TEST(CQ7Exception, MessagesByCode) {
  // The common part of the three cases: the copies add either a procedure name or an ordinal, and
  // fImportByName selects which one the message shows.
  DelayLoadInfo module = DelayLoadInfo();
  module.szDll = "q7lost.dll";
  DelayLoadInfo byName = module;
  byName.dlp.fImportByName = TRUE;
  byName.dlp.szProcName = "LostProc";
  DelayLoadInfo byOrdinal = module;
  byOrdinal.dlp.fImportByName = FALSE;
  byOrdinal.dlp.dwOrdinal = 17;
  struct SCase {
    DWORD nCode;
    const void* pParam;
    std::string strText;
  } aCases[] = {
      // "을 찾을 수 없습니다." and the two "에서 찾을 수 없습니다." forms, CP949.
      {0xC06D007E, &module, "q7lost.dll \xC0\xBB \xC3\xA3\xC0\xBB \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9."},
      {0xC06D007F, &byName,
       "\xC7\xD4\xBC\xF6 LostProc \xB8\xA6 q7lost.dll \xBF\xA1\xBC\xAD \xC3\xA3\xC0\xBB \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9."},
      {0xC06D007F, &byOrdinal,
       "\xBF\xC0\xB5\xF0\xB3\xCE 17 \xB8\xA6 q7lost.dll \xBF\xA1\xBC\xAD \xC3\xA3\xC0\xBB \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9."},
  };
  for (const SCase& c : aCases) EXPECT_EQ(RaisedText(c.nCode, c.pParam), c.strText) << std::hex << c.nCode;
  // Any other code: the code and the exception address.
  EXPECT_EQ(RaisedText(0xC0001234, 0).rfind("EXCEPTION : Code=0xC0001234 Addr=0x", 0), 0u);
}

TEST(CQ7Exception, UserDefinedFormCarriesItsCodeAndLogsNothing) {
  CLogFolder folder;
  CQ7Exception e(1544);
  EXPECT_EQ(e.m_bSystem, 0);
  EXPECT_EQ(e.m_nUserCode, 1544);
  EXPECT_EQ(e.GetCode(), 1544u);
  EXPECT_TRUE(e.m_pDelayLoadInfo == 0);
  EXPECT_STREQ(e.m_szMessage, "User defined Software exception");
  e.Log("error.log");
  EXPECT_FALSE(folder.Exists("error.log"));
  // A copy has to carry the code as well, because exceptions are copied on their way out of a
  // handler.
  CQ7Exception copy(e);
  EXPECT_EQ(copy.m_nUserCode, 1544);
}

TEST(CQ7Exception, LogWritesTheCodeLineAndTheAttemptLine) {
  CLogFolder folder;
  int nDestroyed = 0;
  CQ7Exception e = CatchWrite(&nDestroyed);
  e.Log("error.log");
  // The faulting instruction's address differs between builds, so the expected line takes it from
  // the record.
  const uintptr_t nAt = reinterpret_cast<uintptr_t>(e.m_ExceptionRecord.ExceptionAddress);
  EXPECT_EQ(folder.Read("error.log"),
            "\r\ncode=0xC0000005 addr=" + Hex(nAt) + " attempt to write data at addr " + Hex(0x40));
  // Another code gives the code line alone; entries follow one another.
  CQ7Exception other(static_cast<const EXCEPTION_POINTERS*>(0));
  // Built from null pointers, the exception has no fault data, so the code is filled in by hand
  // and the address prints as zero.
  other.m_ExceptionRecord.ExceptionCode = 0xC0000094;
  other.Log("error.log");
  // Cuts the log at its last line break, which leaves just the newest entry to compare.
  EXPECT_EQ(folder.Read("error.log").substr(folder.Read("error.log").rfind("\r\n")), "\r\ncode=0xC0000094 addr=" + Hex(0) + " ");
}

// The test's own handler, registered after the translator's: it sees what is passed on.
volatile LONG g_nPassedOn = 0;
LONG CALLBACK CountPassedOn(EXCEPTION_POINTERS* pInfo) {
  // Other codes go on untouched, so real faults are not swallowed by the test.
  if (pInfo->ExceptionRecord->ExceptionCode != 0xC0004321) return EXCEPTION_CONTINUE_SEARCH;
  InterlockedIncrement(&g_nPassedOn);
  return EXCEPTION_CONTINUE_EXECUTION;  // RaiseException returns
}

TEST(CQ7Exception, ThreadsWithoutTheTranslatorAreLeftAlone) {
  CQ7Translator translator;  // on the test's thread only
  // A first argument of 0 puts the handler at the end of the list, behind those already
  // registered.
  PVOID pHandler = AddVectoredExceptionHandler(0, &CountPassedOn);
  g_nPassedOn = 0;
  // This thread has no translator, so the exception reaches CountPassedOn, which counts it and
  // resumes the thread. Left unhandled, it would end the process.
  std::thread other([] { RaiseException(0xC0004321, 0, 0, 0); });
  other.join();
  EXPECT_EQ(g_nPassedOn, 1);
  bool bThrown = false;
  try {
    RaiseException(0xC0004321, 0, 0, 0);
  } catch (const CQ7Exception& e) {
    bThrown = e.m_ExceptionRecord.ExceptionCode == 0xC0004321;
  }
  EXPECT_TRUE(bThrown);
  // Still 1: on this thread the translator threw before the counting handler was asked.
  EXPECT_EQ(g_nPassedOn, 1);
  RemoveVectoredExceptionHandler(pHandler);
}

TEST(CQ7Exception, TranslatorGoesWithItsScope) {
  PVOID pHandler = AddVectoredExceptionHandler(0, &CountPassedOn);
  g_nPassedOn = 0;
  {
    CQ7Translator outer;
    { CQ7Translator inner; }
    bool bThrown = false;
    try {
      RaiseException(0xC0004321, 0, 0, 0);
    } catch (const CQ7Exception&) {
      bThrown = true;
    }
    EXPECT_TRUE(bThrown);  // the inner scope gave the outer translator back
  }
  // Both translators are gone, so the exception is no longer turned into a C++ one; CountPassedOn
  // counts it and the call returns.
  RaiseException(0xC0004321, 0, 0, 0);
  EXPECT_EQ(g_nPassedOn, 1);
  RemoveVectoredExceptionHandler(pHandler);
}

}  // namespace
