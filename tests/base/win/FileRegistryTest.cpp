// CFile: replace versus append, argument checks, seek, and the exact bytes of a log
// entry; CRegistry: a round trip below the tests' own prefix and handle ownership.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "File.h"
#include "Registry.h"
#include "TestDir.h"

namespace {

// The second argument of Open is 0 for writing and 1 for reading; the third chooses between
// replacing the contents (0) and appending to them (1).
TEST(CFile, WriteReplacesAndAppendExtends) {
  CTestDir dir("file_replace");
  std::string strPath = dir.Path("a.bin");
  // Longer than the new text, so an overwrite without truncation would leave a visible tail.
  ASSERT_TRUE(CTestDir::WriteAll(strPath, "old contents that are long"));
  Kestal::CFile f;
  ASSERT_EQ(f.Open(strPath.c_str(), 0, 0), 0u);
  EXPECT_EQ(f.Write("new", 3), 0u);
  f.Close();
  EXPECT_EQ(CTestDir::ReadAll(strPath), "new");
  ASSERT_EQ(f.Open(strPath.c_str(), 0, 1), 0u);
  EXPECT_EQ(f.Write("+more", 5), 0u);
  f.Close();
  EXPECT_EQ(CTestDir::ReadAll(strPath), "new+more");
}

TEST(CFile, ReadSeekAndChecks) {
  CTestDir dir("file_read");
  std::string strPath = dir.Path("r.txt");
  ASSERT_TRUE(CTestDir::WriteAll(strPath, "0123456789"));
  Kestal::CFile f;
  char buf[16] = {0};
  // The count goes both ways: the room in the buffer on the way in, the bytes read on the way out.
  // It has to be set again before each read.
  DWORD n = sizeof(buf);
  EXPECT_EQ(f.Read(buf, n), 903u);  // closed
  EXPECT_EQ(f.Seek(0, 0), 901u);
  EXPECT_EQ(f.Open(nullptr, 1, 0), 902u);
  EXPECT_EQ(f.Open(dir.Path("none.txt").c_str(), 1, 0), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  ASSERT_EQ(f.Open(strPath.c_str(), 1, 0), 0u);
  EXPECT_TRUE(f.IsOpen());
  // The refused second Open leaves the first one in place; the reads below still use it.
  EXPECT_EQ(f.Open(strPath.c_str(), 1, 0), 901u);
  n = 0;
  EXPECT_EQ(f.Read(buf, n), 902u);
  n = 4;
  EXPECT_EQ(f.Read(nullptr, n), 901u);
  EXPECT_EQ(n, 4u);  // the count is left as it was
  n = 2;
  ASSERT_EQ(f.Read(buf, n), 0u);  // nor did the refused reads move the position
  EXPECT_EQ(std::string(buf, n), "01");
  // Origin 2 counts from the end: 10 bytes less 3 is position 7. The next read has room for 16
  // bytes but gets the 3 that are left, and reports success.
  EXPECT_EQ(f.Seek(-3, 2), 0u);
  n = sizeof(buf);
  ASSERT_EQ(f.Read(buf, n), 0u);
  EXPECT_EQ(std::string(buf, n), "789");
  EXPECT_EQ(f.Write("x", 1), static_cast<DWORD>(ERROR_ACCESS_DENIED));  // opened for reading
  f.Close();
  f.Close();
  EXPECT_FALSE(f.IsOpen());
}

// "YYYY/MM/DD hh:mm:ss " made of digits and separators in their places.
void ExpectStamp(const std::string& s) {
  // Ten characters of date, a space, eight of time and a space. The assertion also keeps the loop
  // below inside the string; when it fails, it ends this helper and not the calling test.
  ASSERT_GE(s.size(), 20u);
  // A 'd' stands for any digit; every other character must match itself.
  const char* pShape = "dddd/dd/dd dd:dd:dd ";
  for (size_t i = 0; i < 20; ++i) {
    if (pShape[i] == 'd') {
      EXPECT_TRUE(s[i] >= '0' && s[i] <= '9') << "column " << i << " of " << s.substr(0, 20);
    } else {
      EXPECT_EQ(s[i], pShape[i]) << "column " << i;
    }
  }
}

TEST(CFile, LoggingWritesStampMessageAndDumpBytes) {
  CTestDir dir("file_log");
  std::string strPath = dir.Path("log.txt");
  Kestal::CFile f;
  ASSERT_EQ(f.Open(strPath.c_str(), 0, 1), 0u);
  f.Logging(nullptr, 0, "n=%d %s", 5, "five");
  // 25 bytes, no message: the lone line feed, then a line of 20 and a line of 5.
  const uint8_t aData[25] = {0x4a, 0x00, 0x7f, 0x80, 0xff, 0x20, 0x61, 0x39, 0x2e, 0x0a,
                             0x3c, 0x41, 0x5a, 0x7a, 0x30, 0xc7, 0x10, 0x9b, 0x01, 0xaf,
                             0x12, 0x34, 0x56, 0x78, 0x9a};
  f.Logging(aData, sizeof(aData), nullptr);
  f.Close();
  std::string s = CTestDir::ReadAll(strPath);
  // Each hex digit is '0' plus its value, so ten to fifteen come out as ':' to '?': 0x4a is "4:"
  // and 0x7f is "7?". Ten bytes make a group of 20 characters. In the text column, control bytes,
  // 0x7f and some punctuation become dots, while bytes from 0x80 up stay as they are.
  std::string strLine1 = std::string(18, ' ') + "4:007?80??2061392>0:" + " " + "3<415:7:30<7109;01:?" +
                         " " + "J..\x80\xff a9...AZz0\xc7.\x9b.\xaf" + "\n";
  // The short line is padded to the full width: 18 + 10 + 32 + 5 + 15 and the line feed make 81,
  // so the text column starts at the same place in both lines.
  std::string strLine2 =
      std::string(18, ' ') + "123456789:" + std::string(32, ' ') + ".4Vx\x9a" + std::string(15, ' ') + "\n";
  // In order: stamp, "n=5 five" with its line feed, second stamp, lone line feed and two dump
  // lines. The offsets 29, 49 and 50 below are running sums of these parts.
  ASSERT_EQ(s.size(), 20u + 9 + 20 + 1 + 81 + 81);
  ExpectStamp(s);
  EXPECT_EQ(s.substr(20, 9), "n=5 five\n");
  ExpectStamp(s.substr(29));
  EXPECT_EQ(s.substr(49, 1), "\n");
  EXPECT_EQ(s.substr(50), strLine1 + strLine2);
}

TEST(CFile, LoggingCutsALongMessage) {
  CTestDir dir("file_log_long");
  std::string strPath = dir.Path("log.txt");
  Kestal::CFile f;
  ASSERT_EQ(f.Open(strPath.c_str(), 0, 0), 0u);
  // The two bytes added next fall at offsets 1023 and 1024, so a plain cut at 1024 bytes would
  // keep half of the character.
  std::string strLong(1023, 'a');
  strLong += "\xC7\xD1";  // a double-byte character across the limit is left out whole
  f.Logging(nullptr, 0, "%s", strLong.c_str());
  f.Close();
  std::string s = CTestDir::ReadAll(strPath);
  EXPECT_EQ(s.substr(20), std::string(1023, 'a') + "\n");
}

TEST(CFile, LoggingOnAClosedFileWritesNothing) {
  CTestDir dir("file_log_closed");
  std::string strPath = dir.Path("log.txt");
  const std::string strBefore = "an earlier entry\n";
  // The file has contents beforehand, so that both an added entry and a truncation would show at
  // the end.
  ASSERT_TRUE(CTestDir::WriteAll(strPath, strBefore));
  const uint8_t aData[64] = {0x41, 0x00, 0xff};
  std::string strLong(3000, 'm');
  {
    Kestal::CFile f;  // never opened
    f.Logging(aData, sizeof(aData), "x %d %s", 1, "y");
    f.Logging(nullptr, 0, nullptr);
    EXPECT_FALSE(f.IsOpen());
  }
  {
    Kestal::CFile f;  // opened on the file, then closed
    ASSERT_EQ(f.Open(strPath.c_str(), 0, 1), 0u);
    f.Close();
    f.Logging(aData, sizeof(aData), "%s", strLong.c_str());
    // The length is far beyond the 64 bytes of the array, so the check for a closed file has to
    // come before any access to the data.
    f.Logging(aData, 0xFFFFFFFFu, nullptr);  // the bytes are not even read
    EXPECT_FALSE(f.IsOpen());
  }
  {
    Kestal::CFile f;  // an open that failed leaves it closed
    EXPECT_NE(f.Open(dir.Path("no\\such\\folder\\log.txt").c_str(), 0, 1), 0u);
    f.Logging(aData, sizeof(aData), "after a failed open");
    EXPECT_FALSE(f.IsOpen());
  }
  EXPECT_EQ(CTestDir::ReadAll(strPath), strBefore);
  // The failed open did not create the missing folders either.
  EXPECT_FALSE(CTestDir::Exists(dir.Path("no")));
}

const char* const kTestKey = "Software\\Q7Test\\Registry";

TEST(CRegistry, RoundTripAndReadOnlyOpenStillWrites) {
  // Clears what an interrupted run may have left, or the first Open below would find the key. The
  // result is ignored because the key is normally absent.
  RegDeleteKeyA(HKEY_CURRENT_USER, kTestKey);
  Kestal::CRegistry reg;
  // With 0 as the third argument a missing key is an error; with 1 it is created.
  EXPECT_EQ(reg.Open(kTestKey, HKEY_CURRENT_USER, 0, 0), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  ASSERT_EQ(reg.Open(kTestKey, HKEY_CURRENT_USER, 1, 0), 0u);
  EXPECT_EQ(reg.Open(kTestKey, HKEY_CURRENT_USER, 1, 0), 901u);  // one key at a time
  DWORD nLang = 1;
  EXPECT_EQ(reg.Write("Language", reinterpret_cast<const BYTE*>(&nLang), 4, REG_DWORD), 0u);
  const char szPath[] = "C:\\Games\\Q7";
  // sizeof counts the closing zero, so 12 bytes are stored for 11 characters, and the read below
  // reports the same 12.
  EXPECT_EQ(reg.Write("PATH", reinterpret_cast<const BYTE*>(szPath), sizeof(szPath), REG_SZ), 0u);
  reg.Close();

  ASSERT_EQ(reg.Open(kTestKey, HKEY_CURRENT_USER, 0, 0), 0u);
  DWORD nRead = 0, nLen = 4;
  EXPECT_EQ(reg.Read("Language", reinterpret_cast<BYTE*>(&nRead), nLen), 0u);
  EXPECT_EQ(nRead, 1u);
  char szRead[256] = {0};
  nLen = sizeof(szRead);
  EXPECT_EQ(reg.Read("PATH", reinterpret_cast<BYTE*>(szRead), nLen), 0u);
  EXPECT_EQ(nLen, sizeof(szPath));
  EXPECT_STREQ(szRead, szPath);
  // Two bytes cannot hold the 12 stored; the read fails instead of passing off a part as the
  // value.
  nLen = 2;
  EXPECT_EQ(reg.Read("PATH", reinterpret_cast<BYTE*>(szRead), nLen), static_cast<DWORD>(ERROR_MORE_DATA));
  nLen = 4;
  EXPECT_EQ(reg.Read("Missing", reinterpret_cast<BYTE*>(&nRead), nLen), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // Opened for reading only; a write gets its own write access.
  DWORD nShot = 8;
  EXPECT_EQ(reg.Write("ScreenShot", reinterpret_cast<const BYTE*>(&nShot), 4, REG_DWORD), 0u);
  nLen = 4;
  EXPECT_EQ(reg.Read("ScreenShot", reinterpret_cast<BYTE*>(&nRead), nLen), 0u);
  EXPECT_EQ(nRead, 8u);
  reg.Close();
  reg.Close();
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, kTestKey), ERROR_SUCCESS);
}

// The last argument hands the root handle over to the object. With 1, Close closes the parent
// along with the child, so the caller must not close it again; the test above passes 0 with a
// predefined root.
TEST(CRegistry, CloseAlsoClosesAnOpenedRoot) {
  HKEY hParent = 0;
  // A handle opened just for this test, so that its closing can be observed without disturbing
  // another user of it.
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Q7Test", 0, NULL, 0, KEY_READ | KEY_WRITE, NULL,
                            &hParent, NULL),
            ERROR_SUCCESS);
  {
    Kestal::CRegistry reg;
    ASSERT_EQ(reg.Open("Child", hParent, 1, 1), 0u);
    reg.Close();
  }
  DWORD nKeys = 0;
  // A query on the parent fails with an invalid handle, which shows that it was closed too.
  EXPECT_EQ(RegQueryInfoKeyA(hParent, NULL, NULL, NULL, &nKeys, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
            ERROR_INVALID_HANDLE);
  // Deleted by its path from the predefined root, since hParent can no longer be used.
  RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Q7Test\\Child");
}

}  // namespace
