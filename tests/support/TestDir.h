// Test helper (Windows): a fresh scratch folder beside the test program, in the build
// tree, removed again when the object goes. Paths use '\' and no trailing '\'. Each test
// program has a folder of its own under tmp\ (tmp\<program>\<name>), so programs that
// run side by side never share one.
#ifndef Q7_TESTS_TESTDIR_H
#define Q7_TESTS_TESTDIR_H

#include <windows.h>

#include <string>

class CTestDir {
 public:
  explicit CTestDir(const std::string& strName) : m_strPath(ExeFolder() + "\\tmp") {
    CreateDirectoryA(m_strPath.c_str(), NULL);
    m_strPath += "\\" + ProgramName();
    CreateDirectoryA(m_strPath.c_str(), NULL);
    m_strPath += "\\" + strName;
    Wipe(m_strPath);
    CreateDirectoryA(m_strPath.c_str(), NULL);
  }
  ~CTestDir() { Wipe(m_strPath); }

  std::string Path(const std::string& strRel = "") const {
    return strRel.empty() ? m_strPath : m_strPath + "\\" + strRel;
  }

  // The folder of the running test program.
  static std::string ExeFolder() {
    char sz[MAX_PATH];
    DWORD n = GetModuleFileNameA(NULL, sz, MAX_PATH);
    std::string s(sz, n);
    return s.substr(0, s.find_last_of('\\'));
  }

  // The running test program's file name without its extension.
  static std::string ProgramName() {
    char sz[MAX_PATH];
    DWORD n = GetModuleFileNameA(NULL, sz, MAX_PATH);
    std::string s(sz, n);
    s = s.substr(s.find_last_of('\\') + 1);
    return s.substr(0, s.find_last_of('.'));
  }

  static bool WriteAll(const std::string& strPath, const std::string& strData) {
    HANDLE h = CreateFileA(strPath.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD n = 0;
    BOOL bOk = strData.empty() || WriteFile(h, strData.data(), static_cast<DWORD>(strData.size()), &n, NULL);
    CloseHandle(h);
    return bOk && n == strData.size();
  }

  // The whole file, or "<missing>" when it cannot be read.
  static std::string ReadAll(const std::string& strPath) {
    HANDLE h = CreateFileA(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (h == INVALID_HANDLE_VALUE) return "<missing>";
    std::string s;
    char buf[4096];
    DWORD n = 0;
    while (ReadFile(h, buf, sizeof(buf), &n, NULL) && n > 0) s.append(buf, n);
    CloseHandle(h);
    return s;
  }

  static bool Exists(const std::string& strPath) {
    return GetFileAttributesA(strPath.c_str()) != INVALID_FILE_ATTRIBUTES;
  }

 private:
  static void Wipe(const std::string& strPath) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((strPath + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        std::string strName = fd.cFileName;
        if (strName == "." || strName == "..") continue;
        std::string strChild = strPath + "\\" + strName;
        SetFileAttributesA(strChild.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          Wipe(strChild);
        } else {
          DeleteFileA(strChild.c_str());
        }
      } while (FindNextFileA(h, &fd));
      FindClose(h);
    }
    RemoveDirectoryA(strPath.c_str());
  }

  std::string m_strPath;
};

#endif
