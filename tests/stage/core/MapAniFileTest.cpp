// The .man and .dfs readers against the stage writer: cuts at the field boundaries, the
// name, counts the bytes cannot hold, positions naming no file, pair limits.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DigitalZoneFile.h"
#include "MapAniFile.h"
#include "StageWriter.h"

namespace {

// Two files, three positions: offsets 0 version, 1 name, 31 file count, 35 and 85 names,
// 135 position count, 139, 151, 163 positions, 175 the end.
SStageManDesc SmallMan() {
  // The name belongs to stage 1, the number the tests pass to Read. The second position names file
  // 1 and has a negative x, so a swapped index or a lost sign would show.
  SStageManDesc d;
  d.s_nVersion = 3;
  d.s_strName = "ice.man";
  d.s_vFiles = {"snow.dms", "Bird.DMS"};
  d.s_vPositions = {{0, 10, 20}, {1, -30, 40}, {0, 50, 60}};
  return d;
}

TEST(ManFile, ReadsFilesAndPositions) {
  const std::vector<uint8_t> v = WriteStageMan(SmallMan());
  // 1 version + 30 name + 4 count + 2 * 50 file names + 4 count + 3 * 12 positions = 175.
  ASSERT_EQ(v.size(), 175u);
  CMapAniFile f;
  ASSERT_EQ(f.Read(v.data(), v.size(), 1), eManOk);
  EXPECT_EQ(f.GetData().s_Version, 3);
  ASSERT_EQ(f.GetFileCount(), 2u);
  EXPECT_STREQ(f.GetFileName(1), "Bird.DMS");
  ASSERT_EQ(f.GetPositionCount(), 3u);
  EXPECT_EQ(f.GetPosition(1).s_Index, 1u);
  EXPECT_EQ(f.GetPosition(1).s_X, -30);
  EXPECT_EQ(f.GetPosition(2).s_Y, 60);
}

// A file length and the error it must give. At 134 the names have 99 of their 100 bytes, and at
// 174 the positions have 35 of 36, so both are answered as errors of the count before them.
struct SManCut {
  size_t s_nLength;
  EManRead s_eExpected;
};

class ManCut : public ::testing::TestWithParam<SManCut> {};

// A refused file leaves both counts at 0, so nothing read before the cut can be used by a caller
// who ignores the result.
TEST_P(ManCut, GivesTheBoxOfTheFieldCut) {
  std::vector<uint8_t> v = WriteStageMan(SmallMan());
  v.resize(GetParam().s_nLength);
  CMapAniFile f;
  EXPECT_EQ(f.Read(v.data(), v.size(), 1), GetParam().s_eExpected);
  EXPECT_EQ(f.GetFileCount(), 0u);
  EXPECT_EQ(f.GetPositionCount(), 0u);
}

// A cut inside the names or positions leaves a count the bytes cannot hold.
INSTANTIATE_TEST_SUITE_P(Boundaries, ManCut,
                         ::testing::Values(SManCut{0, eManVersion}, SManCut{1, eManNameRead},
                                           SManCut{31, eManFileCount}, SManCut{35, eManFileCount},
                                           SManCut{134, eManFileCount}, SManCut{135, eManPositionCount},
                                           SManCut{139, eManPositionCount}, SManCut{174, eManPositionCount}));

// Byte 135 is the low byte of the little-endian position count. The 12 bytes of the third position
// are then left over at the end, which is accepted.
TEST(ManFile, CountBelowTheRecordsReadsThatMany) {
  std::vector<uint8_t> v = WriteStageMan(SmallMan());
  v[135] = 2;
  CMapAniFile f;
  EXPECT_EQ(f.Read(v.data(), v.size(), 1), eManOk);
  EXPECT_EQ(f.GetPositionCount(), 2u);
}

TEST(ManFile, BoxTexts) {
  EXPECT_STREQ(ManReadText(eManIndex), "Read m_pMapAniPosition.s_Index Error!");
  EXPECT_STREQ(ManReadText(eManFileName), "Read m_pMapAniFileName.s_filename Error!");
  // A wrong name has a caption of its own, unlike the failed read of a field on the next line.
  EXPECT_STREQ(ManReadCaption(eManNameMismatch), "Map Open Error");
  EXPECT_STREQ(ManReadCaption(eManVersion), "Error");
}

TEST(ManFile, PositionNamingNoFileIsSkipped) {
  SStageManDesc d = SmallMan();
  // Index 2 is one past the last of two files. The 0xFFFFFFFF added next would pass as -1 in a
  // signed comparison with the count.
  d.s_vPositions[1].s_nIndex = 2;
  d.s_vPositions.push_back({0xFFFFFFFFu, 1, 1});
  const std::vector<uint8_t> v = WriteStageMan(d);
  CMapAniFile f;
  ASSERT_EQ(f.Read(v.data(), v.size(), 1), eManOk);
  ASSERT_EQ(f.GetPositionCount(), 2u);
  // The kept positions close up, so the third one in the file is now at slot 1. The count in the
  // data stays at the file's 4, which makes GetPositionCount the limit for any loop over the
  // positions.
  EXPECT_EQ(f.GetPosition(1).s_X, 50);
  EXPECT_EQ(f.GetData().s_PositionCount, 4u);
}

// One reader object serves all the reads, so each Read has to start afresh after a refusal or an
// earlier success.
TEST(ManFile, NameAndCounts) {
  CMapAniFile f;
  std::vector<uint8_t> v = WriteStageMan(SmallMan());
  EXPECT_EQ(f.Read(v.data(), v.size(), 0), eManNameMismatch);
  // A stage number of 12 is answered as a wrong name, like a stage whose name differs.
  EXPECT_EQ(f.Read(v.data(), v.size(), 12), eManNameMismatch);
  SStageManDesc d = SmallMan();
  d.s_strName = "ICE.MAN";
  v = WriteStageMan(d);
  EXPECT_EQ(f.Read(v.data(), v.size(), 1), eManOk);
  // A count of 4294967295 times 50 bytes does not fit in 32 bits, so the check against the bytes
  // left must not rest on a product that wraps.
  v[31] = 0xFF, v[32] = 0xFF, v[33] = 0xFF, v[34] = 0xFF;
  EXPECT_EQ(f.Read(v.data(), v.size(), 1), eManFileCount);
  // No files, no positions: loads and holds nothing.
  d.s_vFiles.clear();
  d.s_vPositions.clear();
  v = WriteStageMan(d);
  EXPECT_EQ(f.Read(v.data(), v.size(), 1), eManOk);
  EXPECT_EQ(f.GetFileCount(), 0u);
}

TEST(ManFile, FileNameFillingItsFieldIsEnded) {
  SStageManDesc d = SmallMan();
  const std::vector<uint8_t> v0 = WriteStageMan(d);
  std::vector<uint8_t> v(v0);
  // All 50 bytes of the first name, 35..84, are now non-zero. A length of exactly 50 shows that
  // the reader adds the ending zero itself and does not run on into the second name.
  std::memset(&v[35], 'z', 50);
  CMapAniFile f;
  ASSERT_EQ(f.Read(v.data(), v.size(), 1), eManOk);
  EXPECT_EQ(std::strlen(f.GetFileName(0)), 50u);
}

// The count in the header and the number of records written are set apart, so each can be the
// larger. s_nCutBytes is then taken off the end of the file.
struct SDfsCase {
  const char* s_pWhat;
  int32_t s_nCount;
  size_t s_nRecords;
  size_t s_nCutBytes;
  int s_nResult;
  int32_t s_nRead;
};

class DfsFile : public ::testing::TestWithParam<SDfsCase> {};

TEST_P(DfsFile, ReadsWholeRecordsUpToFive) {
  const SDfsCase& c = GetParam();
  // The values depend on i, so a pair read from the wrong offset does not match.
  std::vector<SStageDfsPair> vPairs;
  for (size_t i = 0; i < c.s_nRecords; ++i)
    vPairs.push_back({int32_t(10 * i), int32_t(i), -int32_t(i), int32_t(100 + i)});
  std::vector<uint8_t> v = WriteStageDfs(c.s_nCount, vPairs);
  v.resize(v.size() - c.s_nCutBytes);
  SDigitalZoneFile f;
  EXPECT_EQ(ReadDigitalZoneFile(v.data(), v.size(), &f), c.s_nResult) << c.s_pWhat;
  EXPECT_EQ(f.s_nPairsRead, c.s_nRead) << c.s_pWhat;
  for (int32_t i = 0; i < f.s_nPairsRead; ++i) {
    EXPECT_EQ(f.s_aPairs[i].s_FirstX, 10 * i);
    EXPECT_EQ(f.s_aPairs[i].s_SecondY, 100 + i);
  }
  // Slots behind the last pair read must be 0, also when the file is refused.
  for (int32_t i = f.s_nPairsRead; i < kDfsMaxPairs; ++i) EXPECT_EQ(f.s_aPairs[i].s_FirstX, 0);
}

// The pairs read are the smallest of the count, the whole records present and 5: count 4 with 2
// records gives 2, and 3 records less one byte give 2. A negative count gives no pairs but still
// succeeds; only a header that is not whole returns 0.
INSTANTIATE_TEST_SUITE_P(Pairs, DfsFile,
                         ::testing::Values(SDfsCase{"none", 0, 0, 0, 1, 0}, SDfsCase{"two", 2, 2, 0, 1, 2},
                                           SDfsCase{"five", 5, 5, 0, 1, 5}, SDfsCase{"seven", 7, 7, 0, 1, 5},
                                           SDfsCase{"count above records", 4, 2, 0, 1, 2},
                                           SDfsCase{"last record cut", 3, 3, 1, 1, 2},
                                           SDfsCase{"negative count", -1, 2, 0, 1, 0},
                                           SDfsCase{"header cut", 0, 0, 1, 0, 0},
                                           SDfsCase{"empty", 0, 0, 36, 0, 0}));

}  // namespace
