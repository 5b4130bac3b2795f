// Whole-file line reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "TextFile.h"

namespace {

// Each test writes exact bytes to one scratch file, reads them back through CTextFile line by line
// until null, and TearDown deletes the file. The path is relative, so it lands in the working
// directory.
class TextFileTest : public ::testing::Test {
 protected:
  void Write(const std::string& strData) {
    // Binary mode keeps the line ends exactly as the test spells them.
    FILE* p = fopen(m_pPath, "wb");
    ASSERT_NE(p, nullptr);
    fwrite(strData.data(), 1, strData.size(), p);
    fclose(p);
  }
  void TearDown() override { remove(m_pPath); }
  const char* m_pPath = "textfile_test.txt";
};

TEST_F(TextFileTest, LinesWithCrLfAndALastLineWithoutEnd) {
  Write("one\r\ntwo\r\n\r\nlast");
  CTextFile f;
  ASSERT_EQ(f.Open(m_pPath), 1);
  EXPECT_STREQ(f.ReadLine(), "one");
  EXPECT_STREQ(f.ReadLine(), "two");
  EXPECT_STREQ(f.ReadLine(), "");
  EXPECT_STREQ(f.ReadLine(), "last");
  EXPECT_EQ(f.ReadLine(), nullptr);
  EXPECT_EQ(f.GetLinesRead(), 4u);
}

TEST_F(TextFileTest, BareLineFeedsLoseNothing) {
  Write("alpha\nbeta\rgamma\n");
  CTextFile f(m_pPath);
  ASSERT_EQ(f.IsOpen(), 1);
  EXPECT_STREQ(f.ReadLine(), "alpha");
  // A lone \r ends a line just as a lone \n does.
  EXPECT_STREQ(f.ReadLine(), "beta");
  EXPECT_STREQ(f.ReadLine(), "gamma");
  EXPECT_EQ(f.ReadLine(), nullptr);
}

TEST_F(TextFileTest, LongLineIsCutAndTheNextLineStaysWhole) {
  Write(std::string(300, 'x') + "\r\nnext\r\n");
  CTextFile f(m_pPath);
  // Of the 300 characters 255 come back; the other 45 are dropped, not returned as a line of their
  // own.
  EXPECT_EQ(std::string(f.ReadLine()), std::string(255, 'x'));
  EXPECT_STREQ(f.ReadLine(), "next");
}

TEST_F(TextFileTest, MissingEmptyAndClosed) {
  CTextFile f;
  EXPECT_EQ(f.ReadLine(), nullptr);
  EXPECT_EQ(f.Open("no_such_file.txt"), 0);
  EXPECT_EQ(f.Open(nullptr), 0);
  EXPECT_EQ(f.ReadLine(), nullptr);
  // An empty file opens successfully, yet its first read already gives null.
  Write("");
  ASSERT_EQ(f.Open(m_pPath), 1);
  EXPECT_EQ(f.ReadLine(), nullptr);
  Write("a\r\n");
  ASSERT_EQ(f.Open(m_pPath), 1);
  f.Close();
  f.Close();
  EXPECT_EQ(f.ReadLine(), nullptr);
}

}  // namespace
