/*
 * Loads the packed character table and hands out pointers into it. Load passes the bytes it read
 * to LoadBytes, which checks the header, unpacks the payload, decodes it into a local table and
 * copies that into the object only once the marker is right. A failing step stores a result code,
 * which GetFailureBox turns into a message, and leaves the earlier table in place. The lookups
 * point into the object itself, so a later successful load changes the values behind pointers
 * already given out.
 */
#include "CharacterData.h"

#include <cstdio>
#include <cstring>

const char kCharacterDataPath[] = "kor\\data\\cdata.dat";

namespace {

// "read error ( cdata.dat )" / "room"
const char kReadErrorText[] = "read error ( cdata.dat )";
const char kReadErrorCaption[] = "room";
// "파일에 문제가 발생했습니다.\n프로그램을 다시 설치 하시기 바랍니다." / "프로그램이 종료됩니다."
const char kReinstallText[] =
    "\xC6\xC4\xC0\xCF\xBF\xA1 \xB9\xAE\xC1\xA6\xB0\xA1 \xB9\xDF\xBB\xFD\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9.\n"
    "\xC7\xC1\xB7\xCE\xB1\xD7\xB7\xA5\xC0\xBB \xB4\xD9\xBD\xC3 \xBC\xB3\xC4\xA1 \xC7\xCF\xBD\xC3\xB1\xE2 "
    "\xB9\xD9\xB6\xF8\xB4\xCF\xB4\xD9.";
const char kReinstallCaption[] = "\xC7\xC1\xB7\xCE\xB1\xD7\xB7\xA5\xC0\xCC \xC1\xBE\xB7\xE1\xB5\xCB\xB4\xCF\xB4\xD9.";

}  // namespace

CCharacterData::CCharacterData() : m_nHeaderWord(0), m_nPayloadLength(0), m_eResult(eLoadNoFile) {
  // Until a load succeeds, the lookups yield records full of zeros, not null.
  std::memset(&m_Table, 0, sizeof(m_Table));
}

int CCharacterData::Load(const char* pPath) {
  if (pPath == 0) {
    m_eResult = eLoadNoFile;
    return 0;
  }
  FILE* pFile = std::fopen(pPath, "rb");
  if (pFile == 0) {
    m_eResult = eLoadNoFile;
    return 0;
  }
  // Only the header and the 4052 bytes the table holds are ever read.
  uint8_t aFile[CharacterRecord::kHeaderBytes + CharacterRecord::kPayloadBytes];
  // A short read is not judged here: LoadBytes compares nRead with the announced length and never
  // touches the unfilled tail of aFile.
  const size_t nRead = std::fread(aFile, 1, sizeof(aFile), pFile);
  std::fclose(pFile);
  return LoadBytes(aFile, nRead);
}

int CCharacterData::LoadBytes(const uint8_t* pData, size_t nSize) {
  if (pData == 0 || nSize < CharacterRecord::kHeaderBytes) {
    m_eResult = eLoadShortFile;
    return 0;
  }
  const uint32_t nHeaderWord = CharacterRecord::ReadLe32(pData);
  // Read as signed, so a stored FF FF FF FF becomes -1 and fails as a bad length.
  const int32_t nLength = static_cast<int32_t>(CharacterRecord::ReadLe32(pData + 4));
  if (nLength < 4) {
    m_eResult = eLoadBadLength;
    return 0;
  }
  // nLength is at least 4 here, so the unsigned cast keeps its value: 100 takes 100 bytes, 5000
  // takes 4052.
  const size_t nTake = static_cast<uint32_t>(nLength) < CharacterRecord::kPayloadBytes
                           ? static_cast<size_t>(nLength)
                           : static_cast<size_t>(CharacterRecord::kPayloadBytes);
  // Cannot wrap, since nSize was checked against the header size above.
  if (nSize - CharacterRecord::kHeaderBytes < nTake) {
    m_eResult = eLoadShortFile;
    return 0;
  }
  uint8_t aPayload[CharacterRecord::kPayloadBytes] = {0};
  // The sum wraps at 8 bits: a stored 0x96 gives 0x101, kept as 0x01. Bytes past nTake are not
  // shifted, so they stay 0.
  for (size_t i = 0; i < nTake; ++i)
    aPayload[i] = static_cast<uint8_t>(pData[CharacterRecord::kHeaderBytes + i] + CharacterRecord::kUnpackAdd);
  SCharacterTable table;
  CharacterRecord::DecodeTable(aPayload, &table);
  if (table.s_Marker != CharacterRecord::kValidMarker) {
    m_eResult = eLoadBadMarker;
    return 0;
  }
  m_nHeaderWord = nHeaderWord;
  // Keeps the announced length, even when the payload was cut.
  m_nPayloadLength = nLength;
  m_Table = table;
  m_eResult = eLoadOk;
  return 1;
}

int CCharacterData::GetFailureBox(ELoadResult eResult, const char** ppText, const char** ppCaption) {
  const char* pText = 0;
  const char* pCaption = 0;
  switch (eResult) {
    case eLoadOk:
      // Returns before the outputs are written, so the caller's pointers keep their old values.
      return 0;
    case eLoadNoFile:
    case eLoadShortFile:
      pText = kReadErrorText;
      pCaption = kReadErrorCaption;
      break;
    case eLoadBadLength:
    case eLoadBadMarker:
    default:
      pText = kReinstallText;
      pCaption = kReinstallCaption;
      break;
  }
  if (ppText != 0) *ppText = pText;
  if (ppCaption != 0) *ppCaption = pCaption;
  return 1;
}

const SCharacterData* CCharacterData::GetRecord(uint32_t nKind) const {
  return nKind < CharacterRecord::kKindCount ? &m_Table.s_aRecord[nKind] : 0;
}

const SCharacterForm* CCharacterData::GetForm(uint32_t nKind, uint32_t nForm) const {
  if (nKind >= CharacterRecord::kKindCount || nForm >= CharacterRecord::kFormCount) return 0;
  return &m_Table.s_aRecord[nKind].s_aForm[nForm];
}

namespace CharacterRecord {

const SCharacterData* PickRecord(const SCharacterTable* pTable, uint32_t nKind, bool bBlackForm) {
  if (pTable == 0 || nKind >= kLineCount) return 0;
  if (bBlackForm && nKind < kBlackFormLines) return &pTable->s_aRecord[kBlackFormFirst + nKind];
  return &pTable->s_aRecord[nKind];
}

}  // namespace CharacterRecord
