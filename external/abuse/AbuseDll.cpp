// The exports of ABuse.dll over the dictionary core. Nothing is thrown across the
// boundary: an allocation failure answers as a failed call.
#define ABUSE_BUILD
#include "ABuse.h"

#include <cstdio>
#include <new>
#include <vector>

#include "AbuseDic.h"

namespace {

std::vector<uint8_t> g_vFile;     // what LoadDic read
std::vector<std::string> g_vWords;  // what DecodeDic made of it
CAbuseMatcher* g_pMatcher = 0;    // built by InitDic
bool g_bDecoded = false;

void Forget() {
  std::vector<std::string>().swap(g_vWords);
  delete g_pMatcher;
  g_pMatcher = 0;
  g_bDecoded = false;
}

}  // namespace

extern "C" int __cdecl ABuse_LoadDic(const char* pPath) {
  try {
    Forget();
    std::vector<uint8_t>().swap(g_vFile);
    if (!pPath) return 0;
    FILE* f = std::fopen(pPath, "rb");
    if (!f) return 0;
    std::vector<uint8_t> v;
    uint8_t buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0) {
      v.insert(v.end(), buf, buf + n);
      if (v.size() > AbuseDic::kMaxFile) break;  // no dictionary is this long: Decode refuses it
    }
    const bool bError = std::ferror(f) != 0;
    std::fclose(f);
    if (bError) return 0;
    g_vFile.swap(v);
    return 1;
  } catch (...) {
    Forget();
    return 0;
  }
}

extern "C" int __cdecl ABuse_DecodeDic(void) {
  try {
    Forget();
    if (g_vFile.empty() || g_vFile.size() > AbuseDic::kMaxFile) return 0;
    if (AbuseDic::Read(g_vFile.data(), g_vFile.size(), g_vWords) != eAbuseDicOk) return 0;
    g_bDecoded = true;
    return 1;
  } catch (...) {
    Forget();
    return 0;
  }
}

extern "C" int __cdecl ABuse_InitDic(void) {
  try {
    if (!g_bDecoded) return 0;
    if (!g_pMatcher) g_pMatcher = new CAbuseMatcher;
    g_pMatcher->Init(g_vWords);
    return 1;
  } catch (...) {
    delete g_pMatcher;
    g_pMatcher = 0;
    return 0;
  }
}

extern "C" int __cdecl ABuse_CheckAbuse(const char* pLine) {
  return g_pMatcher && g_pMatcher->Check(pLine) ? 1 : 0;
}
