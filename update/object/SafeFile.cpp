/*
 * Walks a full path part by part from its root and reports a link when a part carries the reparse
 * attribute or resolves to a name other than its own. OpenFileToRun opens the file first and runs
 * that walk while holding the handle, so the file cannot be replaced between check and use.
 * ReadWholeFile reads through such a handle.
 */
#include "SafeFile.h"

namespace {

// The system's own name of an existing file or folder, every link on the way resolved.
std::string FinalName(const std::string& strPath) {
  // Access 0 is enough to ask for the name, and backup semantics are needed to open a folder.
  // Links are followed here, because the target's name is what the caller compares.
  HANDLE h = CreateFileA(strPath.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, 0);
  if (h == INVALID_HANDLE_VALUE) return std::string();
  // Looked up: systems before Vista lack it (their links show as reparse points anyway).
  typedef DWORD(WINAPI * PFNFINAL)(HANDLE, LPSTR, DWORD, DWORD);
  static const PFNFINAL s_pfn = reinterpret_cast<PFNFINAL>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetFinalPathNameByHandleA")));
  char sz[MAX_PATH + 8];
  const DWORD n = s_pfn ? s_pfn(h, sz, MAX_PATH + 8, 0) : 0;
  CloseHandle(h);
  std::string s = n > 0 && n < MAX_PATH + 8 ? std::string(sz, n) : std::string();
  while (!s.empty() && s.back() == '\\') s.pop_back();
  return s;
}

// Whether a part is what its folder's final name and its own name say: a link, whatever
// the system calls it, resolves elsewhere.
bool IsItself(const std::string& strParent, const std::string& strPart) {
  char szLong[MAX_PATH];
  // Expands short names, so that a part given as PROGRA~1 still matches the long form in the final
  // name.
  const DWORD n = GetLongPathNameA(strPart.c_str(), szLong, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return false;
  const std::string strLong(szLong, n);
  const std::string strFinal = FinalName(strPart), strFolder = FinalName(strParent);
  // Without the system function both names are empty and the part passes on its attributes alone;
  // just one empty name counts as a link.
  if (strFinal.empty() || strFolder.empty()) return strFinal.empty() && strFolder.empty();
  const std::string strExpected = strFolder + "\\" + strLong.substr(strLong.find_last_of('\\') + 1);
  return lstrcmpiA(strFinal.c_str(), strExpected.c_str()) == 0;
}

}  // namespace

bool HasLinkOnPath(const std::string& strPath) {
  char sz[MAX_PATH];
  char* pFile = 0;
  const DWORD n = GetFullPathNameA(strPath.c_str(), MAX_PATH, sz, &pFile);
  if (n == 0 || n >= MAX_PATH) return true;
  std::string s(sz, n);
  while (s.size() > 3 && s.back() == '\\') s.pop_back();
  // From the first separator after the root ("c:\" or "\\server\share\").
  size_t nAt = s.find('\\', s.compare(0, 2, "\\\\") == 0 ? 2 : 0);
  // A share path needs a second step: in "\\srv\share\x" the search stops at 5, then at 11, so the
  // walk starts with x.
  if (s.compare(0, 2, "\\\\") == 0 && nAt != std::string::npos) nAt = s.find('\\', nAt + 1);
  while (nAt != std::string::npos && nAt + 1 < s.size()) {
    const size_t nEnd = s.find('\\', nAt + 1);
    const std::string strPart = s.substr(0, nEnd == std::string::npos ? s.size() : nEnd);
    const DWORD nAttr = GetFileAttributesA(strPart.c_str());
    if (nAttr == INVALID_FILE_ATTRIBUTES) return false;
    if (nAttr & FILE_ATTRIBUTE_REPARSE_POINT) return true;
    // At index 2 the parent is taken as "c:\" with its separator, since "c:" alone means the
    // current folder of that drive.
    if (!IsItself(s.substr(0, nAt == 2 ? 3 : nAt), strPart)) return true;
    nAt = nEnd;
  }
  return false;
}

HANDLE OpenFileToRun(const char* pPath) {
  HANDLE h = CreateFileA(pPath, GENERIC_READ, FILE_SHARE_READ, 0, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, 0);
  if (h == INVALID_HANDLE_VALUE) return h;
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(h, &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0 ||
      HasLinkOnPath(pPath)) {
    CloseHandle(h);
    return INVALID_HANDLE_VALUE;
  }
  return h;
}

bool ReadWholeFile(const char* pPath, size_t nMax, std::string* pText) {
  HANDLE h = OpenFileToRun(pPath);
  if (h == INVALID_HANDLE_VALUE) return false;
  const DWORD nSize = GetFileSize(h, 0);
  bool bOk = nSize != INVALID_FILE_SIZE && nSize <= nMax;
  if (bOk) {
    pText->assign(nSize, 0);
    DWORD nRead = 0;
    // An empty file succeeds without a read, and a short read counts as failure.
    bOk = nSize == 0 || (ReadFile(h, &(*pText)[0], nSize, &nRead, 0) && nRead == nSize);
  }
  CloseHandle(h);
  return bOk;
}
