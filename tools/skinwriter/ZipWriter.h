// CZipWriter: builds a zip archive in memory from whole entries, stored (method 0) or, for
// test fixtures, marked with another method number over the same stored bytes. Local
// headers, data, central directory and its end record as the zip format lays them out.
// Owns its byte vector; one thread. Platform-free.
#ifndef Q7_TOOLS_ZIPWRITER_H
#define Q7_TOOLS_ZIPWRITER_H

#include <cstdint>
#include <string>
#include <vector>

class CZipWriter {
 public:
  CZipWriter();
  // Appends an entry; nMethod other than 0 gives an entry readers refuse to open.
  void Add(const std::string& strName, const std::vector<uint8_t>& vData, uint16_t nMethod = 0);
  // The archive: the entries, then the central directory and its end record.
  std::vector<uint8_t> Finish() const;

  // CRC-32 of the zip format (reflected polynomial 0xEDB88320).
  static uint32_t Crc32(const uint8_t* p, size_t n);

 private:
  struct SEntry {
    std::string s_strName;
    uint32_t s_nCrc;
    uint32_t s_nSize;
    uint32_t s_nOffset;
    uint16_t s_nMethod;
  };
  std::vector<uint8_t> m_vLocal;
  std::vector<SEntry> m_vEntries;
};

#endif
