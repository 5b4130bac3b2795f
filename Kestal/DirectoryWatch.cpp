/*
 * Pairs a change notification with a full re-listing: Watch waits for the signal and opens the
 * listing, and Pop filters it by the write time in _ftSince. _ftNewest collects the latest time
 * met on the way, so the entries of one pass are all compared with the same mark. The end of a
 * pass moves the mark on and re-arms the notification. A pass left half popped keeps the listing
 * open, and the next Watch then fails to open it.
 */
#include "DirectoryWatch.h"

#include <cstring>

#include "ErrorList.h"

namespace Kestal {

CDirectoryWatch::CDirectoryWatch()
    : _strPattern(), _hNotify(INVALID_HANDLE_VALUE), _dir(), _ftSince(), _ftNewest(), _nTimeout(0),
      _bFresh(0) {}

CDirectoryWatch::~CDirectoryWatch() { Close(); }

DWORD CDirectoryWatch::Open(const char* pFolder, int bReportExisting, DWORD nTimeout) {
  if (_hNotify != INVALID_HANDLE_VALUE) return eErrArg1;
  if (!pFolder) return eErrArg2;
  size_t nLen = std::strlen(pFolder);
  if (nLen > 0 && pFolder[nLen - 1] == '\\') return eErrArg3;
  FILETIME ftSince = {0, 0};
  if (!bReportExisting) {
    SYSTEMTIME st;
    GetSystemTime(&st);
    if (!SystemTimeToFileTime(&st, &ftSince)) return GetLastError();
  }
  HANDLE h = FindFirstChangeNotificationA(
      pFolder, FALSE, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE);
  if (h == INVALID_HANDLE_VALUE) return GetLastError();
  // Members change only from here on, so a failed Open leaves the object as it was.
  _hNotify = h;
  _strPattern = std::string(pFolder) + "\\*.*";
  _ftSince = ftSince;
  _ftNewest = ftSince;
  _nTimeout = nTimeout;
  return 0;
}

DWORD CDirectoryWatch::Watch() {
  _ftNewest = _ftSince;
  // Both halves must be non-zero for a wait, which is why Pop sets both when it replaces a zero
  // mark.
  if (_ftSince.dwLowDateTime != 0 && _ftSince.dwHighDateTime != 0) {
    DWORD nWait = WaitForSingleObject(_hNotify, _nTimeout);
    if (nWait == WAIT_TIMEOUT) return eErrTimeout;
    if (nWait != WAIT_OBJECT_0) return GetLastError();
  }
  DWORD nErr = _dir.Open(_strPattern.c_str());
  _bFresh = nErr == 0;
  return nErr;
}

int CDirectoryWatch::Pop() {
  while (_dir.IsOpen()) {
    // The listing's first entry is current after Watch; later ones come from Find.
    if (!_bFresh && _dir.Find() != 0) break;
    _bFresh = 0;
    const WIN32_FIND_DATAA& info = _dir.GetInfo();
    if (CDirectory::IsSelfOrParent(info.cFileName)) continue;
    // With the mark at 100, entries written at 90, 120 and 110 give two results, 120 and 110; the
    // next pass then starts from 120.
    if (CompareFileTime(&info.ftLastWriteTime, &_ftSince) <= 0) continue;
    if (CompareFileTime(&info.ftLastWriteTime, &_ftNewest) > 0) _ftNewest = info.ftLastWriteTime;
    return ePopEntry;
  }
  _dir.Close();
  _ftSince = _ftNewest;
  if (!FindNextChangeNotification(_hNotify)) return ePopNotRearmed;
  if (_ftSince.dwLowDateTime == 0 && _ftSince.dwHighDateTime == 0) {
    // Nothing ever seen: a non-zero time so that later passes wait for a change.
    _ftSince.dwLowDateTime = 1;
    _ftSince.dwHighDateTime = 1;
  }
  return ePopDone;
}

// The pointer leads into the listing's current record, which the next Pop overwrites.
const char* CDirectoryWatch::FileName() const { return _dir.GetInfo().cFileName; }

DWORD CDirectoryWatch::FileSz() const { return _dir.GetInfo().nFileSizeLow; }

FILETIME CDirectoryWatch::FileTime() const { return _dir.GetInfo().ftLastWriteTime; }

void CDirectoryWatch::Close() {
  _dir.Close();
  _bFresh = 0;
  if (_hNotify != INVALID_HANDLE_VALUE) {
    FindCloseChangeNotification(_hNotify);
    _hNotify = INVALID_HANDLE_VALUE;
  }
}

}  // namespace Kestal
