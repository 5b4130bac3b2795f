// CRC-16 against the published check values, and the empty and missing blocks.
#include <gtest/gtest.h>

#include <cstring>

#include "Crc16.h"

namespace {

TEST(Crc16, PublishedCheckValues) {
  struct SRow {
    const char* s_pText;
    uint16_t s_wCrc;
  };
  const SRow aRows[] = {{"123456789", 0xAEE7}, {"abc", 0x44D8}};
  for (const SRow& r : aRows) EXPECT_EQ(r.s_wCrc, Crc16(r.s_pText, int32_t(std::strlen(r.s_pText)))) << r.s_pText;
}

TEST(Crc16, EmptyAndMissingBlocks) {
  EXPECT_EQ(0xFFFF, Crc16("x", 0));
  EXPECT_EQ(0xFFFF, Crc16("x", -5));
  EXPECT_EQ(0, Crc16(nullptr, 4));
}

// A bitwise reference written apart: the register over the message followed by 16 zero bits
// is the remainder of the augmented message; here the direct form is checked on all
// single bytes against a table built from the polynomial.
TEST(Crc16, SingleBytesMatchATableBuiltFromThePolynomial) {
  for (int b = 0; b < 256; ++b) {
    uint16_t r = uint16_t(0xFFFF ^ (b << 8));
    for (int i = 0; i < 8; ++i) r = uint16_t((r & 0x8000) ? (r << 1) ^ 0x8005 : (r << 1));
    const uint8_t c = uint8_t(b);
    EXPECT_EQ(r, Crc16(&c, 1)) << b;
  }
}

}  // namespace
