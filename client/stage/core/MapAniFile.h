// A stage's .man file (map animations) read from bytes: version, the sprite-set file names
// and the placed animations. Counts are checked against the bytes before anything is kept;
// a position naming no file is dropped. Owns its arrays; platform-free (CMapAni opens the
// file, shows the boxes and loads the sprites). Read, use, Release; the destructor releases.
#ifndef Q7_STAGE_CORE_MAPANIFILE_H
#define Q7_STAGE_CORE_MAPANIFILE_H

#include <cstddef>
#include <cstdint>
#include <vector>

struct SMapAniData {
  uint8_t s_Version;
  uint32_t s_FileCount;
  uint32_t s_PositionCount;  // as stored; positions naming no file are not kept
};

struct SMapAniPosition {
  uint32_t s_Index;  // sprite file 0..s_FileCount-1
  int32_t s_X;
  int32_t s_Y;
};

enum { kManNameBytes = 30, kManFileNameBytes = 50, kManPositionBytes = 12 };

#define Q7_MAN_READ_LIST(X)                                      \
  X(eManOk, "")                                                  \
  X(eManVersion, "Read m_MapAniData.s_Version Error!")           \
  X(eManNameRead, "FileName Read Error!")                        \
  X(eManNameMismatch, "FileName Error!")                         \
  X(eManFileCount, "Read m_MapAniData.s_FileCount Error!")       \
  X(eManFileName, "Read m_pMapAniFileName.s_filename Error!")    \
  X(eManPositionCount, "Read m_MapAniData.s_PositionCount Error!") \
  X(eManIndex, "Read m_pMapAniPosition.s_Index Error!")          \
  X(eManPosition, "Read m_pMapAniPosition.s_Position Error!")

#define Q7_MAN_READ_ENUM(name, text) name,
enum EManRead { Q7_MAN_READ_LIST(Q7_MAN_READ_ENUM) eManReadCount };
#undef Q7_MAN_READ_ENUM

// Box text of a read ("" for success); caption "Map Open Error" for the name, else "Error".
const char* ManReadText(EManRead e);
const char* ManReadCaption(EManRead e);

class CMapAniFile {
 public:
  CMapAniFile();
  ~CMapAniFile();

  // Parses the nSize bytes at pData as the .man of stage nStage (0..9). eManOk, or the
  // failing read with everything released.
  EManRead Read(const uint8_t* pData, size_t nSize, int nStage);
  void Release();

  const SMapAniData& GetData() const { return m_MapAniData; }
  size_t GetFileCount() const { return m_vNames.size(); }
  // The file's name, NUL-terminated within its 50 bytes.
  const char* GetFileName(size_t i) const { return m_vNames[i].s_sz; }
  size_t GetPositionCount() const { return m_vPositions.size(); }
  const SMapAniPosition& GetPosition(size_t i) const { return m_vPositions[i]; }

 private:
  struct SName {
    char s_sz[kManFileNameBytes + 1];
  };
  EManRead ReadAll(const uint8_t* pData, size_t nSize, int nStage);

  SMapAniData m_MapAniData;
  std::vector<SName> m_vNames;
  std::vector<SMapAniPosition> m_vPositions;
};

#endif
