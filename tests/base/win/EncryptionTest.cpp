// The packet cipher through CryptoAPI (key stream pinned, restarted per call), its
// argument and state errors, the header rotation's statics and integer packing.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Encryption.h"
#include "FakeClock.h"
#include "HandleReach.h"
#include "ShiftSeed.h"

namespace {

using Kestal::CEncryption;

// Every test that opens a cipher uses this key. The sixteen bytes pinned in the next test follow
// from it, so changing one means taking the other again.
const BYTE kKey[4] = {0x11, 0x22, 0x33, 0x44};

// Encrypting zeros leaves the bare key stream in the buffer, so the expected bytes pin the stream
// itself and not a mix with some plain text.
TEST(CEncryption, KeyStreamOfTheBaseProvider) {
  CEncryption enc;
  ASSERT_EQ(enc.Open(kKey, 4), 0u);
  BYTE a[16] = {};
  ASSERT_EQ(enc.Encrypt(a, 16), 0u);
  const BYTE aExpect[16] = {0x59, 0x45, 0x14, 0x41, 0x3d, 0xc9, 0x17, 0xb9,
                            0xed, 0x7c, 0x1c, 0x10, 0x4a, 0x10, 0x51, 0xd4};
  EXPECT_EQ(std::memcmp(a, aExpect, 16), 0);
}

TEST(CEncryption, EveryCallRestartsTheKeyStream) {
  CEncryption enc, dec;
  ASSERT_EQ(enc.Open(kKey, 4), 0u);
  ASSERT_EQ(dec.Open(kKey, 4), 0u);
  std::vector<BYTE> vPlain(300);
  // The cast keeps the low byte, so i = 20 gives 260 and stores 4. As 13 is odd, the pattern
  // repeats only after 256 bytes, within the 300 used here.
  for (size_t i = 0; i < vPlain.size(); ++i) vPlain[i] = static_cast<BYTE>(i * 13);
  std::vector<BYTE> v1(vPlain), v2(vPlain);
  ASSERT_EQ(enc.Encrypt(v1.data(), 300), 0u);
  // Same object, same plain text, second call: a stream that ran on from the first call would give
  // other bytes here.
  ASSERT_EQ(enc.Encrypt(v2.data(), 300), 0u);
  EXPECT_EQ(v1, v2);
  EXPECT_NE(v1, vPlain);
  ASSERT_EQ(dec.Decrypt(v1.data(), 300), 0u);
  EXPECT_EQ(v1, vPlain);
  // The object that encrypted twice can also decrypt, since no position is carried over between
  // calls or directions.
  ASSERT_EQ(enc.Decrypt(v2.data(), 300), 0u);
  EXPECT_EQ(v2, vPlain);
  // The byte only supplies an address that is not null, so the call tests the zero length alone.
  BYTE nByte = 0;
  EXPECT_EQ(enc.Encrypt(&nByte, 0), 0u);  // an empty payload
}

TEST(CEncryption, OpenErrorsAndClose) {
  CEncryption enc;
  EXPECT_EQ(enc.Open(nullptr, 4), 901u);
  EXPECT_EQ(enc.Open(kKey, 0), 902u);
  ASSERT_EQ(enc.Open(kKey, 4), 0u);
  // An open object refuses a second key until Close; closing twice in a row is allowed.
  EXPECT_EQ(enc.Open(kKey, 4), 903u);
  enc.Close();
  enc.Close();
  EXPECT_EQ(enc.Open(kKey, 4), 0u);  // usable again after Close
}

// Opening and closing leaves no handle behind: after one first cycle (what the system
// makes once per process), ten more cycles end where they began.
TEST(CEncryption, OpenAndCloseLeaveNoHandle) {
  CEncryption warm;
  ASSERT_EQ(warm.Open(kKey, 4), 0u);
  warm.Close();
  // Measured after the warm-up object has closed, so that one-time allocations are already part of
  // the starting value.
  const uintptr_t nReach = HandleReach();
  for (int i = 0; i < 10; ++i) {
    CEncryption enc;
    ASSERT_EQ(enc.Open(kKey, 4), 0u);
    BYTE a[8] = {};
    ASSERT_EQ(enc.Encrypt(a, 8), 0u);
    enc.Close();
  }
  EXPECT_EQ(nReach, HandleReach());
}

TEST(CEncryption, NeverOpenedFailsInTheSystem) {
  CEncryption enc;
  BYTE a[4] = {1, 2, 3, 4};
  // The exact code is left open because it comes from the system; the null check below has the
  // library's own 901, even without a key.
  EXPECT_NE(enc.Encrypt(a, 4), 0u);
  EXPECT_EQ(std::memcmp(a, "\x01\x02\x03\x04", 4), 0);  // no key: the data stays plain
  EXPECT_EQ(enc.Encrypt(nullptr, 4), 901u);
}

TEST(CEncryption, GetCspWalksTheProvidersOnce) {
  DWORD nType = 0;
  char szName[256];
  bool bBase = false;
  DWORD nErr;
  // The assignment in the condition keeps the code that ended the loop for the check after it.
  // Each successful call fills in the type and name of another provider.
  while ((nErr = CEncryption::GetCsp(nType, szName, sizeof(szName))) == 0)
    if (std::strcmp(szName, "Microsoft Base Cryptographic Provider v1.0") == 0) bBase = nType == 1;
  EXPECT_EQ(nErr, static_cast<DWORD>(ERROR_NO_MORE_ITEMS));
  EXPECT_TRUE(bBase);
  // Asking again after the end reports the end again; the walk does not start over.
  EXPECT_EQ(CEncryption::GetCsp(nType, szName, sizeof(szName)), static_cast<DWORD>(ERROR_NO_MORE_ITEMS));
}

TEST(CEncryption, EncodeDecodeRoundTripForEveryShift) {
  const BYTE aSrc[8] = {0x2c, 0x00, 0x00, 0x00, 0x08, 0x00, 0x09, 0x00};
  for (unsigned s = 2; s <= 7; ++s) {
    // The shift comes from the clock, so the faked tick decides which one Encode picks and hands
    // back through nShift.
    CFakeClock clock(TickForShift(s));
    for (int nLen : {1, 3, 8}) {
      BYTE aWire[8] = {}, aBack[8] = {}, nShift = 0;
      ASSERT_EQ(CEncryption::Encode(aSrc, nLen, aWire, &nShift), 0u);
      EXPECT_EQ(nShift, s);
      ASSERT_EQ(CEncryption::Decode(aWire, nLen, aBack, &nShift), 0u);
      EXPECT_EQ(std::memcmp(aBack, aSrc, nLen), 0) << s << " " << nLen;
    }
  }
}

// The three bytes are rotated right as one 24-bit row. With shift 2, 0x61 becomes 0x18 and takes
// the low bits 11 of the last byte, 0x63, on top: 0xd8. 0x62 takes 01 from 0x61: 0x58; 0x63 takes
// 10 from 0x62: 0x98.
TEST(CEncryption, EncodeWorkedExample) {
  CFakeClock clock(TickForShift(2));
  const BYTE aAbc[3] = {0x61, 0x62, 0x63};
  BYTE aOut[3], nShift = 0;
  ASSERT_EQ(CEncryption::Encode(aAbc, 3, aOut, &nShift), 0u);
  EXPECT_EQ(nShift, 2);
  EXPECT_EQ(aOut[0], 0xd8);
  EXPECT_EQ(aOut[1], 0x58);
  EXPECT_EQ(aOut[2], 0x98);
}

TEST(CEncryption, EncodeDecodeErrors) {
  // The nines and the 3 are markers that show any write by a refused call. The 3 is also a valid
  // shift, so Decode's refusals below come from the other arguments.
  BYTE a[4] = {1, 2, 3, 4}, d[4] = {9, 9, 9, 9}, nShift = 3;
  EXPECT_EQ(CEncryption::Encode(nullptr, 4, d, &nShift), 901u);
  EXPECT_EQ(CEncryption::Encode(a, 0, d, &nShift), 902u);
  EXPECT_EQ(CEncryption::Encode(a, -1, d, &nShift), 902u);
  EXPECT_EQ(CEncryption::Encode(a, 4, nullptr, &nShift), 903u);
  EXPECT_EQ(CEncryption::Encode(a, 4, d, nullptr), 905u);
  EXPECT_EQ(CEncryption::Decode(nullptr, 4, d, &nShift), 901u);
  EXPECT_EQ(CEncryption::Decode(a, 0, d, &nShift), 902u);
  EXPECT_EQ(CEncryption::Decode(a, 4, nullptr, &nShift), 903u);
  EXPECT_EQ(CEncryption::Decode(a, 4, d, nullptr), 905u);
  // Refused calls touch neither the source, the destination nor the shift byte.
  EXPECT_EQ(std::memcmp(a, "\x01\x02\x03\x04", 4), 0);
  EXPECT_EQ(std::memcmp(d, "\x09\x09\x09\x09", 4), 0);
  EXPECT_EQ(nShift, 3);
  // Both sides of the valid range 2 to 7, and the ends of the byte's own range.
  for (BYTE nBad : {0, 1, 8, 255}) {
    EXPECT_EQ(CEncryption::Decode(a, 4, d, &nBad), 906u) << int(nBad);
    EXPECT_EQ(d[0], 9);  // nothing written
  }
}

TEST(CEncryption, PackAndUnpack) {
  BYTE a[5] = {0xaa, 0xaa, 0xaa, 0xaa, 0xaa};
  EXPECT_EQ(CEncryption::Pack(255, a, 1), 0u);
  EXPECT_EQ(a[0], 0xff);
  // One byte holds at most 255; a value that does not fit is refused whole, not cut to its low
  // byte.
  EXPECT_EQ(CEncryption::Pack(256, a, 1), 904u);
  EXPECT_EQ(a[0], 0xff);
  EXPECT_EQ(CEncryption::Pack(1, a, 4), 0u);
  EXPECT_EQ(std::memcmp(a, "\x01\x00\x00\x00\xaa", 5), 0);
  EXPECT_EQ(CEncryption::Pack(0xFFFFFFFF, a, 4), 0u);
  EXPECT_EQ(std::memcmp(a, "\xff\xff\xff\xff", 4), 0);
  EXPECT_EQ(CEncryption::Pack(1, nullptr, 4), 901u);
  EXPECT_EQ(CEncryption::Pack(1, a, 0), 903u);
  EXPECT_EQ(std::memcmp(a, "\xff\xff\xff\xff\xaa", 5), 0);  // left as it was

  const BYTE b[5] = {0x01, 0x02, 0x03, 0x04, 0x05};
  DWORD nValue = 7;
  // Low byte first, as Pack writes it. Only four of the five bytes fit a DWORD, so 0x05 does not
  // show in the result.
  EXPECT_EQ(CEncryption::Unpack(b, 5, nValue), 0u);
  EXPECT_EQ(nValue, 0x04030201u);
  nValue = 7;
  EXPECT_EQ(CEncryption::Unpack(nullptr, 5, nValue), 901u);
  EXPECT_EQ(CEncryption::Unpack(b, 0, nValue), 903u);
  EXPECT_EQ(nValue, 7u);
}

}  // namespace
