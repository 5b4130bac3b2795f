// Benchmark helper of the programs that run the game client in their own process: ends
// a running client as its close button does and frees it. Main thread.
#ifndef Q7_BENCH_BENCHCLIENT_H
#define Q7_BENCH_BENCHCLIENT_H

#include <windows.h>

#include "App.h"
#include "AppMain.h"

inline void EndBenchClient() {
  if (!g_pApp) return;
  g_pApp->m_nSceneKind = eSceneNone;
  DestroyWindow(g_pApp->m_hWnd);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  FreeRetiredApp();
}

#endif
