// The launcher's entry: CLauncherModule (the instance and the screen size), RunMainWindow
// (the frame's window phase) and the deferred start of StarCraft, Diablo II or Quorvel
// after the window has gone. Main thread, which is the window thread.
#ifndef Q7_LAUNCHER_LAUNCHERMAIN_H
#define Q7_LAUNCHER_LAUNCHERMAIN_H

#include <windows.h>

#include <stdint.h>

class CLauncherModule {
 public:
  CLauncherModule();
  // Reads the screen size again; 1 when the display context cannot be made, else 0.
  int ReadScreenSize();
  // The module's lock count, held by the objects it gives COM (the comics client).
  void Lock() { InterlockedIncrement(&m_nLocks); }
  void Unlock() { InterlockedDecrement(&m_nLocks); }
  HINSTANCE m_hInstance;
  int32_t m_nScreenWidth;
  int32_t m_nScreenHeight;
  volatile LONG m_nLocks;
};
CLauncherModule& LauncherModule();

// Creates the frame, runs the message loop, destroys and deletes the frame; the loop's
// result, or 0 when the window cannot be made.
int RunMainWindow(int nShowCommand);
// The requested game through the shell when the start flag is 99 (a box on failure).
void RunDeferredStart();

#endif
