// Fuzz target of the banner link file reader: the input is written to a scratch file that
// CBannerLinks reads. Asserts: no sanitizer report; every link is at most 255 bytes; a
// link the shell would get is a web address without blanks, quotes or control bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "BannerLinks.h"
#include "FuzzTempFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  static const CFuzzTempFile file("bannerlinks");
  CBannerLinks links;
  if (!links.Read(file.Write(pData, nSize))) std::abort();
  for (int32_t k = 0; k < CBannerLinks::kKinds; ++k) {
    const char* pLink = links.GetLink(k);
    if (!pLink || std::strlen(pLink) >= CBannerLinks::kWordSize) std::abort();
    if (IsWebLink(pLink)) {
      for (const char* p = pLink; *p; ++p)
        if (static_cast<unsigned char>(*p) <= ' ' || *p == '"') std::abort();
    }
  }
  if (links.GetLastLine().s_nWords > uint32_t(CBannerLinks::kWords)) std::abort();
  return 0;
}
