// Transfer buffers: the window after each operation, file-handle ownership, the packet
// frame a sender builds and the reassembly of a received stream.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "FakeClock.h"
#include "PeerCodec.h"
#include "ShiftSeed.h"
#include "WsaBuf.h"

namespace {

// Counts payload bytes only. A packet buffer opened with it has 12 bytes more, so its empty
// receive window is kMax + 12 long.
const DWORD kMax = PeerCodec::kGameMaxPayload;
const uint32_t kSig = PeerCodec::kGameSignature;

// nOffset counts from the start of the raw block, not from GetData(), which lies 9 bytes further
// on in a packet buffer.
void ExpectWindow(Kestal::CWsaBuf& buf, DWORD nOffset, DWORD nLen) {
  EXPECT_EQ(buf.GetWsaBuf()->buf, reinterpret_cast<char*>(buf.GetRawData() + nOffset));
  EXPECT_EQ(buf.GetWsaBuf()->len, nLen);
}

// GetHandleInformation fails for a closed handle. Windows may give the same value to the next
// object created, so ask before creating another handle, as the tests below do.
bool HandleIsOpen(HANDLE h) {
  DWORD nFlags = 0;
  return GetHandleInformation(h, &nFlags) != 0;
}

// Before Open, each query must answer as an empty buffer does, and Close may be repeated: both
// calls return 0.
TEST(CWsaBuf, OpenRefusesZeroAndClosedBufferIsEmpty) {
  Kestal::CWsaBuf buf;
  EXPECT_EQ(buf.Open(0, 1), 901u);
  EXPECT_EQ(buf.GetRawData(), nullptr);
  EXPECT_EQ(buf.GetWsaBuf()->len, 0u);
  EXPECT_FALSE(buf.IsFile());
  EXPECT_EQ(buf.PlusLng(5), 0u);  // nothing to count into
  EXPECT_EQ(buf.SetHeader(1, INVALID_HANDLE_VALUE), 901u);
  EXPECT_EQ(buf.Close(), 0u);
  EXPECT_EQ(buf.Close(), 0u);
}

// While receiving, the window is the free part behind the held bytes: with 7 of 16 held it starts
// at 7 and is 9 long.
TEST(CWsaBuf, WindowFollowsReceiveAndRemove) {
  Kestal::CWsaBuf buf;
  ASSERT_EQ(buf.Open(16, 1), 0u);
  ExpectWindow(buf, 0, 16);
  EXPECT_EQ(buf.GetFreeSz(), 16u);
  // Copying alone changes no count; PlusLng is what moves the window past the new bytes.
  std::memcpy(buf.GetRawData(), "abcdefg", 7);
  EXPECT_EQ(buf.PlusLng(7), 7u);
  ExpectWindow(buf, 7, 9);
  EXPECT_EQ(buf.IsInvalid(), -1);
  EXPECT_NE(buf.IsComplete(), 0);
  // The second argument is the number of bytes dropped from the front. The other 5 move to the
  // start of the block, their count is returned, and the leading 1 opens the window behind them.
  EXPECT_EQ(buf.Remove(1, 2), 5u);
  EXPECT_EQ(std::memcmp(buf.GetData(), "cdefg", 5), 0);
  ExpectWindow(buf, 5, 11);
  // 5 bytes are held and 11 are free, so 100 counts as 11 and the total returned is 16.
  EXPECT_EQ(buf.PlusLng(100), 16u);  // at most the free room counts
  ExpectWindow(buf, 16, 0);
  EXPECT_EQ(buf.Remove(1, 100), 0u);  // at most what is held
  ExpectWindow(buf, 0, 16);
  EXPECT_EQ(buf.IsInvalid(), 0);
  EXPECT_EQ(buf.IsComplete(), 0);
  buf.PlusLng(3);
  // With 0 as the first argument the 3 held bytes go too, although the second argument asks for
  // none to be dropped.
  EXPECT_EQ(buf.Remove(0, 0), 0u);
  ExpectWindow(buf, 0, 0);  // a receive buffer needs Reset(1) again
  buf.Reset(1);
  ExpectWindow(buf, 0, 16);
}

// For sending, the window covers the data from the start of the block. Calls add up: 10 is taken,
// 7 more would make 17 of 16 and is refused without changing anything, 6 more fills the block
// exactly.
TEST(CWsaBuf, SetHeaderCoversTheDataAndRefusesOverflow) {
  Kestal::CWsaBuf buf;
  ASSERT_EQ(buf.Open(16, 0), 0u);
  ExpectWindow(buf, 0, 0);
  EXPECT_EQ(buf.SetHeader(10, INVALID_HANDLE_VALUE), 0u);
  ExpectWindow(buf, 0, 10);
  EXPECT_EQ(buf.SetHeader(7, INVALID_HANDLE_VALUE), 901u);
  EXPECT_EQ(buf.GetDataLng(), 10u);
  EXPECT_EQ(buf.SetHeader(6, INVALID_HANDLE_VALUE), 0u);
  ExpectWindow(buf, 0, 16);
}

// An event stands in for the file, since CloseHandle closes either. Reset, Remove and Close must
// each close the handle the buffer was given.
TEST(CWsaBuf, OwnsTheFileHandle) {
  Kestal::CWsaBuf buf;
  ASSERT_EQ(buf.Open(8, 0), 0u);
  HANDLE h = CreateEventA(NULL, TRUE, FALSE, NULL);
  ASSERT_NE(h, nullptr);
  // No data is needed: a length of 0 with a handle is accepted.
  EXPECT_EQ(buf.SetHeader(0, h), 0u);
  EXPECT_NE(buf.IsFile(), 0);
  EXPECT_EQ(buf.GetFile(), h);
  buf.Reset(0);
  EXPECT_FALSE(buf.IsFile());
  EXPECT_FALSE(HandleIsOpen(h));

  h = CreateEventA(NULL, TRUE, FALSE, NULL);
  buf.SetHeader(0, h);
  buf.Remove(0, 0);
  EXPECT_FALSE(HandleIsOpen(h));

  h = CreateEventA(NULL, TRUE, FALSE, NULL);
  buf.SetHeader(0, h);
  buf.Close();
  EXPECT_FALSE(HandleIsOpen(h));
}

// --- CWsaBufPacket: sending

TEST(CWsaBufPacket, SetHeaderFramesThePayloadForEveryShift) {
  // The bytes run from 0xA0 to 0xCB without a repeat, so a misplaced one shows in the comparison.
  std::vector<uint8_t> vPayload(44);
  for (size_t i = 0; i < vPayload.size(); ++i) vPayload[i] = static_cast<uint8_t>(0xA0 + i);
  for (unsigned s = 2; s <= 7; ++s) {
    SCOPED_TRACE(s);
    // The shift is taken from the clock. The fake one is in place before the buffer is built, so
    // the frame for shift s can be predicted.
    CFakeClock clock(TickForShift(s));
    Kestal::CWsaBufPacket buf(9, 8);
    ASSERT_EQ(buf.Open(kMax, 0), 0u);
    EXPECT_EQ(buf.GetSignature(), kSig);
    EXPECT_EQ(buf.GetData(), buf.GetRawData() + 9);
    std::memcpy(buf.GetData(), vPayload.data(), vPayload.size());
    ASSERT_EQ(buf.SetHeader(44, INVALID_HANDLE_VALUE), 0u);
    std::vector<uint8_t> vExpect;
    // The expected bytes come from a separate writer, not from the class under test.
    ASSERT_TRUE(PeerCodec::WriteFrame(vPayload.data(), 44, s, kSig, vExpect));
    // 9 bytes in front, 44 of payload and 3 behind make 56.
    ExpectWindow(buf, 0, 56);
    EXPECT_EQ(std::vector<uint8_t>(buf.GetRawData(), buf.GetRawData() + 56), vExpect);
    EXPECT_EQ(buf.GetDataLng(), 44u);
    // Free room is counted in payload bytes; the envelope is not taken off it.
    EXPECT_EQ(buf.GetFreeSz(), kMax - 44);
  }
}

TEST(CWsaBufPacket, SetHeaderWritesZeroReservedTailOverOldBytes) {
  Kestal::CWsaBufPacket buf(9, 8);
  ASSERT_EQ(buf.Open(32, 0), 0u);
  // 44 is the whole block, 32 + 12. With 5 payload bytes the tail starts at 9 + 5 = 14, which
  // gives the range checked below.
  std::memset(buf.GetRawData(), 0xEE, 44);
  ASSERT_EQ(buf.SetHeader(5, INVALID_HANDLE_VALUE), 0u);
  for (int i = 14; i < 17; ++i) EXPECT_EQ(buf.GetRawData()[i], 0) << i;
}

TEST(CWsaBufPacket, SetHeaderRefusesWhatDoesNotFit) {
  Kestal::CWsaBufPacket closed(9, 8);
  EXPECT_EQ(closed.GetData(), nullptr);
  EXPECT_EQ(closed.SetHeader(0, INVALID_HANDLE_VALUE), 901u);

  Kestal::CWsaBufPacket buf(9, 8);
  ASSERT_EQ(buf.Open(kMax, 0), 0u);
  EXPECT_EQ(buf.SetHeader(kMax + 1, INVALID_HANDLE_VALUE), 901u);
  EXPECT_EQ(buf.GetWsaBuf()->len, 0u);
  // Byte 8 holds the shift, 2 to 7 in a written frame, so 0 there shows that the refusal came
  // before any writing.
  EXPECT_EQ(buf.GetRawData()[8], 0);  // nothing written

  // A block larger than the 16-bit length field still frames 65535 bytes at most.
  Kestal::CWsaBufPacket big(9, 8);
  ASSERT_EQ(big.Open(70000, 0), 0u);
  EXPECT_EQ(big.SetHeader(65536, INVALID_HANDLE_VALUE), 901u);
  EXPECT_EQ(big.SetHeader(65535, INVALID_HANDLE_VALUE), 0u);
  // A second frame on top of the first would leave the block.
  Kestal::CWsaBufPacket twice(9, 8);
  // The block has 20 + 12 = 32 bytes. The first frame takes 22 and a second would need 22 more;
  // the refusal leaves the window at 22.
  ASSERT_EQ(twice.Open(20, 0), 0u);
  EXPECT_EQ(twice.SetHeader(10, INVALID_HANDLE_VALUE), 0u);
  EXPECT_EQ(twice.SetHeader(10, INVALID_HANDLE_VALUE), 901u);
  EXPECT_EQ(twice.GetWsaBuf()->len, 22u);
}

TEST(CWsaBufPacket, OpenChecksTheMaximum) {
  Kestal::CWsaBufPacket buf(9, 8);
  EXPECT_EQ(buf.Open(0, 1), 901u);
  // In 32 bits 0xFFFFFFF8 + 12 gives 4, which would pass for a tiny block.
  EXPECT_EQ(buf.Open(0xFFFFFFF8u, 1), 901u);  // the envelope would wrap the size
  ASSERT_EQ(buf.Open(100, 1), 0u);
  ExpectWindow(buf, 0, 112);
  EXPECT_EQ(buf.GetMaxPayload(), 100u);
  EXPECT_EQ(buf.GetFreeSz(), 100u);
}

// --- CWsaBufPacket: receiving

// Copies bytes into the window as a completed receive would, then counts them.
void Receive(Kestal::CWsaBufPacket& buf, const uint8_t* p, size_t n) {
  // ASSERT leaves only this helper: nothing is copied or counted, but the calling test runs on.
  ASSERT_LE(n, buf.GetWsaBuf()->len);
  std::memcpy(buf.GetWsaBuf()->buf, p, n);
  buf.PlusLng(static_cast<DWORD>(n));
}

// nLen may exceed kMax; the stream cases use that to announce a payload one byte too long.
std::vector<uint8_t> Frame(size_t nLen, unsigned nShift = 3, uint32_t nSig = kSig) {
  std::vector<uint8_t> vPayload(nLen, 0x5A), vFrame;
  PeerCodec::WriteFrame(vPayload.data(), nLen, nShift, nSig, vFrame);
  return vFrame;
}

// Changes byte 8 after the frame was built, so the other header bytes still belong to the old
// shift. That is why even a valid value such as 4 on a frame made with 3 must be rejected.
std::vector<uint8_t> WithShiftByte(std::vector<uint8_t> v, uint8_t nShift) {
  v[8] = nShift;
  return v;
}

struct SStreamCase {
  const char* pName;
  std::vector<uint8_t> vBytes;
  size_t nHeld;  // how many of the bytes arrive
  // 0: too few bytes to judge; -1: the front is a good header; 1: wrong signature or shift; 2: the
  // announced payload is over the maximum.
  int nInvalid;
  int bComplete;  // -1: not asked (a broken stream is closed, not completed)
  // The length the header announces, not what has arrived: 20 with 31 of 32 bytes held. It stays 0
  // for a short or rejected front.
  DWORD nPayload;
};

TEST(CWsaBufPacket, FrontOfAReceivedStream) {
  // The cases sit on both sides of each limit: 11 and 12 bytes for the envelope, 31 and 32 for a
  // payload of 20, kMax and kMax + 1 for the length. The oversized frame is cut at 12 + kMax
  // bytes, all the window can take.
  const SStreamCase aCases[] = {
      {"11 bytes held", Frame(0), 11, 0, 0, 0},
      {"zero payload", Frame(0), 12, -1, 1, 0},
      {"payload partly held", Frame(20), 31, -1, 0, 20},
      {"payload held", Frame(20), 32, -1, 1, 20},
      {"maximum", Frame(kMax, 7), 12 + kMax, -1, 1, kMax},
      {"maximum + 1", Frame(kMax + 1, 2), 12 + kMax, 2, 0, kMax + 1},
      {"wrong signature", Frame(4, 4, 0x00080009u), 16, 1, -1, 0},
      {"shift 0", WithShiftByte(Frame(4), 0), 16, 1, -1, 0},
      {"shift 1", WithShiftByte(Frame(4), 1), 16, 1, -1, 0},
      {"shift 8", WithShiftByte(Frame(4), 8), 16, 1, -1, 0},
      {"another valid shift", WithShiftByte(Frame(4, 3), 4), 16, 1, -1, 0},
  };
  for (const SStreamCase& c : aCases) {
    SCOPED_TRACE(c.pName);
    Kestal::CWsaBufPacket buf(9, 8);
    ASSERT_EQ(buf.Open(kMax, 1), 0u);
    Receive(buf, c.vBytes.data(), c.nHeld);
    EXPECT_EQ(buf.IsInvalid(), c.nInvalid);
    if (c.bComplete >= 0) {
      EXPECT_EQ(buf.IsComplete() != 0, c.bComplete != 0);
    }
    EXPECT_EQ(buf.GetDataLng(), c.nPayload);
  }
}

// IsComplete is asked here without IsInvalid before it, so it has to check for the 12 envelope
// bytes itself.
TEST(CWsaBufPacket, IsCompleteIsFalseUnderTwelveBytes) {
  Kestal::CWsaBufPacket buf(9, 8);
  ASSERT_EQ(buf.Open(64, 1), 0u);
  EXPECT_EQ(buf.IsComplete(), 0);
  std::vector<uint8_t> v = Frame(0);
  Receive(buf, v.data(), 5);
  EXPECT_EQ(buf.IsComplete(), 0);
}

// The frame is 112 bytes, arriving as 7, 50 and 55. After 7 nothing can be judged; after 57 the
// header is accepted but the payload is still incomplete.
TEST(CWsaBufPacket, OneFrameInThreePieces) {
  std::vector<uint8_t> v = Frame(100, 6);
  Kestal::CWsaBufPacket buf(9, 8);
  ASSERT_EQ(buf.Open(kMax, 1), 0u);
  Receive(buf, v.data(), 7);
  ExpectWindow(buf, 7, kMax + 12 - 7);
  EXPECT_EQ(buf.IsInvalid(), 0);
  Receive(buf, v.data() + 7, 50);
  ExpectWindow(buf, 57, kMax + 12 - 57);
  EXPECT_EQ(buf.IsInvalid(), -1);
  EXPECT_EQ(buf.IsComplete(), 0);
  Receive(buf, v.data() + 57, v.size() - 57);
  EXPECT_EQ(buf.IsInvalid(), -1);
  EXPECT_NE(buf.IsComplete(), 0);
  EXPECT_EQ(buf.GetDataLng(), 100u);
  EXPECT_EQ(std::memcmp(buf.GetData(), v.data() + 9, 100), 0);
  // The caller passes the payload length and Remove adds the envelope: 100 + 12 empties the
  // buffer.
  EXPECT_EQ(buf.Remove(1, buf.GetDataLng()), 0u);
  ExpectWindow(buf, 0, kMax + 12);
}

// 42 + 12 + 8 = 62 bytes arrive at once. Removing the first frame leaves 20 and removing the
// second leaves 8, too few to judge until the last 9 arrive. Each frame has its own shift, so
// nothing may carry over from the one before.
TEST(CWsaBufPacket, TwoFramesInOnePiece) {
  std::vector<uint8_t> v = Frame(30, 2), vSecond = Frame(0, 7), vThird = Frame(5, 5);
  v.insert(v.end(), vSecond.begin(), vSecond.end());
  v.insert(v.end(), vThird.begin(), vThird.begin() + 8);  // the third only begun
  Kestal::CWsaBufPacket buf(9, 8);
  ASSERT_EQ(buf.Open(kMax, 1), 0u);
  Receive(buf, v.data(), v.size());
  ASSERT_EQ(buf.IsInvalid(), -1);
  ASSERT_NE(buf.IsComplete(), 0);
  EXPECT_EQ(buf.GetDataLng(), 30u);
  EXPECT_EQ(buf.Remove(1, 30), 12u + 8u);
  EXPECT_EQ(buf.GetDataLng(), 0u);
  ExpectWindow(buf, 20, kMax + 12 - 20);
  ASSERT_EQ(buf.IsInvalid(), -1);
  ASSERT_NE(buf.IsComplete(), 0);
  EXPECT_EQ(buf.GetDataLng(), 0u);
  EXPECT_EQ(buf.Remove(1, 0), 8u);
  EXPECT_EQ(buf.IsInvalid(), 0);
  Receive(buf, vThird.data() + 8, vThird.size() - 8);
  EXPECT_EQ(buf.IsInvalid(), -1);
  EXPECT_NE(buf.IsComplete(), 0);
  EXPECT_EQ(buf.GetDataLng(), 5u);
}

TEST(CWsaBufPacket, RemoveStaysInsideWhatIsHeld) {
  std::vector<uint8_t> v = Frame(10);
  Kestal::CWsaBufPacket buf(9, 8);
  ASSERT_EQ(buf.Open(64, 1), 0u);
  Receive(buf, v.data(), 6);
  // The request is 0 + 12 bytes with 6 held, so it is cut to 6.
  EXPECT_EQ(buf.Remove(1, 0), 0u);  // a frame's envelope is more than is held
  Receive(buf, v.data(), v.size());
  EXPECT_EQ(buf.Remove(1, 1000), 0u);
  ExpectWindow(buf, 0, 76);
  Receive(buf, v.data(), v.size());
  EXPECT_EQ(buf.IsInvalid(), -1);
  // Reset must also forget the frame just recognised, not only the byte count.
  EXPECT_EQ(buf.Reset(1), 0u);
  EXPECT_EQ(buf.GetDataLng(), 0u);
  EXPECT_EQ(buf.IsInvalid(), 0);
}

}  // namespace
