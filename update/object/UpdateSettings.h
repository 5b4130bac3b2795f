// SUpdateSettings: what the host told the update object about the application to update
// and the server to ask, one record per module shared by its objects. Written by the
// host's property calls, read by the update job; the host sets nothing while a job runs.
#ifndef Q7_UPDATE_UPDATESETTINGS_H
#define Q7_UPDATE_UPDATESETTINGS_H

#include <cstdint>
#include <string>

enum { kSettingChars = 260 };  // the string properties hold at most 259 characters

struct SUpdateSettings {
  std::wstring s_strAppName;                     // not used by the update
  char s_szAppPath[kSettingChars];               // the application folder holding LIST.UDT
  char s_szAppExecutable[kSettingChars];         // full path of the program to start
  char s_szUpgradeServerAddr[kSettingChars];     // host name or dotted IPv4 address
  char s_szCommandParam[kSettingChars];          // the whole command line of the started program
  uint16_t s_nUpgradeServerPort;
  uint16_t s_nAppID;                             // sent in the version request
  int32_t s_nCloseAfterLaunch;                   // stored and read back only

  SUpdateSettings() { Clear(); }
  void Clear() {
    s_strAppName.clear();
    s_szAppPath[0] = s_szAppExecutable[0] = s_szUpgradeServerAddr[0] = s_szCommandParam[0] = 0;
    s_nUpgradeServerPort = 0;
    s_nAppID = 0;
    s_nCloseAfterLaunch = 1;
  }
};

#endif
