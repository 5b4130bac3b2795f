/*
 * Runs an update in two phases over one CDownload. Prepare takes the limits from the registry,
 * fetches the configuration, compares versions and fills m_vDownloads; DownloadAll then fetches
 * that list in order. Either phase stops at its first failure and returns 0, so later files are
 * not asked for. Prepare has to come first, since it opens the connection object and builds the
 * list.
 */
#include "Q7GUpdater.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "ErrorLoc.h"
#include "PatchConfig.h"

namespace {
const char kSource[] = "Q7GUpdater";
const char kSettingsKey[] = "SOFTWARE\\Q7DAVEDA\\Q7PU";
const char kLogRead[] = "\xBC\xB3\xC1\xA4 \xC6\xC4\xC0\xCF \xC0\xD0\xB1\xE2 \xBF\xCF\xB7\xE1";  // 설정 파일 읽기 완료
// [Update] 파일 [%s] 현재버전 : %lu, 서버버전 : %lu
const char kLogVersions[] =
    "[Update] \xC6\xC4\xC0\xCF [%s] \xC7\xF6\xC0\xE7\xB9\xF6\xC0\xFC : %lu, \xBC\xAD\xB9\xF6\xB9\xF6\xC0\xFC : %lu";
}  // namespace

namespace {
// A DWORD or QWORD setting, or 0 when it is missing or of another type.
uint64_t ReadSetting(HKEY hKey, const char* pName) {
  // Zeroed because a REG_DWORD fills four of the eight bytes, the low half on this little-endian
  // platform. A value longer than eight bytes makes the query fail and so reads as 0.
  uint64_t n = 0;
  DWORD nType = 0, nSize = sizeof(n);
  if (RegQueryValueExA(hKey, pName, nullptr, &nType, reinterpret_cast<BYTE*>(&n), &nSize) != ERROR_SUCCESS) return 0;
  if (nType == REG_DWORD && nSize == sizeof(DWORD)) return n & 0xFFFFFFFFu;
  return nType == REG_QWORD && nSize == sizeof(n) ? n : 0;
}
}  // namespace

SPatchLimits ReadPatchLimits() {
  SPatchLimits limits = DefaultPatchLimits();
  HKEY hKey = nullptr;
  // A missing key is a normal case: the run goes on with the defaults.
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS) return limits;
  limits.s_nMaxFileBytes = ChooseLimit(ReadSetting(hKey, "MaxFileBytes"), limits.s_nMaxFileBytes);
  // The setting is in seconds and the default in milliseconds, so the default is divided first:
  // 600000 becomes 600.
  const uint64_t nSeconds = ChooseLimit(ReadSetting(hKey, "FileSeconds"), limits.s_nFileDeadlineMs / 1000);
  // Saturates where the product could pass 32 bits. The bound is 4294967: 4294966 seconds gives
  // 4294966000 ms, 4294967 or more gives 0xFFFFFFFF.
  limits.s_nFileDeadlineMs = nSeconds < 0xFFFFFFFFu / 1000 ? uint32_t(nSeconds * 1000) : 0xFFFFFFFFu;
  RegCloseKey(hKey);
  return limits;
}

CPatchUpdater::CPatchUpdater(IPatchLog* pLog, IPatchProgress* pProgress)
    : m_pLog(pLog), m_SilentLog(), m_pProgress(pProgress), m_strConfigPath(), m_Download(), m_vLines(),
      m_vDownloads() {
  // Later code calls m_pLog without a null test, so it has to point at a log from here on.
  if (m_pLog == nullptr) m_pLog = &m_SilentLog;
}

int CPatchUpdater::Run(const char* pHost, uint16_t nPort, const char* pConfigPath) {
  m_strConfigPath = pConfigPath != nullptr ? pConfigPath : "";
  if (!Prepare(pHost, nPort)) return 0;
  return DownloadAll();
}

int CPatchUpdater::Prepare(const char* pHost, uint16_t nPort) {
  m_Download.SetSinks(m_pLog, m_pProgress);
  m_Download.SetLimits(ReadPatchLimits());
  if (!m_Download.Open(pHost, nPort)) {
    // A location already recorded is kept; this one is set when there is none.
    if (!HasErrorLoc()) SetErrorLoc(GetLastError(), kSource, 67);
    return 0;
  }
  std::vector<std::string> vRaw;
  if (!m_Download.GetLines(m_strConfigPath.c_str(), &vRaw)) return 0;
  ParseConfigLines(vRaw, &m_vLines);
  m_pLog->Log(0, kLogRead);
  std::vector<std::string> vFiles;
  GetValues("FILE", &vFiles);
  for (const std::string& f : vFiles) {
    // The probe below opens the name: a share, a device or a trimmed name is refused first.
    if (!IsSafeRelativeName(f)) {
      SetErrorLoc(PATCH_E_BAD_PATH, kSource, 98);
      return 0;
    }
    std::string strVersion;
    // The key is the file name with a suffix, so "a.dll" looks for "a.dll_VERSION". When that key
    // has several values, one is drawn at random.
    if (!GetValue(f + "_VERSION", &strVersion, true)) {
      SetErrorLoc(PATCH_E_NOT_FOUND, kSource, 103);
      return 0;
    }
    uint32_t nServer = 0;
    if (!ParseServerVersion(strVersion, &nServer)) {
      SetErrorLoc(GetLastError(), kSource, 110);
      return 0;
    }
    uint32_t nLocal = 0;
    if (!GetFileVersionNumber(f.c_str(), &nLocal) || nLocal < nServer) m_vDownloads.push_back(f);
    m_pLog->Log(0, kLogVersions, f.c_str(), (unsigned long)nLocal, (unsigned long)nServer);
  }
  return 1;
}

int CPatchUpdater::DownloadAll() {
  for (const std::string& f : m_vDownloads)
    if (!m_Download.DownloadFile(f.c_str(), "", ".")) return 0;
  return 1;
}

size_t CPatchUpdater::GetValues(const std::string& strKey, std::vector<std::string>* pOut) const {
  return GetConfigValues(m_vLines, strKey, pOut);
}

int CPatchUpdater::GetValue(const std::string& strKey, std::string* pOut, bool bRandom) const {
  std::vector<std::string> v;
  // With no value the caller's string stays as it was. Past this test v is not empty, which the
  // modulo and back() below rely on.
  if (GetValues(strKey, &v) == 0) return 0;
  if (bRandom) {
    std::srand(unsigned(GetTickCount()));
    *pOut = v[size_t(std::rand()) % v.size()];
  } else {
    *pOut = v.back();
  }
  return 1;
}

int GetFileVersionNumber(const char* pPath, uint32_t* pVersion) {
  const size_t nLen = pPath != nullptr ? std::strlen(pPath) : 0;
  // MAX_PATH counts the closing NUL, so the longest path accepted has 259 bytes.
  if (nLen == 0 || nLen >= MAX_PATH) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  DWORD nHandle = 0;
  const DWORD nSize = GetFileVersionInfoSizeA(pPath, &nHandle);
  if (nSize == 0) return 0;
  char* pBlock = new (std::nothrow) char[nSize];
  if (pBlock == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  int bOk = 0;
  VS_FIXEDFILEINFO* pInfo = nullptr;
  UINT nInfo = 0;
  // The root block "\\" holds the fixed version numbers. pInfo points into pBlock, so they are
  // packed before the block is freed.
  if (GetFileVersionInfoA(pPath, 0, nSize, pBlock) &&
      VerQueryValueA(pBlock, "\\", reinterpret_cast<void**>(&pInfo), &nInfo) && pInfo != nullptr &&
      nInfo >= sizeof(VS_FIXEDFILEINFO)) {
    *pVersion = PackFileVersion(pInfo->dwFileVersionMS, pInfo->dwFileVersionLS);
    bOk = 1;
  }
  delete[] pBlock;
  return bOk;
}
