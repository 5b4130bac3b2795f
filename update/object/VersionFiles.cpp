/*
 * Turns the list in an application folder into a version request that describes the files
 * installed there. BuildVersionRequestFor reads the list, sorts it and asks CheckInstalledFile for
 * a fingerprint of each record. ReadVersionList falls back on converting an update.fid when
 * LIST.UDT is absent, and the conversion replaces the list in one rename so that a partly written
 * one is not picked up.
 */
#include "VersionFiles.h"

#include <windows.h>

#include <cctype>
#include <cstdio>

#include "Fingerprint.h"

namespace {

// A version list is small; a larger file is damaged.
const DWORD kMaxListBytes = 16u << 20;

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

bool Exists(const std::string& s) { return GetFileAttributesA(s.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool ReadWhole(const char* pPath, std::string* pText) {
  HANDLE h = CreateFileA(pPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const DWORD nSize = GetFileSize(h, nullptr);
  bool bOk = nSize != INVALID_FILE_SIZE && nSize <= kMaxListBytes;
  if (bOk) {
    pText->assign(nSize, 0);
    DWORD nRead = 0;
    // A short read is a failure, so the parsers are not given a text padded with zero bytes.
    bOk = nSize == 0 || (ReadFile(h, &(*pText)[0], nSize, &nRead, nullptr) && nRead == nSize);
  }
  CloseHandle(h);
  return bOk;
}

std::string SystemFolder(bool bWindows) {
  char sz[MAX_PATH];
  const UINT n = bWindows ? GetWindowsDirectoryA(sz, sizeof(sz)) : GetSystemDirectoryA(sz, sizeof(sz));
  // When the buffer is too small the system returns the size it needs, so a length at or above the
  // buffer size also gives an empty string.
  return n > 0 && n < sizeof(sz) ? std::string(sz, n) : std::string();
}

}  // namespace

int ReadVersionList(const char* pFolder, std::vector<SVersionRecord>* pList) {
  // Only the bare drive is turned away, in either case of the letter; "c:\" goes on. *pList is
  // left as it was on this return and on a failed conversion.
  if (pFolder == nullptr || lstrcmpiA(pFolder, "c:") == 0) return 0;
  const std::string strList = Lower(std::string(pFolder) + "\\LIST.UDT");
  if (!Exists(strList)) {
    const std::string strFid = Lower(std::string(pFolder) + "\\update.fid");
    if (!Exists(strFid) || !ConvertFidFile(strFid.c_str(), strList.c_str())) return 0;
  }
  pList->clear();
  std::string strText;
  if (!ReadWhole(strList.c_str(), &strText)) return 0;
  ParseListText(strText.data(), strText.size(), pList);
  return 1;
}

int ConvertFidFile(const char* pFidPath, const char* pListPath) {
  std::string strText;
  if (!ReadWhole(pFidPath, &strText)) return 0;
  std::vector<SVersionRecord> vRead, vSorted;
  ParseFidText(strText.data(), strText.size(), &vRead);
  SortVersionList(&vSorted, &vRead);
  const std::string strOut = FormatListText(vSorted);
  // The temporary lies beside the list because the move below, without leave to copy, works only
  // within one volume.
  const std::string strTemp = std::string(pListPath) + ".part";
  HANDLE h = CreateFileA(strTemp.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 0;
  DWORD nWritten = 0;
  const bool bWritten = strOut.empty() || (WriteFile(h, strOut.data(), DWORD(strOut.size()), &nWritten, nullptr) &&
                                           nWritten == strOut.size());
  const bool bClosed = CloseHandle(h) != 0;
  // The handle must be closed before the move, since it was opened without delete sharing and
  // would block the rename. A failed write, close or move removes the temporary and leaves the old
  // list alone.
  if (!bWritten || !bClosed || !MoveFileExA(strTemp.c_str(), pListPath, MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(strTemp.c_str());
    return 0;
  }
  // Deleted last, so any earlier failure leaves the source for another try. If the deletion itself
  // fails the result is still 1, and the next read finds LIST.UDT first.
  DeleteFileA(pFidPath);
  return 1;
}

int ReloadVersionList(const char* pPath, std::vector<SVersionRecord>* pList) {
  // Cleared before the read, so a failure leaves the caller with an empty list, not the previous
  // one.
  pList->clear();
  std::string strText;
  if (pPath == nullptr || !ReadWhole(pPath, &strText)) return 0;
  ParseListText(strText.data(), strText.size(), pList);
  return 1;
}

int CheckInstalledFile(const char* pAppFolder, const SVersionRecord& r, SVersionEntry* pEntry) {
  std::string strPath;
  if (!ResolveInstalledPath(r, pAppFolder != nullptr ? pAppFolder : "", SystemFolder(false), SystemFolder(true),
                            &strPath) ||
      !Exists(strPath))
    return 0;
  HANDLE h = CreateFileA(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) return 0;
  FILETIME ftWrite = {}, ftUtc = {};
  const bool bTime = GetFileTime(h, nullptr, nullptr, &ftWrite) != 0;
  const DWORD nSize = GetFileSize(h, nullptr);
  CloseHandle(h);
  if (!bTime || nSize == INVALID_FILE_SIZE) return 0;
  // The stored time is taken as local time and turned into UTC, as the server expects.
  if (!LocalFileTimeToFileTime(&ftWrite, &ftUtc)) return 0;
  // Joins the two halves into one count of 100 ns units: high 1 and low 2 give 4294967298.
  const uint64_t nTime = (uint64_t(ftUtc.dwHighDateTime) << 32) | ftUtc.dwLowDateTime;
  pEntry->s_nFileId = r.s_nFileId;
  pEntry->s_wCrc = FingerprintCrc(nTime, nSize);
  return 1;
}

void BuildVersionRequestFor(const char* pAppFolder, uint16_t nAppId, std::vector<uint8_t>* pRequest,
                            std::vector<SVersionRecord>* pModuleList) {
  std::vector<SVersionRecord> vScratch;
  pModuleList->clear();
  std::vector<SVersionEntry> vEntries;
  if (ReadVersionList(pAppFolder, &vScratch)) {
    SortVersionList(pModuleList, &vScratch);
    for (const SVersionRecord& r : *pModuleList) {
      // The CRC starts at 0 and stays so when the file is missing or unreadable. The record still
      // gets its entry, which keeps the entries in step with *pModuleList.
      SVersionEntry e = {r.s_nFileId, 0};
      CheckInstalledFile(pAppFolder, r, &e);
      vEntries.push_back(e);
    }
  }
  // Runs without a list as well; the request then carries the application number and no entries.
  BuildVersionRequest(nAppId, vEntries, pRequest);
}
