// The version lists: LIST.UDT splitting (line ends, a cut last line, bounded fields, odd
// numbers), update.fid records, the written text, the stable sort and the folder macros.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VersionList.h"

namespace {

std::vector<SVersionRecord> List(const std::string& s) {
  std::vector<SVersionRecord> v;
  ParseListText(s.data(), s.size(), &v);
  return v;
}

// snprintf cuts and terminates, so an overlong name can't overrun the record; the casts keep the
// low 16 bits, unsigned for s_nFirst and signed for s_nFileId.
SVersionRecord Record(int nFirst, int nId, const char* pName, const char* pTarget) {
  SVersionRecord r = {};
  r.s_nFirst = uint16_t(nFirst);
  r.s_nFileId = int16_t(nId);
  std::snprintf(r.s_szName, sizeof(r.s_szName), "%s", pName);
  std::snprintf(r.s_szTarget, sizeof(r.s_szTarget), "%s", pTarget);
  return r;
}

TEST(VersionList, SplitsRecordsAtBarsOnly) {
  // Spaces inside a name belong to it, while those around a number, as in the third record, are
  // passed over.
  const std::vector<SVersionRecord> v =
      List("1|0|list.udt|<TARGETDIR>\\|\r\n2|5|a b.dat|<TARGETDIR>\\data\\|\r\n 3 |-2|c.exe|<WINDIR>\\|");
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[1].s_nFirst, 2);
  EXPECT_EQ(v[1].s_nFileId, 5);
  EXPECT_STREQ(v[1].s_szName, "a b.dat");
  EXPECT_STREQ(v[1].s_szTarget, "<TARGETDIR>\\data\\");
  EXPECT_EQ(v[2].s_nFirst, 3);
  EXPECT_EQ(v[2].s_nFileId, -2);  // the last line needs no line end
}

TEST(VersionList, LastLineWithoutItsFourthBarIsIgnored) {
  // The second line has three bars, so its target has no end and the record is dropped.
  EXPECT_EQ(List("1|1|a|b|\r\n2|2|c|d\r\n").size(), 1u);
  EXPECT_TRUE(List("").empty());
}

TEST(VersionList, FieldsAreBoundedAndNumbersCut) {
  const std::string strLong(400, 'n');
  // Numbers keep their low 16 bits: 70000 - 65536 = 4464 in the unsigned s_nFirst, 40000 - 65536 =
  // -25536 in the signed s_nFileId. The 400-character name is cut to 259, and the record after it
  // is still found.
  const std::vector<SVersionRecord> v = List("70000|x12|" + strLong + "|t|\r\n+7|40000|a|b|");
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(std::string(v[0].s_szName), strLong.substr(0, 259));
  EXPECT_EQ(v[0].s_nFirst, uint16_t(70000));
  EXPECT_EQ(v[0].s_nFileId, 0);  // not a number
  EXPECT_EQ(v[1].s_nFirst, 7);
  EXPECT_EQ(v[1].s_nFileId, int16_t(uint16_t(40000)));
}

TEST(VersionList, FidRecordsAndTheirEnds) {
  std::vector<SVersionRecord> v;
  // Fields are parted by blanks here. The third record ends after its name and still counts, with
  // an empty target.
  const std::string s = "1 3 a.dat <TARGETDIR>\\\n2 0 old.fid <TARGETDIR>\\\n 9 7 b.dat\n";
  EXPECT_EQ(ParseFidText(s.data(), s.size(), &v), 3u);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_STREQ(v[2].s_szName, "b.dat");
  EXPECT_STREQ(v[2].s_szTarget, "");  // cut short: cleared
  v.clear();
  // Reading stops at the x, where a number belongs, so the well-formed third record is not reached
  // and the count is 1.
  const std::string strBad = "1 3 a.dat t\nx 4 b c\n5 5 c d\n";
  EXPECT_EQ(ParseFidText(strBad.data(), strBad.size(), &v), 1u);
}

TEST(VersionList, WrittenTextNamesTheListItself) {
  // The record with id 0 is written as list.udt in place of its own name; the other keeps a.dat.
  // 65535 and -3 check that the unsigned and the signed field survive the way out and back.
  const std::vector<SVersionRecord> v = {Record(65535, 0, "old.fid", "<TARGETDIR>\\"), Record(2, -3, "a.dat", "t\\")};
  EXPECT_EQ(FormatListText(v), "65535|0|list.udt|<TARGETDIR>\\|\r\n2|-3|a.dat|t\\|\r\n");
  const std::vector<SVersionRecord> vBack = List(FormatListText(v));
  ASSERT_EQ(vBack.size(), 2u);
  EXPECT_EQ(vBack[0].s_nFirst, 65535);
  EXPECT_EQ(vBack[1].s_nFileId, -3);
}

TEST(VersionList, SortIsStableAndSigned) {
  // By id the order is b (-1), d (0), then a and c, which share 5 and keep their order. Compared
  // as unsigned, -1 would be 65535 and b would come last. The target's old content is replaced.
  std::vector<SVersionRecord> vSource = {Record(1, 5, "a", ""), Record(2, -1, "b", ""), Record(3, 5, "c", ""),
                                         Record(4, 0, "d", "")};
  std::vector<SVersionRecord> vTarget = {Record(9, 9, "old", "")};
  EXPECT_EQ(SortVersionList(&vTarget, &vSource), 4u);
  EXPECT_TRUE(vSource.empty());
  std::string s;
  for (const SVersionRecord& r : vTarget) s += r.s_szName;
  EXPECT_EQ(s, "bdac");
}

struct SPathRow {
  const char* s_pTarget;
  const char* s_pName;
  const char* s_pPath;  // null: refused
};

class InstalledPath : public ::testing::TestWithParam<SPathRow> {};

TEST_P(InstalledPath, ResolvesInsideItsFolderOrRefuses) {
  const SPathRow& row = GetParam();
  std::string s;
  const int n = ResolveInstalledPath(Record(0, 1, row.s_pName, row.s_pTarget), "C:\\App", "C:\\windows\\system32",
                                     "C:\\windows", &s);
  if (row.s_pPath == nullptr) {
    EXPECT_EQ(n, 0) << s;
    EXPECT_TRUE(s.empty());
  } else {
    EXPECT_EQ(n, 1);
    EXPECT_EQ(s, row.s_pPath);
  }
}

// Target and name are joined as they stand, so <TARGETDIR>\data with a.dat gives dataa.dat, though
// a bare macro gets a separator. The joined result is judged too: CO and N are ordinary names
// apart but form CON together.
INSTANTIATE_TEST_SUITE_P(
    Rows, InstalledPath,
    ::testing::Values(SPathRow{"<TARGETDIR>\\data\\", "a.dat", "C:\\App\\data\\a.dat"},
                      SPathRow{"<SYSDIR>\\", "x.dll", "C:\\windows\\system32\\x.dll"},
                      SPathRow{"<WINDIR>\\", "w.ini", "C:\\windows\\w.ini"},
                      SPathRow{"junk<TARGETDIR>\\", "a.dat", "C:\\App\\a.dat"},    // text before the macro dropped
                      SPathRow{"<WINDIR><TARGETDIR>\\", "a.dat", "C:\\App\\a.dat"},  // TARGETDIR goes first
                      SPathRow{"<TARGETDIR>", "a.dat", "C:\\App\\a.dat"},           // kept inside the folder
                      SPathRow{"<TARGETDIR>\\data", "a.dat", "C:\\App\\dataa.dat"},  // as the list says
                      SPathRow{"C:\\Other\\", "a.dat", nullptr},                     // no macro
                      SPathRow{"<TARGETDIR>\\..\\", "a.dat", nullptr},
                      SPathRow{"<TARGETDIR>\\data\\..", "a.dat", nullptr},
                      SPathRow{"<TARGETDIR>D:\\", "a.dat", nullptr},
                      SPathRow{"<TARGETDIR>\\", "..", nullptr},
                      SPathRow{"<TARGETDIR>\\", "sub\\a.dat", nullptr},
                      SPathRow{"<TARGETDIR>\\", "", nullptr},
                      SPathRow{"<TARGETDIR>\\sub\\CON\\", "a.dat", nullptr},   // devices are never opened
                      SPathRow{"<TARGETDIR>\\", "NUL.txt", nullptr},
                      SPathRow{"<TARGETDIR>\\CO", "N", nullptr},                // the join names a device
                      SPathRow{"<TARGETDIR>\\\\srv\\share\\", "a.dat", nullptr},
                      SPathRow{"<TARGETDIR>\\data.\\", "a.dat", nullptr}));

TEST(InstalledPathFolders, MissingFolderIsRefused) {
  std::string s;
  // Expanding the macro to nothing would leave \a, a path from the root of the current drive, so
  // an empty folder is refused.
  EXPECT_EQ(ResolveInstalledPath(Record(0, 1, "a", "<SYSDIR>\\"), "C:\\App", "", "C:\\windows", &s), 0);
}

}  // namespace
