// quorvel.exe: the game client's entry. Everything is in RunClient (the application library);
// the login road's screens come from the screens library's factory.
#include <windows.h>

#include <cstdlib>

#include "App.h"
#include "AppMain.h"
#include "ScreensFactory.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
  CApp::SetSceneFactory(&ScreensSceneFactory);
  const int nExit = RunClient(__argc, const_cast<const char* const*>(__argv), hInstance);
  if (nExit < 0) return 0;
  std::exit(nExit);
}
