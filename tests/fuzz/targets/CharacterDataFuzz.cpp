// Fuzz target of the character data table: the input is cdata.dat (any length, any header)
// loaded by CCharacterData::LoadBytes. Asserts: no sanitizer report; a failed load keeps
// the table it had (the demo table, loaded first); a loaded table written again by the
// cdata writer loads to the same table; every failure names a box; kinds and forms outside
// the table answer null.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "CharacterData.h"
#include "CharacterDataWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  CCharacterDataWriter demo;
  demo.SetDemo();
  const std::vector<uint8_t> vDemo = demo.Build();
  CCharacterData table;
  if (table.LoadBytes(vDemo.data(), vDemo.size()) != 1) std::abort();

  const int nOk = table.LoadBytes(pData, nSize);
  if ((nOk == 1) != (table.GetLoadResult() == CCharacterData::eLoadOk)) std::abort();
  if (nOk != 1) {
    const char* pText = 0;
    const char* pCaption = 0;
    if (CCharacterData::GetFailureBox(table.GetLoadResult(), &pText, &pCaption) != 1 || pText == 0 || pCaption == 0)
      std::abort();
    if (std::memcmp(&demo.Table(), table.GetTable(), sizeof(SCharacterTable)) != 0) std::abort();
  } else {
    if (table.GetMarker() != CharacterRecord::kValidMarker) std::abort();
    CCharacterDataWriter again;
    again.Table() = *table.GetTable();
    again.SetHeaderWord(table.GetHeaderWord());
    const std::vector<uint8_t> vAgain = again.Build();
    CCharacterData reread;
    if (reread.LoadBytes(vAgain.data(), vAgain.size()) != 1) std::abort();
    if (std::memcmp(table.GetTable(), reread.GetTable(), sizeof(SCharacterTable)) != 0) std::abort();
    if (reread.GetHeaderWord() != table.GetHeaderWord()) std::abort();
  }
  if (table.GetRecord(CharacterRecord::kKindCount) != 0 || table.GetForm(0, CharacterRecord::kFormCount) != 0) std::abort();
  for (uint32_t k = 0; k < CharacterRecord::kLineCount; ++k)
    if (CharacterRecord::PickRecord(table.GetTable(), k, nSize % 2 == 1) == 0) std::abort();
  return 0;
}
