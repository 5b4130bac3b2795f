// The client program's entry pieces: the start-up of WinMain over the argument table, the
// single-instance check, the main loop of 33 ms ticks with one frame per pass, the window
// procedure and the frame clock. Everything on the process's main thread; the network
// thread reaches it only through the posted WM_USER + 1.
#ifndef Q7_APP_APPMAIN_H
#define Q7_APP_APPMAIN_H

#include <windows.h>

#include <cstdint>

#include "TickScheduler.h"

class CApp;

extern const char* const kAppClassName;  // "QuorvelDaveda", class and title

// The main loop's process-wide state.
struct SAppLoop {
  CTickScheduler s_Clock;
  uint32_t s_bActive;         // frames drawn only while set
  uint32_t s_bLinkLostDone;   // the connection-lost notice was acted on
  uint32_t s_bDestroyed;      // set at the end of WM_DESTROY
  uint32_t s_nDestroySleepMs; // the alertable pause of WM_DESTROY (2000)
};
SAppLoop& AppLoop();

// The millisecond clock of the frame clock (through the base library's clock seam).
uint32_t AppNow();
// now = last = the clock, nothing due: the next pass counts from here.
void ResetFrameClock();
// 1 after the box "이미 프로그램이 실행되어 있습니다." when the client's window exists.
int CheckSingleInstance();
// The portal's end-of-game page through the shell seam.
void OpenEndGamePage();
LRESULT CALLBACK WndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

// Start-up by the argument table up to the main loop; the exit code for the runtime's
// exit, or -1 when start-up ended (WinMain returns 0 then).
int RunClient(int32_t nArgc, const char* const* ppArgv, HINSTANCE hInstance);
// Start-up by the argument table up to the main loop: 1 running, 0 when start-up ended
// (its boxes shown, nothing left). A failing CoInitialize ends the process with code 1.
int StartClient(int32_t nArgc, const char* const* ppArgv, HINSTANCE hInstance);
// One pass of the main loop; false once WM_QUIT was taken (pExit gets its code).
bool RunLoopPass(int* pExit);
// The pass without messages: ticks due, then one frame while active. The ticks run.
uint32_t RunTicks();
// Deletes the application that WM_DESTROY released; the loop calls it after each tick.
void FreeRetiredApp();

#endif
