// Kestal::CDirectoryWatch: reports each entry of one folder (not its sub-folders) whose
// last-write time is newer than at the last pass, waking on the system's change
// notification. Owns the notification handle and a listing (Close frees both). One
// thread. Open, then passes of Watch and Pop (popped to their end), then Close.
#ifndef KESTAL_DIRECTORYWATCH_H
#define KESTAL_DIRECTORYWATCH_H

#include <windows.h>

#include <string>

#include "Directory.h"
#include "KestalApi.h"

namespace Kestal {

class KESTAL_API CDirectoryWatch {
 public:
  // Results of Pop.
  enum EPop { ePopNotRearmed = -1, ePopDone = 0, ePopEntry = 1 };

  CDirectoryWatch();
  ~CDirectoryWatch();

  // Watches pFolder for name and last-write changes; with bReportExisting the first
  // pass reports every entry present, else only later ones. nTimeout: ms Watch waits.
  // 0, 901 open already, 902 no folder, 903 folder ends in '\', else the system error.
  DWORD Open(const char* pFolder, int bReportExisting, DWORD nTimeout);
  // Starts a pass: waits for a change (not on the first pass of bReportExisting), then
  // lists the folder. 0, eErrTimeout (258) nothing changed within the time-out, else the system error.
  DWORD Watch();
  // Delivers the next changed entry of the pass: ePopEntry (read FileName, FileSz,
  // FileTime), ePopDone the pass is over, ePopNotRearmed the notification could not be
  // re-armed.
  int Pop();
  const char* FileName() const;
  // Low 32 bits of the delivered entry's size.
  DWORD FileSz() const;
  FILETIME FileTime() const;
  // Ends the listing and the notification; idempotent.
  void Close();

 private:
  CDirectoryWatch(const CDirectoryWatch&);
  CDirectoryWatch& operator=(const CDirectoryWatch&);

  std::string _strPattern;
  HANDLE _hNotify;
  CDirectory _dir;
  FILETIME _ftSince;
  FILETIME _ftNewest;
  DWORD _nTimeout;
  int _bFresh;  // the listing's first entry is not examined yet
};

}  // namespace Kestal

#endif
