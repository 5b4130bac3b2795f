// SImmTable: the input-method calls of the text fields (edit box, IME chat input), one
// function table so that tests can script a composition and record the calls. The
// system's table calls imm32; SetImmTable swaps it (main thread, before the fields run).
#ifndef Q7_UI_IMMTABLE_H
#define Q7_UI_IMMTABLE_H

#include <windows.h>

#include <cstdint>
#include <imm.h>

struct SImmTable {
  HIMC(WINAPI* s_pGetContext)(HWND);
  BOOL(WINAPI* s_pReleaseContext)(HWND, HIMC);
  LONG(WINAPI* s_pGetCompositionStringA)(HIMC, DWORD, LPVOID, DWORD);
  BOOL(WINAPI* s_pGetCompositionWindow)(HIMC, LPCOMPOSITIONFORM);
  BOOL(WINAPI* s_pSetCompositionWindow)(HIMC, LPCOMPOSITIONFORM);
  BOOL(WINAPI* s_pNotifyIME)(HIMC, DWORD, DWORD, DWORD);
  BOOL(WINAPI* s_pSetOpenStatus)(HIMC, BOOL);
  DWORD(WINAPI* s_pGetCandidateListA)(HIMC, DWORD, LPCANDIDATELIST, DWORD);
};

// The table in use: the system's unless a test installed its own.
const SImmTable& Imm();
// Installs pTable (kept by pointer, owned by the caller); null goes back to the system's.
void SetImmTable(const SImmTable* pTable);

// Reads one composition value (GCS_...) of hWnd's input context into pOut (at most nSize
// bytes); returns the bytes read, 0 when there is no context or the IME has none.
int32_t ReadComposition(HWND hWnd, DWORD nIndex, void* pOut, int32_t nSize);

#endif
