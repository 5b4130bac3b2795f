// The structured-exception guard: hardware faults end the guarded call with their record
// and context, the thread carries on, guards nest, and other exceptions pass through.
#include <gtest/gtest.h>

#include <stdint.h>

#include <thread>
#include <vector>

#include "SehGuard.h"

namespace {

// Set by the faulting helpers after their fault. It stays 0 unless execution wrongly continues
// behind the faulting instruction.
int g_nAfterFault = 0;
// Read at run time, so the compiler can neither fold the faults away nor drop them.
volatile int g_nZero = 0;
volatile uintptr_t g_nNull = 0;

// The division faults before the store, so the int behind pArg keeps its value.
void DivideByZero(void* pArg) {
  *static_cast<volatile int*>(pArg) = 10 / g_nZero;
  g_nAfterFault = 1;
}

void WriteNull(void*) {
  *reinterpret_cast<volatile int*>(g_nNull) = 5;
  g_nAfterFault = 1;
}

void Returns(void* pArg) { *static_cast<int*>(pArg) = 42; }

void RaisesOwnCode(void*) { RaiseException(0xE0001234, 0, 0, NULL); }

// The instruction pointer has a different name in the 32-bit and 64-bit CONTEXT.
DWORD_PTR FaultPc(const CONTEXT& ctx) {
#if defined(_WIN64)
  return ctx.Rip;
#else
  return ctx.Eip;
#endif
}

TEST(CSehGuard, ReturnsZeroWhenTheCallReturns) {
  int n = 0;
  EXCEPTION_RECORD rcd = EXCEPTION_RECORD();
  EXPECT_EQ(CSehGuard::Run(&Returns, &n, &rcd, NULL), 0);
  EXPECT_EQ(n, 42);
  // The record was zeroed beforehand, so a call without a fault must not leave a code in it.
  EXPECT_EQ(rcd.ExceptionCode, 0u);
}

TEST(CSehGuard, DivisionByZeroIsCaughtWithItsRecordAndContext) {
  g_nAfterFault = 0;
  int n = 0;
  EXCEPTION_RECORD rcd = EXCEPTION_RECORD();
  CONTEXT* pCtx = new CONTEXT();
  EXPECT_EQ(CSehGuard::Run(&DivideByZero, &n, &rcd, pCtx), 1);
  EXPECT_EQ(rcd.ExceptionCode, static_cast<DWORD>(EXCEPTION_INT_DIVIDE_BY_ZERO));
  // Both must name the faulting instruction, which shows that the context was taken at the fault
  // and not later inside the handler.
  EXPECT_EQ(FaultPc(*pCtx), reinterpret_cast<DWORD_PTR>(rcd.ExceptionAddress));
  EXPECT_EQ(g_nAfterFault, 0);
  delete pCtx;
}

TEST(CSehGuard, AccessViolationIsCaughtAndTheThreadGoesOn) {
  EXCEPTION_RECORD rcd = EXCEPTION_RECORD();
  for (int i = 0; i < 3; ++i) {  // the guard is good for another fault each time
    EXPECT_EQ(CSehGuard::Run(&WriteNull, NULL, &rcd, NULL), 1);
    EXPECT_EQ(rcd.ExceptionCode, static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
    EXPECT_EQ(rcd.NumberParameters, 2u);
    EXPECT_EQ(rcd.ExceptionInformation[0], 1u);  // a write
    EXPECT_EQ(rcd.ExceptionInformation[1], 0u);  // at address 0
  }
  // Locals of the guarding frame survive the resumption.
  volatile int nLocal = 17;
  // Record and context are both optional; the fault is still caught when neither is wanted.
  EXPECT_EQ(CSehGuard::Run(&WriteNull, NULL, NULL, NULL), 1);
  EXPECT_EQ(nLocal, 17);
}

TEST(CSehGuard, EachThreadResumesAtItsOwnGuard) {
  const int kThreads = 8;
  int anCaught[kThreads] = {};
  std::vector<std::thread> vThread;
  for (int i = 0; i < kThreads; ++i)
    vThread.emplace_back([&anCaught, i]() {
      // Odd threads fault by writing to null, even ones by dividing, so different faults are in
      // flight together. Each thread counts in its own array element and needs no lock. A
      // resumption at another thread's guard would upset the count of 50.
      for (int n = 0; n < 50; ++n) anCaught[i] += CSehGuard::Run(i % 2 ? &WriteNull : &DivideByZero, &g_nAfterFault, NULL, NULL);
    });
  for (std::thread& t : vThread) t.join();
  for (int i = 0; i < kThreads; ++i) EXPECT_EQ(anCaught[i], 50) << i;
}

TEST(CSehGuard, OwnErrorCodesAreCaught) {
  EXCEPTION_RECORD rcd = EXCEPTION_RECORD();
  EXPECT_EQ(CSehGuard::Run(&RaisesOwnCode, NULL, &rcd, NULL), 1);
  EXPECT_EQ(rcd.ExceptionCode, 0xE0001234u);
}

// Volatile, so the compiler cannot reason about the depth. At 4 KB or more a level, 2^30 levels
// need over 4 TB, so the stack runs out long before the recursion ends.
volatile int g_nDepth = 1 << 30;

int Recurse(int nDepth) {
  volatile char aPad[4096];
  aPad[0] = static_cast<char>(nDepth);
  if (nDepth == 0) return aPad[0];
  return Recurse(nDepth - 1) + aPad[0];  // not a tail call: every level keeps its page
}

void OverflowStack(void*) { Recurse(g_nDepth); }

TEST(CSehGuard, StackOverflowIsCaughtAgainAndAgain) {
  // On a thread of its own, whose stack the test may exhaust.
  int anResult[2] = {};
  DWORD anCode[2] = {};
  std::thread([&]() {
    // The second round is the real check. Windows uses up the stack's guard page when it reports
    // an overflow; unless the page is armed again, the next overflow cannot be reported as one.
    for (int i = 0; i < 2; ++i) {
      EXCEPTION_RECORD rcd = EXCEPTION_RECORD();
      anResult[i] = CSehGuard::Run(&OverflowStack, NULL, &rcd, NULL);
      anCode[i] = rcd.ExceptionCode;
    }
  }).join();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(anResult[i], 1);
    EXPECT_EQ(anCode[i], static_cast<DWORD>(EXCEPTION_STACK_OVERFLOW));
  }
}

double Halve(double d) { return d / 2; }

TEST(CSehGuard, RegistersAndFloatingPointAreSoundAfterAFault) {
  // Volatile keeps the arithmetic at run time, after the fault, where registers or floating-point
  // state not properly restored would spoil it. Expected are 3.0 / 2 = 1.5 and (1/3) / 2 * 6 =
  // 1.0.
  volatile double dBefore = 3.0;
  EXPECT_EQ(CSehGuard::Run(&DivideByZero, &g_nAfterFault, NULL, NULL), 1);
  EXPECT_EQ(Halve(dBefore), 1.5);
  EXPECT_EQ(Halve(1.0 / dBefore) * 6.0, 1.0);
}

struct SNested {
  int nInner;
  EXCEPTION_RECORD rcd;
};

// The first fault ends only the inner Run, which returns 1 here, and this function carries on. The
// second fault happens with the inner guard already gone, so it ends this function too and reaches
// the outer record.
void InnerFaults(void* pArg) {
  SNested* p = static_cast<SNested*>(pArg);
  p->nInner = CSehGuard::Run(&WriteNull, NULL, &p->rcd, NULL);
  volatile int n = 0;
  DivideByZero(const_cast<int*>(&n));  // now the outer guard's turn
}

TEST(CSehGuard, TheInnermostGuardTakesTheFault) {
  SNested nested = SNested();
  EXCEPTION_RECORD rcdOuter = EXCEPTION_RECORD();
  EXPECT_EQ(CSehGuard::Run(&InnerFaults, &nested, &rcdOuter, NULL), 1);
  EXPECT_EQ(nested.nInner, 1);
  EXPECT_EQ(nested.rcd.ExceptionCode, static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
  EXPECT_EQ(rcdOuter.ExceptionCode, static_cast<DWORD>(EXCEPTION_INT_DIVIDE_BY_ZERO));
}

// A C++ throw may itself travel as a structured exception. If the guard took it, the catch block
// would never run, pArg would stay unset and Run would return 1.
void ThrowsAndCatches(void* pArg) {
  try {
    throw 7;
  } catch (int n) {
    *static_cast<int*>(pArg) = n;
  }
  // Windows implements this call by raising an exception that it handles itself, so the guard must
  // leave that one alone as well.
  OutputDebugStringA("guarded debug output\n");
}

TEST(CSehGuard, CppExceptionsAndDebugOutputPassThrough) {
  int n = 0;
  EXPECT_EQ(CSehGuard::Run(&ThrowsAndCatches, &n, NULL, NULL), 0);
  EXPECT_EQ(n, 7);
}

TEST(CSehGuard, CaughtCodes) {
  // Severity alone does not decide. The Microsoft throw code has the same error bits as the caught
  // 0xE0001234 above, and breakpoint and single step are neighbouring codes with opposite answers.
  const struct {
    DWORD nCode;
    bool bCaught;
  } aCase[] = {
      {EXCEPTION_ACCESS_VIOLATION, true},   {EXCEPTION_INT_DIVIDE_BY_ZERO, true},
      {EXCEPTION_STACK_OVERFLOW, true},     {EXCEPTION_ILLEGAL_INSTRUCTION, true},
      {EXCEPTION_BREAKPOINT, true},         {0xE06D7363, false} /* Microsoft C++ throw */,
      {0x20474343, false} /* GCC throw */, {0x40010006, false} /* debug output */,
      {0x406D1388, false} /* thread name */, {EXCEPTION_SINGLE_STEP, false},
  };
  for (const auto& c : aCase) EXPECT_EQ(CSehGuard::IsCaught(c.nCode), c.bCaught) << std::hex << c.nCode;
}

}  // namespace
