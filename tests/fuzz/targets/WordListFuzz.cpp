// Fuzz target of the toy stage's word-list reader: the input is the file. Asserts: no
// sanitizer report; an accepted list gives 246 words of 1 to 19 letters a..z, and the
// mission's words stay terminated whatever the list.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "WordMission.h"

namespace {

uint32_t Draw(void* p) { return *static_cast<uint32_t*>(p); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  std::vector<std::vector<char>> v;
  const int bOk = ParseWordList(pData, nSize, &v);
  if (bOk != (v.size() == kWordListCount ? 1 : 0)) std::abort();
  for (const std::vector<char>& w : v) {
    if (w.empty() || w.size() > kWordSize - 1) std::abort();
    for (char c : w)
      if (c < 'a' || c > 'z') std::abort();
  }
  uint32_t nDraw = nSize > 0 ? pData[0] * 977u : 0;
  CWordMission m;
  m.SetWords("keep", "these");
  if (m.LoadWordList(pData, nSize, &Draw, &nDraw) != bOk) std::abort();
  for (int n = 0; n < kMissionWords; ++n)
    if (std::strlen(m.GetWord(n)) > kWordSize - 1) std::abort();
  if (!bOk && std::strcmp(m.GetWord(0), "keep") != 0) std::abort();
  return 0;
}
