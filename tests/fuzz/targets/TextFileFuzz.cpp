// Fuzz target of the text-file reader: the input is written to a scratch file that
// CTextFile opens and hands out line by line. Asserts: no sanitizer report; the lines are
// those of a plain split of the bytes at CR LF, CR or LF, each cut to 255 bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzTempFile.h"
#include "TextFile.h"

namespace {

// The reference: lines end at CR LF, a lone CR or a lone LF; a last line needs no end.
std::vector<std::string> SplitLines(const uint8_t* pData, size_t nSize) {
  std::vector<std::string> v;
  size_t i = 0;
  while (i < nSize) {
    std::string s;
    while (i < nSize && pData[i] != '\r' && pData[i] != '\n') s += static_cast<char>(pData[i++]);
    if (i < nSize && pData[i] == '\r') ++i;
    if (i < nSize && pData[i] == '\n') ++i;
    v.push_back(s.substr(0, CTextFile::kLineSize - 1));
  }
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  static const CFuzzTempFile file("textfile");
  CTextFile text;
  if (!text.Open(file.Write(pData, nSize)) || !text.IsOpen()) std::abort();
  const std::vector<std::string> vWant = SplitLines(pData, nSize);
  size_t n = 0;
  while (const char* pLine = text.ReadLine()) {
    if (n >= vWant.size()) std::abort();
    // A zero byte inside a line ends the C string early; the bytes before it must match.
    const size_t nLen = std::strlen(pLine);
    if (nLen > vWant[n].size() || std::memcmp(pLine, vWant[n].data(), nLen) != 0) std::abort();
    if (nLen < vWant[n].size() && vWant[n][nLen] != 0) std::abort();
    ++n;
  }
  if (n != vWant.size() || text.GetLinesRead() != n) std::abort();
  text.Close();
  text.Close();
  if (text.IsOpen() || text.ReadLine() != 0) std::abort();
  return 0;
}
