// The library's frame and cipher against the test peers' codec, both directions, for
// every shift and the payload sizes that matter.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Encryption.h"
#include "FakeClock.h"
#include "PeerCodec.h"
#include "ShiftSeed.h"
#include "WsaBuf.h"

namespace {

const BYTE kKey[4] = {0x11, 0x22, 0x33, 0x44};
const DWORD kMax = PeerCodec::kGameMaxPayload;

// Byte i is i * 31 + nSeed modulo 256; seed 2 gives 2, 33, 64 and so on. As 31 is odd, the pattern
// repeats only after 256 bytes, so shifted or swapped bytes show up in the comparison.
std::vector<uint8_t> Payload(size_t n, unsigned nSeed) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 31 + nSeed);
  return v;
}

// Both ciphers get the same key, and gtest builds a new pair for each test. Within a test the one
// pair serves all 18 frames, six shifts by three sizes.
class PeerCross : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(m_enc.Open(kKey, 4), 0u);
    m_peer.SetKey(kKey, 4);
  }
  Kestal::CEncryption m_enc;
  PeerCodec::CPeerCipher m_peer;
};

TEST_F(PeerCross, LibraryFramesDecodeInThePeer) {
  for (unsigned s = 2; s <= 7; ++s) {
    // Must be in place before SetHeader, where the shift is drawn. The generator is seeded anew
    // for each draw, so one fixed tick gives the same shift for all three sizes.
    CFakeClock clock(TickForShift(s));
    for (size_t n : {size_t(0), size_t(1), size_t(kMax)}) {
      SCOPED_TRACE(testing::Message() << "shift " << s << " payload " << n);
      const std::vector<uint8_t> vPlain = Payload(n, s);
      Kestal::CWsaBufPacket buf(9, 8);
      ASSERT_EQ(buf.Open(kMax, 0), 0u);
      // An empty vector may return a null data pointer, which memcpy must not be given even for 0
      // bytes.
      if (n) std::memcpy(buf.GetData(), vPlain.data(), n);
      ASSERT_EQ(m_enc.Encrypt(buf.GetData(), static_cast<DWORD>(n)), 0u);
      ASSERT_EQ(buf.SetHeader(static_cast<DWORD>(n), INVALID_HANDLE_VALUE), 0u);
      // The shift is readable in raw byte 8. This proves that the fake clock took effect and that
      // the loop really covers shift s.
      EXPECT_EQ(buf.GetRawData()[8], s);

      PeerCodec::CPeerReader reader(PeerCodec::kGameSignature, kMax);
      const WSABUF* pWin = buf.GetWsaBuf();
      reader.Feed(reinterpret_cast<const uint8_t*>(pWin->buf), pWin->len);
      std::vector<uint8_t> vGot;
      ASSERT_EQ(reader.Next(vGot), PeerCodec::CPeerReader::eFrame);
      // Nothing is left over, so the reader took the frame's length to be exactly what the library
      // sent.
      EXPECT_EQ(reader.Held(), 0u);
      // The same Apply decrypts here and encrypts in the next test; the peer's cipher is its own
      // inverse.
      m_peer.Apply(vGot.data(), vGot.size());
      EXPECT_EQ(vGot, vPlain);
    }
  }
}

TEST_F(PeerCross, PeerFramesDecodeInTheLibrary) {
  for (unsigned s = 2; s <= 7; ++s) {
    for (size_t n : {size_t(0), size_t(1), size_t(kMax)}) {
      SCOPED_TRACE(testing::Message() << "shift " << s << " payload " << n);
      const std::vector<uint8_t> vPlain = Payload(n, s + 100);
      std::vector<uint8_t> vCipher(vPlain), vFrame;
      m_peer.Apply(vCipher.data(), vCipher.size());
      ASSERT_TRUE(PeerCodec::WriteFrame(vCipher.data(), n, s, PeerCodec::kGameSignature, vFrame));

      Kestal::CWsaBufPacket buf(9, 8);
      ASSERT_EQ(buf.Open(kMax, 1), 0u);
      // Guards the raw copy below, which has no bounds check of its own.
      ASSERT_LE(vFrame.size(), buf.GetWsaBuf()->len);
      std::memcpy(buf.GetWsaBuf()->buf, vFrame.data(), vFrame.size());
      // Copying into the window does not change the count; the bytes must be reported, as after a
      // real receive, before the checks below can see the frame.
      buf.PlusLng(static_cast<DWORD>(vFrame.size()));
      ASSERT_EQ(buf.IsInvalid(), -1);
      ASSERT_NE(buf.IsComplete(), 0);
      // The whole frame was reported, yet the length is that of the payload alone.
      ASSERT_EQ(buf.GetDataLng(), n);
      ASSERT_EQ(m_enc.Decrypt(buf.GetData(), buf.GetDataLng()), 0u);
      EXPECT_EQ(std::vector<uint8_t>(buf.GetData(), buf.GetData() + n), vPlain);
      EXPECT_EQ(buf.Remove(1, buf.GetDataLng()), 0u);
    }
  }
}

}  // namespace
