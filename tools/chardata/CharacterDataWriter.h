// Writer of the character data file cdata.dat: a table of 11 records set by field, turned
// into the file (header word, payload length, payload less the unpacking byte) with the
// reader's own record layout (CharacterRecord.h). The length can be set apart from the
// bytes written, so tests can make cut and overlong files. One thread; a value type.
#ifndef Q7_TOOLS_CHARACTERDATAWRITER_H
#define Q7_TOOLS_CHARACTERDATAWRITER_H

#include <cstdint>
#include <vector>

#include "CharacterRecord.h"

class CCharacterDataWriter {
 public:
  // A table of zeros with marker 1, header word 0 and the full length of 4052.
  CCharacterDataWriter();

  SCharacterTable& Table() { return m_Table; }
  const SCharacterTable& Table() const { return m_Table; }
  void SetMarker(uint32_t v) { m_Table.s_Marker = v; }
  void SetHeaderWord(uint32_t v) { m_nHeaderWord = v; }
  // The payload length the header announces; payload bytes past 4052 are filled with
  // nFill (as stored), so a longer length makes a longer file.
  void SetPayloadLength(int32_t n, uint8_t nFill = 0xEE) {
    m_nLength = n;
    m_nFill = nFill;
  }

  // The demo data set's balance values for every kind (black forms a little stronger).
  void SetDemo();
  // The file's bytes: the header and max(length, 0) payload bytes.
  std::vector<uint8_t> Build() const;
  // Writes the file; false when it cannot be written.
  bool Write(const char* pPath) const;

 private:
  SCharacterTable m_Table;
  uint32_t m_nHeaderWord;
  int32_t m_nLength;
  uint8_t m_nFill;
};

#endif
