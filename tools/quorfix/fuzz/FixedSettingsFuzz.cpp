// Fuzz target of the fixed settings' readers: the input is both a quorfix.dat image
// (decoded and written again, which must give the same bytes) and a text form whose
// lines are split and applied; nothing may read or write outside its buffers.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FixedSettingsData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  uint8_t file[FixedSettings::kFileSize] = {};
  memcpy(file, pData, nSize < sizeof(file) ? nSize : sizeof(file));
  int32_t values[FixedSettings::kValueCount];
  FixedSettings::Unscramble(file + 1, values);
  uint8_t again[FixedSettings::kValueBytes];
  FixedSettings::Scramble(values, again);
  if (memcmp(again, file + 1, sizeof(again)) != 0) std::abort();

  std::string strText(reinterpret_cast<const char*>(pData), nSize);
  size_t nAt = 0;
  FixedSettings::SLine line;
  while (nAt <= strText.size()) {
    size_t nEnd = strText.find_first_of("\r\n", nAt);
    if (nEnd == std::string::npos) nEnd = strText.size();
    std::string strLine = strText.substr(nAt, nEnd - nAt);
    if (FixedSettings::SplitLine(strLine.c_str(), &line)) {
      if (line.s_nWords > FixedSettings::kMaxWords) std::abort();
      if (FixedSettings::ApplyLine(line, values) > 2) std::abort();
    }
    nAt = nEnd + 1;
  }
  return 0;
}
