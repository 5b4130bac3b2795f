// Fuzz target of the comics rows built from the object's cell texts (procedure-server
// text, CP949): the first byte picks the list, the rest up to a zero is the title and what
// follows it the volume. Asserts: no sanitizer report; the row ends within its 100 bytes and
// holds at most the cut title, "...", and for a new release " ", 3 volume bytes and "권".
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ComixText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize == 0) return 0;
  std::string strText(reinterpret_cast<const char*>(pData) + 1, nSize - 1);
  std::string strTitle = strText.c_str();
  std::string strVolume = strText.size() > strTitle.size() ? strText.substr(strTitle.size() + 1) : "";
  char szRow[ComixText::eRowBytes + 1];
  std::memset(szRow, 'x', sizeof(szRow));
  size_t nMost;
  if (pData[0] & 1) {
    ComixText::NewRow(strTitle.c_str(), strVolume.c_str(), szRow);
    nMost = ComixText::eNewCut + 3 + 1 + ComixText::eVolumeBytes + 2;
  } else {
    ComixText::TopRow(strTitle.c_str(), szRow);
    nMost = ComixText::eTopCut + 3;
  }
  size_t nLen = strnlen(szRow, ComixText::eRowBytes);
  if (nLen == ComixText::eRowBytes || nLen > nMost || szRow[ComixText::eRowBytes] != 'x') std::abort();
  return 0;
}
