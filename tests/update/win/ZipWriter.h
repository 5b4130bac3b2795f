// Test helper: writes a zip archive of stored (uncompressed) entries with any names, so
// the installer tests can make archives with hostile entry names and chosen dates, and a
// deflated archive that unpacks to far more than it holds.
#ifndef Q7_TESTS_ZIPWRITER_H
#define Q7_TESTS_ZIPWRITER_H

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Builds small zip archives in memory and moves them to and from disk. MakeZip turns a list of
// SZipEntry into stored entries, writing file data and central directory into two strings in one
// pass and joining them at the end; MakeBombZip does the same for one deflated run of zeros. Both
// put their numbers out through PutLe, and neither checks names, duplicates or sizes, so a test
// gets just the archive it describes.
struct SZipEntry {
  std::string s_strName;
  std::string s_strData;
  uint16_t s_nDosDate;  // (year - 1980) << 9 | month << 5 | day
  uint16_t s_nDosTime;  // hour << 11 | minute << 5 | second / 2
};

inline void PutLe(std::string* p, uint32_t n, int nBytes) {
  // Lowest byte first, as zip requires: 0x04034B50 in 4 bytes comes out as 50 4B 03 04, or "PK" 3
  // 4. Bits above nBytes are dropped, so a 2-byte field holds lengths only up to 65535.
  for (int i = 0; i < nBytes; ++i) p->push_back(char((n >> (8 * i)) & 0xFF));
}

inline std::string MakeZip(const std::vector<SZipEntry>& vEntries) {
  std::string strOut, strDir;
  for (const SZipEntry& e : vEntries) {
    const uint32_t nCrc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(e.s_strData.data()), uInt(e.s_strData.size())));
    // Taken before the local header is appended, because the directory entry must point at the
    // header's first byte.
    const uint32_t nOffset = uint32_t(strOut.size());
    const uint32_t nSize = uint32_t(e.s_strData.size());
    // A zero date means "use the default": 44 << 9 | 3 << 5 | 15 is 15 March 2024, as 1980 + 44 =
    // 2024. The time has no such default, so 0 stays midnight.
    const uint16_t nTime = e.s_nDosTime, nDate = e.s_nDosDate ? e.s_nDosDate : uint16_t((44 << 9) | (3 << 5) | 15);
    PutLe(&strOut, 0x04034B50, 4);
    PutLe(&strOut, 10, 2);
    PutLe(&strOut, 0, 2);
    PutLe(&strOut, 0, 2);  // stored
    PutLe(&strOut, nTime, 2);
    PutLe(&strOut, nDate, 2);
    PutLe(&strOut, nCrc, 4);
    // Compressed and uncompressed size are the same number, because stored data is not packed.
    PutLe(&strOut, nSize, 4);
    PutLe(&strOut, nSize, 4);
    PutLe(&strOut, uint32_t(e.s_strName.size()), 2);
    PutLe(&strOut, 0, 2);
    strOut += e.s_strName + e.s_strData;
    // The directory entry repeats the local header's values; a reader may compare the two, so keep
    // them in step.
    PutLe(&strDir, 0x02014B50, 4);
    PutLe(&strDir, 20, 2);
    PutLe(&strDir, 10, 2);
    PutLe(&strDir, 0, 2);
    PutLe(&strDir, 0, 2);
    PutLe(&strDir, nTime, 2);
    PutLe(&strDir, nDate, 2);
    PutLe(&strDir, nCrc, 4);
    PutLe(&strDir, nSize, 4);
    PutLe(&strDir, nSize, 4);
    PutLe(&strDir, uint32_t(e.s_strName.size()), 2);
    PutLe(&strDir, 0, 2);
    PutLe(&strDir, 0, 2);
    PutLe(&strDir, 0, 2);
    PutLe(&strDir, 0, 2);
    PutLe(&strDir, 0, 4);
    PutLe(&strDir, nOffset, 4);
    strDir += e.s_strName;
  }
  // Must be read before the directory is appended, since it records where the directory starts.
  const uint32_t nDirOffset = uint32_t(strOut.size());
  strOut += strDir;
  PutLe(&strOut, 0x06054B50, 4);
  PutLe(&strOut, 0, 2);
  PutLe(&strOut, 0, 2);
  PutLe(&strOut, uint32_t(vEntries.size()), 2);
  PutLe(&strOut, uint32_t(vEntries.size()), 2);
  PutLe(&strOut, uint32_t(strDir.size()), 4);
  PutLe(&strOut, nDirOffset, 4);
  PutLe(&strOut, 0, 2);
  return strOut;
}

// A zip of one deflated entry of nBytes zero bytes, its sizes given truly: a few hundred
// kilobytes that unpack to whatever nBytes says.
inline std::string MakeBombZip(const std::string& strName, uint32_t nBytes) {
  z_stream z = z_stream();
  // Negative window bits give a raw deflate stream without the zlib header and trailer, which is
  // the form a zip entry holds.
  deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  std::string strPacked;
  std::vector<unsigned char> vZeros(1 << 20, 0), vOut(1 << 16);
  uint32_t nCrc = uint32_t(crc32(0, 0, 0));
  for (uint32_t nLeft = nBytes;;) {
    const uint32_t nIn = nLeft < vZeros.size() ? nLeft : uint32_t(vZeros.size());
    nCrc = uint32_t(crc32(nCrc, vZeros.data(), nIn));
    // Reduced before deflate is called, so the last chunk is the one that gets Z_FINISH. For 2.5
    // MiB the chunks are 1, 1 and 0.5 MiB; for 0 bytes there is one empty chunk, which still
    // yields a valid stream.
    nLeft -= nIn;
    z.next_in = vZeros.data();
    z.avail_in = nIn;
    do {
      z.next_out = vOut.data();
      z.avail_out = uInt(vOut.size());
      deflate(&z, nLeft == 0 ? Z_FINISH : Z_NO_FLUSH);
      // A completely filled output buffer may mean more is pending, so the loop calls deflate
      // again until some room is left over.
      strPacked.append(reinterpret_cast<char*>(vOut.data()), vOut.size() - z.avail_out);
    } while (z.avail_out == 0);
    if (nLeft == 0) break;
  }
  deflateEnd(&z);
  std::string strOut, strDir;
  const uint16_t nDate = uint16_t((44 << 9) | (3 << 5) | 15);
  // Pass 0 writes the local header with the data, pass 1 the directory entry. The fields they
  // share are written once here; the nPart branches add those found only in the directory.
  for (int nPart = 0; nPart < 2; ++nPart) {
    std::string* p = nPart ? &strDir : &strOut;
    PutLe(p, nPart ? 0x02014B50 : 0x04034B50, 4);
    if (nPart) PutLe(p, 20, 2);
    PutLe(p, 20, 2);
    PutLe(p, 0, 2);
    PutLe(p, 8, 2);  // deflated
    PutLe(p, 0, 2);
    PutLe(p, nDate, 2);
    PutLe(p, nCrc, 4);
    PutLe(p, uint32_t(strPacked.size()), 4);
    PutLe(p, nBytes, 4);
    PutLe(p, uint32_t(strName.size()), 2);
    PutLe(p, 0, 2);
    if (nPart) {
      PutLe(p, 0, 2);
      PutLe(p, 0, 2);
      PutLe(p, 0, 2);
      PutLe(p, 0, 4);
      // The header offset is 0 because the only entry starts the archive.
      PutLe(p, 0, 4);
      *p += strName;
    } else {
      *p += strName + strPacked;
    }
  }
  const uint32_t nDirOffset = uint32_t(strOut.size());
  strOut += strDir;
  PutLe(&strOut, 0x06054B50, 4);
  // One 4-byte zero covers the two 2-byte disk numbers that MakeZip writes separately.
  PutLe(&strOut, 0, 4);
  PutLe(&strOut, 1, 2);
  PutLe(&strOut, 1, 2);
  PutLe(&strOut, uint32_t(strDir.size()), 4);
  PutLe(&strOut, nDirOffset, 4);
  PutLe(&strOut, 0, 2);
  return strOut;
}

inline void WriteBytes(const std::string& strPath, const std::string& s) {
  // Binary mode keeps line-feed bytes from being expanded to CR LF on Windows, which would shift
  // the zip offsets.
  std::ofstream f(strPath, std::ios::binary);
  f << s;
}

inline std::string ReadBytes(const std::string& strPath) {
  std::ifstream f(strPath, std::ios::binary);
  // A file that cannot be opened reads as an empty string, the same as an empty file.
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

#endif
