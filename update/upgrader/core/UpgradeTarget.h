// SUpgradeTarget: the one application the upgrader brings up to date, filled from the
// command line, the application table and the registry, then handed to the update object
// as its properties. Plain record (CP949 texts, always NUL-terminated); window thread only.
#ifndef Q7_UPGRADER_CORE_UPGRADETARGET_H
#define Q7_UPGRADER_CORE_UPGRADETARGET_H

#include <cstdint>

enum { kUpgradeFieldChars = 260, kUpgradeServerPort = 5432 };

struct SUpgradeTarget {
  char s_szServerAddr[kUpgradeFieldChars];  // dotted IPv4 address of the chosen update server
  char s_szAppName[kUpgradeFieldChars];     // the name from the command line
  char s_szKeyPath[kUpgradeFieldChars];     // "SOFTWARE\Q7DAVEDA\<name>"
  char s_szInstallDir[kUpgradeFieldChars];  // "PATH" without trailing backslashes, or the temporary folder
  char s_szExecutable[kUpgradeFieldChars];  // "APP", the program started after the update; or empty
  int32_t s_nPort;                          // always 5432
  int32_t s_nAppId;                         // the id from the command line
};

#endif
