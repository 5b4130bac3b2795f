/*
 * Routes the text fields' IME calls through a replaceable table and reads composition strings with
 * the context released again before returning.
 */
#include "ImmTable.h"

namespace {

// The order must match SImmTable. The get and set calls for the composition window have the same
// signature, so exchanging them would still compile.
const SImmTable kSystem = {ImmGetContext,          ImmReleaseContext, ImmGetCompositionStringA,
                           ImmGetCompositionWindow, ImmSetCompositionWindow, ImmNotifyIME,
                           ImmSetOpenStatus,        ImmGetCandidateListA};
const SImmTable* g_pImm = &kSystem;

}  // namespace

const SImmTable& Imm() { return *g_pImm; }

void SetImmTable(const SImmTable* pTable) { g_pImm = pTable ? pTable : &kSystem; }

int32_t ReadComposition(HWND hWnd, DWORD nIndex, void* pOut, int32_t nSize) {
  if (!pOut || nSize <= 0) return 0;
  HIMC hImc = Imm().s_pGetContext(hWnd);
  if (!hImc) return 0;
  const LONG n = Imm().s_pGetCompositionStringA(hImc, nIndex, pOut, static_cast<DWORD>(nSize));
  Imm().s_pReleaseContext(hWnd, hImc);
  // Negative answers are IME errors; a count past the buffer is not believed.
  return n <= 0 ? 0 : (n > nSize ? nSize : static_cast<int32_t>(n));
}
