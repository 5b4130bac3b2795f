#include <gtest/gtest.h>

#include <cstring>

#include "MediaFixtures.h"

namespace {

uint32_t Le32(const CBytes& b, size_t n) {
  return uint32_t(b[n]) | (uint32_t(b[n + 1]) << 8) | (uint32_t(b[n + 2]) << 16) | (uint32_t(b[n + 3]) << 24);
}

}  // namespace

TEST(MidiWriter, FormatZeroFileHasTheHandCountedBytes) {
  CBytes b = MakeMidiFormat0(768, 500000, 5, {{0, 384, 60, 100}});
  const uint8_t kExpected[] = {
      'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x03, 0x00,  // format 0, one track, 768 ticks
      'M', 'T', 'r', 'k', 0, 0, 0, 23,                         // track of 23 bytes
      0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,                // tempo 500000 us
      0x00, 0xC0, 0x05,                                        // program 5
      0x00, 0x90, 0x3C, 0x64,                                  // note on 60, velocity 100
      0x83, 0x00, 0x80, 0x3C, 0x00,                            // 384 ticks later: note off
      0x00, 0xFF, 0x2F, 0x00};                                 // end of track
  ASSERT_EQ(sizeof(kExpected), b.size());
  EXPECT_EQ(0, std::memcmp(kExpected, b.data(), b.size()));
}

TEST(AviWriter, HeaderFieldsSitAtTheirOffsets) {
  CBytes b = MakeUncompressedAvi(32, 18, 4, 10);
  ASSERT_GT(b.size(), 200u);
  EXPECT_EQ(0, std::memcmp(&b[0], "RIFF", 4));
  EXPECT_EQ(b.size() - 8, Le32(b, 4));
  EXPECT_EQ(0, std::memcmp(&b[8], "AVI LIST", 8));
  EXPECT_EQ(0, std::memcmp(&b[20], "hdrlavih", 8));
  EXPECT_EQ(56u, Le32(b, 28));
  EXPECT_EQ(100000u, Le32(b, 32));  // microseconds per frame
  EXPECT_EQ(0x10u, Le32(b, 44));    // has an index
  EXPECT_EQ(4u, Le32(b, 48));       // frames
  EXPECT_EQ(1u, Le32(b, 56));       // streams
  EXPECT_EQ(32u, Le32(b, 64));
  EXPECT_EQ(18u, Le32(b, 68));
  EXPECT_EQ(0, std::memcmp(&b[88], "LIST", 4));
  EXPECT_EQ(0, std::memcmp(&b[96], "strlstrh", 8));
  EXPECT_EQ(0, std::memcmp(&b[108], "vidsDIB ", 8));
  // strf follows the 56-byte strh: a BITMAPINFOHEADER of 24 bits.
  EXPECT_EQ(0, std::memcmp(&b[164], "strf", 4));
  EXPECT_EQ(40u, Le32(b, 168));
  EXPECT_EQ(24u, uint32_t(b[186] | (b[187] << 8)));
  // Each frame is 96 bytes a row (32 pixels of 3 bytes) times 18 rows.
  EXPECT_EQ(0, std::memcmp(&b[212], "LIST", 4));
  EXPECT_EQ(0, std::memcmp(&b[220], "movi00db", 8));
  EXPECT_EQ(1728u, Le32(b, 228));
  EXPECT_EQ(0, std::memcmp(&b[b.size() - 4 * 16 - 8], "idx1", 4));
  EXPECT_EQ(4u, Le32(b, b.size() - 4 * 16 + 8));  // first frame right behind "movi"
}
