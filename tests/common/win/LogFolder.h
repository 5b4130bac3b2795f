// Test helper: points AppendErrorLog at a fresh folder (as if the program ran from there)
// for its lifetime, and reads the files written into it.
#ifndef Q7_TESTS_LOGFOLDER_H
#define Q7_TESTS_LOGFOLDER_H

#include <windows.h>

#include <string>

#include "ErrorLog.h"

// The constructor makes the folder and installs ProgramPath as the path source, which names a
// program.exe there that is never created; the destructor puts the default source back before it
// deletes the files. The program path is static, so two objects must not overlap in one process.
class CLogFolder {
 public:
  CLogFolder() {
    char szTemp[MAX_PATH];
    GetTempPathA(MAX_PATH, szTemp);
    char szName[MAX_PATH];
    // Process id and running counter keep folders apart between test programs and between tests,
    // as in q7log.1234.1.
    wsprintfA(szName, "%sq7log.%lu.%lu", szTemp, GetCurrentProcessId(), static_cast<unsigned long>(++s_nCount));
    m_strFolder = szName;
    CreateDirectoryA(m_strFolder.c_str(), 0);
    s_strProgram = m_strFolder + "\\program.exe";
    SetErrorLogPathSource(&CLogFolder::ProgramPath);
  }
  ~CLogFolder() {
    SetErrorLogPathSource(0);
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((m_strFolder + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        // Fails harmlessly on "." and "..". Subfolders are not deleted either, so a test that
        // makes one has to remove it first.
        DeleteFileA((m_strFolder + "\\" + fd.cFileName).c_str());
      } while (FindNextFileA(h, &fd));
      FindClose(h);
    }
    RemoveDirectoryA(m_strFolder.c_str());
  }
  bool Exists(const char* pName) const {
    return GetFileAttributesA((m_strFolder + "\\" + pName).c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  std::string Read(const char* pName) const { return ReadFile(m_strFolder + "\\" + pName); }
  static std::string ReadFile(const std::string& strPath) {
    std::string str;
    HANDLE h = CreateFileA(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, 0, OPEN_EXISTING, 0, 0);
    // A missing file reads as empty; Exists tells the two apart.
    if (h == INVALID_HANDLE_VALUE) return str;
    char aBuf[8192];
    DWORD n = 0;
    while (::ReadFile(h, aBuf, sizeof(aBuf), &n, 0) && n > 0) str.append(aBuf, n);
    CloseHandle(h);
    return str;
  }
  std::string m_strFolder;

 private:
  static DWORD WINAPI ProgramPath(HMODULE, LPSTR pPath, DWORD nSize) {
    lstrcpynA(pPath, s_strProgram.c_str(), static_cast<int>(nSize));
    return static_cast<DWORD>(lstrlenA(pPath));
  }
  static inline std::string s_strProgram;
  static inline unsigned s_nCount = 0;
};

#endif
