// CCharacterData: the character data table of kor\data\cdata.dat (header word, payload
// length, then the payload: marker and 11 records), loaded once and read by reference.
// Owns its copy of the payload. The application and the game-room screen each own one, on
// the main thread: construct, Load, then read; Load again reloads. Shows no box itself:
// the caller shows the one GetFailureBox names for GetLoadResult.
#ifndef Q7_CHARACTER_CORE_CHARACTERDATA_H
#define Q7_CHARACTER_CORE_CHARACTERDATA_H

#include <cstddef>
#include <cstdint>

#include "CharacterRecord.h"

// The client's path, relative to its working folder.
extern const char kCharacterDataPath[];

class CCharacterData {
 public:
  enum ELoadResult {
    eLoadOk = 0,
    eLoadNoFile,     // the file cannot be opened
    eLoadShortFile,  // the header, or the payload it announces, is cut off
    eLoadBadLength,  // the header announces a payload too short to hold the marker
    eLoadBadMarker,  // the unpacked marker is not 1
  };

  CCharacterData();
  ~CCharacterData() {}

  // Reads the file; 1, or 0 with GetLoadResult telling why. A payload longer than 4052
  // bytes is cut to 4052, a shorter one leaves the rest of the table 0. On failure the
  // table keeps what it held before.
  int Load(const char* pPath = kCharacterDataPath);
  // Takes the file's bytes from memory, as Load does.
  int LoadBytes(const uint8_t* pData, size_t nSize);
  ELoadResult GetLoadResult() const { return m_eResult; }
  // The box the client shows for a failed load: its text and caption (CP949); 0 for eLoadOk.
  static int GetFailureBox(ELoadResult eResult, const char** ppText, const char** ppCaption);

  uint32_t GetHeaderWord() const { return m_nHeaderWord; }
  int32_t GetPayloadLength() const { return m_nPayloadLength; }
  uint32_t GetMarker() const { return m_Table.s_Marker; }
  // The payload base handed to the battle characters.
  const SCharacterTable* GetTable() const { return &m_Table; }
  // Record of kind k (0..10), form block s (0..3) of it; null outside.
  const SCharacterData* GetRecord(uint32_t nKind) const;
  const SCharacterForm* GetForm(uint32_t nKind, uint32_t nForm) const;

 private:
  uint32_t m_nHeaderWord;
  int32_t m_nPayloadLength;
  SCharacterTable m_Table;
  ELoadResult m_eResult;
};

namespace CharacterRecord {

// The record a character of line nKind (0..7) uses: its own, or while bBlackForm is set and
// the line is 0, 1 or 2, the black form's (8 + line). Null for a null table or a line
// outside 0..7.
const SCharacterData* PickRecord(const SCharacterTable* pTable, uint32_t nKind, bool bBlackForm);

}  // namespace CharacterRecord

#endif
