// A scratch file of the fuzz process for targets whose reader takes a path: made once in
// the system's temporary folder, rewritten for every input, removed when the process ends.
#ifndef Q7_TESTS_FUZZ_FUZZTEMPFILE_H
#define Q7_TESTS_FUZZ_FUZZTEMPFILE_H

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

class CFuzzTempFile {
 public:
  explicit CFuzzTempFile(const char* pStem) {
    std::string strPattern = (std::filesystem::temp_directory_path() / pStem).string() + ".XXXXXX";
    const int fd = mkstemp(&strPattern[0]);
    if (fd < 0) std::abort();
    close(fd);
    m_strPath = strPattern;
  }
  ~CFuzzTempFile() { std::remove(m_strPath.c_str()); }

  // Replaces the file's bytes; the path to read them from.
  const char* Write(const uint8_t* pData, size_t nSize) const {
    FILE* pFile = std::fopen(m_strPath.c_str(), "wb");
    if (pFile == 0 || std::fwrite(pData, 1, nSize, pFile) != nSize || std::fclose(pFile) != 0) std::abort();
    return m_strPath.c_str();
  }

 private:
  std::string m_strPath;
};

#endif
