// CFileCommit: writes one file so that it appears whole or not at all. Open makes a
// temporary beside the target, Write appends to it, Commit closes it and renames it over
// the target; Release (and the destructor) closes and removes an uncommitted temporary.
// Owns the temporary's FILE handle; one thread. Platform-free.
#ifndef Q7_TOOLS_FILECOMMIT_H
#define Q7_TOOLS_FILECOMMIT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CFileCommit {
 public:
  CFileCommit();
  ~CFileCommit();

  // Makes the target's missing folders and opens "<target>.part"; 1, or 0 (cleared).
  int Open(const std::string& strTarget);
  // Appends bytes; 1, or 0 when the write fails (Commit then refuses).
  int Write(const void* pData, size_t nSize);
  // Closes the temporary and moves it over the target; 1, or 0 with the temporary removed.
  int Commit();
  // Closes and removes an uncommitted temporary; idempotent.
  void Release();

  // Open, Write and Commit of a whole buffer; 1 or 0, and never a partial target.
  static int WriteWhole(const std::string& strTarget, const std::vector<uint8_t>& vBytes);

 private:
  FILE* m_pFile;
  int m_bFailed;
  std::string m_strTarget;
  std::string m_strTemp;

  CFileCommit(const CFileCommit&) = delete;
  CFileCommit& operator=(const CFileCommit&) = delete;
};

#endif
