// The upgrader's ties to the system: its one message-box function (topmost, through the
// portal seam), the Winsock 2.2 check, the settings file beside the program (server pools,
// the portal's home page) and the registry and files of the install lookup. Window thread.
#ifndef Q7_UPGRADER_UPGRADERSYSTEM_H
#define Q7_UPGRADER_UPGRADERSYSTEM_H

#include <windows.h>

#include <string>

#include "InstallLookup.h"

// Every box of the upgrader: MB_TOPMOST added to the type; the answer.
int UpgraderBox(const char* pText, const char* pCaption, UINT nType);

// 1 when "ws2_32.DLL" loads, exports WSAStartup and WSACleanup, and WSAStartup grants
// exactly version 2.2; the library is cleaned up and unloaded again in every case.
int CheckWinsock2();

// "Q7Upgrader.ini" in the program's folder: section [UpgradeServers], keys "<pool><n>"
// (n from 1) with dotted addresses; section [Portal], key "HomePage".
std::string UpgraderSettingsPath();
// A PFNPOOLADDRESS over the settings file (pCtx: its path as a const char*).
int SettingsPoolAddress(void* pCtx, const char* pPool, int32_t nIndex, char* pOut, size_t nOut);
std::string SettingsHomePage(const std::string& strFile);

// The install lookup's source over the registry (KEY_READ) and the file system.
class CInstallRegistry : public IInstallSource {
 public:
  CInstallRegistry() : m_hKey(0) {}
  ~CInstallRegistry() override { CloseKey(); }
  int OpenKey(EHive eHive, const char* pPath) override;
  int ReadString(const char* pValue, std::string* pText) override;
  void CloseKey() override;
  bool FileExists(const char* pPath) override;
  void SetCurrentDir(const char* pPath) override;

 private:
  HKEY m_hKey;
};

#endif
