// CCabinet over the system decoder: a packed tree with sub-folders, replacing an
// existing file, hostile stored names (escapes, devices in any encoding, overlong
// paths) refused while the rest extract, and the checks.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CabWriter.h"
#include "Cabinet.h"
#include "Directory.h"
#include "TestDir.h"

namespace {

// Written at build time by the system's cabinet packer from the files in src\.
std::string Fixture(const std::string& strRel) { return CTestDir::ExeFolder() + "\\fixtures\\cab\\" + strRel; }

// Writes the members as a cabinet at strCab and readies cab to extract it into strOut;
// IsCabinet's result, or 999 when the file or the context could not be made.
DWORD OpenWritten(Kestal::CCabinet& cab, const std::string& strCab, const std::vector<SCabMember>& vMembers,
                  const std::string& strOut) {
  std::vector<uint8_t> vCab = CCabWriter::Write(vMembers);
  if (!CTestDir::WriteAll(strCab, std::string(vCab.begin(), vCab.end())) || cab.Open(cpuUNKNOWN) != 0)
    return 999;
  cab.SetDestination(strOut.c_str());
  return cab.IsCabinet(strCab.c_str());
}

TEST(CCabinet, ExtractsSubFoldersAndReplacesAnExistingFile) {
  CTestDir dir("cab_tree");
  std::string strOut = dir.Path("out");
  ASSERT_TRUE(CreateDirectoryA(strOut.c_str(), NULL));
  ASSERT_TRUE(CTestDir::WriteAll(strOut + "\\top.txt", "an older and longer top file"));
  SetFileAttributesA((strOut + "\\top.txt").c_str(), FILE_ATTRIBUTE_READONLY);

  Kestal::CCabinet cab;
  ASSERT_EQ(cab.Open(cpuUNKNOWN), 0u);
  EXPECT_EQ(cab.Open(cpuUNKNOWN), 901u);
  cab.SetDestination(strOut.c_str());
  ASSERT_EQ(cab.IsCabinet(Fixture("tree.cab").c_str()), 0u);
  EXPECT_EQ(cab.GetInfo().cFiles, 3);
  ASSERT_EQ(cab.Extract(), 0u);
  EXPECT_EQ(cab.GetRefused(), 0u);
  for (const char* pRel : {"sub\\dir\\a.txt", "top.txt", "big.txt"}) {
    std::string strWant = CTestDir::ReadAll(Fixture(std::string("src\\") + pRel));
    ASSERT_NE(strWant, "<missing>") << pRel;
    EXPECT_EQ(CTestDir::ReadAll(strOut + "\\" + pRel), strWant) << pRel;
  }
  cab.Close();
  cab.Close();
}

TEST(CCabinet, HostileNamesAreRefusedAndTheRestExtracted) {
  CTestDir dir("cab_hostile");
  std::string strOut = dir.Path("one\\two\\out");
  ASSERT_EQ(Kestal::CDirectory::Make(strOut.c_str()), 0u);
  std::vector<SCabMember> vMembers = {
      {"first.txt", "first"},         {"..\\..\\x", "escaped"},  {"C:\\x", "drive"},
      {"\\x", "rooted"},              {"sub\\..\\..\\y", "up"},  {"inner\\last.txt", "last"},
      {"../slash", "slash"},          {"\xC7\xD1\\\xB1\xDB.txt", "korean"},
  };
  Kestal::CCabinet cab;
  ASSERT_EQ(OpenWritten(cab, dir.Path("hostile.cab"), vMembers, strOut), 0u);
  EXPECT_EQ(cab.Extract(), 0u);
  EXPECT_EQ(cab.GetRefused(), 5u);
  EXPECT_EQ(CTestDir::ReadAll(strOut + "\\first.txt"), "first");
  EXPECT_EQ(CTestDir::ReadAll(strOut + "\\inner\\last.txt"), "last");
  EXPECT_EQ(CTestDir::ReadAll(strOut + "\\\xC7\xD1\\\xB1\xDB.txt"), "korean");
  EXPECT_FALSE(CTestDir::Exists(dir.Path("one\\x")));
  EXPECT_FALSE(CTestDir::Exists(dir.Path("one\\two\\y")));
  EXPECT_FALSE(CTestDir::Exists(dir.Path("one\\two\\slash")));
  EXPECT_FALSE(CTestDir::Exists(strOut + "\\x"));
}

// Names marked UTF-8 are made as the characters they spell, whatever the ANSI code page
// (949 here): "한글.txt" and "폴더\\값.txt" in UTF-8 land as their CP949 spellings; a name
// unmarked keeps its code-page bytes, and a marked name that is no UTF-8 is refused.
TEST(CCabinet, NamesMarkedUtf8AreMadeAsTheirCharacters) {
  CTestDir dir("cab_utf8");
  std::string strOut = dir.Path("out");
  ASSERT_EQ(Kestal::CDirectory::Make(strOut.c_str()), 0u);
  const uint16_t kUtf = 0xA0;
  std::vector<SCabMember> vMembers = {
      {"\xED\x95\x9C\xEA\xB8\x80.txt", "hangul", kUtf},
      {"\xED\x8F\xB4\xEB\x8D\x94\\\xEA\xB0\x92.txt", "in a folder", kUtf},
      {"\xC7\xD1.txt", "code page", 0x20},
      {"\xC7\xD1\xB1.txt", "not UTF-8", kUtf},
  };
  Kestal::CCabinet cab;
  ASSERT_EQ(OpenWritten(cab, dir.Path("utf8.cab"), vMembers, strOut), 0u);
  EXPECT_EQ(cab.Extract(), 0u);
  EXPECT_EQ(cab.GetRefused(), 1u);
  EXPECT_EQ(CTestDir::ReadAll(strOut + "\\\xC7\xD1\xB1\xDB.txt"), "hangul");
  EXPECT_EQ(CTestDir::ReadAll(strOut + "\\\xC6\xFA\xB4\xF5\\\xB0\xAA.txt"), "in a folder");
  EXPECT_EQ(CTestDir::ReadAll(strOut + "\\\xC7\xD1.txt"), "code page");
}

// The names of the entries of a folder.
std::set<std::string> Entries(const std::string& strFolder) {
  std::set<std::string> names;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((strFolder + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    if (!Kestal::CDirectory::IsSelfOrParent(fd.cFileName)) names.insert(fd.cFileName);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return names;
}

TEST(CCabinet, DeviceNamesAreRefusedInEveryEncoding) {
  CTestDir dir("cab_devices");
  std::string strOut = dir.Path("out");
  ASSERT_EQ(Kestal::CDirectory::Make(strOut.c_str()), 0u);
  const uint16_t kUtf = 0xA0;  // archive, name stored as UTF-8
  std::vector<SCabMember> vMembers = {
      {"COM0.txt", "port 0"},
      {"lpt0", "printer 0"},
      {"COM\xA9\xF6.txt", "superscript 1 in CP949"},
      {"sub\\LPT\xA9\xF8", "superscript 3 in CP949, below a folder"},
      {"COM\xC2\xB2.log", "superscript 2 in UTF-8", kUtf},
      {"deep\\lpt\xC2\xB9", "superscript 1 in UTF-8, below a folder", kUtf},
      {"com\xB3", "superscript 3 in a Latin code page"},
      {"conout$.txt", "console"},
      {"com10.txt", "a name"},
      {"COM\xA9\xF9.txt", "superscript 4: a name"},
  };
  Kestal::CCabinet cab;
  ASSERT_EQ(OpenWritten(cab, dir.Path("devices.cab"), vMembers, strOut), 0u);
  EXPECT_EQ(cab.Extract(), 0u);
  EXPECT_EQ(cab.GetRefused(), 8u);
  // Only the plain names came out, and no folder was made for a refused one.
  EXPECT_EQ(Entries(strOut), (std::set<std::string>{"com10.txt", "COM\xA9\xF9.txt"}));
  EXPECT_EQ(CTestDir::ReadAll(strOut + "\\com10.txt"), "a name");
}

// Reaches the copy notification directly: the decoder itself keeps stored names short.
class CCabinetProbe : public Kestal::CCabinet {
 public:
  INT_PTR Copy(const std::string& strName) {
    std::vector<char> v(strName.begin(), strName.end());
    v.push_back(0);
    return _NotifyFileCopy(v.data());
  }
};

TEST(CCabinet, AnOverlongPathIsRefusedBeforeAnyFolderIsMade) {
  CTestDir dir("cab_long");
  std::string strOut = dir.Path("out");
  ASSERT_EQ(Kestal::CDirectory::Make(strOut.c_str()), 0u);
  CCabinetProbe cab;
  cab.SetDestination(strOut.c_str());
  std::string strLong = "first\\second\\" + std::string(Kestal::CCabinet::_cPathMax, 'a');
  EXPECT_EQ(cab.Copy(strLong), -1);
  EXPECT_EQ(Entries(strOut), std::set<std::string>());
  // A path of exactly the limit passes the check: its folders are made (the system may
  // still refuse so long a file).
  const size_t nFit = Kestal::CCabinet::_cPathMax - strOut.size() - 1;
  std::string strFit = "first\\" + std::string(nFit - 6, 'b');
  INT_PTR h = cab.Copy(strFit);
  if (h != -1) Kestal::CCabinet::_Close(h);
  EXPECT_TRUE(CTestDir::Exists(strOut + "\\first"));
}

TEST(CCabinet, AFolderThatCannotBeMadeEndsTheExtraction) {
  CTestDir dir("cab_blocked");
  std::string strOut = dir.Path("out");
  ASSERT_EQ(Kestal::CDirectory::Make(strOut.c_str()), 0u);
  ASSERT_TRUE(CTestDir::WriteAll(strOut + "\\blocked", "a file where a folder should go"));
  Kestal::CCabinet cab;
  ASSERT_EQ(OpenWritten(cab, dir.Path("blocked.cab"),
                        {{"before.txt", "before"}, {"blocked\\x.txt", "x"}, {"after.txt", "after"}}, strOut),
            0u);
  EXPECT_EQ(cab.Extract(), static_cast<DWORD>(FDIERROR_USER_ABORT));
  EXPECT_EQ(CTestDir::ReadAll(strOut + "\\before.txt"), "before");  // extracted before stays
  EXPECT_FALSE(CTestDir::Exists(strOut + "\\after.txt"));
}

TEST(CCabinet, IsCabinetOfATextFileKeepsTheRememberedCabinet) {
  CTestDir dir("cab_text");
  std::string strText = dir.Path("notes.txt");
  ASSERT_TRUE(CTestDir::WriteAll(strText, "just some text, not a cabinet at all\r\n"));
  Kestal::CCabinet cab;
  EXPECT_EQ(cab.IsCabinet(strText.c_str()), 901u);
  ASSERT_EQ(cab.Open(cpuUNKNOWN), 0u);
  EXPECT_EQ(cab.IsCabinet(nullptr), 902u);
  EXPECT_NE(cab.Extract(), 0u);  // nothing remembered yet
  cab.SetDestination(dir.Path().c_str());
  // Forward slashes are read as backslashes.
  std::string strCab = Fixture("tree.cab");
  for (char& c : strCab) c = c == '\\' ? '/' : c;
  ASSERT_EQ(cab.IsCabinet(strCab.c_str()), 0u);
  EXPECT_EQ(cab.IsCabinet(strText.c_str()), static_cast<DWORD>(FDIERROR_NOT_A_CABINET));
  EXPECT_NE(cab.IsCabinet(dir.Path("missing.cab").c_str()), 0u);
  EXPECT_EQ(cab.IsCabinet(nullptr), 902u);
  ASSERT_EQ(cab.Extract(), 0u);  // still the tree
  EXPECT_TRUE(CTestDir::Exists(dir.Path("sub\\dir\\a.txt")));
}

TEST(CCabinet, OpenCallbackRefusesTextModeAndOverlongPaths) {
  CTestDir dir("cab_open");
  std::string strPath = dir.Path("f.bin");
  std::vector<char> v(strPath.begin(), strPath.end());
  v.push_back(0);
  EXPECT_EQ(Kestal::CCabinet::_Open(v.data(), 0x4000 | 0x0100 | 0x0001, 0x0180), -1);
  std::vector<char> vLong(1100, 'a');
  vLong.push_back(0);
  EXPECT_EQ(Kestal::CCabinet::_Open(vLong.data(), 0x0100 | 0x0001, 0x0180), -1);
  INT_PTR h = Kestal::CCabinet::_Open(v.data(), 0x8000 | 0x0100 | 0x0001, 0x0180);
  ASSERT_NE(h, -1);
  char data[] = "abc";
  EXPECT_EQ(Kestal::CCabinet::_Write(h, data, 3), 3u);
  EXPECT_EQ(Kestal::CCabinet::_Seek(h, 0, 1), 3);
  EXPECT_EQ(Kestal::CCabinet::_Seek(h, 0, 3), -1);
  EXPECT_EQ(Kestal::CCabinet::_Close(h), 0);
  EXPECT_EQ(CTestDir::ReadAll(strPath), "abc");
}

}  // namespace
