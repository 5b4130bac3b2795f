// CReceivedZip: the zip a received file's data streams into, in the job's temporary folder:
// Open creates it afresh (replacing an old one, never through a link, shared with no one
// while written), Append writes in pieces of at most 2048 bytes, Close keeps or deletes
// it. One open at a time; owned by the update job, used on its worker thread; the
// destructor deletes an open one.
#ifndef Q7_UPDATE_RECEIVEDZIP_H
#define Q7_UPDATE_RECEIVEDZIP_H

#include <windows.h>

#include <cstdint>
#include <string>

class CReceivedZip {
 public:
  CReceivedZip();
  ~CReceivedZip();
  // 1; 0 with "파일생성실패 (%d)" when it cannot be created.
  int Open(const char* pPath, std::string* pText);
  // 1; 0 with the write or size message (the file is then closed and deleted).
  int Append(const uint8_t* p, int32_t n, std::string* pText);
  void Close(bool bKeep);

 private:
  HANDLE m_hFile;
  std::string m_strPath;

  CReceivedZip(const CReceivedZip&) = delete;
  CReceivedZip& operator=(const CReceivedZip&) = delete;
};

#endif
