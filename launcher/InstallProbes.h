// The launcher's install records (SInstallInfo, one per probed program, process-wide, zero
// at start) and the probes that fill them from the registry under HKEY_LOCAL_MACHINE and
// from folder searches; the refresh of the upgrader's files from the launcher's "upgrader"
// folder by file version. Window thread; CheckInstall once at start-up.
#ifndef Q7_LAUNCHER_INSTALLPROBES_H
#define Q7_LAUNCHER_INSTALLPROBES_H

#include <windows.h>

#include <stdint.h>

struct SInstallInfo {
  int32_t s_nFound;
  char s_szExePath[260];
  char s_szFolder[260];
  char s_szFilePart[260];
};

struct SInstallRecords {
  SInstallInfo s_upgrader;
  SInstallInfo s_palisor2;       // the portal edition
  SInstallInfo s_palisor2Maker;  // the maker's edition
  SInstallInfo s_palisor3;
  SInstallInfo s_quorvel;
  SInstallInfo s_starCraft;
  SInstallInfo s_diablo2;
  SInstallInfo s_iko;
  SInstallInfo s_wexhop;
  SInstallInfo s_rokkadan;
};
SInstallRecords& InstallRecords();

// The registry keys of the probes.
extern const char kUpgraderKey[];
extern const char kPalisor2Key[];
extern const char kPalisor2MakerKey[];
extern const char kPalisor3Key[];
extern const char kQuorvelKey[];

// 1 when a directory search for the path finds an entry.
int FileExists(const char* pPath);

// The "APP" value as the executable; 1 found, else 0.
int ProbeAppValue(SInstallInfo& info, const char* pKey);
// The folder value searched for the program; 1 when the key exists (found tells the rest).
int ProbeLocationExe(SInstallInfo& info, const char* pKey);
int ProbeStarCraft(SInstallInfo& info, const char* pKey);
int ProbeDiablo(SInstallInfo& info, const char* pKey);
int ProbeQuorvel(SInstallInfo& info, const char* pKey);
// The fixed folder searched; always 1.
int FindRokkadan(SInstallInfo& info);
// Every probe in order; 0 when the upgrader is not installed (the rest then stay clear).
int CheckInstall();

// The upgrader's folder ("PATH" value) into the buffer; the bytes read, 0 on failure.
DWORD GetUpgraderPath(char* pBuffer, DWORD nSize);
// Copies the launcher's "upgrader" folder's plain files over older ones in the folder.
void SyncUpgraderFiles(const char* pUpgraderFolder);
// One file: copied when the target is missing or has a lower file version.
void CopyIfNewer(const char* pTargetFolder, const char* pSourceFolder, const WIN32_FIND_DATAA& entry);

// The running program's folder without its trailing backslash.
void ProgramFolder(char (&szFolder)[MAX_PATH]);
// A file beside the program opened for reading (shared reading, existing only); the
// handle, or INVALID_HANDLE_VALUE. The caller closes it.
HANDLE OpenBesideProgram(const char* pName);

#endif
