// The update server's wire records: the version request (8-byte head, then one 4-byte entry
// per file of the version list) and the reply's 32-byte header block before each file, with
// their CRC-16 checks. Little-endian. Platform-free; the session sends and receives them.
#ifndef Q7_UPDATE_CORE_UPDATEPROTOCOL_H
#define Q7_UPDATE_CORE_UPDATEPROTOCOL_H

#include <cstddef>
#include <cstdint>
#include <vector>

enum {
  kRequestHeadBytes = 8,
  kRequestEntryBytes = 4,
  kRequestMaxEntries = 0xFFFF,  // the count field's range
  kReplyHeaderBytes = 32,
};

const uint32_t kReplyMarker = 0xFFA1A2A3u;
const uint32_t kReplyBusy = 0x1234567u;
// A file larger than this is refused before any memory is taken for it.
const int32_t kReplyMaxFileBytes = 256 << 20;

struct SVersionEntry {
  int16_t s_nFileId;
  uint16_t s_wCrc;  // of the installed file's fingerprint, 0 when it is missing or unreadable
};

// Type 3, 0xFF, the id, the count, the CRC of the whole message (with its own field 0), then
// the entries in the order given; at most kRequestMaxEntries entries are sent.
void BuildVersionRequest(uint16_t nAppId, const std::vector<SVersionEntry>& vEntries, std::vector<uint8_t>* pOut);

struct SReplyHeader {
  uint32_t s_dwMarker;
  int32_t s_nSize;       // data bytes after the block
  int32_t s_nAction;     // the installer's action
  int32_t s_nFileId;
  int32_t s_nFileCount;  // files in the whole reply; 0: none follows
  uint16_t s_wHeaderCrc;
  uint16_t s_wDataCrc;
  uint32_t s_dwStatus;   // kReplyBusy: too many users (read with count 0 only)
  uint32_t s_dwReserved;
};

enum EReplyCheck { eReplyOk = 0, eReplyBadMarker, eReplyBadCrc, eReplyBadSize };

// The block as stored.
void ReadReplyHeader(const uint8_t aBlock[kReplyHeaderBytes], SReplyHeader* pOut);
void WriteReplyHeader(const SReplyHeader& h, uint8_t aBlock[kReplyHeaderBytes]);
// CRC-16 of the block with its bytes 20 to 31 taken as 0.
uint16_t ReplyHeaderCrc(const uint8_t aBlock[kReplyHeaderBytes]);
// Reads and checks a received block: the marker, the header CRC, then the size (negative
// or above kReplyMaxFileBytes refused). *pOut holds the block (reserved cleared) either way.
EReplyCheck CheckReplyHeader(const uint8_t aBlock[kReplyHeaderBytes], SReplyHeader* pOut);

// Receive piece size for a socket receive buffer of nBufferSize bytes (-1 when unknown):
// an eighth of it rounded up past the next multiple of 128, at least 128; the whole buffer
// once the rate is above 1000 KB/s.
int32_t RecvPieceSize(int32_t nBufferSize, double dRateKBps);

#endif
