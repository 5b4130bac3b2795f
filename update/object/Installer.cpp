/*
 * Finishes an update: unpacks the verified archives over the old files, carries out the action
 * attached to each, then starts the application and explains a failed start. ReportResult drives
 * this: it resets the base folder, the list of written files and the byte budget, then
 * InstallReceivedFiles takes each archive through InstallZip and DoAction. InstallZip leaves the
 * path of the last file entry in m_szInstalled, and that is the file DoAction works on. Written
 * paths gather in m_vInstalledFiles, where a later registry script may find the code it names.
 * Init must come first, because the methods use the borrowed pointers directly.
 */
#include "Installer.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "CodeNames.h"
#include "CodeTrust.h"
#include "ComRegistrar.h"
#include "ErrorLog.h"
#include "InstallRules.h"
#include "InstallTexts.h"
#include "PortalSys.h"
#include "Q7Exception.h"
#include "RegFile.h"
#include "RegistryRules.h"
#include "SafeFile.h"
#include "SehGuard.h"
#include "SettingsGuard.h"
#include "UpdateLimits.h"
#include "UpdateProtocol.h"
#include "VersionFiles.h"
#include "minizip/unzip.h"

namespace {

// Tries follow each other at once, with no wait between them.
const int kLaunchTries = 4;
const int kRunTries = 5;
const char kReportFile[] = "update_report.txt";

// The support contacts between the notice's fixed beginning and end: settings of the
// deployment, kept neutral here.
const char kShortContacts[] = "\r\n- Q7 support\r\n- Q7 game support\r\n- Q7 portal support\r\n";
const char kLongContacts[] =
    "\r\n- Q7 support\r\n- Q7 game support\r\n- Q7 portal support\r\n- Q7 launcher support\r\n"
    "- Q7 update support\r\n- Q7 web support\r\n";

// True for folders as well as files; false too when the attributes cannot be read.
bool Exists(const char* p) { return GetFileAttributesA(p) != INVALID_FILE_ATTRIBUTES; }
bool IsFolder(const char* p) {
  const DWORD n = GetFileAttributesA(p);
  return n != INVALID_FILE_ATTRIBUTES && (n & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Works on the text alone, so the file need not exist; a relative name is resolved against the
// current folder. An empty string stands for failure, including a result of MAX_PATH or more.
std::string FullPath(const std::string& s) {
  char sz[MAX_PATH];
  char* pFile = 0;
  const DWORD n = GetFullPathNameA(s.c_str(), MAX_PATH, sz, &pFile);
  return n > 0 && n < MAX_PATH ? std::string(sz, n) : std::string();
}

// Compares whole parts between separators: "a\..\b" is caught, while "a..b" passes as an ordinary
// name.
bool HasParentPart(const std::string& s) {
  size_t nStart = 0;
  while (nStart <= s.size()) {
    size_t nEnd = s.find_first_of("\\/", nStart);
    if (nEnd == std::string::npos) nEnd = s.size();
    if (s.compare(nStart, nEnd - nStart, "..") == 0) return true;
    nStart = nEnd + 1;
  }
  return false;
}

std::string SystemFolder(bool bWindows) {
  char sz[MAX_PATH];
  const UINT n = bWindows ? GetWindowsDirectoryA(sz, MAX_PATH) : GetSystemDirectoryA(sz, MAX_PATH);
  return n > 0 && n < MAX_PATH ? std::string(sz, n) : std::string();
}

// CSehGuard::Run hands its callback a single void pointer, so the function to call travels in this
// struct.
struct SRegisterCall {
  FARPROC pfn;
};
void CallRegister(void* p) {
  typedef HRESULT(STDAPICALLTYPE * PFNREGISTER)();
  reinterpret_cast<PFNREGISTER>(reinterpret_cast<void (*)()>(static_cast<SRegisterCall*>(p)->pfn))();
}

}  // namespace

// m_csFile stays uninitialised until Init, and m_bLock records which state it is in.
// m_pfnCreateProcess is set only here; Init and Release leave it alone, so a replaced function
// stays in place.
CInstaller::CInstaller()
    : m_pfnCreateProcess(&CreateProcessA), m_pSettings(0), m_pFiles(0), m_pVersionList(0), m_pAbort(0), m_pHost(0),
      m_bLock(0) {
  m_szTargetBase[0] = 0;
  m_szInstalled[0] = 0;
}

CInstaller::~CInstaller() { Release(); }

// Release comes first so that a second Init does not initialise a live critical section again. The
// pointers are borrowed and must outlive their use here.
int CInstaller::Init(SUpdateSettings* pSettings, CReceivedFiles* pFiles, std::vector<SVersionRecord>* pVersionList,
                     volatile LONG* pAbort, IInstallHost* pHost) {
  Release();
  m_pSettings = pSettings;
  m_pFiles = pFiles;
  m_pVersionList = pVersionList;
  m_pAbort = pAbort;
  m_pHost = pHost;
  InitializeCriticalSection(&m_csFile);
  m_bLock = 1;
  return 1;
}

// Clearing m_bLock makes a repeated call harmless, as when the destructor follows an explicit
// Release. No thread may be inside the lock or waiting for it at this point.
void CInstaller::Release() {
  if (m_bLock) DeleteCriticalSection(&m_csFile);
  m_bLock = 0;
  m_pSettings = 0;
  m_pFiles = 0;
  m_pVersionList = 0;
  m_pAbort = 0;
  m_pHost = 0;
}

// Entering blocks while another thread holds the lock for an archive. Nothing stays locked
// afterwards, so keeping later archives from starting is left to the abort flag, which
// InstallReceivedFiles tests on each pass.
void CInstaller::WaitForFile() {
  if (!m_bLock) return;
  EnterCriticalSection(&m_csFile);
  LeaveCriticalSection(&m_csFile);
}

void CInstaller::Messagef(const char* pFormat, ...) {
  char sz[1024];
  va_list args;
  va_start(args, pFormat);
  _vsnprintf(sz, sizeof(sz) - 1, pFormat, args);
  va_end(args);
  // _vsnprintf writes no terminator when the text fills the space, so a long message is cut at
  // 1023 characters here.
  sz[sizeof(sz) - 1] = 0;
  m_pHost->Message(sz);
}

void CInstaller::ShowBox(const char* pText, const char* pCaption) {
  PortalSys::ShowMessageBox(0, pText, pCaption, MB_TOPMOST);
}

void CInstaller::ShowSupportNotice(bool bLong, const char* pCaption) {
  std::string s = kTextSupportBegin;
  s += bLong ? kLongContacts : kShortContacts;
  s += "\r\n";
  s += kTextSupportEnd;
  ShowBox(s.c_str(), pCaption);
}

// The length is passed explicitly, so no terminator is counted and the string is built from the
// returned size. A name that does not fit the buffer makes the conversion fail and gives an empty
// string.
std::string CInstaller::AppNameAnsi() const {
  const std::wstring& w = m_pSettings->s_strAppName;
  if (w.empty()) return std::string();
  char sz[MAX_PATH * 2];
  const int n = WideCharToMultiByte(CP_ACP, 0, w.c_str(), int(w.size()), sz, sizeof(sz), 0, 0);
  return n > 0 ? std::string(sz, size_t(n)) : std::string();
}

// An error or a mere check skips the installation but still goes on to start the application.
// nLastAction begins at -999, a value no case of DoAction uses, so 0 after the installation means
// that an archive with action 0 was reached.
void CInstaller::ReportResult(int32_t nError, int bInstall) {
  int32_t nLastAction = -999;
  if (nError != 0) {
    m_pHost->Progress(0, 0);
  } else if (bInstall) {
    // State of one run: the base for ResolveTargetFolder, the paths IsInstalledImage accepts, and
    // the bytes InstallEntry may still write. Leftovers of an earlier run would widen or shrink
    // what this one may do.
    _snprintf(m_szTargetBase, MAX_PATH - 1, "%s", m_pSettings->s_szAppPath);
    m_szTargetBase[MAX_PATH - 1] = 0;
    m_vInstalledFiles.clear();
    m_Limits.Reset(ReadJobLimits().s_nJobBytes);
    CreateFolderPath(m_szTargetBase);
    if (InstallReceivedFiles(&nLastAction)) m_pHost->Message(kTextInstallDone);
  } else {
    m_pHost->Message(kTextCheckDone);
  }
  // AbortUpdating calls LaunchApp itself, so a stopped job must not start the application from
  // here too.
  if (*m_pAbort > 0) {
    m_pHost->Message(kTextStopped);
    return;
  }
  const int32_t r = LaunchApp();
  if (r == eLaunchOk) {
    m_pHost->End();
    return;
  }
  // A received program was run: it may be what replaces the application.
  if (nLastAction == 0) return;
  char sz[1024];
  // Busy files take precedence over the launch code, whatever it is. Only the branches for a
  // missing executable and for other codes write the report.
  if (m_pFiles->GetBusy() > 0) {
    ShowBox(kTextBusyBox, kCaptionUpdateFailed);
  } else if (r == eLaunchMissing) {
    _snprintf(sz, sizeof(sz) - 1, kTextNoExecutable, m_pSettings->s_szAppExecutable);
    sz[sizeof(sz) - 1] = 0;
    ShowBox(sz, kCaptionRunError);
    ShowSupportNotice(true, kCaptionNoExecutable);
    WriteUpdateReport(r);
  } else if (r == eLaunchNoLibrary) {
    ShowBox(kTextNoLibrary, kCaptionRunError);
  } else if (r == 31) {
    ShowBox(kTextNeedDirectX, kCaptionRunError);
    ShowSupportNotice(false, kCaptionNotStarted);
  } else {
    _snprintf(sz, sizeof(sz) - 1, kTextRunFailedCode, int(r));
    sz[sizeof(sz) - 1] = 0;
    ShowBox(sz, kCaptionRunError);
    ShowSupportNotice(true, kCaptionNotStarted);
    WriteUpdateReport(r);
  }
}

int CInstaller::InstallReceivedFiles(int32_t* pLastAction) {
  int nResult = 1;
  if (m_pFiles->GetCount() <= 0) return 1;
  m_pHost->Message(kTextCopying);
  // Taken once before the loop, so the total shown stays fixed while archives are removed from the
  // list.
  const int32_t n = int32_t(m_pFiles->Size());
  int32_t i = 0;
  while (m_pFiles->GetCount() > 0) {
    if (*m_pAbort > 0) {
      m_pHost->Message(kTextStopped);
      return 0;
    }
    m_pFiles->DecrementCount();
    m_pHost->Progress(++i, n);
    const int idx = m_pFiles->PickNext();
    if (idx < 0) break;
    // Points into the list, so every field must be read before Remove is called for this index.
    const SReceivedFile* f = m_pFiles->At(size_t(idx));
    // An unverified archive is dropped without being opened. It turns the result to 0, but the
    // remaining archives are still tried.
    if (!f->s_bVerified) {
      Messagef(kTextBadDownload, f->s_szZipPath);
      m_pFiles->Remove(size_t(idx));
      nResult = 0;
      continue;
    }
    int nStop = 0;
    // Held over unpacking and action together, so WaitForFile cannot return between a file's
    // arrival and its registration or start.
    EnterCriticalSection(&m_csFile);
    int nFailed = 0;
    const int nOpened = InstallZip(f->s_szZipPath, f->s_nFileId, &nFailed);
    // One refused or unwritten entry is enough to withhold the archive's action, and *pLastAction
    // then keeps its former value.
    if (!nOpened || nFailed > 0) {
      if (nFailed > 0) Messagef(kTextBadDownload, f->s_szZipPath);
      nResult = 0;
    } else {
      *pLastAction = f->s_nAction;
      if (!DoAction(f->s_nAction, f->s_nFileId, &nStop)) nResult = 0;
    }
    LeaveCriticalSection(&m_csFile);
    m_pFiles->Remove(size_t(idx));
    if (nStop) {
      // A foreign library faulted in this process: install nothing more.
      nResult = 0;
      break;
    }
  }
  return nResult;
}

// Only the text after the first macro found counts. With base C:\Game, "<TARGETDIR>\data" gives
// C:\Game\data; a target without a macro, or a file number not in the list, gives C:\Game itself.
// If several records share the number, the first one wins.
bool CInstaller::ResolveTargetFolder(int32_t nFileId, std::string* pFolder) {
  const char* pTarget = "";
  for (const SVersionRecord& r : *m_pVersionList)
    if (r.s_nFileId == nFileId) {
      pTarget = r.s_szTarget;
      break;
    }
  // The field has a fixed size, so strnlen bounds the read in case no terminator is inside it.
  const std::string strTarget(pTarget, strnlen(pTarget, kVersionFieldChars));
  static const char* const kMacros[] = {"<TARGETDIR>", "<SYSDIR>", "<WINDIR>"};
  std::string strBase = m_szTargetBase;
  std::string strRest;
  for (int i = 0; i < 3; ++i) {
    const size_t nAt = strTarget.find(kMacros[i]);
    if (nAt == std::string::npos) continue;
    strRest = strTarget.substr(nAt + strlen(kMacros[i]));
    if (i > 0) {
      const std::string s = SystemFolder(i == 2);
      // If the system cannot name its folder, the application's base stays in force.
      if (!s.empty()) strBase = s;
    }
    break;
  }
  // The rest names a folder below the base, by the rule for names from outside.
  if (!IsSafeTargetRest(strRest)) return false;
  if (strBase.empty()) return false;
  std::string strFolder = strBase;
  // Adds a separator only where neither side has one: "<TARGETDIR>data" on C:\Game becomes
  // C:\Game\data. back() needs the non-empty base ensured just above.
  if (!strRest.empty() && strRest[0] != '\\' && strRest[0] != '/' && strFolder.back() != '\\') strFolder += '\\';
  strFolder += strRest;
  const std::string strFull = FullPath(strFolder), strBaseFull = FullPath(strBase);
  if (strFull.empty() || strBaseFull.empty()) return false;
  // Judged on the resolved paths. The base itself passes, as does a path below it; the made-up
  // name "x" asks whether a file placed in the folder would lie inside the base.
  if (strFull != strBaseFull && !IsPathInside(strFull, strBaseFull) &&
      !IsPathInside(strFull + "\\x", strBaseFull))
    return false;
  *pFolder = strFolder;
  return true;
}

int CInstaller::InstallZip(const char* pZipPath, int32_t nFileId, int* pFailed) {
  *pFailed = 0;
  unzFile hZip = unzOpen(pZipPath);
  unz_global_info global;
  // This early return comes before the deletion further down, so an archive that cannot be opened
  // stays on disk.
  if (!hZip || unzGetGlobalInfo(hZip, &global) != UNZ_OK) {
    if (hZip) unzClose(hZip);
    return 0;
  }
  std::string strFolder;
  if (!ResolveTargetFolder(nFileId, &strFolder) || HasLinkOnPath(strFolder)) {
    ++*pFailed;  // the whole archive: its target leaves its folder, or a link turns it aside
  } else {
    CreateFolderPath(strFolder.c_str());
    if (strFolder.empty() || strFolder.back() != '\\') strFolder += '\\';
    const std::string strFolderFull = FullPath(strFolder);
    int r = unzGoToFirstFile(hZip);
    while (r == UNZ_OK) {
      unz_file_info info;
      char szName[MAX_PATH];
      if (unzGetCurrentFileInfo(hZip, &info, szName, MAX_PATH - 1, 0, 0, 0, 0) != UNZ_OK) break;
      // minizip adds no terminator when the name fills the space it was given, so the last byte is
      // set by hand.
      szName[MAX_PATH - 1] = 0;
      bool bFolder = false;
      std::string strPath;
      // Two tests: first the name as text, then the place the joined path resolves to. An entry
      // "a/b.dat" becomes a\b.dat below the target. An empty strPath marks a refusal from either
      // test.
      if (IsSafeEntryName(szName, &bFolder)) {
        strPath = strFolder + szName;
        for (char& c : strPath)
          if (c == '/') c = '\\';
        if (!IsPathInside(FullPath(strPath), strFolderFull)) strPath.clear();
      }
      if (strPath.empty()) {
        ++*pFailed;  // refused: it would leave the target folder
      } else if (bFolder) {
        // The closing backslash keeps the last part: CreateFolderPath would take "v1.2" without it
        // for a file name and cut it off.
        CreateFolderPath((strPath + "\\").c_str());
      } else {
        // Set for file entries only, so folder entries do not change what DoAction works on.
        lstrcpynA(m_szInstalled, strPath.c_str(), MAX_PATH);
        const int n = InstallEntry(hZip, strPath, &info);
        if (n <= 0) ++*pFailed;
        // -1 ends the archive, while 0 only counts the entry as failed and goes on to the next
        // one.
        if (n < 0) break;
        // Only entries written in full are listed, since IsInstalledImage accepts these paths even
        // outside the application's folder.
        if (n > 0) m_vInstalledFiles.push_back(FullPath(strPath));
      }
      r = unzGoToNextFile(hZip);
    }
  }
  unzClose(hZip);
  // The temporary zip goes unless it was marked to stay (read-only, hidden, system).
  const DWORD nAttr = GetFileAttributesA(pZipPath);
  if (nAttr != INVALID_FILE_ATTRIBUTES &&
      (nAttr & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY)) == 0)
    DeleteFileA(pZipPath);
  return 1;
}

// The void pointers let Installer.h do without minizip's types. The old file is put aside, the new
// one written and checked through one handle, and then either the backup is deleted or the old
// file is moved back.
int CInstaller::InstallEntry(void* hZipArg, const std::string& strPath, const void* pInfoArg) {
  unzFile hZip = static_cast<unzFile>(hZipArg);
  const unz_file_info& info = *static_cast<const unz_file_info*>(pInfoArg);
  // The zip's date and time taken as UTC, then made local: the fingerprint undoes it.
  SYSTEMTIME st = SYSTEMTIME();
  // Accepts a year counted from 1980 or a full one: 44 and 2024 both give 2024. The month counts
  // from 0 in minizip and from 1 in SYSTEMTIME.
  st.wYear = WORD(info.tmu_date.tm_year < 1980 ? 1980 + info.tmu_date.tm_year : info.tmu_date.tm_year);
  st.wMonth = WORD(info.tmu_date.tm_mon + 1);
  st.wDay = WORD(info.tmu_date.tm_mday);
  st.wHour = WORD(info.tmu_date.tm_hour);
  st.wMinute = WORD(info.tmu_date.tm_min);
  st.wSecond = WORD(info.tmu_date.tm_sec);
  FILETIME ftZip = FILETIME(), ftWrite = FILETIME(), ftNow = FILETIME();
  SystemTimeToFileTime(&st, &ftZip);
  FileTimeToLocalFileTime(&ftZip, &ftWrite);
  GetSystemTimeAsFileTime(&ftNow);

  // Code the system runs by its name: a program image must pass the signature check on
  // the handle it was written through; a script or shortcut never lands in the system's
  // folders.
  const bool bCodeName = IsCodeName(strPath);
  if (info.uncompressed_size > uLong(kReplyMaxFileBytes)) return 0;  // refused before a byte is written
  // No link on the way, neither before its folders are made nor after.
  if (HasLinkOnPath(strPath)) return 0;
  // Opened before anything changes on disk, so an unreadable entry leaves the old file alone. Each
  // return from here on must close the entry first.
  if (unzOpenCurrentFile(hZip) != UNZ_OK) return 0;
  const size_t nSlash = strPath.rfind('\\');
  if (nSlash != std::string::npos) CreateFolderPath(strPath.substr(0, nSlash + 1).c_str());
  if (HasLinkOnPath(strPath)) {
    unzCloseCurrentFile(hZip);
    return 0;
  }
  // The backup stands beside the file: app.exe is put aside as app.exe_.
  const std::string strBackup = strPath + "_";
  bool bBackup = false;
  // A folder of the same name is not moved; CREATE_NEW then fails and the entry is refused.
  if (Exists(strPath.c_str()) && !IsFolder(strPath.c_str())) {
    DeleteFileA(strBackup.c_str());  // a stale one of an earlier run
    // Fails, for example, when a program holds the old file open without delete sharing. The old
    // file is then still in its place, so there is nothing to restore.
    if (!MoveFileA(strPath.c_str(), strBackup.c_str())) {
      unzCloseCurrentFile(hZip);
      return -1;
    }
    bBackup = true;
  }
  // Shared with no one while written and checked: what is checked is what was written.
  HANDLE h = CreateFileA(strPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, 0, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, 0);
  // CREATE_NEW also fails if something has appeared at the name since the old file was moved, so
  // nothing is overwritten.
  bool bOk = h != INVALID_HANDLE_VALUE;
  uint64_t nFileBytes = 0;
  while (bOk) {
    char aBuf[4096];
    // Above 0 is a block, 0 the end and below 0 a read error. An error counts as no bytes in the
    // sums, then fails at the n > 0 test below.
    const int n = unzReadCurrentFile(hZip, aBuf, sizeof(aBuf));
    if (n == 0) break;
    nFileBytes += n > 0 ? uint64_t(n) : 0;
    // No file beyond the limit and no job beyond its total, whatever the zip claims.
    if (nFileBytes > uint64_t(kReplyMaxFileBytes) || !m_Limits.Spend(n > 0 ? uint64_t(n) : 0)) {
      bOk = false;
      break;
    }
    DWORD nWritten = 0;
    bOk = n > 0 && WriteFile(h, aBuf, DWORD(n), &nWritten, 0) && nWritten == DWORD(n);
  }
  // minizip compares the CRC on closing, and only once the entry was read to its end, so the
  // result matters just on this branch.
  if (bOk) bOk = unzCloseCurrentFile(hZip) == UNZ_OK;  // the entry's CRC
  else unzCloseCurrentFile(hZip);
  if (h != INVALID_HANDLE_VALUE) {
    FlushFileBuffers(h);
    // Creation and access times are those of the installation; only the write time comes from the
    // zip.
    if (bOk) SetFileTime(h, &ftNow, &ftNow, &ftWrite);
    // A program is kept only with a valid signature, unless the operator switched that off;
    // code that cannot carry one stays out of the system's folders.
    if (bOk && IsPeImage(h)) bOk = !IsSignatureCheckOn() || HasValidSignature(h, strPath.c_str());
    else if (bOk && bCodeName && IsSystemPath(strPath)) bOk = false;
    // The file is open without sharing, so it must be closed before it can be deleted below.
    CloseHandle(h);
  }
  if (!bOk) {
    // Deletes only a file this call created: with no handle, whatever stands at the name is not
    // ours.
    if (h != INVALID_HANDLE_VALUE) DeleteFileA(strPath.c_str());
    if (bBackup) MoveFileA(strBackup.c_str(), strPath.c_str());
    return 0;
  }
  // The backup goes only now, after size, CRC and signature checks have passed.
  if (bBackup) DeleteFileA(strBackup.c_str());
  return 1;
}

// Works in place on m_szInstalled, so upper-casing also changes what GetInstalledPath returns. The
// searches for "LIST.UDT" here and ".RGS" in RunRegistryScript are case-sensitive and depend on
// it. An unknown action number counts as done.
int CInstaller::DoAction(int32_t nAction, int32_t nFileId, int* pStop) {
  char* p = m_szInstalled;
  switch (nAction) {
    case 0:
    case 5:
      CharUpperA(p);
      // Only a program (signed, or the check off) runs: never a script of the shell.
      return RunTrusted(p);
    case 1:
      // The version list is reloaded only from file number 0; with another number action 1 does
      // nothing.
      if (nFileId != 0) return 1;
      CharUpperA(p);
      if (strstr(p, "LIST.UDT") != 0) ReloadVersionList(p, m_pVersionList);
      return 1;
    case 2:
      return SelfRegister(p, pStop);
    case 3:
      CharUpperA(p);
      return RunRegistryScript(p);
    case 4:
      AddFontResourceA(p);
      return 1;
    default:
      return 1;
  }
}

int CInstaller::SelfRegister(const char* pPath, int* pStop) {
  // Held open, unwritable, from the check until the library is registered and freed.
  HANDLE hFile = OpenFileToRun(pPath);
  if (hFile == INVALID_HANDLE_VALUE) return 0;
  if (!IsTrustedImage(hFile, pPath)) {
    CloseHandle(hFile);
    return 0;
  }
  CSettingsGuard guard;
  // Must come before the library is loaded, since loading already runs code of the library.
  guard.Capture();
  int nResult = 1;
  bool bFault = false;
  {
    // The inner block ends the translator's life before the settings are compared and put back.
    CQ7Translator translator;
    try {
      // With this flag the libraries it depends on are sought in its own folder first, not in that
      // of the running program.
      HMODULE h = LoadLibraryExA(pPath, 0, LOAD_WITH_ALTERED_SEARCH_PATH);
      if (reinterpret_cast<UINT_PTR>(h) >= 32) {
        SRegisterCall call = {GetProcAddress(h, "DllRegisterServer")};
        EXCEPTION_RECORD rcd;
        CONTEXT ctx;
        // A library without DllRegisterServer skips the call, is freed below and counts as done.
        if (call.pfn && CSehGuard::Run(&CallRegister, &call, &rcd, &ctx) == CSehGuard::eRunCaught) {
          EXCEPTION_POINTERS ptrs = {&rcd, &ctx};
          CQ7Exception(&ptrs).Log("error.log");
          // The library's state is unknown: it stays loaded and nothing more is installed.
          bFault = true;
          nResult = 0;
        } else {
          FreeLibrary(h);
        }
      }
    } catch (const CQ7Exception& e) {
      e.Log("error.log");
      bFault = true;
      nResult = 0;
    } catch (...) {
      bFault = true;
      nResult = 0;
    }
  }
  // The library may not change what governs the checks: put back, and refused.
  if (guard.Restore()) nResult = 0;
  CloseHandle(hFile);
  // Written only after a fault, so the caller must set it to 0 beforehand, as InstallReceivedFiles
  // does for each archive.
  if (bFault) *pStop = 1;
  return nResult;
}

// Both script forms are turned into the same kind of record list, so one check and one writer
// serve them. Nothing reaches the registry until every record and every file named as code has
// passed.
int CInstaller::RunRegistryScript(const char* pPath) {
  // Read once, through a handle no link turns aside; the records checked are the records
  // written, through the registry's own calls.
  std::string strText;
  if (!ReadWholeFile(pPath, Registrar::kMaxText, &strText)) return 0;
  Registrar::TRegRecords vRecords;
  if (strstr(pPath, ".RGS") != 0) {
    Registrar::CRegistrarScript script;
    // Gives the script's MODULE placeholder a value: the script's own path, upper-cased by
    // DoAction.
    const Registrar::TReplacements repl = {std::make_pair(std::string("MODULE"), std::string(pPath))};
    if (script.Parse(strText.data(), strText.size(), repl) != Registrar::eParseOk) return 0;
    vRecords = Registrar::ScriptRecords(script);
  } else {
    Registrar::CRegFile file;
    if (file.Parse(strText.data(), strText.size()) != Registrar::eRegOk) return 0;
    vRecords.swap(file.m_vRecords);
  }
  std::vector<std::string> vFiles;
  std::string strRefused;
  if (!CheckRegRecords(vRecords, AppNameAnsi(), &vFiles, &strRefused)) return 0;
  for (const std::string& strFile : vFiles)
    if (!IsInstalledImage(strFile)) return 0;
  CWinRegistrySink sink;
  return Registrar::WriteRecords(vRecords, &sink) ? 1 : 0;
}

bool CInstaller::IsInstalledImage(const std::string& strFile) const {
  // A full path, inside the application's folder or a file this update installed.
  if (strFile.size() < 4 || strFile[1] != ':' || strFile[2] != '\\') return false;
  // Resolved first, so a path with ".." is judged by where it leads.
  const std::string strFull = FullPath(strFile);
  if (strFull.empty() || IsScriptName(strFull)) return false;
  bool bInside = IsPathInside(strFull, FullPath(m_szTargetBase));
  // Covers files this run put outside the application's folder, for example through <SYSDIR>. The
  // comparison ignores case because DoAction upper-cases paths.
  for (const std::string& s : m_vInstalledFiles) bInside = bInside || lstrcmpiA(s.c_str(), strFull.c_str()) == 0;
  if (!bInside) return false;
  HANDLE h = OpenFileToRun(strFull.c_str());
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool bTrusted = IsTrustedImage(h, strFull.c_str());
  CloseHandle(h);
  return bTrusted;
}

int CInstaller::RunTrusted(const char* pPath) {
  // Refused by name before the file is even opened. Otherwise the result is that of RunFile, or 0
  // if the image is not accepted.
  if (IsScriptName(pPath)) return 0;
  // Held open, unwritable, from the check until the process has started from it.
  HANDLE h = OpenFileToRun(pPath);
  if (h == INVALID_HANDLE_VALUE) return 0;
  const int n = IsTrustedImage(h, pPath) ? RunFile(pPath, "") : 0;
  CloseHandle(h);
  return n;
}

bool CInstaller::IsSystemPath(const std::string& strPath) {
  const std::string strFull = FullPath(strPath);
  for (int i = 0; i < 2; ++i) {
    const std::string s = SystemFolder(i == 1);
    if (!s.empty() && IsPathInside(strFull, FullPath(s))) return true;
  }
  return false;
}

// pCommandLine must be a writable buffer, which is why callers pass a copy of their own. A caller
// that gives phProcess must close that handle; otherwise both handles are closed here, which does
// not end the process.
bool CInstaller::StartProcess(const char* pPath, char* pCommandLine, DWORD nFlags, WORD nShow, HANDLE* phProcess) {
  STARTUPINFOA si = STARTUPINFOA();
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = nShow;
  PROCESS_INFORMATION pi = PROCESS_INFORMATION();
  if (!m_pfnCreateProcess(pPath, pCommandLine, 0, 0, FALSE, nFlags, 0, 0, &si, &pi)) return false;
  if (pi.hThread) CloseHandle(pi.hThread);
  if (phProcess) *phProcess = pi.hProcess;
  else if (pi.hProcess) CloseHandle(pi.hProcess);
  return true;
}

// A system error 2 from the last try equals eLaunchMissing, so ReportResult handles it like an
// executable that was not found.
int32_t CInstaller::LaunchApp() {
  const char* pExe = m_pSettings->s_szAppExecutable;
  if (!Exists(pExe)) return eLaunchMissing;
  // Only the application's own program: inside its folder, reached without "..".
  if (HasParentPart(pExe) || !IsPathInside(FullPath(pExe), FullPath(m_pSettings->s_szAppPath)))
    return ERROR_ACCESS_DENIED;
  DWORD nError = 0;
  for (int i = 0; i < kLaunchTries; ++i) {
    char szLine[kSettingChars];
    // Copied anew for each try, so a buffer changed by a failed start is not used again.
    lstrcpynA(szLine, m_pSettings->s_szCommandParam, kSettingChars);
    if (StartProcess(pExe, szLine, DETACHED_PROCESS, SW_SHOW, 0)) return eLaunchOk;
    // StartProcess returns at once on failure, so this is still the error of the start itself.
    nError = GetLastError();
    // A missing library will not appear by trying again, so the remaining tries are skipped.
    if (nError == eLaunchNoLibrary) return eLaunchNoLibrary;
  }
  Messagef(kTextLaunchFailed, int(nError));
  return int32_t(nError);
}

// 1 means started, not finished: there is no wait for the program's end.
int CInstaller::RunFile(const char* pPath, const char* pCommandLine) {
  if (!Exists(pPath)) return 0;
  for (int i = 0; i < kRunTries; ++i) {
    char szLine[MAX_PATH];
    lstrcpynA(szLine, pCommandLine, MAX_PATH);
    if (StartProcess(pPath, szLine, DETACHED_PROCESS, SW_SHOW, 0)) return 1;
  }
  return 0;
}

// Appends the launch settings and code, then the reportable values of the keys directly below the
// product's key; deeper keys are not visited. If the root key cannot be opened, the report ends
// with that error.
void CInstaller::WriteUpdateReport(int32_t nCode) {
  AppendErrorLog(kReportFile, "%s", kTextReportTitle);
  AppendErrorLog(kReportFile, "1. %s\r\n", m_pSettings->s_szAppExecutable);
  AppendErrorLog(kReportFile, "2. %s\r\n", m_pSettings->s_szCommandParam);
  AppendErrorLog(kReportFile, "3. %d\r\n", int(nCode));
  HKEY hRoot = 0;
  LONG r = RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Q7DAVEDA", 0, KEY_READ, &hRoot);
  if (r != ERROR_SUCCESS) {
    AppendErrorLog(kReportFile, "Reg Open failed! %d\r\n", int(r));
    return;
  }
  for (DWORD i = 0; i < 100; ++i) {
    char szName[MAX_PATH];
    // Input and output of the call: it returns the length of the name, so it must be set again on
    // each pass.
    DWORD nName = MAX_PATH;
    if (RegEnumKeyExA(hRoot, i, szName, &nName, 0, 0, 0, 0) != ERROR_SUCCESS) break;
    // The fixed part takes 18 characters, so a name of up to 259 fits with its terminator.
    char szPath[MAX_PATH + 32];
    _snprintf(szPath, sizeof(szPath) - 1, "SOFTWARE\\Q7DAVEDA\\%s", szName);
    szPath[sizeof(szPath) - 1] = 0;
    AppendErrorLog(kReportFile, "%s\r\n", szPath);
    HKEY hKey = 0;
    r = RegOpenKeyExA(HKEY_LOCAL_MACHINE, szPath, 0, KEY_READ, &hKey);
    if (r != ERROR_SUCCESS) {
      AppendErrorLog(kReportFile, "Reg Open failed! %s %d\r\n", szPath, int(r));
      continue;
    }
    for (DWORD j = 0;; ++j) {
      char szValue[261];
      DWORD nValue = sizeof(szValue);
      BYTE aData[1025];
      DWORD nData = 1024, nType = 0;
      const LONG e = RegEnumValueA(hKey, j, szValue, &nValue, 0, &nType, aData, &nData);
      if (e == ERROR_NO_MORE_ITEMS) break;
      // A value larger than the buffers returns an error too and is passed over, while the next
      // ones are still read.
      if (e != ERROR_SUCCESS || !IsReportedValue(szValue)) continue;  // other values may hold secrets
      if (nType == REG_SZ) {
        // Registry strings may lack a terminator. The call was offered 1024 of the 1025 bytes, so
        // index 1024 is still inside the buffer.
        aData[nData < 1024 ? nData : 1024] = 0;
        AppendErrorLog(kReportFile, "REG_SZ(%s) : %s\r\n", szValue, reinterpret_cast<char*>(aData));
      } else if (nType == REG_DWORD && nData >= 4) {
        DWORD n = 0;
        memcpy(&n, aData, 4);
        AppendErrorLog(kReportFile, "REG_DWORD(%s) : %d\r\n", szValue, int(n));
      } else if (nType == REG_BINARY) {
        AppendErrorLog(kReportFile, "REG_BINARY(%s) : ", szValue);
        // Two hexadecimal digits per byte: 10 is written as " 0A".
        for (DWORD k = 0; k < nData; ++k) AppendErrorLog(kReportFile, " %.2X", unsigned(aData[k]));
        AppendErrorLog(kReportFile, "\r\n");
      }
    }
    RegCloseKey(hKey);
  }
  RegCloseKey(hRoot);
}

int CreateFolderPath(const char* pPath) {
  std::string s = pPath ? pPath : "";
  // "C:\Game\data\a.txt" is cut to "C:\Game\data\". The dot may stand in any part, so a folder
  // path holding one must end in a backslash to keep its last folder.
  if (s.find('.') != std::string::npos) {
    const size_t n = s.rfind('\\');
    s = n == std::string::npos ? std::string() : s.substr(0, n + 1);
  }
  if (s.empty()) return 1;
  // Without it _splitpath would take the last folder for a file name and leave it out of szDir.
  if (s.back() != '\\') s += '\\';
  char szDrive[_MAX_DRIVE], szDir[_MAX_DIR];
  _splitpath(s.c_str(), szDrive, szDir, 0, 0);
  std::string strBuilt = szDrive;
  const std::string strDir = szDir;
  size_t nStart = 0;
  // Goes from the top down, as CreateDirectoryA makes one level at a time: C:\Game, then
  // C:\Game\data. Empty parts from a leading or doubled backslash are skipped.
  while (nStart < strDir.size()) {
    size_t nEnd = strDir.find('\\', nStart);
    if (nEnd == std::string::npos) nEnd = strDir.size();
    if (nEnd > nStart) {
      strBuilt += "\\" + strDir.substr(nStart, nEnd - nStart);
      // A failure is not reported here; it shows when a file is then created in the folder.
      if (!Exists(strBuilt.c_str())) CreateDirectoryA(strBuilt.c_str(), 0);
    }
    nStart = nEnd + 1;
  }
  return 1;
}
