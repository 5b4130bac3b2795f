// Fuzz target of the script reader: the input is a script text (complemented as the file
// stores it); the reader's calls are chosen by the input's own bytes. Asserts: words stay
// within their buffers (255 and 79 bytes), the length is the input's size, the cursor
// within 0..length, and an end, once reported, stays reported with the cursor on a NUL.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ScriptReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize > 1 << 16) return 0;
  std::vector<uint8_t> vStored(pData, pData + nSize);
  for (uint8_t& b : vStored) b = static_cast<uint8_t>(~b);
  CScriptReader rd;
  if (!rd.LoadBytes(vStored.data(), static_cast<int32_t>(vStored.size()))) std::abort();
  const int32_t nLen = rd.GetLength();
  if (nLen != static_cast<int32_t>(nSize) || rd.GetText()[nLen] != 0) std::abort();
  char szWord[kScriptWordSize + 8];
  size_t nOp = 0;
  for (int nCalls = 0; nCalls < 4096; ++nCalls) {
    const uint8_t nPick = nSize ? pData[nOp++ % nSize] : 0;
    std::memset(szWord, 0x55, sizeof(szWord));
    bool bAtEnd = false;
    switch (nPick % 10) {
      case 0:
      case 1:
      case 2: {
        const int nBuf = nPick & 0x80 ? kScriptNameSize : kScriptWordSize;
        bAtEnd = !rd.ReadToken(szWord, nBuf);
        if (!bAtEnd && std::strlen(szWord) > static_cast<size_t>(nBuf - 1)) std::abort();
        if (szWord[nBuf] != 0x55) std::abort();
        break;
      }
      case 3: {
        int32_t n = 7;
        bAtEnd = !rd.ReadInt(&n);
        if (bAtEnd && n != 7) std::abort();
        break;
      }
      case 4: bAtEnd = rd.ReadChar() == 0; break;
      case 5: rd.SkipLine(); break;
      case 6: rd.SkipLoop(); break;
      case 7: {
        int32_t nDepth = nPick >> 4;
        rd.SkipIfBranch(nDepth);
        if (nDepth < (nPick >> 4) - 1 || nDepth > (nPick >> 4)) std::abort();
        break;
      }
      case 8: rd.SkipToEndIf(nPick >> 4); break;
      default: rd.Seek(static_cast<int8_t>(nPick) * 3, (nPick >> 5) % 4); break;
    }
    const int32_t nPos = rd.Seek(0, 1);
    if (nPos < 0 || nPos > nLen) std::abort();
    if (bAtEnd) {
      // The end stays: every later read reports it too.
      if (rd.ReadToken(szWord) || rd.ReadChar() != 0) std::abort();
      if (rd.GetText()[rd.Seek(0, 1)] != 0) std::abort();
      if (nOp > nSize) break;
      rd.Rewind();
    }
  }
  return 0;
}
