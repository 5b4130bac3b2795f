/*
 * Builds a zip archive in memory in two steps. Add writes a local header, the name and the data to
 * m_vLocal at once, and keeps the checksum, size, offset and method in m_vEntries. Finish copies
 * those bytes and appends the central directory, made from the kept entries, and the end record.
 * It changes no member, so entries can still be added after it.
 */
#include "ZipWriter.h"

namespace {

void Put16(std::vector<uint8_t>& v, uint32_t n) {
  v.push_back(static_cast<uint8_t>(n));
  v.push_back(static_cast<uint8_t>(n >> 8));
}

void Put32(std::vector<uint8_t>& v, uint32_t n) {
  Put16(v, n & 0xFFFF);
  Put16(v, n >> 16);
}

// 2000-01-01 00:00 in DOS date and time: a fixed stamp keeps the archives reproducible.
const uint16_t kDosTime = 0;
// Years count from 1980 in bits 9 and up, the month starts at bit 5, the day at bit 0: 10240 + 32
// + 1 = 0x2821.
const uint16_t kDosDate = (20 << 9) | (1 << 5) | 1;

}  // namespace

CZipWriter::CZipWriter() {}

uint32_t CZipWriter::Crc32(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    // 0u - (c & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

void CZipWriter::Add(const std::string& strName, const std::vector<uint8_t>& vData, uint16_t nMethod) {
  SEntry e;
  e.s_strName = strName;
  e.s_nCrc = Crc32(vData.data(), vData.size());
  e.s_nSize = static_cast<uint32_t>(vData.size());
  // Taken before the header is appended, so it points at the header's first byte. After a first
  // entry with an 11-byte name and 100 data bytes the next offset is 30 + 11 + 100 = 141.
  e.s_nOffset = static_cast<uint32_t>(m_vLocal.size());
  e.s_nMethod = nMethod;
  Put32(m_vLocal, 0x04034b50);
  Put16(m_vLocal, 10);  // version needed
  Put16(m_vLocal, 0);   // flags
  Put16(m_vLocal, nMethod);
  Put16(m_vLocal, kDosTime);
  Put16(m_vLocal, kDosDate);
  Put32(m_vLocal, e.s_nCrc);
  Put32(m_vLocal, e.s_nSize);  // compressed size: stored
  Put32(m_vLocal, e.s_nSize);
  Put16(m_vLocal, static_cast<uint32_t>(strName.size()));
  Put16(m_vLocal, 0);  // extra field
  m_vLocal.insert(m_vLocal.end(), strName.begin(), strName.end());
  m_vLocal.insert(m_vLocal.end(), vData.begin(), vData.end());
  m_vEntries.push_back(e);
}

std::vector<uint8_t> CZipWriter::Finish() const {
  std::vector<uint8_t> v = m_vLocal;
  uint32_t nDirOffset = static_cast<uint32_t>(v.size());
  for (const SEntry& e : m_vEntries) {
    Put32(v, 0x02014b50);
    Put16(v, 20);  // made by
    Put16(v, 10);  // version needed
    Put16(v, 0);
    Put16(v, e.s_nMethod);
    Put16(v, kDosTime);
    Put16(v, kDosDate);
    Put32(v, e.s_nCrc);
    Put32(v, e.s_nSize);
    Put32(v, e.s_nSize);
    Put16(v, static_cast<uint32_t>(e.s_strName.size()));
    Put16(v, 0);  // extra
    Put16(v, 0);  // comment
    Put16(v, 0);  // disk
    Put16(v, 0);  // internal attributes
    Put32(v, 0);  // external attributes
    Put32(v, e.s_nOffset);
    v.insert(v.end(), e.s_strName.begin(), e.s_strName.end());
  }
  // Measured before the end record is appended, which is not part of the directory.
  uint32_t nDirSize = static_cast<uint32_t>(v.size()) - nDirOffset;
  Put32(v, 0x06054b50);
  Put16(v, 0);
  Put16(v, 0);
  Put16(v, static_cast<uint32_t>(m_vEntries.size()));
  Put16(v, static_cast<uint32_t>(m_vEntries.size()));
  Put32(v, nDirSize);
  Put32(v, nDirOffset);
  Put16(v, 0);  // comment
  return v;
}
