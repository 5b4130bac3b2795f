// Fuzz target of the patch library's configuration reader: the web server's version file
// split into lines as it arrives (the first byte picks the piece size), the lines parsed,
// every file's version read and its name checked the way the updater does. Asserts: no
// sanitizer report; lines and values come out trimmed; a name taken as safe has no ".."
// part and no root or drive.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "PatchConfig.h"

namespace {

bool Trimmed(const std::string& s) { return TrimSet(s) == s; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize < 1) return 0;
  const size_t nPiece = size_t(pData[0] % 16) + 1;
  const char* p = reinterpret_cast<const char*>(pData + 1);
  const size_t n = nSize - 1;
  std::vector<std::string> vRaw, vLines;
  CLineSplitter split(&vRaw);
  for (size_t i = 0; i < n; i += nPiece) split.Feed(p + i, n - i < nPiece ? n - i : nPiece);
  split.Finish();
  ParseConfigLines(vRaw, &vLines);
  for (const std::string& s : vLines)
    if (s.empty() || !Trimmed(s)) std::abort();
  std::vector<std::string> vFiles;
  GetConfigValues(vLines, "FILE", &vFiles);
  for (const std::string& f : vFiles) {
    if (f.empty() || !Trimmed(f)) std::abort();
    std::vector<std::string> vVersion;
    GetConfigValues(vLines, f + "_VERSION", &vVersion);
    uint32_t nVersion = 0;
    for (const std::string& v : vVersion) ParseServerVersion(v, &nVersion);
    if (IsSafeRelativeName(f)) {
      if (f[0] == '\\' || f[0] == '/' || f.find(':') != std::string::npos) std::abort();
      const std::string s = "\\" + f + "\\";
      for (const char* pDots : {"\\..\\", "/../", "\\../", "/..\\"})
        if (s.find(pDots) != std::string::npos) std::abort();
    }
  }
  return 0;
}
