// The stage's placement file (.sds): a 36-byte header (one byte not read, the stored file
// name in 31 bytes, the record count) and 16-byte records (type id, layer, three bytes not
// read, x, y), little-endian. Parses a whole file image; keeps nothing. Platform-free;
// CStructureMgr reads the file and creates one structure per record.
#ifndef Q7_STAGE_STRUCTURES_CORE_SDSFILE_H
#define Q7_STAGE_STRUCTURES_CORE_SDSFILE_H

#include <cstddef>
#include <cstdint>
#include <vector>

enum { kSdsHeaderSize = 36, kSdsRecordSize = 16, kSdsNameSize = 31 };

struct SSdsRecord {
  uint32_t s_nType;
  uint8_t s_nLayer;  // 0 the front list, any other the back list
  int32_t s_nX;
  int32_t s_nY;
};

enum ESdsRead {
  eSdsOk = 0,
  eSdsBadStage,     // stage outside 0..9
  eSdsShortHeader,  // fewer than 36 bytes
  eSdsWrongName,    // the stored name is not the stage's, letter case aside
};

// The records of the file for stage nStage: as many as the count gives and the bytes hold
// whole (a count beyond the file keeps the records that are there). Anything but eSdsOk
// leaves pRecords empty.
ESdsRead ReadSds(const uint8_t* pData, size_t nSize, int32_t nStage, std::vector<SSdsRecord>* pRecords);

// The stored name compared with pName within the 31 bytes, both lower-cased: 1 when equal.
int SdsNameMatches(const uint8_t* pStored, const char* pName);

#endif
