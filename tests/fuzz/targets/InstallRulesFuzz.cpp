// Fuzz target of the installer's limits on what an update touches. The first byte picks:
// even, the rest is a registry editor file (ANSI or UTF-16LE) read and checked; odd, a
// registrar script parsed and checked. Every line is also tried as a zip entry name.
// Asserts: no sanitizer report; an entry name that passes has no "..", colon, drive or
// leading separator; a record set that passes names no key outside the allowed roots.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "InstallRules.h"
#include "RegistryRules.h"

namespace {

bool HasBadPart(const std::string& s) {
  if (s.empty() || s[0] == '\\' || s[0] == '/' || s.find(':') != std::string::npos) return true;
  size_t nStart = 0;
  while (nStart <= s.size()) {
    size_t nEnd = s.find_first_of("\\/", nStart);
    if (nEnd == std::string::npos) nEnd = s.size();
    const std::string strPart = s.substr(nStart, nEnd - nStart);
    if (strPart == ".." || strPart == ".") return true;
    if (strPart.empty() && nEnd != s.size()) return true;
    nStart = nEnd + 1;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize < 1) return 0;
  const char* pText = reinterpret_cast<const char*>(pData + 1);
  const size_t n = nSize - 1;
  std::string strRefused;
  std::vector<std::string> vFiles;
  Registrar::TRegRecords vRecords;
  if (pData[0] & 1) {
    Registrar::CRegistrarScript script;
    if (script.Parse(pText, n, {{"MODULE", "c:\\a.rgs"}}) == Registrar::eParseOk)
      vRecords = Registrar::ScriptRecords(script);
  } else {
    Registrar::CRegFile file;
    if (file.Parse(pText, n) == Registrar::eRegOk) vRecords.swap(file.m_vRecords);
  }
  if (CheckRegRecords(vRecords, "Wexhop", &vFiles, &strRefused) == 1) {
    if (!strRefused.empty()) std::abort();
    for (const Registrar::SRegRecord& r : vRecords)
      if (r.s_eRoot != Registrar::eRootClassesRoot && r.s_eRoot != Registrar::eRootLocalMachine &&
          r.s_eRoot != Registrar::eRootCurrentUser)
        std::abort();
  }
  const std::string s(pText, n);
  size_t nStart = 0;
  while (nStart < s.size()) {
    size_t nEnd = s.find('\n', nStart);
    if (nEnd == std::string::npos) nEnd = s.size();
    std::string strName = s.substr(nStart, nEnd - nStart);
    bool bFolder = false;
    if (strName.find('\0') == std::string::npos && IsSafeEntryName(strName.c_str(), &bFolder)) {
      if (bFolder) strName.pop_back();
      if (HasBadPart(strName)) std::abort();
    }
    nStart = nEnd + 1;
  }
  return 0;
}
