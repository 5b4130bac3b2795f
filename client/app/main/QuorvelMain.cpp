// quorvel.exe: the game client's entry. Everything is in RunClient (the application library).
#include <windows.h>

#include <cstdlib>

#include "AppMain.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
  const int nExit = RunClient(__argc, const_cast<const char* const*>(__argv), hInstance);
  if (nExit < 0) return 0;
  std::exit(nExit);
}
