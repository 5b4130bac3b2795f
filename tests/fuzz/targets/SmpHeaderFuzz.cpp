// Fuzz target of the stage header (.smp) reader: the input's first byte is the length (0 to
// 31) of the file name the stage table would open it by, the name's bytes follow, the rest
// is the file, read by ParseSmpHeader. Asserts: no sanitizer report; a short file gives a
// zeroed record; any other file's record holds its first 192 bytes with the stored name
// terminated, and the verdict is eSmpOk exactly when that name equals the file's name with
// ASCII letters folded.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "SmpHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize < 1) return 0;
  const size_t nName = pData[0] % 32;
  if (nSize < 1 + nName) return 0;
  const std::string strName(reinterpret_cast<const char*>(pData + 1), nName);
  const uint8_t* pFile = pData + 1 + nName;
  const size_t nFile = nSize - 1 - nName;

  SSmpHeader out;
  std::memset(&out, 0x5A, sizeof(out));
  const ESmpResult e = ParseSmpHeader(nFile ? pFile : 0, nFile, strName.c_str(), &out);
  if (nFile < sizeof(SSmpHeader)) {
    if (e != eSmpShort) std::abort();
    const SSmpHeader zero = {};
    if (std::memcmp(&out, &zero, sizeof(out)) != 0) std::abort();
    return 0;
  }
  if (e != eSmpOk && e != eSmpNameMismatch) std::abort();
  if (std::memchr(out.s_szName, 0, sizeof(out.s_szName)) == 0) std::abort();
  // Everything but the name's terminator is the file's own bytes.
  const size_t nStored = std::strlen(out.s_szName);
  if (std::memcmp(out.s_szName, pFile + 1, nStored) != 0) std::abort();
  if (std::memcmp(&out.s_aStart, pFile + offsetof(SSmpHeader, s_aStart), sizeof(out.s_aStart)) != 0)
    std::abort();
  // The name compare sees the name as stored (a NUL in the file name ends it too).
  if ((e == eSmpOk) != SameFileName(out.s_szName, strName.c_str())) std::abort();
  return 0;
}
