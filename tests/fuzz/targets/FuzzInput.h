// Layouts of the fuzz targets' inputs that are more than a file's bytes, with the reader
// each target takes them apart with and the writer the seed writer builds seeds with,
// side by side. CFuzzBytes reads past the end as zero bytes and remembers that it did.
#ifndef Q7_TESTS_FUZZ_FUZZINPUT_H
#define Q7_TESTS_FUZZ_FUZZINPUT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "NetSettings.h"
#include "PacketTable.h"

// A reader over the input; never reads outside it.
class CFuzzBytes {
 public:
  CFuzzBytes(const uint8_t* pData, size_t nSize) : m_pData(pData), m_nSize(nSize), m_nAt(0), m_bOver(false) {}

  bool AtEnd() const { return m_nAt >= m_nSize; }
  bool Over() const { return m_bOver; }
  size_t Left() const { return m_nAt < m_nSize ? m_nSize - m_nAt : 0; }
  uint8_t Byte() {
    if (m_nAt < m_nSize) return m_pData[m_nAt++];
    m_bOver = true;
    return 0;
  }
  uint32_t U16() { return Byte() | (static_cast<uint32_t>(Byte()) << 8); }
  uint32_t U32() { return U16() | (U16() << 16); }
  // Copies up to nLen bytes into pDst and zeroes the rest; the bytes copied.
  size_t Take(uint8_t* pDst, size_t nLen) {
    const size_t n = nLen < Left() ? nLen : Left();
    for (size_t i = 0; i < n; ++i) pDst[i] = m_pData[m_nAt + i];
    for (size_t i = n; i < nLen; ++i) pDst[i] = 0;
    m_nAt += n;
    if (n < nLen) m_bOver = true;
    return n;
  }

 private:
  const uint8_t* m_pData;
  size_t m_nSize;
  size_t m_nAt;
  bool m_bOver;
};

inline void PutFuzzU16(std::vector<uint8_t>& v, uint32_t n) {
  v.push_back(static_cast<uint8_t>(n));
  v.push_back(static_cast<uint8_t>(n >> 8));
}
inline void PutFuzzU32(std::vector<uint8_t>& v, uint32_t n) {
  PutFuzzU16(v, n & 0xFFFF);
  PutFuzzU16(v, n >> 16);
}

// --- arriving messages (net_messages) ---------------------------------------------------
// Records one after another: row (index into the table's ids, modulo their count),
// control, length (u16), then the payload's bytes from +1 on (its first byte is the
// row's id). The length counts only when the control asks for it or the row has no fixed
// size; it is taken modulo kMaxPayload + 65 so that too long payloads occur too.
namespace FuzzMsg {

const uint8_t kFromMask = 0x03;        // 0 stream, 1 list server, 2 another client (3 stream)
const uint8_t kOwnLength = 0x04;       // the record's length, not the row's size
const uint8_t kRawCheck = 0x08;        // the check value at +4 as given (else the right one)
const uint8_t kNotListening = 0x10;    // no connection and no callback: deliveries are freed
const uint8_t kStampFirst = 0x20;      // stamp and send a sequenced request first (arms the wait)
const uint8_t kStampKindShift = 6;     // which one: 1, 7, 46 or 48

// The table's ids in ascending order: row n of the input is the n-th.
inline std::vector<uint8_t> Rows(const CPacketTable& table) {
  std::vector<uint8_t> v;
  for (uint32_t nId = 0; nId < 256; ++nId)
    if (table.FindPacketDef(nId) != 0) v.push_back(static_cast<uint8_t>(nId));
  return v;
}

// Appends one record carrying the payload (its first byte picks the row).
inline void PutRecord(std::vector<uint8_t>& v, const std::vector<uint8_t>& vRows, uint8_t nControl,
                      const uint8_t* pPayload, uint32_t nLen) {
  uint8_t nRow = 0;
  for (size_t i = 0; i < vRows.size(); ++i)
    if (vRows[i] == pPayload[0]) nRow = static_cast<uint8_t>(i);
  v.push_back(nRow);
  v.push_back(static_cast<uint8_t>(nControl | kOwnLength));
  PutFuzzU16(v, nLen);
  v.insert(v.end(), pPayload + 1, pPayload + nLen);
}

}  // namespace FuzzMsg

// --- the stream and datagram receive path (recv_path) ------------------------------------
// Two bytes, then the received bytes: the piece size the bytes arrive in (b < 0x80: 1 + b;
// else 1 + 128 * (b & 0x7F)), and the control: where they come from (as FuzzMsg), and
// how many messages the reader takes off the ring after each piece (bits 2..5).
namespace FuzzRecv {

inline size_t PieceSize(uint8_t b) { return b < 0x80 ? 1u + b : 1u + 128u * (b & 0x7Fu); }
inline uint32_t PopsPerPiece(uint8_t nControl) { return (nControl >> 2) & 0x0F; }

}  // namespace FuzzRecv

// --- registry values (net_settings) -----------------------------------------------------
// The answers to the reader's questions in the order it asks: per question a byte whose
// bit 0 says the value is there; a text then has its length (one byte, or two when the
// first has bit 7: (b & 0x7F) | next << 7) and its bytes, a number its 4 bytes.
namespace FuzzSettings {

inline bool TakeText(CFuzzBytes& in, std::string& strValue) {
  if ((in.Byte() & 1) == 0) return false;
  uint32_t nLen = in.Byte();
  if (nLen & 0x80) nLen = (nLen & 0x7F) | (static_cast<uint32_t>(in.Byte()) << 7);
  strValue.assign(nLen, 0);
  in.Take(reinterpret_cast<uint8_t*>(&strValue[0]), nLen);
  return !in.Over();
}

inline void PutText(std::vector<uint8_t>& v, const std::string* pValue) {
  v.push_back(pValue != 0 ? 1 : 0);
  if (pValue == 0) return;
  const uint32_t nLen = static_cast<uint32_t>(pValue->size());
  if (nLen < 0x80) {
    v.push_back(static_cast<uint8_t>(nLen));
  } else {
    v.push_back(static_cast<uint8_t>(0x80 | (nLen & 0x7F)));
    v.push_back(static_cast<uint8_t>(nLen >> 7));
  }
  v.insert(v.end(), pValue->begin(), pValue->end());
}

inline bool TakeDword(CFuzzBytes& in, uint32_t& nValue) {
  if ((in.Byte() & 1) == 0) return false;
  nValue = in.U32();
  return !in.Over();
}

inline void PutDword(std::vector<uint8_t>& v, const uint32_t* pValue) {
  v.push_back(pValue != 0 ? 1 : 0);
  if (pValue != 0) PutFuzzU32(v, *pValue);
}

// The registry key as the fuzz input gives it.
class CInputSource : public ISettingSource {
 public:
  explicit CInputSource(CFuzzBytes& in) : m_In(in) {}
  bool ReadText(const char*, std::string& strValue) override { return TakeText(m_In, strValue); }
  bool ReadDword(const char*, uint32_t& nValue) override { return TakeDword(m_In, nValue); }

 private:
  CFuzzBytes& m_In;
};

}  // namespace FuzzSettings

#endif
