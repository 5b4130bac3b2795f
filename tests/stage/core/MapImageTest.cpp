// The .map reader against the stage writer: offsets worked out by hand from the format,
// a cut at every field boundary, the name check, validation of the grid and the tiles,
// the pixel conversions and the tile upgrade.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "MapImage.h"
#include "StageTable.h"
#include "StageWriter.h"

namespace {

// 16 x 8 terrain (2 cells), 2 x 1 background, a 16 x 8 sheet: one opaque tile and one
// transparent tile of 8 rows (1 run, skip 2, 4 pixels: 7 words a row).
SStageMapDesc SmallMap() {
  // Both tile kinds, both grid cells and both bitmap pixels hold different values, so a field read
  // from its neighbour's place shows up.
  SStageMapDesc d = {};
  d.s_nVersion = 18;
  d.s_nMode = 16;
  d.s_strName = "seoul.map";
  d.s_nWidth = 16;
  d.s_nHeight = 8;
  d.s_nBmpWidth = 2;
  d.s_nBmpHeight = 1;
  // Numbers count from 1, as 0 is an empty cell: the left cell shows the second record, the right
  // cell the first.
  d.s_vTileNum = {2, 1};
  d.s_vImage = {0xF801, 0x07E0};
  d.s_nTileVersion = 18;
  d.s_nSheetWidth = 16;
  d.s_nSheetHeight = 8;
  d.s_nColor = 0x12345678;
  SStageTileDesc a = MakeOpaqueTile(3, 7, 0xFFDF);
  a.s_nNumber = 0xA0;
  // The transparent tile has attribute 1, strength 2, skip 2 and 4 pixels, the values looked for
  // again in the byte and field tests.
  SStageTileDesc b = MakeTransparentTile(1, 2, 2, 4, 0x0841);
  b.s_nNumber = 0xB1;
  d.s_vTiles = {a, b};
  return d;
}

// Built from single bytes since the fields are packed: the sheet width, for one, starts at the odd
// offset 61. The result is little-endian on any machine.
uint32_t At32(const std::vector<uint8_t>& v, size_t n) {
  return uint32_t(v[n]) | uint32_t(v[n + 1]) << 8 | uint32_t(v[n + 2]) << 16 | uint32_t(v[n + 3]) << 24;
}
uint16_t At16(const std::vector<uint8_t>& v, size_t n) { return uint16_t(v[n] | v[n + 1] << 8); }

// Checks the writer on its own against the format, because the other tests take its output as
// given and an error shared by writer and reader would cancel out.
TEST(MapFile, WriterMatchesOffsetsCountedByHand) {
  const std::vector<uint8_t> v = WriteStageMap(SmallMap());
  // 48 header + 2*4 grid + 2*2 bitmap + 13 sheet header + (17 + 128) + (17 + 112).
  ASSERT_EQ(v.size(), 347u);
  // The header's 48 bytes are version, mode, 30 bytes of name and four 32-bit sizes.
  EXPECT_EQ(v[0], 18);
  EXPECT_EQ(v[1], 16);
  // Ten bytes, so the zero after the name is compared too.
  EXPECT_EQ(0, std::memcmp(&v[2], "seoul.map", 10));
  EXPECT_EQ(v[31], 0);
  EXPECT_EQ(At32(v, 32), 16u);
  EXPECT_EQ(At32(v, 36), 8u);
  EXPECT_EQ(At32(v, 40), 2u);
  EXPECT_EQ(At32(v, 44), 1u);
  EXPECT_EQ(At32(v, 48), 2u);
  EXPECT_EQ(At32(v, 52), 1u);
  EXPECT_EQ(At16(v, 56), 0xF801);
  EXPECT_EQ(At16(v, 58), 0x07E0);
  EXPECT_EQ(v[60], 18);
  EXPECT_EQ(At32(v, 61), 16u);
  EXPECT_EQ(At32(v, 65), 8u);
  EXPECT_EQ(At32(v, 69), 0x12345678u);
  EXPECT_EQ(At32(v, 73), 0xA0u);
  EXPECT_EQ(At32(v, 77), 3u);
  EXPECT_EQ(At32(v, 81), 7u);
  EXPECT_EQ(v[85], 0);
  EXPECT_EQ(At16(v, 90), 0x7BEF & (0xFFDF >> 1));  // the diagonal's first pixel
  EXPECT_EQ(At16(v, 92), 0xFFDF);
  // The second record starts at 73 + 17 + 128 = 218: 17 bytes of fields and 64 opaque pixels of 2
  // bytes come before it.
  EXPECT_EQ(At32(v, 218), 0xB1u);
  EXPECT_EQ(At32(v, 222), 1u);
  EXPECT_EQ(At32(v, 226), 2u);
  EXPECT_EQ(v[230], 1);
  // The size of a transparent block is in 16-bit words: 8 rows of 7 words are 56, or 112 bytes.
  EXPECT_EQ(At32(v, 231), 56u);
  EXPECT_EQ(At16(v, 235), 1);  // run count
  EXPECT_EQ(At16(v, 237), 2);  // skip
  EXPECT_EQ(At16(v, 239), 4);  // length
  EXPECT_EQ(At16(v, 241), 0x0841);
  // A row of 7 words is 14 bytes, so the second one starts at 235 + 14 = 249.
  EXPECT_EQ(At16(v, 249), 1);  // second row
}

// Reading and writing without a change must give back each byte, including fields such as the
// colour and the tile numbers.
TEST(MapFile, ReadKeepsTheFieldsAndWritesTheSameBytes) {
  const std::vector<uint8_t> v = WriteStageMap(SmallMap());
  CMapImage m;
  ASSERT_EQ(m.Read(v.data(), v.size(), 0, 1), eMapOk);
  EXPECT_EQ(m.GetMapData().MapFileWidth, 16);
  EXPECT_EQ(m.GetGridColumns(), 2);
  EXPECT_EQ(m.GetGridRows(), 1);
  // The number is kept as the file has it, counted from 1, while GetTile counts records from 0.
  EXPECT_EQ(m.GetTileNum(0, 0), 2u);
  EXPECT_EQ(m.GetBitmap()[1], 0x07E0);
  EXPECT_EQ(m.GetTileHeader().color, 0x12345678u);
  ASSERT_EQ(m.GetTileCount(), 2u);
  EXPECT_EQ(m.GetTile(0).s_SockSung, 3u);
  EXPECT_EQ(m.GetTile(1).s_GangDo, 2);
  EXPECT_EQ(m.GetTile(1).s_size, 56u);
  EXPECT_FALSE(m.IsOldTiles() || m.NeedsTo555() || m.NeedsTo565());
  std::vector<uint8_t> w;
  m.Write(0, &w);
  EXPECT_EQ(w, v);
}

// A file length and the field whose read must fail at that length.
struct SCut {
  size_t s_nLength;
  EMapRead s_eExpected;
};

class MapCut : public ::testing::TestWithParam<SCut> {};

// After a cut the image counts as not loaded and holds no tiles, however many fields were read
// before.
TEST_P(MapCut, GivesTheBoxOfTheFieldCut) {
  std::vector<uint8_t> v = WriteStageMap(SmallMap());
  v.resize(GetParam().s_nLength);
  CMapImage m;
  EXPECT_EQ(m.Read(v.data(), v.size(), 0, 1), GetParam().s_eExpected);
  EXPECT_FALSE(m.IsLoaded());
  EXPECT_EQ(m.GetTileCount(), 0u);
}

// A length equal to a field's offset leaves nothing of that field. 31, 55, 59, 217 and 346 each
// leave one byte too few: the bitmap, for example, takes bytes 56..59 and needs a length of 60.
INSTANTIATE_TEST_SUITE_P(Boundaries, MapCut,
                         ::testing::Values(SCut{0, eMapVersion}, SCut{1, eMapMode}, SCut{2, eMapNameRead},
                                           SCut{31, eMapNameRead}, SCut{32, eMapWidth}, SCut{36, eMapHeight},
                                           SCut{40, eMapBmpWidth}, SCut{44, eMapBmpHeight}, SCut{48, eMapTileNum},
                                           SCut{55, eMapTileNum}, SCut{56, eMapImage}, SCut{59, eMapImage},
                                           SCut{60, eMapTileVersion}, SCut{61, eMapTileWidth},
                                           SCut{65, eMapTileHeight}, SCut{69, eMapTileColor},
                                           SCut{73, eMapTileNumber}, SCut{77, eMapTileSockSung},
                                           SCut{81, eMapTileGangDo}, SCut{85, eMapTileTrans},
                                           SCut{86, eMapTileSize}, SCut{90, eMapTileBits}, SCut{217, eMapTileBits},
                                           SCut{218, eMapTileNumber}, SCut{235, eMapTileBits},
                                           SCut{346, eMapTileBits}));

TEST(MapFile, BoxTextsAndCaptions) {
  EXPECT_STREQ(MapReadText(eMapTileNum), "Read m_MapData.MapTileNum Error!");
  EXPECT_STREQ(MapReadText(eMapTileColor), "ReadTileFile color");
  EXPECT_STREQ(MapReadText(eMapNameMismatch), "FileName Error!");
  EXPECT_STREQ(MapReadCaption(eMapNameMismatch), "Map Open Error");
  EXPECT_STREQ(MapReadCaption(eMapImage), "Error");
  // Values outside the enum, below it and at its count, give an empty text instead of an access
  // past the table.
  EXPECT_STREQ(MapReadText(EMapRead(-1)), "");
  EXPECT_STREQ(MapReadText(eMapReadCount), "");
}

struct SNameCase {
  const char* s_pName;
  int s_nStage;
  EMapRead s_eExpected;
};

class MapName : public ::testing::TestWithParam<SNameCase> {};

// The stage number picks the expected name, and the name in the file may have any case.
TEST_P(MapName, IsComparedLowerCasedWithinItsField) {
  SStageMapDesc d = SmallMap();
  d.s_strName = GetParam().s_pName;
  const std::vector<uint8_t> v = WriteStageMap(d);
  CMapImage m;
  EXPECT_EQ(m.Read(v.data(), v.size(), GetParam().s_nStage, 1), GetParam().s_eExpected);
}

// One letter less and one letter more are both refused, so the end of the name counts in the
// comparison. Stage numbers -1 and 10 are refused as a wrong name and not looked up.
INSTANTIATE_TEST_SUITE_P(Names, MapName,
                         ::testing::Values(SNameCase{"SEOUL.MAP", 0, eMapOk}, SNameCase{"Seoul.Map", 0, eMapOk},
                                           SNameCase{"ice.map", 0, eMapNameMismatch},
                                           SNameCase{"seoul.map", 1, eMapNameMismatch},
                                           SNameCase{"seoul.ma", 0, eMapNameMismatch},
                                           SNameCase{"seoul.mapx", 0, eMapNameMismatch},
                                           SNameCase{"seoul.map", -1, eMapNameMismatch},
                                           SNameCase{"seoul.map", 10, eMapNameMismatch}));

TEST(MapFile, NameFillingAllThirtyBytesIsComparedWithoutReadingOn) {
  std::vector<uint8_t> v = WriteStageMap(SmallMap());
  // Fills bytes 2..31, so the field has no ending zero and byte 32 already belongs to the width.
  std::memset(&v[2], 'a', 30);
  CMapImage m;
  EXPECT_EQ(m.Read(v.data(), v.size(), 0, 1), eMapNameMismatch);
}

// Fields changed after writing, each refused with its own read.
struct SPatch {
  // Overwrites s_nBytes bytes at an offset of a valid file, so the patched field is the only thing
  // wrong with it.
  const char* s_pWhat;
  size_t s_nOffset;
  uint32_t s_nValue;
  int s_nBytes;
  EMapRead s_eExpected;
};

class MapPatch : public ::testing::TestWithParam<SPatch> {};

TEST_P(MapPatch, IsRefusedWithItsFieldsBox) {
  std::vector<uint8_t> v = WriteStageMap(SmallMap());
  // Lowest byte first, the order in which the format stores its numbers.
  for (int i = 0; i < GetParam().s_nBytes; ++i) v[GetParam().s_nOffset + i] = uint8_t(GetParam().s_nValue >> (8 * i));
  CMapImage m;
  EXPECT_EQ(m.Read(v.data(), v.size(), 0, 1), GetParam().s_eExpected) << GetParam().s_pWhat;
  EXPECT_FALSE(m.IsLoaded());
}

// Each value breaks one rule. Grid number 3 is one past the two records. Skip 5 with the written
// length 4 ends at column 9 of 8. A block of 55 words is one short of its eight rows. 0x40000000
// words are 0x80000000 bytes, which no longer fits a signed 32-bit number.
INSTANTIATE_TEST_SUITE_P(
    Fields, MapPatch,
    ::testing::Values(SPatch{"negative width", 32, 0xFFFFFFF8u, 4, eMapWidth},
                      SPatch{"negative height", 36, 0x80000000u, 4, eMapHeight},
                      SPatch{"negative bitmap width", 40, 0xFFFFFFFFu, 4, eMapBmpWidth},
                      SPatch{"negative bitmap height", 44, 0xFFFFFFFFu, 4, eMapBmpHeight},
                      SPatch{"grid beyond the file", 32, uint32_t(kStageMaxSide), 4, eMapTileNum},
                      SPatch{"bitmap beyond the file", 40, 0x7FFFFFFFu, 4, eMapImage},
                      SPatch{"grid entry past the records", 48, 3, 4, eMapTileNum},
                      SPatch{"negative sheet width", 61, 0xFFFFFFF0u, 4, eMapTileWidth},
                      SPatch{"negative sheet height", 65, 0xFFFFFFF8u, 4, eMapTileHeight},
                      SPatch{"sheet of more records than the file", 61, 0x7FFFFFF8u, 4, eMapTileNumber},
                      SPatch{"transparent flag 2", 85, 2, 1, eMapTileTrans},
                      SPatch{"transparent block beyond the file", 231, 0x40000000u, 4, eMapTileBits},
                      SPatch{"rows shorter than the block", 231, 55, 4, eMapTileBits},
                      SPatch{"run beyond 8 columns", 237, 5, 2, eMapTileBits},
                      SPatch{"run longer than 8", 239, 9, 2, eMapTileBits}));

// Terrain sizes: at least one cell each way, at most the largest stage; the grid the
// sizes name is written in full where it fits, so only the size decides.
struct SSizeCase {
  const char* s_pWhat;
  int32_t s_nWidth;
  int32_t s_nHeight;
  EMapRead s_eExpected;
};

class MapSize : public ::testing::TestWithParam<SSizeCase> {};

// Sizes are divided by 8 to get cells and the rest is dropped, so a side of 7 has no cell at all
// and must be refused.
TEST_P(MapSize, IsReadOnlyWithinTheStageBounds) {
  SStageMapDesc d = SmallMap();
  d.s_nWidth = GetParam().s_nWidth;
  d.s_nHeight = GetParam().s_nHeight;
  // The product is taken in 64 bits, since the cases go up to the largest 32-bit height.
  const uint64_t nCells = uint64_t(d.s_nWidth / 8) * uint64_t(d.s_nHeight / 8);
  // Above about a million cells the grid is left empty to save memory. The case of 2 x 268435455
  // cells falls under this, and it has to be refused for its height before the grid is looked at.
  d.s_vTileNum.assign(nCells <= (1u << 20) ? size_t(nCells) : 0, 0);
  const std::vector<uint8_t> v = WriteStageMap(d);
  CMapImage m;
  EXPECT_EQ(m.Read(v.data(), v.size(), 0, 1), GetParam().s_eExpected) << GetParam().s_pWhat;
}

// Both ends of the range are tried on each side of the limit: 7 and 8 at the bottom, kStageMaxSide
// and one cell more at the top for the width.
INSTANTIATE_TEST_SUITE_P(
    Sizes, MapSize,
    ::testing::Values(SSizeCase{"no columns, 1.6 billion rows", 0, 1626931200, eMapWidth},
                      SSizeCase{"narrower than a cell", 7, 8, eMapWidth},
                      SSizeCase{"no rows", 16, 0, eMapHeight},
                      SSizeCase{"lower than a cell", 16, 7, eMapHeight},
                      SSizeCase{"one cell", 8, 8, eMapOk},
                      SSizeCase{"the widest stage", kStageMaxSide, 8, eMapOk},
                      SSizeCase{"the highest stage", 8, kStageMaxSide, eMapOk},
                      SSizeCase{"wider than any stage", kStageMaxSide + 8, 8, eMapWidth},
                      SSizeCase{"the row index's limit", 16, 2147483647, eMapHeight}));

// The 61-byte map of no cells and 1,626,931,200 rows: header and sheet header only.
TEST(MapFile, EmptyGridOfAHugeHeightIsRefused) {
  SStageMapDesc d = SmallMap();
  d.s_nWidth = 0;
  d.s_nHeight = 1626931200;
  d.s_nBmpWidth = d.s_nBmpHeight = 0;
  d.s_nSheetWidth = d.s_nSheetHeight = 0;
  d.s_vTileNum.clear();
  d.s_vImage.clear();
  d.s_vTiles.clear();
  const std::vector<uint8_t> v = WriteStageMap(d);
  // 48 bytes of header and 13 of sheet header. A grid of 0 columns needs 0 bytes whatever its
  // height, so a check against the file's length would let it pass; only the bound on the size can
  // stop it.
  ASSERT_EQ(61u, v.size());
  CMapImage m;
  EXPECT_EQ(eMapWidth, m.Read(v.data(), v.size(), 0, 1));
}

// The last argument of Read is the display: 1 for 565, 0 for 555. Mode 16 on a 555 display asks
// for one conversion and mode 15 on a 565 display for the other. The object is reused, so each
// Read has to set both flags anew.
TEST(MapFile, ModeOtherThanTheDisplaysSetsTheMatchingFlag) {
  SStageMapDesc d = SmallMap();
  std::vector<uint8_t> v = WriteStageMap(d);
  CMapImage m;
  ASSERT_EQ(m.Read(v.data(), v.size(), 0, 0), eMapOk);
  EXPECT_TRUE(m.NeedsTo555());
  EXPECT_FALSE(m.NeedsTo565());
  d.s_nMode = 15;
  v = WriteStageMap(d);
  ASSERT_EQ(m.Read(v.data(), v.size(), 0, 1), eMapOk);
  EXPECT_TRUE(m.NeedsTo565());
  d.s_nMode = 9;  // neither format: left as it is
  v = WriteStageMap(d);
  ASSERT_EQ(m.Read(v.data(), v.size(), 0, 1), eMapOk);
  EXPECT_FALSE(m.NeedsTo565() || m.NeedsTo555());
}

TEST(MapFile, To555AndBackTouchesPixelsOnlyAndIsWrittenOnce) {
  const SStageMapDesc d = SmallMap();
  const std::vector<uint8_t> v = WriteStageMap(d);
  CMapImage m;
  ASSERT_EQ(m.Read(v.data(), v.size(), 0, 0), eMapOk);
  // Converting clears the flag and sets the mode to 15 together, so the pixels and the mode
  // written to the file agree.
  m.ConvertTo555();
  EXPECT_FALSE(m.NeedsTo555());
  EXPECT_EQ(m.GetMapData().Mode, 15);
  // Red and the upper five green bits move down by one and blue stays: 0xF801 becomes 0x7C01.
  EXPECT_EQ(m.GetBitmap()[0], uint16_t(((0xF801 & 0xF800) >> 1) | ((0xF801 & 0x07C0) >> 1) | 1));
  EXPECT_EQ(m.GetBitmap()[1], uint16_t((0x07C0 >> 1)));  // lowest green bit dropped
  // Each row of this tile is run count 1, skip 2, length 4 and then 4 pixels. Only the words from
  // index 3 on are pixels; a conversion has to walk the runs to tell them apart.
  const uint16_t* pRows = m.GetTileBits(1);
  for (int row = 0; row < 8; ++row) {
    EXPECT_EQ(pRows[row * 7 + 0], 1);
    EXPECT_EQ(pRows[row * 7 + 1], 2);
    EXPECT_EQ(pRows[row * 7 + 2], 4);
    // 0x0841 becomes 0x0400 | 0x0020 | 1 = 0x0421.
    EXPECT_EQ(pRows[row * 7 + 3], uint16_t(((0x0841 & 0xF800) >> 1) | ((0x0841 & 0x07C0) >> 1) | 1));
  }
  // An opaque tile has no run words, so index 1 is simply its second pixel: 0xFFDF becomes 0x7FFF.
  EXPECT_EQ(m.GetTileBits(0)[1], uint16_t(((0xFFDF & 0xF800) >> 1) | ((0xFFDF & 0x07C0) >> 1) | 0x1F));

  // The converted image is written and read again on the same 555 display, where the stored mode
  // 15 now matches.
  std::vector<uint8_t> w;
  m.Write(0, &w);
  CMapImage again;
  ASSERT_EQ(again.Read(w.data(), w.size(), 0, 0), eMapOk);
  EXPECT_FALSE(again.NeedsTo555() || again.NeedsTo565());  // nothing more to write

  // Back to 565 on a 565 display: green's lowest bit 0, runs still untouched.
  ASSERT_EQ(again.Read(w.data(), w.size(), 0, 1), eMapOk);
  ASSERT_TRUE(again.NeedsTo565());
  // Red and green move up by one again. The green bit lost on the way to 555 does not return, so
  // 0x07E0 went to 0x03E0 and comes back as 0x07C0.
  again.ConvertTo565();
  EXPECT_EQ(again.GetMapData().Mode, 16);
  EXPECT_EQ(again.GetBitmap()[1], 0x07C0);
  EXPECT_EQ(again.GetTileBits(1)[2], 4);
  EXPECT_EQ(again.GetTileBits(1)[3], 0x0841 & ~0x0020);
}

TEST(MapFile, UpgradeRaisesLowStrengthsAndSetsVersion18) {
  SStageMapDesc d = SmallMap();
  // Both version bytes are lowered to 17, and both have to come back as 18.
  d.s_nVersion = 17;
  d.s_nTileVersion = 17;
  // Four strengths need four records, and with them a sheet 32 pixels wide.
  d.s_nSheetWidth = 32;
  const int32_t aOld[] = {0, 4, 5, -1};
  // Strengths below 5 go up by one and 5 stays. The comparison is signed, so -1 becomes 0.
  const int32_t aNew[] = {1, 5, 5, 0};
  d.s_vTiles.clear();
  for (int32_t n : aOld) d.s_vTiles.push_back(MakeOpaqueTile(0, n, 0x1234));
  const std::vector<uint8_t> v = WriteStageMap(d);
  CMapImage m;
  ASSERT_EQ(m.Read(v.data(), v.size(), 0, 1), eMapOk);
  ASSERT_TRUE(m.IsOldTiles());
  m.Upgrade();
  EXPECT_FALSE(m.IsOldTiles());
  std::vector<uint8_t> w;
  // The values are checked on a second image read from the written bytes, which shows that the
  // upgrade reaches the file and is not asked for again on the next load.
  m.Write(0, &w);
  CMapImage again;
  ASSERT_EQ(again.Read(w.data(), w.size(), 0, 1), eMapOk);
  EXPECT_FALSE(again.IsOldTiles());
  EXPECT_EQ(again.GetMapData().Version, 18);
  EXPECT_EQ(again.GetTileHeader().s_Version, 18);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(again.GetTile(i).s_GangDo, aNew[i]) << i;
}

// The name comes from the stage number given to Write, not from the file that was read, so the
// capitals are gone afterwards.
TEST(MapFile, WriteGivesTheCanonicalName) {
  SStageMapDesc d = SmallMap();
  d.s_strName = "SEOUL.MAP";
  const std::vector<uint8_t> v = WriteStageMap(d);
  CMapImage m;
  ASSERT_EQ(m.Read(v.data(), v.size(), 0, 1), eMapOk);
  std::vector<uint8_t> w;
  m.Write(0, &w);
  EXPECT_EQ(0, std::memcmp(&w[2], "seoul.map\0", 10));
}

// Runs each stage in the old and the new version; the old one must load too and only be marked as
// old.
TEST(MapFile, EveryDemoStageLoads) {
  for (int i = 0; i < kStageCount; ++i) {
    for (uint8_t nVersion : {uint8_t(17), uint8_t(18)}) {
      const std::vector<uint8_t> v = WriteStageMap(MakeDemoMap(i, 804, 600, 16, nVersion));
      CMapImage m;
      ASSERT_EQ(m.Read(v.data(), v.size(), i, 1), eMapOk) << i;
      EXPECT_EQ(m.GetTileCount(), size_t(g_TileStep[i] + 4));
      EXPECT_EQ(m.IsOldTiles(), nVersion < 18);
      // 804 / 8 leaves 4 pixels over, and they get no column of their own.
      EXPECT_EQ(m.GetGridColumns(), 100);
    }
  }
}

// The words of a transparent block as the reader sees them, and whether they make up a valid tile.
struct SRows {
  const char* s_pWhat;
  std::vector<uint16_t> s_vWords;
  bool s_bValid;
};

class TileRows : public ::testing::TestWithParam<SRows> {};

// A valid block has exactly eight rows that use up all its words, with no run ending past column
// 8.
TEST_P(TileRows, FitEightByEight) {
  const std::vector<uint16_t>& v = GetParam().s_vWords;
  EXPECT_EQ(TileRowsValid(v.data(), v.size()), GetParam().s_bValid) << GetParam().s_pWhat;
}

// Skips add to the end of the run before: 1 + 2 = 3, then 3 + 3 + 2 = 8 just fits, while a second
// skip of 4 ends at 9. A skip of 9 is refused even though its run has no pixels. A count of 3
// takes the next six zeros as its skips and lengths, so those eight words hold only two rows.
INSTANTIATE_TEST_SUITE_P(
    Blocks, TileRows,
    ::testing::Values(SRows{"eight empty rows", {0, 0, 0, 0, 0, 0, 0, 0}, true},
                      SRows{"seven rows", {0, 0, 0, 0, 0, 0, 0}, false},
                      SRows{"a word left over", {0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
                      SRows{"a full row", {1, 0, 8, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0, 0, 0, 0}, true},
                      SRows{"two runs to column 8", {2, 1, 2, 9, 9, 3, 2, 9, 9, 0, 0, 0, 0, 0, 0, 0}, true},
                      SRows{"second run past 8", {2, 1, 2, 9, 9, 4, 2, 9, 9, 0, 0, 0, 0, 0, 0, 0}, false},
                      SRows{"skip past 8", {1, 9, 0, 0, 0, 0, 0, 0, 0}, false},
                      SRows{"run count with no runs", {3, 0, 0, 0, 0, 0, 0, 0}, false},
                      SRows{"pixels cut off", {1, 0, 4, 1, 2}, false}));

}  // namespace
