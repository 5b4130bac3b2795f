// Linked into every Windows test program: a crash ends the program at once, with the
// exception's code, address and the running test on standard error. Left to Wine, an
// unhandled exception starts its debugger, which never comes back in the tests' prefix,
// and the run waits for ctest's time-out.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

LONG WINAPI ReportAndExit(EXCEPTION_POINTERS* pInfo) {
  const EXCEPTION_RECORD* pRecord = pInfo ? pInfo->ExceptionRecord : nullptr;
  const ::testing::TestInfo* pTest = ::testing::UnitTest::GetInstance()->current_test_info();
  std::fprintf(stderr, "test program: unhandled exception 0x%08lX at %p in %s.%s\n",
               pRecord ? static_cast<unsigned long>(pRecord->ExceptionCode) : 0ul,
               pRecord ? pRecord->ExceptionAddress : nullptr, pTest ? pTest->test_suite_name() : "-",
               pTest ? pTest->name() : "-");
  std::fflush(stderr);
  std::fflush(stdout);
  TerminateProcess(GetCurrentProcess(), 3);
  return EXCEPTION_EXECUTE_HANDLER;
}

struct SInstall {
  SInstall() { SetUnhandledExceptionFilter(ReportAndExit); }
} g_Install;

}  // namespace
