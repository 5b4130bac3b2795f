// The update server's records against bytes worked out by hand: the request heads and
// entries, the reply block's CRC and its checks, the fingerprint's minute, the piece sizes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Crc16.h"
#include "Fingerprint.h"
#include "UpdateProtocol.h"

namespace {

TEST(VersionRequest, NoListIsEightBytes) {
  std::vector<uint8_t> v;
  BuildVersionRequest(0x0102, {}, &v);
  ASSERT_EQ(v.size(), 8u);
  const uint8_t aHead[8] = {3, 0xFF, 0x02, 0x01, 0, 0, 0, 0};
  const uint16_t w = Crc16(aHead, 8);
  EXPECT_EQ(v, (std::vector<uint8_t>{3, 0xFF, 0x02, 0x01, 0, 0, uint8_t(w), uint8_t(w >> 8)}));
}

TEST(VersionRequest, ThreeFilesAreTwentyBytesUnderOneCrc) {
  std::vector<uint8_t> v;
  BuildVersionRequest(12, {{0, 0x1111}, {4, 0}, {-1, 0xABCD}}, &v);
  ASSERT_EQ(v.size(), 20u);
  const std::vector<uint8_t> vExpected = {3,    0xFF, 12, 0, 3,    0, 0, 0, 0,    0,
                                          0x11, 0x11, 4,  0, 0,    0, 0xFF, 0xFF, 0xCD, 0xAB};
  std::vector<uint8_t> vZeroed = v;
  vZeroed[6] = vZeroed[7] = 0;
  EXPECT_EQ(vZeroed, vExpected);
  const uint16_t w = Crc16(vExpected.data(), 20);
  EXPECT_EQ(v[6], uint8_t(w));
  EXPECT_EQ(v[7], uint8_t(w >> 8));
}

TEST(VersionRequest, CountStopsAtItsFieldsRange) {
  std::vector<SVersionEntry> vEntries(70000, SVersionEntry{1, 2});
  std::vector<uint8_t> v;
  BuildVersionRequest(1, vEntries, &v);
  EXPECT_EQ(v.size(), 8u + 4u * 0xFFFF);
  EXPECT_EQ(v[4], 0xFF);
  EXPECT_EQ(v[5], 0xFF);
}

// A header block made by hand: marker A3 A2 A1 FF, size 5, action 1, file 7, count 2.
std::vector<uint8_t> Block() {
  std::vector<uint8_t> v = {0xA3, 0xA2, 0xA1, 0xFF, 5, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0, 2, 0, 0, 0};
  v.resize(32, 0);
  const uint16_t w = Crc16(v.data(), 32);
  v[20] = uint8_t(w);
  v[21] = uint8_t(w >> 8);
  v[22] = 0x34;  // the data CRC, the status and the reserved word lie outside the header CRC
  v[23] = 0x12;
  v[28] = 0x99;
  return v;
}

TEST(ReplyHeader, ReadsAndChecksAHandMadeBlock) {
  SReplyHeader h;
  ASSERT_EQ(eReplyOk, CheckReplyHeader(Block().data(), &h));
  EXPECT_EQ(h.s_dwMarker, kReplyMarker);
  EXPECT_EQ(h.s_nSize, 5);
  EXPECT_EQ(h.s_nAction, 1);
  EXPECT_EQ(h.s_nFileId, 7);
  EXPECT_EQ(h.s_nFileCount, 2);
  EXPECT_EQ(h.s_wDataCrc, 0x1234);
  EXPECT_EQ(h.s_dwReserved, 0u);
  uint8_t a[32];
  h.s_dwReserved = 0x99;
  WriteReplyHeader(h, a);
  EXPECT_EQ(std::vector<uint8_t>(a, a + 32), Block());
}

TEST(ReplyHeader, RefusesMarkerCrcAndSize) {
  SReplyHeader h;
  std::vector<uint8_t> v = Block();
  v[0] = 0xA4;
  EXPECT_EQ(eReplyBadMarker, CheckReplyHeader(v.data(), &h));
  v = Block();
  v[12] = 8;  // the file number is covered
  EXPECT_EQ(eReplyBadCrc, CheckReplyHeader(v.data(), &h));
  for (uint32_t nSize : {0x80000000u, uint32_t(kReplyMaxFileBytes) + 1u}) {
    v = Block();
    std::memcpy(&v[4], &nSize, 4);
    v[20] = v[21] = 0;
    const uint16_t w = ReplyHeaderCrc(v.data());
    v[20] = uint8_t(w);
    v[21] = uint8_t(w >> 8);
    EXPECT_EQ(eReplyBadSize, CheckReplyHeader(v.data(), &h)) << nSize;
  }
}

TEST(Fingerprint, StaysWithinAMinuteAndChangesWithSize) {
  const uint64_t nMinute = 600000000ull;
  const uint64_t t = 130000000000000000ull - 130000000000000000ull % nMinute + 7 * 10000000ull;  // :07
  EXPECT_EQ(FingerprintCrc(t, 100), FingerprintCrc(t + 30 * 10000000ull, 100));
  EXPECT_NE(FingerprintCrc(t, 100), FingerprintCrc(t + 60 * 10000000ull, 100));
  EXPECT_NE(FingerprintCrc(t, 100), FingerprintCrc(t, 101));
  uint8_t a[16];
  MakeFingerprint(0x0102030405060708ull, 0x0A0B0C0D, a);
  EXPECT_EQ(std::vector<uint8_t>(a, a + 16),
            (std::vector<uint8_t>{4, 3, 2, 1, 8, 7, 6, 5, 0x0D, 0x0C, 0x0B, 0x0A, 0, 0, 0, 0}));
}

TEST(RecvPieceSize, FollowsTheReceiveBuffer) {
  EXPECT_EQ(RecvPieceSize(8192, 0), 1152);
  EXPECT_EQ(RecvPieceSize(-1, 0), 128);
  EXPECT_EQ(RecvPieceSize(100, 0), 128);
  EXPECT_EQ(RecvPieceSize(8192, 1000.5), 8192);
  EXPECT_EQ(RecvPieceSize(8192, 1000.0), 1152);
}

}  // namespace
