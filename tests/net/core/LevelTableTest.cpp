/*
 * Checks the level data file and the table read from it against numbers worked out by hand.
 * CLvDataWriter fills the cells and gives them as bytes or as a file; CLevelTable loads either
 * form and answers for levels, points, gaps and bonuses. The first test looks at the bytes without
 * the reader, so that the same mistake in both sides cannot cancel out. The others go through the
 * table, with the demo values or with a few cells set for one edge case.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "LevelTable.h"
#include "LvDataWriter.h"

namespace {

// Byte offsets worked out by hand: cell c starts at 8c; its value v (little-endian bytes
// v0..v3) is stored as v0 v0 v1 v1 v2 v2 v3 v3.
TEST(LvDataFile, BytesAtHandComputedOffsets) {
  CLvDataWriter w;
  w.SetValues(0x11223344, 0, 0);           // cell 19 -> offset 152
  // Negative values are two's complement: -2 is FE FF FF FF before the bytes are doubled.
  w.SetGap(-20, -2);                       // cell 0 -> offset 0
  w.SetLevelPoints(1, 40, 0x01020304);     // cell 25 + 123 + 40 = 188 -> offset 1504
  w.SetStep(7, 0x0102);                    // cell 66 + 861 = 927 -> offset 7416
  // The low byte 0x80 has its top bit set, so a sign extension in the writer would show up as FF
  // in the bytes after it.
  w.SetAboveValues(7, 5, 0x7F000080);      // cells 968 (offset 7744) and 1009 (offset 8072)
  std::vector<uint8_t> v = w.Build();
  // 1010 cells of 8 bytes; the last, cell 1009, starts at 8072.
  ASSERT_EQ(8080u, v.size());
  const uint8_t a152[8] = {0x44, 0x44, 0x33, 0x33, 0x22, 0x22, 0x11, 0x11};
  const uint8_t a0[8] = {0xFE, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  const uint8_t a1504[8] = {0x04, 0x04, 0x03, 0x03, 0x02, 0x02, 0x01, 0x01};
  const uint8_t a7416[8] = {0x02, 0x02, 0x01, 0x01, 0, 0, 0, 0};
  const uint8_t a7744[8] = {0x05, 0x05, 0, 0, 0, 0, 0, 0};
  const uint8_t a8072[8] = {0x80, 0x80, 0, 0, 0, 0, 0x7F, 0x7F};
  EXPECT_EQ(0, std::memcmp(a152, &v[152], 8));
  EXPECT_EQ(0, std::memcmp(a0, &v[0], 8));
  EXPECT_EQ(0, std::memcmp(a1504, &v[1504], 8));
  EXPECT_EQ(0, std::memcmp(a7416, &v[7416], 8));
  EXPECT_EQ(0, std::memcmp(a7744, &v[7744], 8));
  EXPECT_EQ(0, std::memcmp(a8072, &v[8072], 8));
  // Bytes 8 to 151 are cells 1 to 18, which were not set and have to stay zero.
  for (size_t i = 8; i < 152; ++i) ASSERT_EQ(0, v[i]) << i;
}

class LevelTableDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Writer.SetDemo();
    // The changes come after SetDemo, which would otherwise write over them.
    m_Writer.SetStep(2, 0);
    m_Writer.SetStep(3, -5);
    m_Writer.SetAboveValues(4, 77, 88);
    m_Writer.SetBonus(3, 44);
    ASSERT_TRUE(m_Writer.Write(kPath));
    int nOwner = 0;
    ASSERT_TRUE(m_Table.Load(&nOwner, kPath));
  }
  // Runs after a failed SetUp as well, so the file does not stay behind.
  void TearDown() override { std::remove(kPath); }

  static constexpr const char* kPath = "net_fixture_lvdata.tlv";
  CLvDataWriter m_Writer;
  CLevelTable m_Table;
};

TEST_F(LevelTableDemo, LevelsUpToForty) {
  EXPECT_EQ(0u, m_Table.GetLevel(0, -5));
  EXPECT_EQ(0u, m_Table.GetLevel(0, 99));
  EXPECT_EQ(1u, m_Table.GetLevel(0, 100));
  EXPECT_EQ(1u, m_Table.GetLevel(0, 199));
  EXPECT_EQ(39u, m_Table.GetLevel(1, 39 * 110));
  EXPECT_EQ(40u, m_Table.GetLevel(0, 4000));  // exactly the level-40 points
  EXPECT_EQ(4400, m_Table.GetLevelPoints(0, 40) + 400);
  EXPECT_EQ(110, m_Table.GetLevelPoints(1, 1));
}

TEST_F(LevelTableDemo, LevelsAboveForty) {
  EXPECT_EQ(40u, m_Table.GetLevel(0, 4199));
  EXPECT_EQ(41u, m_Table.GetLevel(0, 4200));
  EXPECT_EQ(45u, m_Table.GetLevel(1, 4400 + 5 * 220));
  EXPECT_EQ(4400, m_Table.GetLevelPoints(0, 42));
  EXPECT_EQ(4400 + 220, m_Table.GetLevelPoints(1, 41));
  EXPECT_EQ(1040u, m_Table.GetLevel(7, 6800 + 340 * 1000));
  EXPECT_EQ(40u + (2147483647u - 4000u) / 200u, m_Table.GetLevel(0, 2147483647));
  // The points for so high a level do not fit in an int32_t, and the result stops at its largest
  // value.
  EXPECT_EQ(2147483647, m_Table.GetLevelPoints(0, 0xFFFFFFFFu));
}

TEST_F(LevelTableDemo, StepZeroOrBelowGivesNoLevelAboveForty) {
  // A step of 0 cannot be divided by, so the level stays at 40 however many points there are.
  EXPECT_EQ(40u, m_Table.GetLevel(2, 2147483647));
  EXPECT_EQ(40u, m_Table.GetLevel(3, 2147483647));
  // With no usable step, level 45 costs the same as level 40: 120 * 40 = 4800.
  EXPECT_EQ(120 * 40, m_Table.GetLevelPoints(2, 45));
}

TEST_F(LevelTableDemo, ValuesGapsAndBonus) {
  EXPECT_EQ(5, m_Table.GetValueA());
  EXPECT_EQ(10, m_Table.GetValueB());
  EXPECT_EQ(20, m_Table.GetValueC());
  EXPECT_EQ(-6, m_Table.GetGapPoints(-20));
  EXPECT_EQ(-4, m_Table.GetGapPoints(-7));
  EXPECT_EQ(10, m_Table.GetGapPoints(0));
  EXPECT_EQ(28, m_Table.GetGapPoints(9));
  EXPECT_EQ(30, m_Table.GetGapPoints(10));
  // Each bonus holds until the next limit: 50 starts the first, 200 the last, and 5000 still gets
  // that one.
  EXPECT_EQ(0, m_Table.GetBonus(49));
  EXPECT_EQ(10, m_Table.GetBonus(50));
  EXPECT_EQ(20, m_Table.GetBonus(100));
  EXPECT_EQ(30, m_Table.GetBonus(199));
  EXPECT_EQ(44, m_Table.GetBonus(200));
  EXPECT_EQ(44, m_Table.GetBonus(5000));
  EXPECT_EQ(7, m_Table.GetLevelValue(5, 7));
  EXPECT_EQ(14, m_Table.GetLevelValue2(5, 7));
  // Above level 40 a line has one value of each sort, so levels 41 and 90 read the same cells.
  EXPECT_EQ(77, m_Table.GetLevelValue(4, 41));
  EXPECT_EQ(88, m_Table.GetLevelValue2(4, 90));
}

TEST_F(LevelTableDemo, LinesOutsideTheTableReadZero) {
  EXPECT_EQ(0u, m_Table.GetLevel(8, 5000));
  EXPECT_EQ(0, m_Table.GetLevelPoints(8, 3));
  EXPECT_EQ(0, m_Table.GetLevelValue(0xFFFFFFFFu, 3));
  EXPECT_EQ(0, m_Table.GetLevelValue2(9, 50));
}

TEST(LevelTable, LoadFailuresAndShortFiles) {
  CLevelTable t;
  int nOwner = 0;
  EXPECT_FALSE(t.Load(nullptr, "net_fixture_missing.tlv"));
  EXPECT_FALSE(t.Load(&nOwner, "net_fixture_missing.tlv"));
  CLvDataWriter w;
  w.SetDemo();
  w.SetLevelPoints(0, 1, 0x030201);
  std::vector<uint8_t> v = w.Build();
  // Three bytes of cell 26 are 01 01 02: the low byte twice and the first copy of the second. That
  // is enough for 0x0201, while the 03 is cut off.
  t.LoadBytes(v.data(), 8 * 26 + 3);  // through cell 25 and three bytes of cell 26
  EXPECT_EQ(5, t.GetValueA());
  EXPECT_EQ(0x0201, t.GetLevelPoints(0, 1));
  EXPECT_EQ(0, t.GetLevelPoints(0, 2));
  EXPECT_EQ(40u, t.GetLevel(0, 1000));  // no level-40 points and no step left
}

TEST(LevelTable, HugeSpanAboveFortyDoesNotWrap) {
  CLvDataWriter w;
  // Written as a subtraction because 2147483648 does not fit in an int.
  w.SetLevelPoints(0, 40, -2147483647 - 1);
  w.SetStep(0, 1);
  std::vector<uint8_t> v = w.Build();
  CLevelTable t;
  t.LoadBytes(v.data(), static_cast<uint32_t>(v.size()));
  // The span is 2147483647 + 2147483648 = 4294967295 steps of 1. Adding 40 would wrap to 39 in 32
  // bits, so the level is held at the maximum.
  EXPECT_EQ(0xFFFFFFFFu, t.GetLevel(0, 2147483647));
}

TEST(LevelTable, PointsAndSlotPoints) {
  CLevelTable t;
  t.SetPoints(10);
  t.AddPoints(5);
  EXPECT_EQ(15, t.GetPoints());
  // 15 more than the largest int32_t would overflow; the sum stays at the maximum.
  t.AddPoints(2147483647);
  EXPECT_EQ(2147483647, t.GetPoints());
  t.ClearPoints();
  EXPECT_EQ(0, t.GetPoints());
  t.SetSlotPoints(7, 3);
  // Slots are 0 to 7: a write to slot 8 is dropped, and reading it gives 0.
  t.SetSlotPoints(8, 4);
  EXPECT_EQ(3, t.GetSlotPoints(7));
  EXPECT_EQ(0, t.GetSlotPoints(8));
  t.ClearSlotPoints();
  EXPECT_EQ(0, t.GetSlotPoints(7));
}

}  // namespace
