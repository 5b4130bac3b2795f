/*
 * Decides from the extension alone whether a name counts as code. Extension returns upper case, so
 * list entries must be upper case too, and each list must end with 0, where InList stops.
 */
#include "CodeNames.h"

namespace {

// The extension of the last part, upper-cased, without its dot; empty when there is none.
std::string Extension(const std::string& strPath) {
  std::string s = strPath;
  while (!s.empty() && (s.back() == '.' || s.back() == ' ')) s.pop_back();
  const size_t nSep = s.find_last_of("\\/:");
  const size_t nDot = s.rfind('.');
  // A dot before the last separator belongs to a folder: "v1.2\readme" has its dot at 2 and its
  // separator at 4, so no extension.
  if (nDot == std::string::npos || (nSep != std::string::npos && nDot < nSep)) return std::string();
  std::string e = s.substr(nDot + 1);
  for (char& c : e)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return e;
}

bool InList(const std::string& e, const char* const* p) {
  for (; *p; ++p)
    if (e == *p) return true;
  return false;
}

const char* const kImages[] = {"EXE", "DLL", "OCX", "CPL", "SCR", "COM", 0};
const char* const kScripts[] = {"BAT", "CMD", "VBS", "VBE", "JS", "JSE", "WSF", "WSH", "PS1", "HTA", "MSI", "LNK", "PIF", 0};

}  // namespace

bool IsCodeName(const std::string& strPath) {
  const std::string e = Extension(strPath);
  return InList(e, kImages) || InList(e, kScripts);
}

bool IsScriptName(const std::string& strPath) { return InList(Extension(strPath), kScripts); }
