// CInstaller: the end of an update on the update job's worker thread: installs the
// verified received zips in file-number order into their target folders (backup and
// restore), carries out each file's action, starts the application and reports a failed
// start in boxes and "update_report.txt". Borrows the module's settings, lists and abort
// flag (Init); AbortUpdating calls LaunchApp and WaitForFile from the host's thread.
#ifndef Q7_UPDATE_INSTALLER_H
#define Q7_UPDATE_INSTALLER_H

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "JobLimits.h"
#include "ReceivedFiles.h"
#include "UpdateSettings.h"
#include "VersionList.h"

// Where the installer's texts and the end go: the update object's events.
class IInstallHost {
 public:
  virtual ~IInstallHost() {}
  virtual void Message(const char* pText) = 0;
  virtual void Progress(int32_t nDone, int32_t nTotal) = 0;
  virtual void End() = 0;
};

// Results of LaunchApp besides 0 (started) and the system's error codes.
enum ELaunch { eLaunchOk = 0, eLaunchMissing = 2, eLaunchNoLibrary = 1157 };

class CInstaller {
 public:
  CInstaller();
  ~CInstaller();
  // The module's records, borrowed for the installer's life; returns 1.
  int Init(SUpdateSettings* pSettings, CReceivedFiles* pFiles, std::vector<SVersionRecord>* pVersionList,
           volatile LONG* pAbort, IInstallHost* pHost);
  void Release();

  // The whole end of an update that was not aborted.
  void ReportResult(int32_t nError, int bInstall);
  // Every verified received file; *pLastAction the action of the last one installed.
  // 1 when all were installed, 0 when one was refused or unverified or the update aborted.
  int InstallReceivedFiles(int32_t* pLastAction);
  // One archive into its target folder: 0 when it cannot be opened, else 1 (*pFailed
  // counts the entries refused or not written).
  int InstallZip(const char* pZipPath, int32_t nFileId, int* pFailed);
  // 0 started; 2 no executable (or one outside the application folder: 5); 1157; the
  // system error of the fourth failed try.
  int32_t LaunchApp();
  // 1 when the program started (five tries), 0 otherwise.
  int RunFile(const char* pPath, const char* pCommandLine);
  void WriteUpdateReport(int32_t nCode);
  // Returns when no file is being installed; the abort calls it before LaunchApp.
  void WaitForFile();

  // The full path of the last file unpacked.
  const char* GetInstalledPath() const { return m_szInstalled; }

  // Where programs are started (CreateProcessA); tests count the tries.
  typedef BOOL(WINAPI* PFNCREATEPROCESS)(LPCSTR, LPSTR, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL, DWORD,
                                         LPVOID, LPCSTR, LPSTARTUPINFOA, LPPROCESS_INFORMATION);
  PFNCREATEPROCESS m_pfnCreateProcess;

 private:
  // The action on the installed path: 1 done (or nothing to do), 0 refused or failed;
  // *pStop set after a fault in a foreign library.
  int DoAction(int32_t nAction, int32_t nFileId, int* pStop);
  int SelfRegister(const char* pPath, int* pStop);
  // A .reg or .RGS file read once into records, checked, then written: 1, or 0 refused.
  int RunRegistryScript(const char* pPath);
  // Whether a file a registry value names as code may be: a full path inside the
  // application's folder or installed by this update, a program image, signed (check on).
  bool IsInstalledImage(const std::string& strFile) const;
  // Action 0 and 5: a program image only (signed, check on), started from the handle checked.
  int RunTrusted(const char* pPath);
  // Whether the full path lies in the system or the Windows folder.
  static bool IsSystemPath(const std::string& strPath);
  // The folder of a file number's target; false when the target leaves its folder.
  bool ResolveTargetFolder(int32_t nFileId, std::string* pFolder);
  // One entry written to its path with backup and restore: 1, 0 failed, -1 the old file
  // could not be put aside (the archive's other entries are skipped).
  int InstallEntry(void* hZip, const std::string& strPath, const void* pInfo);
  bool StartProcess(const char* pPath, char* pCommandLine, DWORD nFlags, WORD nShow, HANDLE* phProcess);
  void ShowBox(const char* pText, const char* pCaption);
  void ShowSupportNotice(bool bLong, const char* pCaption);
  std::string AppNameAnsi() const;
  void Messagef(const char* pFormat, ...);

  SUpdateSettings* m_pSettings;
  CReceivedFiles* m_pFiles;
  std::vector<SVersionRecord>* m_pVersionList;
  volatile LONG* m_pAbort;
  IInstallHost* m_pHost;
  char m_szTargetBase[MAX_PATH];
  char m_szInstalled[MAX_PATH];
  std::vector<std::string> m_vInstalledFiles;  // full paths written by this update
  CByteBudget m_Limits;                        // bytes this update may still write
  CRITICAL_SECTION m_csFile;  // held while one file is installed and its action runs
  int m_bLock;

  CInstaller(const CInstaller&) = delete;
  CInstaller& operator=(const CInstaller&) = delete;
};

// CreateFolderPath of the installer: every missing folder of the path (a path holding a
// "." anywhere is taken to end in a file name); returns 1.
int CreateFolderPath(const char* pPath);

#endif
