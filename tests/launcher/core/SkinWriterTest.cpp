// The skin writer's formats checked against offsets worked out by hand: a 2 x 2 picture as
// a 24-bit bitmap file (bottom-up rows padded to 4 bytes), and a stored zip entry with its
// local header, central directory entry and end record; the CRC-32 of a known text.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "SkinCanvas.h"
#include "SkinWriter.h"
#include "ZipWriter.h"

namespace {

uint32_t Le32(const std::vector<uint8_t>& v, size_t o) {
  return v[o] | (v[o + 1] << 8) | (v[o + 2] << 16) | (static_cast<uint32_t>(v[o + 3]) << 24);
}
uint32_t Le16(const std::vector<uint8_t>& v, size_t o) { return v[o] | (v[o + 1] << 8); }

TEST(SkinWriter, ATwoByTwoPictureIsABottomUpBitmapWithPaddedRows) {
  CSkinCanvas c;
  ASSERT_EQ(c.Init(2, 2, 0xFFFFFF), 1);
  c.Set(0, 0, 0x112233);  // top left
  c.Set(1, 1, 0xA0B0C0);  // bottom right
  std::vector<uint8_t> v = c.EncodeBmp();
  // 54 header bytes, two rows of 6 pixel bytes + 2 padding.
  ASSERT_EQ(v.size(), 54u + 16u);
  EXPECT_EQ(v[0], 'B');
  EXPECT_EQ(v[1], 'M');
  EXPECT_EQ(Le32(v, 2), 70u);
  EXPECT_EQ(Le32(v, 10), 54u);
  EXPECT_EQ(Le32(v, 14), 40u);
  EXPECT_EQ(Le32(v, 18), 2u);
  EXPECT_EQ(Le32(v, 22), 2u);  // positive height: bottom-up
  EXPECT_EQ(Le16(v, 28), 24u);
  EXPECT_EQ(Le32(v, 30), 0u);  // BI_RGB
  const uint8_t aBottom[8] = {0xFF, 0xFF, 0xFF, 0xC0, 0xB0, 0xA0, 0, 0};
  const uint8_t aTop[8] = {0x33, 0x22, 0x11, 0xFF, 0xFF, 0xFF, 0, 0};
  EXPECT_EQ(std::memcmp(&v[54], aBottom, 8), 0);
  EXPECT_EQ(std::memcmp(&v[62], aTop, 8), 0);
}

TEST(SkinWriter, AStoredEntryHasItsHeadersWhereTheZipFormatPutsThem) {
  EXPECT_EQ(CZipWriter::Crc32(reinterpret_cast<const uint8_t*>("123456789"), 9), 0xCBF43926u);
  CZipWriter zip;
  zip.Add("a.bmp", {1, 2, 3});
  std::vector<uint8_t> v = zip.Finish();
  // Local header (30 + 5 name) + 3 data = 38; central entry 46 + 5 = 51; end record 22.
  ASSERT_EQ(v.size(), 38u + 51u + 22u);
  EXPECT_EQ(Le32(v, 0), 0x04034b50u);
  EXPECT_EQ(Le16(v, 8), 0u);  // stored
  EXPECT_EQ(Le32(v, 14), CZipWriter::Crc32(&v[35], 3));
  EXPECT_EQ(Le32(v, 18), 3u);
  EXPECT_EQ(Le32(v, 22), 3u);
  EXPECT_EQ(Le16(v, 26), 5u);
  EXPECT_EQ(std::memcmp(&v[30], "a.bmp", 5), 0);
  EXPECT_EQ(v[35], 1);
  EXPECT_EQ(Le32(v, 38), 0x02014b50u);
  EXPECT_EQ(Le32(v, 38 + 42), 0u);  // the entry's local header offset
  EXPECT_EQ(Le32(v, 89), 0x06054b50u);
  EXPECT_EQ(Le16(v, 89 + 10), 1u);   // entries
  EXPECT_EQ(Le32(v, 89 + 12), 51u);  // directory size
  EXPECT_EQ(Le32(v, 89 + 16), 38u);  // directory offset
}

TEST(SkinWriter, TheLauncherAtlasCoversTheFrameBackground) {
  CSkinCanvas c;
  ASSERT_EQ(SkinWriter::DrawLauncherAtlas(c), 1);
  EXPECT_GE(c.m_nWidth, 593 * 2 + 1);
  EXPECT_GE(c.m_nHeight, 852 + 113);
  EXPECT_NE(c.Get(10, 900), 0xFFFFFFu);  // the strip is drawn
}

}  // namespace
