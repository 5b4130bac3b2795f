// Kestal::CFile: one Win32 file handle for whole-file reading and writing, and
// time-stamped log entries with an optional dump of bytes. Owns the handle (Close
// frees it). One thread at a time; log entries of several threads need the caller's
// lock (an entry is several writes). Open, then Read/Write/Seek/Logging, then Close.
#ifndef KESTAL_FILE_H
#define KESTAL_FILE_H

#include <windows.h>

#include "KestalApi.h"

namespace Kestal {

class KESTAL_API CFile {
 public:
  static const size_t _cLogMessageMax = 1024;

  CFile();
  ~CFile();

  // bRead: an existing file for reading; else replaced (bAppend 0) or opened at its end
  // (bAppend non-zero) for writing; others may read. 0, 901 open already, 902 no name,
  // else the system error.
  DWORD Open(const char* pName, int bRead, int bAppend);
  // Reads up to nLength bytes; nLength receives the count read. 0, 901 no buffer,
  // 902 length 0, 903 closed, else the system error.
  DWORD Read(void* pData, DWORD& nLength);
  // Writes nLength bytes. 0, 901 no buffer, 902 length 0, 903 closed, else the system error.
  DWORD Write(const void* pData, DWORD nLength);
  // Moves the position by nDistance from the start, the position or the end (nMethod
  // 0, 1, 2). 0, 901 closed, else the system error.
  DWORD Seek(long nDistance, DWORD nMethod);
  int IsOpen() const;
  // Closes the handle when held; idempotent.
  void Close();
  // Writes "YYYY/MM/DD hh:mm:ss ", the printf-style message (cut to 1024 bytes, never
  // inside a double-byte character) and a line feed, then nLength bytes of pData as
  // dump lines of 20 bytes. Reports nothing; a closed file writes nothing and reads
  // neither the format's arguments nor pData.
  void Logging(const void* pData, DWORD nLength, const char* pFormat, ...);

 private:
  CFile(const CFile&);
  CFile& operator=(const CFile&);

  HANDLE _hFile;
};

}  // namespace Kestal

#endif
