// Test helper: writes a cabinet with stored (uncompressed) data and any names, written
// from the published cabinet format apart from the decoder under test; for names no
// packing tool would store. Platform-free; returns the file's bytes.
#ifndef Q7_TESTS_CABWRITER_H
#define Q7_TESTS_CABWRITER_H

#include <cstdint>
#include <string>
#include <vector>

struct SCabMember {
  std::string s_strName;  // as stored, e.g. "..\\..\\x"
  std::string s_strData;
  uint16_t s_nAttribs = 0x20;  // archive; 0xA0 adds the flag that the name is UTF-8
};

class CCabWriter {
 public:
  static std::vector<uint8_t> Write(const std::vector<SCabMember>& vMembers) {
    const uint32_t nHeader = 36, nFolder = 8, nBlockMax = 32768;
    std::string strAll;
    uint32_t nFileTable = 0;
    for (const SCabMember& m : vMembers) {
      strAll += m.s_strData;
      nFileTable += 16 + static_cast<uint32_t>(m.s_strName.size()) + 1;
    }
    uint32_t nBlocks = static_cast<uint32_t>((strAll.size() + nBlockMax - 1) / nBlockMax);
    uint32_t nDataStart = nHeader + nFolder + nFileTable;
    uint32_t nTotal = nDataStart + nBlocks * 8 + static_cast<uint32_t>(strAll.size());
    std::vector<uint8_t> v;
    // CFHEADER
    Bytes(v, "MSCF", 4);
    U32(v, 0);
    U32(v, nTotal);
    U32(v, 0);
    U32(v, nHeader + nFolder);  // first CFFILE
    U32(v, 0);
    v.push_back(3);  // version 1.3
    v.push_back(1);
    U16(v, 1);  // folders
    U16(v, static_cast<uint16_t>(vMembers.size()));
    U16(v, 0);  // flags: no previous/next cabinet, no reserve
    U16(v, 0x1234);
    U16(v, 0);
    // CFFOLDER: stored data
    U32(v, nDataStart);
    U16(v, static_cast<uint16_t>(nBlocks));
    U16(v, 0);
    // CFFILE entries
    uint32_t nOffset = 0;
    for (const SCabMember& m : vMembers) {
      U32(v, static_cast<uint32_t>(m.s_strData.size()));
      U32(v, nOffset);
      U16(v, 0);       // folder 0
      U16(v, 0x5A21);  // 2025-01-01
      U16(v, 0x6000);  // 12:00:00
      U16(v, m.s_nAttribs);
      Bytes(v, m.s_strName.c_str(), m.s_strName.size() + 1);
      nOffset += static_cast<uint32_t>(m.s_strData.size());
    }
    // CFDATA blocks; checksum 0 means "not computed"
    for (size_t nAt = 0; nAt < strAll.size(); nAt += nBlockMax) {
      size_t n = strAll.size() - nAt < nBlockMax ? strAll.size() - nAt : nBlockMax;
      U32(v, 0);
      U16(v, static_cast<uint16_t>(n));
      U16(v, static_cast<uint16_t>(n));
      Bytes(v, strAll.data() + nAt, n);
    }
    return v;
  }

 private:
  static void U16(std::vector<uint8_t>& v, uint16_t n) {
    v.push_back(static_cast<uint8_t>(n));
    v.push_back(static_cast<uint8_t>(n >> 8));
  }
  static void U32(std::vector<uint8_t>& v, uint32_t n) {
    U16(v, static_cast<uint16_t>(n));
    U16(v, static_cast<uint16_t>(n >> 16));
  }
  static void Bytes(std::vector<uint8_t>& v, const char* p, size_t n) { v.insert(v.end(), p, p + n); }
};

#endif
