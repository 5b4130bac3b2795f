// minizip's unzip reader (a dependency, built from Debian's zlib sources) reads an archive
// that the host's zip tool made: the entry count, names, sizes and contents of stored and
// deflated entries, and a damaged archive refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ComTestProcess.h"
#if !defined(Q7_NO_MINIZIP)
#include "minizip/unzip.h"

namespace {

std::string FixturePath(const char* pName) { return ProgramFolder() + "fixtures\\zip\\" + pName; }

TEST(Minizip, ReadsAnArchiveOfTheHostZipTool) {
  unzFile zip = unzOpen(FixturePath("sample.zip").c_str());
  ASSERT_TRUE(zip != 0);
  unz_global_info info;
  ASSERT_EQ(unzGetGlobalInfo(zip, &info), UNZ_OK);
  EXPECT_EQ(info.number_entry, 3u);
  std::vector<std::string> vNames;
  std::string strBig;
  for (int n = unzGoToFirstFile(zip); n == UNZ_OK; n = unzGoToNextFile(zip)) {
    char szName[256];
    unz_file_info fi;
    ASSERT_EQ(unzGetCurrentFileInfo(zip, &fi, szName, sizeof(szName), 0, 0, 0, 0), UNZ_OK);
    vNames.push_back(szName);
    ASSERT_EQ(unzOpenCurrentFile(zip), UNZ_OK);
    std::string strData(fi.uncompressed_size, '\0');
    int nRead = strData.empty() ? 0 : unzReadCurrentFile(zip, &strData[0], static_cast<unsigned>(strData.size()));
    EXPECT_EQ(nRead, static_cast<int>(fi.uncompressed_size));
    EXPECT_EQ(unzCloseCurrentFile(zip), UNZ_OK);  // the CRC checks out
    if (vNames.back() == "hello.txt") {
      EXPECT_EQ(strData, "hello, archive\n");
    }
    if (vNames.back() == "dir/big.txt") {
      strBig = strData;
      EXPECT_EQ(fi.compression_method, static_cast<uLong>(Z_DEFLATED));
      EXPECT_LT(fi.compressed_size, fi.uncompressed_size);
    }
  }
  EXPECT_EQ(vNames, (std::vector<std::string>{"hello.txt", "dir/", "dir/big.txt"}));
  ASSERT_EQ(strBig.size(), 20000u);
  EXPECT_EQ(strBig.substr(0, 10), "0123456789");
  EXPECT_EQ(unzLocateFile(zip, "DIR/BIG.TXT", 2), UNZ_OK);  // without regard to case
  EXPECT_EQ(unzLocateFile(zip, "missing.txt", 0), UNZ_END_OF_LIST_OF_FILE);
  EXPECT_EQ(unzClose(zip), UNZ_OK);
}

TEST(Minizip, ADamagedArchiveIsRefused) {
  EXPECT_TRUE(unzOpen(FixturePath("damaged.zip").c_str()) == 0);
  EXPECT_TRUE(unzOpen(FixturePath("no-such.zip").c_str()) == 0);
}

}  // namespace

#endif
