// Test helper: a link placed beforehand, as a local user would: a unix symbolic link made
// through Wine's start /unix (Wine shows one to a folder as a reparse point).
#ifndef Q7_TESTS_UNIXLINK_H
#define Q7_TESTS_UNIXLINK_H

#include <windows.h>

#include <string>

#include "ComTestProcess.h"

// A link at strLink to strTarget; true when the system sees a reparse point there.
inline bool MakeUnixLink(const std::string& strTarget, const std::string& strLink) {
  typedef char*(CDECL * PFNUNIX)(LPCWSTR);
  PFNUNIX pfn = reinterpret_cast<PFNUNIX>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!pfn) return false;
  auto Unix = [&](const std::string& s) {
    wchar_t w[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, w, MAX_PATH);
    char* p = pfn(w);
    std::string r = p ? p : "";
    if (p) HeapFree(GetProcessHeap(), 0, p);
    return r;
  };
  const size_t nSlash = strLink.rfind('\\');
  RunProgram("start.exe /wait /unix /bin/ln -s \"" + Unix(strTarget) + "\" \"" + Unix(strLink.substr(0, nSlash)) + "/" +
             strLink.substr(nSlash + 1) + "\"");
  const DWORD n = GetFileAttributesA(strLink.c_str());
  return n != INVALID_FILE_ATTRIBUTES && (n & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

#endif
