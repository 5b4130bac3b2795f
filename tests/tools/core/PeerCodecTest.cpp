// The test peers' codec against published vectors (MD5, RC4), the packet key stream
// of this system's cipher, and its frame writer and reader.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PeerCodec.h"

namespace {

using PeerCodec::CPeerReader;

// Feeds fixed inputs to the PeerCodec functions and compares what comes out as lower-case hex or
// as result codes. The digest and key stream tests stand alone, while the frame tests build on
// each other. WriteFrame's layout is pinned down byte by byte first, and the Frame helper then
// uses WriteFrame to make the input for CPeerReader. The reader takes raw bytes through Feed and
// hands out one payload per successful Next, so its tests also cover incomplete and broken input.
std::string Hex(const uint8_t* p, size_t n) {
  static const char kDigits[] = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    s += kDigits[p[i] >> 4];
    s += kDigits[p[i] & 15];
  }
  return s;
}

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

TEST(PeerCodec, Md5KnownAnswers) {
  const struct {
    std::string strIn;
    const char* pDigest;
  } aCases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      // 56 bytes: the length no longer fits the first padding block.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "8215ef0796a20bcaaae116d3876c664a"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : aCases) {
    uint8_t aDigest[16];
    PeerCodec::Md5(reinterpret_cast<const uint8_t*>(c.strIn.data()), c.strIn.size(), aDigest);
    EXPECT_EQ(Hex(aDigest, 16), c.pDigest) << c.strIn;
  }
}

TEST(PeerCodec, Rc4KnownAnswers) {
  const struct {
    std::string strKey, strIn;
    const char* pOut;
  } aCases[] = {
      {"Key", "Plaintext", "bbf316e8d940af0ad3"},
      {"Wiki", "pedia", "1021bf0420"},
      {std::string("\x01\x02\x03\x04\x05", 5), std::string(16, '\0'), "b2396305f03dc027ccc3524a0a1118a8"},
  };
  for (const auto& c : aCases) {
    std::vector<uint8_t> vKey = Bytes(c.strKey), v = Bytes(c.strIn);
    PeerCodec::CRc4 rc4;
    rc4.SetKey(vKey.data(), vKey.size());
    // Apply works in place: v goes in as plain text and holds the cipher text afterwards.
    rc4.Apply(v.data(), v.size());
    EXPECT_EQ(Hex(v.data(), v.size()), c.pOut) << c.strKey;
  }
}

TEST(PeerCodec, PacketKeyStreamAndItsRestart) {
  const uint8_t aKey[4] = {0x11, 0x22, 0x33, 0x44};
  PeerCodec::CPeerCipher cipher;
  cipher.SetKey(aKey, 4);
  // Applying the cipher to zero bytes leaves the bare key stream in the buffer, which is what the
  // expected hex shows.
  uint8_t a[16] = {};
  cipher.Apply(a, 16);
  EXPECT_EQ(Hex(a, 16), "594514413dc917b9ed7c1c104a1051d4");
  uint8_t b[16] = {};
  cipher.Apply(b, 16);  // every payload starts the key stream afresh
  EXPECT_EQ(std::memcmp(a, b, 16), 0);
  // The buffer already holds the key stream, so a second pass XORs it with itself and has to give
  // zeros. This shows that the same call both encrypts and decrypts.
  cipher.Apply(a, 16);
  for (uint8_t n : a) EXPECT_EQ(n, 0);
}

TEST(PeerCodec, WriteFrameBytes) {
  std::vector<uint8_t> vPayload(44, 0x77), vFrame(2, 0xEE);
  ASSERT_TRUE(PeerCodec::WriteFrame(vPayload.data(), 44, 2, PeerCodec::kGameSignature, vFrame));
  // A frame is 9 header bytes, the payload and 3 closing bytes: 9 + 44 + 3 = 56, behind the two
  // bytes already there.
  ASSERT_EQ(vFrame.size(), 2u + 56u);  // appended behind what was there
  // The first four bytes hold 11 in little-endian order, which is 44 shifted right by the 2 in the
  // ninth byte; the signature lies between them. The two lowest bits of 44 are zero, so this case
  // does not show what becomes of bits shifted out.
  EXPECT_EQ(Hex(vFrame.data() + 2, 9), "0b00000002000240" "02");
  EXPECT_EQ(vFrame[11], 0x77);
  EXPECT_EQ(Hex(vFrame.data() + 55, 3), "000000");
  // Shifts 1 and 8 and a length of 65536 are refused. The size check after the three calls proves
  // that a refusal appends nothing.
  EXPECT_FALSE(PeerCodec::WriteFrame(vPayload.data(), 1, 1, PeerCodec::kGameSignature, vFrame));
  EXPECT_FALSE(PeerCodec::WriteFrame(vPayload.data(), 1, 8, PeerCodec::kGameSignature, vFrame));
  EXPECT_FALSE(PeerCodec::WriteFrame(vPayload.data(), 65536, 2, PeerCodec::kGameSignature, vFrame));
  EXPECT_EQ(vFrame.size(), 58u);
}

std::vector<uint8_t> Frame(size_t nLen, unsigned nShift, uint32_t nSig = PeerCodec::kGameSignature) {
  std::vector<uint8_t> vPayload(nLen), vFrame;
  // The step of 7 makes neighbouring bytes differ, so a payload cut at the wrong offset would not
  // compare equal.
  for (size_t i = 0; i < nLen; ++i) vPayload[i] = static_cast<uint8_t>(i * 7 + nShift);
  // The result is not checked here: a refused shift or length would come back as an empty vector,
  // so callers have to pass values that WriteFrame accepts.
  PeerCodec::WriteFrame(vPayload.data(), nLen, nShift, nSig, vFrame);
  return vFrame;
}

TEST(PeerCodec, ReaderTable) {
  const uint32_t nMax = PeerCodec::kGameMaxPayload;
  std::vector<uint8_t> vBadShift = Frame(3, 4);
  // Byte 8 is the shift. It is overwritten by hand because WriteFrame refuses to build a frame
  // with shift 8.
  vBadShift[8] = 8;
  const struct {
    const char* pName;
    std::vector<uint8_t> vBytes;
    // Only this many bytes are fed, which may be fewer than the frame has. Frame(9, 3) has 9 + 9 +
    // 3 = 21 bytes, so 20 must still ask for more. "maximum + 1" gets just 12 bytes: the length
    // has to be refused from the header, without waiting for the payload.
    size_t nFeed;
    CPeerReader::EResult eExpect;
  } aCases[] = {
      {"11 bytes", Frame(0, 2), 11, CPeerReader::eNeedMore},
      {"zero payload", Frame(0, 2), 12, CPeerReader::eFrame},
      {"payload short by one", Frame(9, 3), 20, CPeerReader::eNeedMore},
      {"maximum", Frame(nMax, 5), 12 + nMax, CPeerReader::eFrame},
      {"maximum + 1", Frame(nMax + 1, 6), 12, CPeerReader::eTooLong},
      {"bad shift", vBadShift, 15, CPeerReader::eBadShift},
      {"wrong signature", Frame(3, 7, 0x00090009u), 15, CPeerReader::eBadSignature},
  };
  for (const auto& c : aCases) {
    CPeerReader reader(PeerCodec::kGameSignature, nMax);
    reader.Feed(c.vBytes.data(), c.nFeed);
    std::vector<uint8_t> vPayload;
    EXPECT_EQ(reader.Next(vPayload), c.eExpect) << c.pName;
    if (c.eExpect == CPeerReader::eFrame) {
      EXPECT_EQ(vPayload, std::vector<uint8_t>(c.vBytes.begin() + 9, c.vBytes.end() - 3)) << c.pName;
      // A delivered frame must be used up whole, closing bytes included, or the next one would
      // start at the wrong place.
      EXPECT_EQ(reader.Held(), 0u) << c.pName;
    }
  }
}

TEST(PeerCodec, ReaderReassemblesByteByByteAndStaysBroken) {
  std::vector<uint8_t> vStream = Frame(40, 2), vSecond = Frame(0, 7), vBad = Frame(1, 3, 1);
  vStream.insert(vStream.end(), vSecond.begin(), vSecond.end());
  vStream.insert(vStream.end(), vBad.begin(), vBad.end());
  CPeerReader reader(PeerCodec::kGameSignature, 100);
  std::vector<std::vector<uint8_t>> vFrames;
  std::vector<uint8_t> vPayload;
  CPeerReader::EResult eLast = CPeerReader::eNeedMore;
  for (uint8_t n : vStream) {
    reader.Feed(&n, 1);
    while ((eLast = reader.Next(vPayload)) == CPeerReader::eFrame) vFrames.push_back(vPayload);
  }
  ASSERT_EQ(vFrames.size(), 2u);
  EXPECT_EQ(vFrames[0].size(), 40u);
  // The same vPayload still held the 40 bytes of the first frame, so Next has to clear it for a
  // frame without payload.
  EXPECT_TRUE(vFrames[1].empty());
  EXPECT_EQ(eLast, CPeerReader::eBadSignature);
  reader.Feed(vSecond.data(), vSecond.size());  // dropped: the stream is broken
  EXPECT_EQ(reader.Next(vPayload), CPeerReader::eBadSignature);
}

}  // namespace
