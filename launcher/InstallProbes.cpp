/*
 * Finds installed programs and keeps the upgrader's files current. The probes turn a registry
 * value into an executable path, either taken directly from the value or found by searching a
 * folder, and leave the outcome in an SInstallInfo record. CheckInstall runs them over the
 * process-wide records, with the upgrader's probe deciding whether the others run. Separately,
 * SyncUpgraderFiles walks the "upgrader" folder beside the program and passes its files to
 * CopyIfNewer, which compares file versions.
 */
#include "InstallProbes.h"

#include <stdio.h>
#include <string.h>

#include "LauncherRules.h"

const char kUpgraderKey[] = "software\\Q7DAVEDA\\Q7UPGRADER";
const char kPalisor2Key[] = "software\\Q7DAVEDA\\PalisorV.600";
const char kPalisor2MakerKey[] = "software\\VTQ Ent.";
const char kPalisor3Key[] = "SOFTWARE\\Q7DAVEDA\\PalisorV.700";
const char kQuorvelKey[] = "SOFTWARE\\Q7DAVEDA\\Quorvel Daveda V1.5";

namespace {

const char kIkoKey[] = "software\\Q7DAVEDA\\IKO";
const char kWexhopKey[] = "software\\Q7DAVEDA\\Wexhop";
const char kStarCraftKey[] = "software\\Blizzard Entertainment\\Starcraft";
const char kDiabloKey[] = "software\\Blizzard Entertainment\\Diablo II";
// C:\Program Files\Ostrel\Rokkadan-Vedan\ and 베단신대륙
const char kRokkadanFolder[] = "C:\\Program Files\\Ostrel\\Rokkadan-Vedan\\";
const char kRokkadanExe[] = "\xBA\xA3\xB4\xDC\xBD\xC5\xB4\xEB\xB7\xFA";

// A string value that fits a 260-byte field (259 characters and the terminator); a longer
// one counts as absent, never cut.
bool ReadString(HKEY hKey, const char* pName, char (&szOut)[260]) {
  // One byte more than the query may fill: registry strings can be stored without a terminator,
  // and the zero set below then still fits. Data over 1024 bytes fails the query.
  char buf[1024 + 1];
  DWORD nType = 0, nSize = 1024;
  if (RegQueryValueExA(hKey, pName, 0, &nType, reinterpret_cast<BYTE*>(buf), &nSize) != ERROR_SUCCESS) return false;
  if (nType != REG_SZ) return false;
  buf[nSize < sizeof(buf) ? nSize : sizeof(buf) - 1] = 0;
  size_t nLen = strlen(buf);
  if (nLen >= sizeof(szOut)) return false;
  memcpy(szOut, buf, nLen + 1);
  return true;
}

// The folder field searched for the name with ".exe".
void SearchFolder(SInstallInfo& info, const char* pName) {
  char szFound[MAX_PATH];
  char* pFilePart = 0;
  // An empty folder field is not searched. SearchPathA adds ".exe" only to a name without an
  // extension, and returns the size it needs when the buffer is too small, so a result of MAX_PATH
  // or more is also a miss.
  DWORD n = info.s_szFolder[0] ? SearchPathA(info.s_szFolder, pName, ".exe", MAX_PATH, szFound, &pFilePart) : 0;
  if (n == 0 || n >= MAX_PATH) {
    info.s_nFound = 0;
    return;
  }
  lstrcpynA(info.s_szExePath, szFound, sizeof(info.s_szExePath));
  lstrcpynA(info.s_szFilePart, pFilePart ? pFilePart : "", sizeof(info.s_szFilePart));
  info.s_nFound = 1;
}

// Clears the record, reads the folder value, appends the suffix if one is given and searches the
// result. The return value only says that the key could be opened; s_nFound says whether the
// program is there.
int ProbeFolder(SInstallInfo& info, const char* pKey, const char* pValue, const char* pSuffix, const char* pName) {
  memset(&info, 0, sizeof(info));
  HKEY hKey = 0;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, pKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return 0;
  if (ReadString(hKey, pValue, info.s_szFolder) && pSuffix) {
    // Room for the terminator is kept: with the six characters of "\Binup", a folder of 253 gives
    // 259 and fits, one of 254 gives 260 and is dropped.
    if (strlen(info.s_szFolder) + strlen(pSuffix) < sizeof(info.s_szFolder))
      strcat(info.s_szFolder, pSuffix);
    else
      info.s_szFolder[0] = 0;  // too long to name the folder: not found
  }
  SearchFolder(info, pName);
  RegCloseKey(hKey);
  return 1;
}

// The file version as (most, least) words; 0.0 without a version record.
void FileVersion(const char* pPath, DWORD& nMost, DWORD& nLeast) {
  nMost = nLeast = 0;
  DWORD nHandle = 0, nSize = GetFileVersionInfoSizeA(pPath, &nHandle);
  if (!nSize) return;
  char* pData = new char[nSize];
  VS_FIXEDFILEINFO* pInfo = 0;
  UINT nLen = 0;
  if (GetFileVersionInfoA(pPath, 0, nSize, pData) &&
      VerQueryValueA(pData, "\\", reinterpret_cast<void**>(&pInfo), &nLen) && pInfo && nLen >= sizeof(*pInfo)) {
    // pInfo points into pData, so the words are copied out before the buffer is freed.
    nMost = pInfo->dwFileVersionMS;
    nLeast = pInfo->dwFileVersionLS;
  }
  delete[] pData;
}

}  // namespace

SInstallRecords& InstallRecords() {
  static SInstallRecords s_records;
  return s_records;
}

void ProgramFolder(char (&szFolder)[MAX_PATH]) {
  DWORD n = GetModuleFileNameA(0, szFolder, MAX_PATH);
  // A path that fills the buffer was cut, so it is treated like a failure and the folder becomes
  // empty. Otherwise "C:\Games\a.exe" becomes "C:\Games".
  if (n == 0 || n >= MAX_PATH) n = 0;
  szFolder[n] = 0;
  char* p = strrchr(szFolder, '\\');
  if (p) *p = 0;
}

HANDLE OpenBesideProgram(const char* pName) {
  char szFolder[MAX_PATH], szPath[MAX_PATH];
  ProgramFolder(szFolder);
  int n = _snprintf(szPath, sizeof(szPath), "%s\\%s", szFolder, pName);
  // _snprintf returns a negative number when the text is cut, and exactly MAX_PATH when it fits
  // without a terminator; both are refused.
  if (n < 0 || n >= MAX_PATH) return INVALID_HANDLE_VALUE;
  return CreateFileA(szPath, GENERIC_READ, FILE_SHARE_READ, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0);
}

// A folder matches as well as a file, and wildcards in the path are expanded.
int FileExists(const char* pPath) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(pPath, &fd);
  if (h == INVALID_HANDLE_VALUE) return 0;
  FindClose(h);
  return 1;
}

int ProbeAppValue(SInstallInfo& info, const char* pKey) {
  memset(&info, 0, sizeof(info));
  HKEY hKey = 0;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, pKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return 0;
  ReadString(hKey, "APP", info.s_szExePath);
  RegCloseKey(hKey);
  // The path stays in the record even when its file is missing, so callers must go by s_nFound.
  info.s_nFound = info.s_szExePath[0] && FileExists(info.s_szExePath) ? 1 : 0;
  return info.s_nFound;
}

int ProbeLocationExe(SInstallInfo& info, const char* pKey) { return ProbeFolder(info, pKey, "Location", 0, "P2"); }
int ProbeStarCraft(SInstallInfo& info, const char* pKey) {
  return ProbeFolder(info, pKey, "InstallPath", 0, "starcraft");
}
int ProbeDiablo(SInstallInfo& info, const char* pKey) { return ProbeFolder(info, pKey, "InstallPath", 0, "Diablo II"); }
int ProbeQuorvel(SInstallInfo& info, const char* pKey) {
  return ProbeFolder(info, pKey, "Location", "\\Binup", "Quorvel");
}

int FindRokkadan(SInstallInfo& info) {
  memset(&info, 0, sizeof(info));
  lstrcpynA(info.s_szFolder, kRokkadanFolder, sizeof(info.s_szFolder));
  SearchFolder(info, kRokkadanExe);
  return 1;
}

int CheckInstall() {
  SInstallRecords& r = InstallRecords();
  memset(&r, 0, sizeof(r));
  if (!ProbeAppValue(r.s_upgrader, kUpgraderKey)) return 0;
  // The maker's edition is looked for only when the portal edition is absent; otherwise its record
  // stays clear.
  if (ProbeAppValue(r.s_palisor2, kPalisor2Key) != 1) ProbeLocationExe(r.s_palisor2Maker, kPalisor2MakerKey);
  ProbeAppValue(r.s_palisor3, kPalisor3Key);
  ProbeQuorvel(r.s_quorvel, kQuorvelKey);
  ProbeStarCraft(r.s_starCraft, kStarCraftKey);
  ProbeDiablo(r.s_diablo2, kDiabloKey);
  ProbeAppValue(r.s_iko, kIkoKey);
  ProbeAppValue(r.s_wexhop, kWexhopKey);
  return 1;
}

DWORD GetUpgraderPath(char* pBuffer, DWORD nSize) {
  HKEY hKey = 0;
  // A size of 0 is refused first, since nSize - 1 would wrap around. The byte held back takes the
  // terminator, so a 1024-byte buffer accepts at most 1023 bytes.
  if (nSize == 0 || RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUpgraderKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return 0;
  DWORD nType = 0, nRead = nSize - 1;
  LONG nResult = RegQueryValueExA(hKey, "PATH", 0, &nType, reinterpret_cast<BYTE*>(pBuffer), &nRead);
  RegCloseKey(hKey);
  if (nResult != ERROR_SUCCESS || nType != REG_SZ) return 0;
  pBuffer[nRead] = 0;
  // Counts stored bytes, including the value's own terminator if it has one: "C:\U" stored with
  // its zero gives 5.
  return nRead;
}

void CopyIfNewer(const char* pTargetFolder, const char* pSourceFolder, const WIN32_FIND_DATAA& entry) {
  char szTarget[MAX_PATH], szSource[MAX_PATH];
  int n1 = _snprintf(szTarget, sizeof(szTarget), "%s\\%s", pTargetFolder, entry.cFileName);
  int n2 = _snprintf(szSource, sizeof(szSource), "%s\\%s", pSourceFolder, entry.cFileName);
  if (n1 < 0 || n1 >= MAX_PATH || n2 < 0 || n2 >= MAX_PATH) return;  // refused, never cut
  if (!FileExists(szTarget)) {
    CopyFileA(szSource, szTarget, FALSE);
    return;
  }
  // A file without a version record counts as 0.0, so a versioned source replaces it, while two
  // files without versions leave the target alone.
  DWORD nSourceMost, nSourceLeast, nTargetMost, nTargetLeast;
  FileVersion(szSource, nSourceMost, nSourceLeast);
  FileVersion(szTarget, nTargetMost, nTargetLeast);
  // Copied over the target: a failed copy leaves the old file in place.
  if (LauncherRules::CompareVersions(nSourceMost, nSourceLeast, nTargetMost, nTargetLeast) > 0)
    CopyFileA(szSource, szTarget, FALSE);
}

void SyncUpgraderFiles(const char* pUpgraderFolder) {
  char szFolder[MAX_PATH], szSource[MAX_PATH], szPattern[MAX_PATH];
  ProgramFolder(szFolder);
  int n = _snprintf(szSource, sizeof(szSource), "%s\\upgrader", szFolder);
  if (n < 0 || n >= MAX_PATH || _snprintf(szPattern, sizeof(szPattern), "%s\\upgrader\\*.*", szFolder) < 0) return;
  szPattern[MAX_PATH - 1] = 0;
  // The result is ignored, as the folder normally exists already; a newly made one is simply
  // empty.
  CreateDirectoryA(szSource, 0);
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(szPattern, &fd);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    // continue in a do-while goes on to the condition, so FindNextFileA still advances.
    if (strcmp(fd.cFileName, ".") == 0 || strcmp(fd.cFileName, "..") == 0) continue;
    // The attributes must be exactly the archive bit: a read-only file (0x21 rather than 0x20), a
    // hidden one or a folder is passed over.
    if (fd.dwFileAttributes == FILE_ATTRIBUTE_ARCHIVE) CopyIfNewer(pUpgraderFolder, szSource, fd);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
}
