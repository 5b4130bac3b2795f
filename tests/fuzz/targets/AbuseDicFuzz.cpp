// Fuzz target of the profanity dictionary reader of ABuse.dll. Asserts: no sanitizer
// report; a file that reads writes back to the same bytes when its key is kept (the
// format has one encoding), its words are whole characters, and the matcher built from
// them finds each word in a line of its own.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "AbuseDic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  std::vector<std::string> vWords;
  const EAbuseDicError e = AbuseDic::Read(pData, nSize, vWords);
  if (e != eAbuseDicOk) {
    if (!vWords.empty()) std::abort();
    return 0;
  }
  if (vWords.empty() || vWords.size() > AbuseDic::kMaxWords) std::abort();
  const uint16_t nKey = uint16_t(pData[6] | (pData[7] << 8));
  const std::vector<uint8_t> vAgain = AbuseDic::Write(vWords, nKey);
  if (vAgain != std::vector<uint8_t>(pData, pData + nSize)) std::abort();
  CAbuseMatcher m;
  m.Init(vWords);
  for (const std::string& w : vWords) {
    if (!AbuseDic::IsWholeText(reinterpret_cast<const uint8_t*>(w.data()), w.size())) std::abort();
    if (!m.Check(w.c_str())) std::abort();
  }
  return 0;
}
