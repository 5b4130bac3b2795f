/*
 * Parses map animation data in two layers: Read clears the object, runs ReadAll and clears again
 * on failure, so no half-filled result is left behind. ReadAll takes the bytes in file order, and
 * the step that fails picks the result code, which the two text functions turn into a box text and
 * caption.
 */
#include "MapAniFile.h"

#include <cstring>

#include "StageBytes.h"
#include "StageTable.h"

namespace {

#define Q7_MAN_READ_TEXT(name, text) text,
// Expanded from the same list as the enum, so a code is the index of its text.
const char* const g_aManReadText[] = {Q7_MAN_READ_LIST(Q7_MAN_READ_TEXT)};
#undef Q7_MAN_READ_TEXT

}  // namespace

const char* ManReadText(EManRead e) { return e >= 0 && e < eManReadCount ? g_aManReadText[e] : ""; }

const char* ManReadCaption(EManRead e) { return e == eManNameMismatch ? "Map Open Error" : "Error"; }

CMapAniFile::CMapAniFile() : m_MapAniData(), m_vNames(), m_vPositions() {}

CMapAniFile::~CMapAniFile() { Release(); }

void CMapAniFile::Release() {
  m_MapAniData = SMapAniData();
  // Swapping with an empty vector gives the memory back, which clear() need not do.
  std::vector<SName>().swap(m_vNames);
  std::vector<SMapAniPosition>().swap(m_vPositions);
}

EManRead CMapAniFile::Read(const uint8_t* pData, size_t nSize, int nStage) {
  Release();
  const EManRead e = ReadAll(pData, nSize, nStage);
  if (e != eManOk) Release();
  return e;
}

EManRead CMapAniFile::ReadAll(const uint8_t* pData, size_t nSize, int nStage) {
  if (!IsStageIndex(nStage)) return eManNameMismatch;
  CStageReader in(pData, nSize);
  SMapAniData& d = m_MapAniData;
  if (!in.U8(&d.s_Version)) return eManVersion;
  uint8_t aName[kManNameBytes];
  if (!in.Bytes(aName, sizeof(aName))) return eManNameRead;
  if (!StoredNameIs(aName, sizeof(aName), g_ManName[nStage])) return eManNameMismatch;
  // A count the bytes cannot hold is refused with the count's own read.
  if (!in.U32(&d.s_FileCount) || d.s_FileCount > in.Left() / kManFileNameBytes) return eManFileCount;
  // The test above limits the allocation: with 120 bytes left, a count above two has already been
  // refused.
  m_vNames.resize(d.s_FileCount);
  for (size_t i = 0; i < m_vNames.size(); ++i) {
    if (!in.Bytes(m_vNames[i].s_sz, kManFileNameBytes)) return eManFileName;
    // The 51st byte ends a name that fills its 50 bytes.
    m_vNames[i].s_sz[kManFileNameBytes] = 0;
  }
  if (!in.U32(&d.s_PositionCount) || d.s_PositionCount > in.Left() / kManPositionBytes) return eManPositionCount;
  m_vPositions.reserve(d.s_PositionCount);
  for (uint32_t i = 0; i < d.s_PositionCount; ++i) {
    SMapAniPosition p = {};
    if (!in.U32(&p.s_Index)) return eManIndex;
    if (!in.I32(&p.s_X) || !in.I32(&p.s_Y)) return eManPosition;
    if (p.s_Index < d.s_FileCount) m_vPositions.push_back(p);
  }
  return eManOk;
}
