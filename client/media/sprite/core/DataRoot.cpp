/*
 * Holds one process-wide folder that Join puts before relative paths; a path joined before Choose
 * stays relative.
 */
#include "DataRoot.h"

namespace {

std::string g_strRoot;

// A colon in second place is enough, so "C:x" also counts as absolute.
bool IsAbsolute(const std::string& s) {
  return (!s.empty() && (s[0] == '\\' || s[0] == '/')) || (s.size() >= 2 && s[1] == ':');
}

}  // namespace

namespace DataRoot {

void Choose(const char* pPath, const char* pExeFolder) {
  g_strRoot = pPath && pPath[0] ? pPath : (pExeFolder ? pExeFolder : "");
  while (!g_strRoot.empty() && (g_strRoot.back() == '\\' || g_strRoot.back() == '/')) g_strRoot.pop_back();
}

const std::string& Get() { return g_strRoot; }

std::string Join(const std::string& strRel) {
  if (g_strRoot.empty() || IsAbsolute(strRel)) return strRel;
  return g_strRoot + "\\" + strRel;
}

}  // namespace DataRoot
