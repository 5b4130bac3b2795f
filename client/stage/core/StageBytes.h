// Little-endian reading and writing of the stage files' fields. CStageReader never reads
// outside its bytes: a read that does not fit returns false and takes nothing. CStageWriter
// appends to a vector it does not own.
#ifndef Q7_STAGE_CORE_STAGEBYTES_H
#define Q7_STAGE_CORE_STAGEBYTES_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class CStageReader {
 public:
  CStageReader(const uint8_t* pData, size_t nSize) : m_pData(pData), m_nSize(pData ? nSize : 0), m_nAt(0) {}

  size_t Left() const { return m_nSize - m_nAt; }
  size_t At() const { return m_nAt; }
  bool Bytes(void* pOut, size_t n) {
    if (n > Left()) return false;
    if (n) std::memcpy(pOut, m_pData + m_nAt, n);
    m_nAt += n;
    return true;
  }
  bool U8(uint8_t* p) { return Bytes(p, 1); }
  bool U32(uint32_t* p) {
    uint8_t b[4];
    if (!Bytes(b, 4)) return false;
    *p = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
    return true;
  }
  bool I32(int32_t* p) {
    uint32_t u;
    if (!U32(&u)) return false;
    *p = int32_t(u);
    return true;
  }
  // n 16-bit words into pOut.
  bool Words(uint16_t* pOut, size_t n) {
    if (n > Left() / 2) return false;
    for (size_t i = 0; i < n; ++i) pOut[i] = uint16_t(m_pData[m_nAt + 2 * i] | (m_pData[m_nAt + 2 * i + 1] << 8));
    m_nAt += 2 * n;
    return true;
  }

 private:
  const uint8_t* m_pData;
  size_t m_nSize;
  size_t m_nAt;
};

class CStageWriter {
 public:
  explicit CStageWriter(std::vector<uint8_t>* pOut) : m_pOut(pOut) {}

  void Bytes(const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    m_pOut->insert(m_pOut->end(), b, b + n);
  }
  void U8(uint8_t v) { m_pOut->push_back(v); }
  void U16(uint16_t v) {
    m_pOut->push_back(uint8_t(v));
    m_pOut->push_back(uint8_t(v >> 8));
  }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) m_pOut->push_back(uint8_t(v >> (8 * i)));
  }
  void I32(int32_t v) { U32(uint32_t(v)); }
  void Words(const uint16_t* p, size_t n) {
    for (size_t i = 0; i < n; ++i) U16(p[i]);
  }
  // A zero-filled text field of nField bytes holding at most nField - 1 bytes of psz.
  void Text(const char* psz, size_t nField) {
    size_t n = psz ? std::strlen(psz) : 0;
    if (n > nField - 1) n = nField - 1;
    Bytes(psz, n);
    m_pOut->insert(m_pOut->end(), nField - n, 0);
  }

 private:
  std::vector<uint8_t>* m_pOut;
};

// The stored name (at most nField bytes, ended by the first NUL or the field's end) with
// ASCII letters lower-cased equals psz exactly.
inline bool StoredNameIs(const uint8_t* pField, size_t nField, const char* psz) {
  size_t i = 0;
  for (; i < nField && pField[i] != 0; ++i) {
    uint8_t c = pField[i];
    if (c >= 'A' && c <= 'Z') c = uint8_t(c - 'A' + 'a');
    if (psz[i] == 0 || uint8_t(psz[i]) != c) return false;
  }
  return psz[i] == 0;
}

#endif
