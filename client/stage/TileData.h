// CTileData: the client's tile data, read from "kor\public\tdata.tpd" (relative to the
// current folder, which is PATH once the network manager set it) and unscrambled by the
// core reader. Owns the bytes. Main thread: Load, GetData, Release. No battle code uses it.
#ifndef Q7_STAGE_TILEDATA_H
#define Q7_STAGE_TILEDATA_H

#include <cstdint>
#include <vector>

class CTileData {
 public:
  static const char kDefaultPath[];

  CTileData();
  // 1, or 0 when the file cannot be opened or read, or is damaged (the data is then empty).
  int Load(const char* pPath = kDefaultPath);
  void Release() { std::vector<uint8_t>().swap(m_vData); }
  const std::vector<uint8_t>& GetData() const { return m_vData; }

 private:
  std::vector<uint8_t> m_vData;
};

#endif
