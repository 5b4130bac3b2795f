// Fuzz target of the launcher's notice file: the input is the file's bytes. Asserts: no
// sanitizer report; every field is terminated within its size; every stored text cut by
// EllipsizeLine stays within 49 bytes plus "..." and, when it was cut, keeps a start of
// the text that ends on a character boundary.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "ComixText.h"
#include "NoticeFile.h"

namespace {

template <size_t N>
void CheckField(const char (&sz)[N]) {
  if (std::memchr(sz, 0, N) == nullptr) std::abort();
  std::string s = EllipsizeLine(sz, 42);
  if (s.size() > 42 + 3) std::abort();
  if (s == sz) return;
  if (s.compare(s.size() - 3, 3, "...") != 0) std::abort();
  const size_t nKept = s.size() - 3;
  if (std::strncmp(s.c_str(), sz, nKept) != 0) std::abort();
  if (ComixText::BoundaryCut(sz, std::strlen(sz), nKept) != nKept) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  static std::unique_ptr<SNoticeBlock[]> s_pBlocks(new SNoticeBlock[eNoticeBlocks]);
  SNoticeFile file;
  for (int b = 0; b < eNoticeBlocks; ++b) file.s_apBlocks[b] = &s_pBlocks[b];
  NoticeFile::Parse(pData, nSize, file);
  CheckField(file.s_szMarquee);
  for (int b = 0; b < eNoticeBlocks; ++b) {
    const SNoticeBlock& k = s_pBlocks[b];
    CheckField(k.s_Title);
    CheckField(k.s_Tag);
    for (int i = 0; i < SNoticeBlock::eLines; ++i) CheckField(k.s_Lines[i]);
  }
  return 0;
}
