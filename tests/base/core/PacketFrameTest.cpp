// The frame core: header rotation by hand-worked bytes, the check of a stream's front,
// and little-endian packing.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "PacketFrame.h"

namespace {

using Bytes8 = std::array<uint8_t, 8>;
namespace F = Kestal::Frame;

// Checks the steps that put a frame's header on the wire and read it back. BuildHeader lays out
// eight plain bytes, RotateRight turns them as one string of bits by a shift of 2 to 7, and
// RotateLeft with the same shift restores them. ReadFront needs 12 bytes: the turned header, then
// the shift byte at offset 8, which it uses to recover the length and signature. The signature
// here sits in the header as the bytes 08 00 09 00, low byte first. PackLe and UnpackLe are
// checked apart from the frame.
const uint32_t kGameSig = 0x00090008u;

struct SRotCase {
  uint32_t nPayload;
  unsigned nShift;
  Bytes8 aWire;  // header (n, 0, signature 9/8) rotated right, worked out bit by bit
};

// For 44 and shift 2 the plain bytes are 2c 00 00 00 08 00 09 00. 2c moved down two bits gives 0b;
// 09 gives 02 and passes its low bits 01 to the top of the next byte, which becomes 40.
const SRotCase kRotCases[] = {
    {44, 2, {0x0b, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0x40}},
    {44, 3, {0x05, 0x80, 0x00, 0x00, 0x01, 0x00, 0x01, 0x20}},
    {44, 4, {0x02, 0xc0, 0x00, 0x00, 0x00, 0x80, 0x00, 0x90}},
    {44, 5, {0x01, 0x60, 0x00, 0x00, 0x00, 0x40, 0x00, 0x48}},
    {44, 6, {0x00, 0xb0, 0x00, 0x00, 0x00, 0x20, 0x00, 0x24}},
    {44, 7, {0x00, 0x58, 0x00, 0x00, 0x00, 0x10, 0x00, 0x12}},
    {65535, 2, {0x3f, 0xff, 0xc0, 0x00, 0x02, 0x00, 0x02, 0x40}},
    {65535, 3, {0x1f, 0xff, 0xe0, 0x00, 0x01, 0x00, 0x01, 0x20}},
    {65535, 4, {0x0f, 0xff, 0xf0, 0x00, 0x00, 0x80, 0x00, 0x90}},
    {65535, 5, {0x07, 0xff, 0xf8, 0x00, 0x00, 0x40, 0x00, 0x48}},
    {65535, 6, {0x03, 0xff, 0xfc, 0x00, 0x00, 0x20, 0x00, 0x24}},
    {65535, 7, {0x01, 0xff, 0xfe, 0x00, 0x00, 0x10, 0x00, 0x12}},
    {0, 2, {0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0x40}},
    {11264, 7, {0x00, 0x00, 0x58, 0x00, 0x00, 0x10, 0x00, 0x12}},
};

TEST(PacketFrame, HeaderRotationForEveryShift) {
  for (const SRotCase& c : kRotCases) {
    SCOPED_TRACE(testing::Message() << "n=" << c.nPayload << " s=" << c.nShift);
    Bytes8 aPlain, aWire, aBack;
    F::BuildHeader(c.nPayload, kGameSig, aPlain.data());
    F::RotateRight(aPlain.data(), 8, aWire.data(), c.nShift);
    EXPECT_EQ(aWire, c.aWire);
    F::RotateLeft(aWire.data(), 8, aBack.data(), c.nShift);
    EXPECT_EQ(aBack, aPlain);
  }
}

// The low two bits of each byte move to the top of the next, and those of the last wrap to the
// first. 0x63 ends in 11, so 0x61 turns into 11011000, which is 0xd8.
TEST(PacketFrame, ThreeLettersWorkedExample) {
  const uint8_t aAbc[3] = {0x61, 0x62, 0x63};
  uint8_t aOut[3], aBack[3];
  F::RotateRight(aAbc, 3, aOut, 2);
  EXPECT_EQ(aOut[0], 0xd8);
  EXPECT_EQ(aOut[1], 0x58);
  EXPECT_EQ(aOut[2], 0x98);
  F::RotateLeft(aOut, 3, aBack, 2);
  EXPECT_EQ(std::memcmp(aBack, aAbc, 3), 0);
}

TEST(PacketFrame, OneByteRotatesWithinItself) {
  for (unsigned s = 2; s <= 7; ++s) {
    const uint8_t nIn = 0x81;
    uint8_t nOut = 0, nBack = 0;
    F::RotateRight(&nIn, 1, &nOut, s);
    // With a single byte the bits pushed out return to the same byte: for a shift of 2, 0x20
    // joined with 0x40 gives 0x60. The cast drops what the left shift pushes above eight bits.
    EXPECT_EQ(nOut, static_cast<uint8_t>((0x81 >> s) | (0x81 << (8 - s)))) << s;
    F::RotateLeft(&nOut, 1, &nBack, s);
    EXPECT_EQ(nBack, nIn) << s;
  }
}

TEST(PacketFrame, RotationInPlaceMatchesCopy) {
  std::vector<uint8_t> vSrc(37);
  for (size_t i = 0; i < vSrc.size(); ++i) vSrc[i] = static_cast<uint8_t>(i * 37 + 11);
  for (unsigned s = 2; s <= 7; ++s) {
    std::vector<uint8_t> vCopy(vSrc.size()), vInPlace(vSrc);
    F::RotateRight(vSrc.data(), 37, vCopy.data(), s);
    // Source and target are the same buffer here. The first byte takes bits from the last and each
    // later byte from the one before it, so a rotation must keep those bits before it overwrites
    // their source. FrontOf relies on this too.
    F::RotateRight(vInPlace.data(), 37, vInPlace.data(), s);
    EXPECT_EQ(vInPlace, vCopy) << s;
    F::RotateLeft(vInPlace.data(), 37, vInPlace.data(), s);
    EXPECT_EQ(vInPlace, vSrc) << s;
  }
}

// A frame's first 12 bytes with the header rotated by nShift and the shift byte as given.
std::vector<uint8_t> FrontOf(uint32_t nPayload, uint32_t nSig, unsigned nShift, uint8_t nShiftByte) {
  std::vector<uint8_t> v(12, 0);
  F::BuildHeader(nPayload, nSig, v.data());
  F::RotateRight(v.data(), 8, v.data(), nShift);
  // The shift byte lies outside the rotated eight and is set separately, so a case can claim a
  // shift other than the one used.
  v[8] = nShiftByte;
  return v;
}

struct SFrontCase {
  const char* pName;
  std::vector<uint8_t> vBytes;
  uint32_t nHeld;
  uint32_t nSig;
  F::EFront eExpect;
  uint32_t nPayload;  // expected when the length was read
};

TEST(PacketFrame, ReadFrontTable) {
  // The limit is inclusive: 11264 passes and 11265 is too long.
  const uint32_t nMax = 11264;
  const SFrontCase aCases[] = {
      {"11 bytes held", FrontOf(0, kGameSig, 3, 3), 11, kGameSig, F::eFrontWait, 0},
      {"12 bytes, empty payload", FrontOf(0, kGameSig, 3, 3), 12, kGameSig, F::eFrontOk, 0},
      {"maximum", FrontOf(nMax, kGameSig, 5, 5), 12, kGameSig, F::eFrontOk, nMax},
      {"maximum + 1", FrontOf(nMax + 1, kGameSig, 5, 5), 12, kGameSig, F::eFrontTooLong, nMax + 1},
      {"16-bit top", FrontOf(65535, kGameSig, 7, 7), 12, kGameSig, F::eFrontTooLong, 65535},
      {"wrong signature", FrontOf(1, 0x00090009u, 2, 2), 12, kGameSig, F::eFrontBadSignature, 0},
      {"shift byte differs", FrontOf(1, kGameSig, 2, 3), 12, kGameSig, F::eFrontBadSignature, 0},
      {"shift 0", FrontOf(1, kGameSig, 2, 0), 12, kGameSig, F::eFrontBadSignature, 0},
      {"shift 1", FrontOf(1, kGameSig, 2, 1), 12, kGameSig, F::eFrontBadSignature, 0},
      {"shift 8", FrontOf(1, kGameSig, 2, 8), 12, kGameSig, F::eFrontBadSignature, 0},
      {"shift 255", FrontOf(1, kGameSig, 2, 255), 12, kGameSig, F::eFrontBadSignature, 0},
      // A zeroed header would match a zero signature: a bad shift still breaks the stream.
      {"zero signature, bad shift", std::vector<uint8_t>(12, 0), 12, 0, F::eFrontBadSignature, 0},
  };
  for (const SFrontCase& c : aCases) {
    // The marker shows whether ReadFront wrote a length. It does so for a good front and for one
    // that is too long, and leaves the variable alone while waiting or on a bad signature. When a
    // header turned by 2 is undone by 3, the signature comes out as 0x00120010 and does not match.
    uint32_t nPayload = 0xDEADBEEF;
    EXPECT_EQ(F::ReadFront(c.vBytes.data(), c.nHeld, c.nSig, nMax, &nPayload), c.eExpect) << c.pName;
    if (c.eExpect == F::eFrontOk || c.eExpect == F::eFrontTooLong)
      EXPECT_EQ(nPayload, c.nPayload) << c.pName;
    else
      EXPECT_EQ(nPayload, 0xDEADBEEFu) << c.pName;
  }
}

TEST(PacketFrame, ShiftFromDrawStaysInRange) {
  // The remainder by 6 plus 2 gives 2 to 7; 32767 leaves 1, so its shift is 3. Negative draws are
  // not covered.
  for (int r : {0, 1, 5, 6, 7, 32767, 0x7FFFFFFF}) {
    unsigned s = F::ShiftFromDraw(r);
    EXPECT_EQ(s, 2u + static_cast<unsigned>(r % 6)) << r;
    EXPECT_TRUE(F::IsShiftValid(s));
  }
}

struct SPackCase {
  uint32_t nValue;
  uint32_t nCount;
  bool bFits;
  std::vector<uint8_t> vBytes;
};

// A value too big for its count is refused and the target keeps its 0xaa fill, as 256 does in one
// byte. Counts above four are padded with zero bytes.
TEST(PacketFrame, PackTable) {
  const SPackCase aCases[] = {
      {255, 1, true, {0xff}},
      {256, 1, false, {0xaa}},
      {0xFFFF, 2, true, {0xff, 0xff}},
      {0x10000, 2, false, {0xaa, 0xaa}},
      {0xFFFFFF, 3, true, {0xff, 0xff, 0xff}},
      {0x1000000, 3, false, {0xaa, 0xaa, 0xaa}},
      {1, 4, true, {0x01, 0x00, 0x00, 0x00}},
      {0xFFFFFFFF, 4, true, {0xff, 0xff, 0xff, 0xff}},
      {0x04030201, 6, true, {0x01, 0x02, 0x03, 0x04, 0x00, 0x00}},
  };
  for (const SPackCase& c : aCases) {
    std::vector<uint8_t> v(c.nCount, 0xaa);
    EXPECT_EQ(F::PackLe(c.nValue, v.data(), c.nCount), c.bFits) << c.nValue;
    EXPECT_EQ(v, c.vBytes) << c.nValue;
  }
}

TEST(PacketFrame, UnpackCountsFourBytesAtMost) {
  const uint8_t a[5] = {0x01, 0x02, 0x03, 0x04, 0x05};
  // The fifth byte is ignored, so a count of 5 gives the same value as 4.
  EXPECT_EQ(F::UnpackLe(a, 5), 0x04030201u);
  EXPECT_EQ(F::UnpackLe(a, 4), 0x04030201u);
  EXPECT_EQ(F::UnpackLe(a, 2), 0x0201u);
  EXPECT_EQ(F::UnpackLe(a, 1), 0x01u);
}

}  // namespace
