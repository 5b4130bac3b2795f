// The baseline JPEG writer: an 8 x 8 black image byte for byte, the entropy coder's run,
// end-of-block and stuffing rules, and padded widths.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "JpegEncoder.h"

namespace {

std::vector<uint8_t> Bytes(std::initializer_list<int> l) {
  std::vector<uint8_t> v;
  for (int b : l) {
    v.push_back(static_cast<uint8_t>(b));
  }
  return v;
}

TEST(JpegEncoder, WritesAnEightByEightBlackImageExactly) {
  std::vector<uint8_t> vPixels(8 * 8 * 3, 0);
  std::vector<uint8_t> out;
  CJpegEncoder enc;
  ASSERT_EQ(1, enc.EncodeDib(vPixels.data(), vPixels.size(), 8, 8, out));
  std::vector<uint8_t> want = Bytes({0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00});
  // Luminance: T.81 K.1 in zigzag order except positions 22, 42 and 43.
  const int kLuma[64] = {16, 11, 12, 14, 12, 10, 16, 14, 13, 14, 18, 17, 16, 19, 24, 40, 26, 24, 22, 22, 24, 49,
                         36, 37, 29, 40, 58, 51, 61, 60, 57, 51, 56, 55, 64, 72, 92, 78, 64, 68, 87, 69, 66, 57,
                         80, 109, 81, 87, 95, 98, 103, 104, 103, 62, 77, 113, 121, 112, 100, 120, 92, 101, 103, 99};
  for (int q : kLuma) {
    want.push_back(static_cast<uint8_t>(q));
  }
  for (int b : {0xFF, 0xDB, 0x00, 0x43, 0x01, 17, 18, 18, 24, 21, 24, 47, 26, 26, 47, 99, 66, 56, 66}) {
    want.push_back(static_cast<uint8_t>(b));
  }
  want.insert(want.end(), 50, 99);
  ASSERT_EQ(want, std::vector<uint8_t>(out.begin(), out.begin() + static_cast<long>(want.size())));
  size_t nDht = want.size();
  EXPECT_EQ(Bytes({0xFF, 0xC4, 0x01, 0xA2, 0x00, 0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}),
            std::vector<uint8_t>(out.begin() + static_cast<long>(nDht), out.begin() + static_cast<long>(nDht) + 21));
  size_t nSof = nDht + 420;
  std::vector<uint8_t> tail = Bytes({0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x08, 0x00, 0x08, 0x03, 0x01, 0x11, 0x00,
                                     0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xFF, 0xDA, 0x00, 0x0C, 0x03, 0x01, 0x00,
                                     0x02, 0x11, 0x03, 0x11, 0x00, 0x3F, 0x00,
                                     // Y: DC category 6 (1110), -63 as 000000, EOB 1010; Cb, Cr: 00 00 each.
                                     0xE0, 0x28, 0x03, 0xFF, 0xD9});
  ASSERT_EQ(nSof + tail.size(), out.size());
  EXPECT_EQ(tail, std::vector<uint8_t>(out.begin() + static_cast<long>(nSof), out.end()));
}

TEST(JpegEncoder, TransformsBlackToTheTruncatedDc) {
  int16_t aSamples[64];
  for (int16_t& s : aSamples) {
    s = -128;
  }
  int16_t aZigzag[64];
  CJpegEncoder::TransformBlock(aSamples, 0, aZigzag);
  EXPECT_EQ(-63, aZigzag[0]);  // -1023 / 16, not -1024
  for (int k = 1; k < 64; ++k) {
    EXPECT_EQ(0, aZigzag[k]) << k;
  }
}

// The bits of one luminance block after its DC code (DC difference 0: code 00).
std::vector<uint8_t> LumaBlock(const int16_t* pZigzag) {
  CJpegEncoder enc;
  int32_t nPrev = pZigzag[0];
  enc.EncodeBlock(pZigzag, nPrev, 0);
  enc.FinishScan();
  return enc.Scan();
}

TEST(JpegEncoder, CodesRunsEndOfBlockAndStuffing) {
  int16_t z[64] = {0};
  // A run of 20 zeros, then 1: DC 00, ZRL 11111111001, run 4 size 1 (111011), bit 1, EOB 1010:
  // 00111111 11001111 01111010, a whole number of bytes, so no padding.
  z[21] = 1;
  EXPECT_EQ(Bytes({0x3F, 0xCF, 0x7A}), LumaBlock(z));
  // The last coefficient non-zero: no EOB. Run 62 zeros = 3 ZRL + run 14 size 1.
  int16_t y[64] = {0};
  y[63] = -1;
  std::vector<uint8_t> v = LumaBlock(y);
  // 00, 3 x 11111111001, run 14 size 1 (1111111111101011), bit 0 (-1 - 1 ends in 0), four 1-bits
  // of padding: 00111111 11001111 11111001 11111111 00111111 11111101 01101111, the FF stuffed.
  EXPECT_EQ(Bytes({0x3F, 0xCF, 0xF9, 0xFF, 0x00, 0x3F, 0xFD, 0x6F}), v);
}

TEST(JpegEncoder, CodesAPaddedWidthWithoutReadingPastTheRows) {
  const int32_t nWidth = 1366, nHeight = 8;
  size_t nStride = CJpegEncoder::Stride(nWidth);
  EXPECT_EQ(4100u, nStride);  // 4098 bytes of pixels and 2 of padding
  std::vector<uint8_t> vPixels(nStride * nHeight, 0x80);
  std::vector<uint8_t> out;
  CJpegEncoder enc;
  ASSERT_EQ(1, enc.EncodeDib(vPixels.data(), vPixels.size(), nWidth, nHeight, out));
  // SOF0 says 1366 wide.
  size_t nSof = 2 + 2 * 69 + 420;
  EXPECT_EQ(0xC0, out[nSof + 1]);
  EXPECT_EQ(1366, out[nSof + 7] * 256 + out[nSof + 8]);
  // A block too short for its rows is refused.
  EXPECT_EQ(0, enc.EncodeDib(vPixels.data(), vPixels.size() - 1, nWidth, nHeight, out));
  EXPECT_TRUE(out.empty());
}

TEST(JpegEncoder, StartsEveryImageWithACleanBitWriter) {
  std::vector<uint8_t> vPixels(16 * 16 * 3);
  for (size_t i = 0; i < vPixels.size(); ++i) {
    vPixels[i] = static_cast<uint8_t>(i * 37);
  }
  CJpegEncoder enc;
  std::vector<uint8_t> a, b;
  enc.EncodeDib(vPixels.data(), vPixels.size(), 16, 16, a);
  enc.EncodeDib(vPixels.data(), vPixels.size(), 16, 16, b);
  EXPECT_EQ(a, b);
}

}  // namespace
