// Q7Launcher's entry point: single instance, COM and Winsock, the skin, the install probes,
// the window phase, then the deferred start; always ends the process with exit code 0.
#include <winsock2.h>

#include <windows.h>

#include <objbase.h>

#include "ExtClient.h"
#include "InstallProbes.h"
#include "LauncherMain.h"
#include "ProgramStart.h"
#include "Q7Exception.h"
#include "SkinImage.h"

namespace {

// 통신모듈 초기화에 실패하였습니다. / 초기화 실패
const char kNoWinsock[] =
    "\xC5\xEB\xBD\xC5\xB8\xF0\xB5\xE2 \xC3\xCA\xB1\xE2\xC8\xAD\xBF\xA1 \xBD\xC7\xC6\xD0\xC7\xCF\xBF\xB4\xBD\xC0\xB4\xCF"
    "\xB4\xD9.";
const char kNoWinsockCaption[] = "\xC3\xCA\xB1\xE2\xC8\xAD \xBD\xC7\xC6\xD0";
// 리소스 정보를 초기화할수 없습니다. / 스킨 로드 실패
const char kNoSkin[] =
    "\xB8\xAE\xBC\xD2\xBD\xBA \xC1\xA4\xBA\xB8\xB8\xA6 \xC3\xCA\xB1\xE2\xC8\xAD\xC7\xD2\xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF"
    "\xB4\xD9.";
const char kNoSkinCaption[] = "\xBD\xBA\xC5\xB2 \xB7\xCE\xB5\xE5 \xBD\xC7\xC6\xD0";
// Q7온라인 설치 정보가 올바르지 않습니다. / 경고
const char kNoUpgrader[] =
    "Q7\xBF\xC2\xB6\xF3\xC0\xCE \xBC\xB3\xC4\xA1 \xC1\xA4\xBA\xB8\xB0\xA1 \xBF\xC3\xB9\xD9\xB8\xA3\xC1\xF6 "
    "\xBE\xCA\xBD\xC0\xB4\xCF\xB4\xD9.";
const char kWarning[] = "\xB0\xE6\xB0\xED";
const char kLauncherError[] = "Q7\xB7\xB1\xC3\xC4 \xBD\xC7\xC7\xE0\xBF\xC0\xB7\xF9";  // Q7런쳐 실행오류

void StartUp(HINSTANCE hInstance, int nShowCommand) {
  LauncherModule().m_hInstance = hInstance;
  LauncherModule().ReadScreenSize();
  WSADATA wsa;
  if (WSAStartup(0x0102, &wsa) != 0) LauncherBox(0, kNoWinsock, kNoWinsockCaption, MB_OK);
  if (LoadSkin() < 0) {
    LauncherBox(0, kNoSkin, kNoSkinCaption, MB_OK);
    return;
  }
  if (!CheckInstall()) LauncherBox(0, kNoUpgrader, kWarning, MB_OK | MB_ICONWARNING);
  RunMainWindow(nShowCommand);
  SkinAtlas().Release();
}

}  // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nShowCommand) {
  // The comics client first; its object is made when the frame creates its windows.
  CExtClient* pExtClient = new CExtClient;
  pExtClient->AddRef();
  SetExtClient(pExtClient);
  HWND hRunning = FindWindowA("Q7DAVEDA LAUNCHER", 0);
  if (hRunning) {
    ShowWindow(hRunning, SW_SHOWNORMAL);
    SetForegroundWindow(hRunning);
    return 0;
  }
  CoInitialize(0);
  try {
    CQ7Translator translator;
    StartUp(hInstance, nShowCommand);
  } catch (const CQ7Exception& e) {
    LauncherBox(0, e.m_szMessage, kLauncherError, MB_OK);
  }
  // The window phase is over and the comics workers have ended: the object can go.
  pExtClient->Close();
  SetExtClient(0);
  pExtClient->Release();
  try {
    CQ7Translator translator;
    RunDeferredStart();
  } catch (const CQ7Exception& e) {
    LauncherBox(0, e.m_szMessage, kLauncherError, MB_OK);
  }
  ExitProcess(0);
}
