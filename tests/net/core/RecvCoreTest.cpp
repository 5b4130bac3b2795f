/*
 * Drives the receive side with payloads built by hand: storage in the ring, the check of id, size
 * and sender, the deadline of an awaited reply, and the dispatcher that turns payloads into
 * deliveries and peer changes. The dispatch tests share one fixture, whose dispatcher hands its
 * results to a recording sink that the tests then read. Tests about peers log in first, because
 * the own name and group from the login reply decide how later chat is judged. The trust tests
 * continue from there with two known peers and send datagrams whose claimed sender and source
 * address agree or differ. A last part checks which folders count as below an install path.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "NetBytes.h"
#include "NetRecorder.h"
#include "NetDispatch.h"
#include "PacketTable.h"
#include "RecvCheck.h"
#include "RecvRing.h"
#include "ReplyWait.h"

using namespace NetBytes;

namespace {

// The id goes to byte 0 and the check word to bytes 4 to 7, so nLen must be at least 8. The rest
// stays zero, which also gives sequence byte 0 and empty names until a test sets them.
std::vector<uint8_t> Payload(uint8_t nId, uint32_t nLen) {
  std::vector<uint8_t> v(nLen, 0);
  v[0] = nId;
  PutU32(v.data(), 4, kPayloadCheck);
  return v;
}

// The block comes from new[] and passes to the ring with Push, even when the push is dropped. The
// tag tells the tests which block is at the front.
uint8_t* Block(uint32_t nTag) {
  uint8_t* p = new uint8_t[4];
  PutU32(p, 0, nTag);
  return p;
}

class CDeliveries : public INetDelivery {
 public:
  struct SItem {
    uint32_t s_nId;
    std::vector<uint8_t> s_vData;
    uint32_t s_nLen;
  };
  ~CDeliveries() override {}
  // Takes ownership of pData: the bytes are copied into the item and the block is freed with
  // delete[]. Data may be null, and nLen is then kept on its own, because an event such as the
  // close event carries its code there.
  void Deliver(uint32_t nId, uint8_t* pData, uint32_t nLen) override {
    SItem item{nId, {}, nLen};
    if (pData != 0) item.s_vData.assign(pData, pData + nLen);
    delete[] pData;
    m_v.push_back(item);
  }
  std::vector<SItem> m_v;
};

// --- receive ring ---

TEST(RecvRing, KeepsOrderAndLengths) {
  CRecvRing ring;
  EXPECT_FALSE(ring.IsMsg());
  EXPECT_EQ(CRecvRing::ePushStored, ring.Push(4, Block(1), 4));
  // A message without data is still a message: it takes a slot and comes out with its id and a
  // null pointer.
  EXPECT_EQ(CRecvRing::ePushStored, ring.Push(109, 0, 0));
  ASSERT_TRUE(ring.IsMsg());
  EXPECT_EQ(4u, ring.GetId());
  EXPECT_EQ(4u, ring.GetLen());
  EXPECT_EQ(1u, GetU32(ring.GetData(), 0));
  ring.Pop();
  EXPECT_EQ(109u, ring.GetId());
  EXPECT_EQ(nullptr, ring.GetData());
  ring.Pop();
  EXPECT_FALSE(ring.IsMsg());
  ring.Pop();  // empty: nothing happens
  EXPECT_FALSE(ring.IsMsg());
}

TEST(RecvRing, FullAt1024DropsTheNextAndKeepsTheOldest) {
  CRecvRing ring;
  // The loop stops one short of kSlots, so each of these pushes reports a plain store. The push
  // that takes the last slot reports ePushFilled instead, though its block is kept.
  for (uint32_t i = 0; i + 1 < CRecvRing::kSlots; ++i) ASSERT_EQ(CRecvRing::ePushStored, ring.Push(17, Block(i), 4));
  EXPECT_EQ(CRecvRing::ePushFilled, ring.Push(17, Block(1023), 4));
  // Under ASan a dropped block that was not freed shows as a leak.
  EXPECT_EQ(CRecvRing::ePushDropped, ring.Push(17, Block(1024), 4));
  EXPECT_EQ(CRecvRing::kSlots, ring.Count());
  EXPECT_EQ(0u, GetU32(ring.GetData(), 0));
  ring.Pop();
  // The pop freed one slot, so this push fills the ring again, and the front has moved on from tag
  // 0 to tag 1.
  EXPECT_EQ(CRecvRing::ePushFilled, ring.Push(17, Block(2000), 4));
  EXPECT_EQ(1u, GetU32(ring.GetData(), 0));
}

// --- arriving payloads ---

struct SCheckRow {
  const char* s_pName;
  uint8_t s_nId;
  uint32_t s_nLen;
  ERecvFrom s_eFrom;
  uint32_t s_nCount;   // u16 at +10 for counted replies, route kind for 34
  uint32_t s_nVerdict;
};

class ArrivingCheck : public ::testing::TestWithParam<SCheckRow> {};

TEST_P(ArrivingCheck, Verdict) {
  const SCheckRow& r = GetParam();
  CPacketTable table;
  // The buffer is never smaller than 8 bytes, since Payload writes up to byte 7. The check is
  // still told the row's own length, so the 7-byte row tests the length and not the buffer.
  std::vector<uint8_t> v = Payload(r.s_nId, r.s_nLen < 8 ? 8 : r.s_nLen);
  // Message 34 keeps its route kind in byte 9. For the others the u16 at +10 ends at byte 11, so
  // it is written only from length 12 on; the 11-byte friend list row goes without it.
  if (r.s_nId == 34) v[9] = static_cast<uint8_t>(r.s_nCount);
  else if (r.s_nLen >= 12) PutU16(v.data(), 10, r.s_nCount);
  EXPECT_EQ(r.s_nVerdict, RecvCheck::CheckArriving(table, v.data(), r.s_nLen, r.s_eFrom)) << r.s_pName;
}

// Counted replies have a 12-byte head and fixed entries, 44 bytes each for id 47 and 56 for id 49.
// Two friends need 12 + 2 * 44 = 100 bytes, so 100 passes and 99 fails. A count of 0xFFFF would
// need over 3.6 million bytes and fails against 100. The sender matters as much as the size: chat
// by datagram passes with route 3 but not with route 0, which the stream may carry.
const SCheckRow kCheckRows[] = {
    {"login reply whole", 4, 1492, RECV_FROM_STREAM, 0, RECV_OK},
    {"login reply short", 4, 1491, RECV_FROM_STREAM, 0, RECV_BAD_SIZE},
    {"login reply long", 4, 1493, RECV_FROM_STREAM, 0, RECV_BAD_SIZE},
    {"login reply by datagram", 4, 1492, RECV_FROM_PEER, 0, RECV_BAD_SENDER},
    {"login reply from list server", 4, 1492, RECV_FROM_LIST, 0, RECV_BAD_SENDER},
    {"head only", 17, 8, RECV_FROM_STREAM, 0, RECV_OK},
    {"below the head", 17, 7, RECV_FROM_STREAM, 0, RECV_BAD_SIZE},
    {"unknown id", 9, 8, RECV_FROM_STREAM, 0, RECV_UNKNOWN_ID},
    {"server list from list server", 2, 9, RECV_FROM_LIST, 0, RECV_OK},
    {"server list without sequence byte", 2, 8, RECV_FROM_LIST, 0, RECV_BAD_SIZE},
    {"server list forged by a peer", 2, 40, RECV_FROM_PEER, 0, RECV_BAD_SENDER},
    {"server list on the stream", 2, 40, RECV_FROM_STREAM, 0, RECV_BAD_SENDER},
    {"friend list two entries fit", 47, 12 + 88, RECV_FROM_LIST, 2, RECV_OK},
    {"friend list count too large", 47, 12 + 87, RECV_FROM_LIST, 2, RECV_BAD_SIZE},
    {"friend list without count", 47, 11, RECV_FROM_LIST, 0, RECV_BAD_SIZE},
    {"peer list one entry fits", 49, 12 + 56, RECV_FROM_LIST, 1, RECV_OK},
    {"peer list huge count", 49, 100, RECV_FROM_LIST, 0xFFFF, RECV_BAD_SIZE},
    {"chat route 3 by datagram", 34, 280, RECV_FROM_PEER, 3, RECV_OK},
    {"chat route 0 by datagram", 34, 280, RECV_FROM_PEER, 0, RECV_BAD_SENDER},
    {"chat route 0 on the stream", 34, 280, RECV_FROM_STREAM, 0, RECV_OK},
    {"chat short", 34, 279, RECV_FROM_PEER, 4, RECV_BAD_SIZE},
    {"find-user reply by datagram", 8, 56, RECV_FROM_PEER, 0, RECV_BAD_SENDER},
    {"raw switch on the stream", 107, 12, RECV_FROM_STREAM, 0, RECV_OK},
    {"early notice by datagram", 113, 216, RECV_FROM_PEER, 0, RECV_BAD_SENDER},
    {"list server sends a room message", 60, 12, RECV_FROM_LIST, 0, RECV_BAD_SENDER},
    {"oversize any-length message", 17, kMaxPayload + 1, RECV_FROM_STREAM, 0, RECV_BAD_SIZE},
};

INSTANTIATE_TEST_SUITE_P(Table, ArrivingCheck, ::testing::ValuesIn(kCheckRows));

TEST(ArrivingTidy, LoginReplyCountKeptAndNamesEnded) {
  CPacketTable table;
  std::vector<uint8_t> v = Payload(4, 1492);
  // Fills the own 28-byte record without a terminator. Its name starts at +12 and runs to +27, so
  // the check has to write a zero at 16 + 27. The same holds for the twenty friend records, the
  // last of which ends at 28 * 19 + 27.
  std::memset(v.data() + 16, 'A', 28);
  v[kLoginAckCount] = 200;
  std::memset(v.data() + kLoginAckFriends, 'B', 28 * 20);
  ASSERT_EQ(RECV_OK, RecvCheck::CheckArriving(table, v.data(), 1492, RECV_FROM_STREAM));
  EXPECT_EQ(200, v[kLoginAckCount]);
  EXPECT_EQ(0, v[16 + 27]);
  EXPECT_EQ(0, v[kLoginAckFriends + 28 * 19 + 27]);
  // Nothing after the twentieth block is touched.
  EXPECT_EQ(0, v[kLoginAckFriends + 28 * 20]);
}

// The login reply's friend count as the server sent it, and what the friend-list
// request built from the checked reply then carries.
struct SFriendCountRow {
  // The three numbers can differ: the count byte in the reply, the count the request then sends,
  // and the number of peers the dispatcher takes from the same reply.
  uint8_t s_nSent;
  uint32_t s_nRequested;
  uint32_t s_nPeers;
};

class LoginFriendCount : public ::testing::TestWithParam<SFriendCountRow> {};

TEST_P(LoginFriendCount, CheckedReplyKeepsItAndTheRequestSendsNoneAbove20) {
  const SFriendCountRow& r = GetParam();
  CPacketTable table;
  std::vector<uint8_t> ack = Payload(4, 1492);
  ack[kLoginAckCount] = r.s_nSent;
  // Names go into all the blocks whatever count the row sends, so an entry read past the count or
  // left out below it shows in the results.
  for (uint32_t i = 0; i < kMaxFriends; ++i) {
    char szName[16];
    std::snprintf(szName, sizeof(szName), "pal%u", i);
    std::memcpy(ack.data() + kLoginAckFriends + 28 * i + 12, szName, std::strlen(szName));
  }
  ASSERT_EQ(RECV_OK, RecvCheck::CheckArriving(table, ack.data(), 1492, RECV_FROM_STREAM));
  EXPECT_EQ(r.s_nSent, ack[kLoginAckCount]);

  CRecordingSender sender;
  CTestRequests req;
  req.SetSender(&sender);
  // The request builder reads the login reply through these three fields, so they are set before
  // the call. They point into ack, which has to outlive it.
  req.m_nPeekId = 4;
  req.m_pPeek = ack.data();
  req.m_nPeekLen = 1492;
  req.ReqFriendListFromLogin();
  ASSERT_EQ(1u, sender.m_vSent.size());
  const std::vector<uint8_t>& p = sender.m_vSent[0];
  // The request has a u16 count at 70 and 13-byte names from 72. Twenty names end at 72 + 13 * 20
  // = 332, the length used for message 46 further down, so index 19 is the last name and is filled
  // only when 20 are requested.
  EXPECT_EQ(r.s_nRequested, GetU16(p.data(), 70));
  EXPECT_EQ(r.s_nRequested != 0 ? 'p' : 0, p[72]);
  EXPECT_EQ(r.s_nRequested == 20 ? 'p' : 0, p[72 + 13 * 19]);

  // The thread's own reading stops at 20 blocks whatever the count says.
  CDeliveries out;
  CNetDispatch disp(table);
  disp.SetDelivery(&out);
  disp.m_bCallbackActive = true;
  disp.Dispatch(ack.data(), 1492, RECV_FROM_STREAM);
  EXPECT_EQ(r.s_nPeers, disp.GetPeers().size());
}

// The edge lies between 20 and 21. With 20 both readers use all blocks; with 21 the request
// carries no friends at all, while the dispatcher still reads its 20.
const SFriendCountRow kFriendCountRows[] = {
    {0, 0, 0}, {1, 1, 1}, {20, 20, 20}, {21, 0, 20}, {200, 0, 20}, {255, 0, 20},
};

INSTANTIATE_TEST_SUITE_P(Table, LoginFriendCount, ::testing::ValuesIn(kFriendCountRows));

TEST(ArrivingTidy, ChatTextsEnded) {
  CPacketTable table;
  std::vector<uint8_t> v = Payload(34, 280);
  // Leaves no zero from byte 10 to the end, so the three terminators below can only come from the
  // check. Byte 247 is 220 + 27, the last name byte of the sender record at 220.
  std::memset(v.data() + 10, 'x', 270);
  v[9] = 4;
  ASSERT_EQ(RECV_OK, RecvCheck::CheckArriving(table, v.data(), 280, RECV_FROM_PEER));
  EXPECT_EQ(0, v[202]);
  EXPECT_EQ(0, v[215]);
  EXPECT_EQ(0, v[247]);
}

// --- awaited reply ---

TEST(ReplyWait, DeadlineIsPerRequestAndWrapsWithTheClock) {
  CReplyWait w;
  EXPECT_EQ(CReplyWait::kInfinite, w.WaitMs(5));
  // The deadline passes the end of the 32-bit clock: 4096 ms remain before the wrap, so 8000 ms
  // later the clock reads 3904. Comparing the two times directly would call this expired at once;
  // the wait has to be worked out from the difference.
  w.Arm(1, 8000, 0xFFFFF000u);
  EXPECT_EQ(8000u, w.WaitMs(0xFFFFF000u));
  uint32_t nId = 0;
  EXPECT_FALSE(w.Expire(0xFFFFF000u + 7999, nId));
  EXPECT_EQ(1u, w.WaitMs(0xFFFFF000u + 7999));
  // Expiry reports the awaited id, advances the sequence byte and disarms. That is why the much
  // later call at the end returns false instead of reporting the same request twice.
  EXPECT_TRUE(w.Expire(0xFFFFF000u + 8000, nId));
  EXPECT_EQ(1u, nId);
  EXPECT_EQ(1, w.GetSeq());
  EXPECT_EQ(CReplyWait::kNone, w.GetWaitedId());
  EXPECT_FALSE(w.Expire(0xFFFFF000u + 90000, nId));
}

TEST(ReplyWait, StaleReplyChangesNothing) {
  CReplyWait w;
  w.Arm(46, 100, 0);
  // The waiting request has sequence 0, so a reply with 5 is refused and the wait stays armed.
  // Sequence 0 ends the wait, and repeating it is refused because nothing is awaited any more.
  EXPECT_FALSE(w.TakeReply(5));
  EXPECT_TRUE(w.IsArmed());
  EXPECT_TRUE(w.TakeReply(0));
  EXPECT_FALSE(w.IsArmed());
  EXPECT_FALSE(w.TakeReply(0));
}

// --- dispatch ---

SNetAdr Adr(uint8_t nLast) {
  // Builds an IPv4 datagram address (family 2, type 2, protocol 17) for 127.0.0.nLast. In the
  // socket address, bytes 4 to 7 hold the IP, so tests tell peers apart by byte 7 alone. Zeroing
  // first keeps the port and the unused bytes equal in all of them.
  SNetAdr a;
  std::memset(&a, 0, sizeof(a));
  a.s_nFamily = 2;
  a.s_nType = 2;
  a.s_nProtocol = 17;
  a.s_aSockAddr[0] = 2;
  a.s_aSockAddr[4] = 127;
  a.s_aSockAddr[7] = nLast;
  return a;
}

// Writes into the 28-byte player record: flags at +0, group at +4, name at +12. At most 15
// characters are copied and no terminator is written, so the buffer must already be zero there.
// The tests set two more fields directly, status at +1 and a value at +8.
void PutInfo(uint8_t* p, uint8_t nFlags, uint32_t nGroup, const char* pName) {
  p[0] = nFlags;
  PutU32(p, 4, nGroup);
  std::memcpy(p + 12, pName, strnlen(pName, 15));
}

class Dispatch : public ::testing::Test {
 protected:
  Dispatch() : m_Disp(m_Table) {
    m_Disp.SetDelivery(&m_Out);
    m_Disp.SetOwnAdr(Adr(2));
    m_Disp.m_bCallbackActive = true;
  }
  // Feeds in a login reply that makes the player "me" and adds the named friends without
  // addresses. It also adds one delivery, which tests have to include when they count deliveries
  // from the start.
  void Login(uint32_t nGroup, std::vector<const char*> vFriends) {
    std::vector<uint8_t> v = Payload(4, 1492);
    PutInfo(v.data() + 16, 1, nGroup, "me");
    v[kLoginAckCount] = static_cast<uint8_t>(vFriends.size());
    for (size_t i = 0; i < vFriends.size(); ++i) PutInfo(v.data() + kLoginAckFriends + 28 * i, 1, 0, vFriends[i]);
    m_Disp.Dispatch(v.data(), 1492, RECV_FROM_STREAM);
  }
  // nAdr is the address written inside the record at +248, which is what the sender claims. The
  // address a datagram really came from is a separate argument of Dispatch, and the tests set the
  // two apart on purpose.
  std::vector<uint8_t> Chat(uint8_t nRoute, const char* pName, uint32_t nGroup, uint8_t nAdr) {
    std::vector<uint8_t> v = Payload(34, 280);
    v[9] = nRoute;
    PutInfo(v.data() + 220, 3, nGroup, pName);
    SNetAdr a = Adr(nAdr);
    std::memcpy(v.data() + 248, &a, 28);
    return v;
  }
  // StampSend changes v in place, adding the sequence byte and own address where the message has
  // them. A result of 0 means accepted, and only then do the tests rely on nRoute.
  uint32_t Send(std::vector<uint8_t>& v, uint32_t nNow, uint32_t& nRoute) {
    char szTarget[13];
    return m_Disp.StampSend(v.data(), static_cast<uint32_t>(v.size()), nNow, nRoute, szTarget);
  }
  // The order matters: the dispatcher is constructed from the table and keeps using the sink, so
  // both are declared before it and are destroyed after it.
  CPacketTable m_Table;
  CDeliveries m_Out;
  CNetDispatch m_Disp;
};

TEST_F(Dispatch, SequenceRuleAndTimeoutUnderUnrelatedTraffic) {
  std::vector<uint8_t> req = Payload(1, 40);
  uint32_t nRoute = 9;
  ASSERT_EQ(0u, Send(req, 1000, nRoute));
  EXPECT_EQ(uint32_t(ROUTE_LIST), nRoute);
  EXPECT_EQ(0, req[8]);
  // The first 12 is the place of the address in the message, the second skips its family, type and
  // protocol, and 7 is the last IP byte. The value 2 comes from SetOwnAdr in the fixture.
  EXPECT_EQ(2, req[12 + 12 + 7]);  // own address stamped at +12
  // Unrelated traffic every second does not move the deadline.
  for (uint32_t t = 1000; t < 9000; t += 1000) {
    // Runs eight times, for t = 1000 to 8000, and each message is delivered. The request was sent
    // at 1000 with 8000 ms to go, so it expires at 9000, and the timeout message makes the ninth
    // delivery.
    std::vector<uint8_t> other = Payload(17, 8);
    m_Disp.Dispatch(other.data(), 8, RECV_FROM_STREAM);
    m_Disp.CheckDeadline(t);
  }
  EXPECT_EQ(1u, m_Disp.WaitMs(8999));
  m_Disp.CheckDeadline(9000);
  ASSERT_EQ(9u, m_Out.m_v.size());
  EXPECT_EQ(111u, m_Out.m_v.back().s_nId);
  EXPECT_EQ(16u, m_Out.m_v.back().s_nLen);
  // The timeout message names the request that went unanswered, here id 1, in the u32 at +8.
  EXPECT_EQ(1u, GetU32(m_Out.m_v.back().s_vData.data(), 8));
  // The late reply carries the old sequence byte and is held back.
  std::vector<uint8_t> late = Payload(2, 20);
  late[8] = 0;
  m_Disp.Dispatch(late.data(), 20, RECV_FROM_LIST);
  EXPECT_EQ(9u, m_Out.m_v.size());
  // A new request carries sequence 1; its reply passes and advances the byte.
  std::vector<uint8_t> req2 = Payload(1, 40);
  ASSERT_EQ(0u, Send(req2, 10000, nRoute));
  EXPECT_EQ(1, req2[8]);
  late[8] = 1;
  m_Disp.Dispatch(late.data(), 20, RECV_FROM_LIST);
  EXPECT_EQ(2u, m_Out.m_v.back().s_nId);
  // The byte has moved twice, once for the timeout and once for the accepted reply. With nothing
  // awaited, the wait is infinite again.
  EXPECT_EQ(2, m_Disp.GetWait().GetSeq());
  EXPECT_EQ(CReplyWait::kInfinite, m_Disp.WaitMs(10001));
}

TEST_F(Dispatch, HeldBackBeforeConnectExceptEarlyNotice) {
  m_Disp.m_bCallbackActive = false;
  // Both messages are valid on the stream, so the missing delivery of 17 comes from the inactive
  // callback and not from the payload check.
  std::vector<uint8_t> a = Payload(17, 8), b = Payload(113, 216);
  m_Disp.Dispatch(a.data(), 8, RECV_FROM_STREAM);
  m_Disp.Dispatch(b.data(), 216, RECV_FROM_STREAM);
  ASSERT_EQ(1u, m_Out.m_v.size());
  EXPECT_EQ(113u, m_Out.m_v[0].s_nId);
}

TEST_F(Dispatch, LoginFriendsThenListServerAddressesThenFriendChatRoute) {
  Login(7, {"ann", "bob"});
  EXPECT_STREQ("me", m_Disp.GetIdentity().s_szName);
  ASSERT_EQ(2u, m_Disp.GetPeers().size());
  std::vector<SNetAdr> v;
  m_Disp.CollectTargets(ROUTE_FRIENDS, "", v);
  EXPECT_TRUE(v.empty());
  // Friend list reply: ann's address known.
  std::vector<uint8_t> req = Payload(46, 332);
  uint32_t nRoute = 0;
  // Sending 46 arms the wait with sequence 0, which the zero byte 8 of the reply below matches.
  // That is what lets the reply through to the game.
  ASSERT_EQ(0u, Send(req, 0, nRoute));
  std::vector<uint8_t> ack = Payload(47, 12 + 44);
  PutU16(ack.data(), 10, 1);
  ack[12] = 1;
  std::strcpy(reinterpret_cast<char*>(ack.data() + 13), "ann");
  SNetAdr a = Adr(9);
  // An entry is 44 bytes: the name at +1 and a 28-byte address at +16, which ends the entry
  // exactly.
  std::memcpy(ack.data() + 12 + 16, &a, 28);
  m_Disp.Dispatch(ack.data(), 56, RECV_FROM_LIST);
  EXPECT_EQ(47u, m_Out.m_v.back().s_nId);
  m_Disp.CollectTargets(ROUTE_FRIENDS, "", v);
  ASSERT_EQ(1u, v.size());
  EXPECT_EQ(9, v[0].s_aSockAddr[7]);
  // CollectTargets replaces the old contents of v: ann's address from the call before is gone, and
  // bob has none because the reply did not list him.
  m_Disp.CollectTargets(ROUTE_FRIENDS, "bob", v);
  EXPECT_TRUE(v.empty());
}

TEST_F(Dispatch, DatagramChatNeverMovesAnAddressAndOwnNameIsDropped) {
  Login(7, {"ann"});
  std::vector<uint8_t> ack = Payload(47, 12 + 44);
  PutU16(ack.data(), 10, 1);
  ack[12] = 1;
  std::strcpy(reinterpret_cast<char*>(ack.data() + 13), "ann");
  SNetAdr a = Adr(9);
  std::memcpy(ack.data() + 28, &a, 28);
  m_Disp.Dispatch(ack.data(), 56, RECV_FROM_LIST);
  // Counted after the setup, so the checks below depend only on what the datagrams add.
  const size_t nBefore = m_Out.m_v.size();
  // Claims to be ann, from an address the list server did not give for her.
  std::vector<uint8_t> forged = Chat(3, "ann", 0, 66);
  const SNetAdr from66 = Adr(66);
  m_Disp.Dispatch(forged.data(), 280, RECV_FROM_PEER, &from66);
  EXPECT_EQ(nBefore, m_Out.m_v.size());
  EXPECT_EQ(9, m_Disp.GetPeers()[0].s_Adr.s_aSockAddr[7]);
  EXPECT_EQ(1u, m_Disp.GetForged());
  // From her own address the message passes (and still moves no address).
  const SNetAdr from9 = Adr(9);
  m_Disp.Dispatch(forged.data(), 280, RECV_FROM_PEER, &from9);
  EXPECT_EQ(nBefore + 1, m_Out.m_v.size());
  EXPECT_EQ(9, m_Disp.GetPeers()[0].s_Adr.s_aSockAddr[7]);
  std::vector<uint8_t> mine = Chat(3, "me", 7, 66);
  m_Disp.Dispatch(mine.data(), 280, RECV_FROM_PEER, &from66);
  EXPECT_EQ(nBefore + 1, m_Out.m_v.size());
}

// A friend "ann" (address 9 from the list server) and a group peer "kim" (address 5,
// introduced by the game server's relay of her chat).
class Trust : public Dispatch {
 protected:
  // The order fixes the indexes the tests use: ann comes first from the login, kim second. The
  // friend list gives ann her address though no request was sent, and kim is added because her
  // chat came on the stream and names the own group 7. The copy of the peers and the delivery
  // count are taken last, as the base for comparison.
  void SetUp() override {
    Login(7, {"ann"});
    std::vector<uint8_t> ack = Payload(47, 12 + 44);
    PutU16(ack.data(), 10, 1);
    ack[12] = 1;
    std::strcpy(reinterpret_cast<char*>(ack.data() + 13), "ann");
    SNetAdr a = Adr(9);
    std::memcpy(ack.data() + 28, &a, 28);
    m_Disp.Dispatch(ack.data(), 56, RECV_FROM_LIST);
    std::vector<uint8_t> kim = Chat(0, "kim", 7, 5);
    m_Disp.Dispatch(kim.data(), 280, RECV_FROM_STREAM);
    ASSERT_EQ(2u, m_Disp.GetPeers().size());
    m_vBefore = m_Disp.GetPeers();
    m_nDelivered = m_Out.m_v.size();
  }
  bool PeersUnchanged() const {
    const std::vector<SPeer>& v = m_Disp.GetPeers();
    // The sizes are compared first, since the byte compare reads as many peers from the copy as
    // the live list has. Comparing whole records catches a change in any field, which needs SPeer
    // to stay plain data without pointers.
    return v.size() == m_vBefore.size() && std::memcmp(v.data(), m_vBefore.data(), v.size() * sizeof(SPeer)) == 0;
  }
  std::vector<SPeer> m_vBefore;
  size_t m_nDelivered = 0;
};

struct SForgedRow {
  const char* s_pCase;
  const char* s_pName;  // the sender named in the chat record
  uint32_t s_nGroup;    // its group
  int s_nFrom;          // last byte of the source address, -1 none known
  uint8_t s_nRoute;
  bool s_bPassed;       // whether the message still reaches the game
  uint32_t s_nForged;
};

class ForgedDatagram : public Trust, public ::testing::WithParamInterface<SForgedRow> {};

TEST_P(ForgedDatagram, ChangesNoPeer) {
  const SForgedRow& r = GetParam();
  std::vector<uint8_t> v = Chat(r.s_nRoute, r.s_pName, r.s_nGroup, 66);
  v[221] = 9;  // another status
  // For -1 the cast gives 255, but that address goes unused because a null source is passed then.
  const SNetAdr from = Adr(static_cast<uint8_t>(r.s_nFrom));
  m_Disp.Dispatch(v.data(), 280, RECV_FROM_PEER, r.s_nFrom < 0 ? nullptr : &from);
  EXPECT_TRUE(PeersUnchanged()) << r.s_pCase;
  EXPECT_EQ(m_nDelivered + (r.s_bPassed ? 1 : 0), m_Out.m_v.size()) << r.s_pCase;
  EXPECT_EQ(r.s_nForged, m_Disp.GetForged()) << r.s_pCase;
  EXPECT_EQ(0u, m_Disp.GetPeersDropped()) << r.s_pCase;
}

// A known name counts as forged when the source is missing or is not the address held for that
// name, even if it belongs to another known peer. A stranger is not forged: the message passes if
// it names the own group and is held back otherwise, and in neither case is the stranger added.
// The own name is dropped uncounted, even from the own address.
const SForgedRow kForgedRows[] = {
    {"friend's name, wrong address, new group", "ann", 8, 66, 3, false, 1},
    {"friend's name, no source", "ann", 7, -1, 3, false, 1},
    {"friend's name, the group peer's address", "ann", 7, 5, 4, false, 1},
    {"group peer's name from elsewhere, another group (would remove her)", "kim", 8, 66, 4, false, 1},
    {"group peer's name from the friend's address", "kim", 7, 9, 4, false, 1},
    {"stranger of the own group (not added)", "zed", 7, 77, 4, true, 0},
    {"stranger of another group", "zed", 8, 77, 3, false, 0},
    {"own name", "me", 7, 2, 4, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, ForgedDatagram, ::testing::ValuesIn(kForgedRows));

TEST_F(Trust, DatagramFromTheGivenAddressUpdatesButNeverRemoves) {
  std::vector<uint8_t> v = Chat(3, "ann", 8, 66);
  v[221] = 4;                  // status
  PutU32(v.data(), 228, 321);  // value
  const SNetAdr from9 = Adr(9);
  m_Disp.Dispatch(v.data(), 280, RECV_FROM_PEER, &from9);
  // Refers into the live list, so it is read completely before the next Dispatch, which could
  // change the list.
  const SPeer& ann = m_Disp.GetPeers()[0];
  EXPECT_EQ(8u, ann.s_Info.s_nGroup);
  EXPECT_EQ(4, ann.s_Info.s_nStatus);
  EXPECT_EQ(321u, ann.s_Info.s_nValue);
  EXPECT_EQ(9, ann.s_Adr.s_aSockAddr[7]);  // the address the server gave stays
  EXPECT_EQ(1u, ann.s_nFriend);
  // The group peer moves to another group from her own address: updated, not removed,
  // and no longer a target of the group route.
  std::vector<uint8_t> k = Chat(4, "kim", 8, 66);
  const SNetAdr from5 = Adr(5);
  m_Disp.Dispatch(k.data(), 280, RECV_FROM_PEER, &from5);
  ASSERT_EQ(2u, m_Disp.GetPeers().size());
  EXPECT_EQ(8u, m_Disp.GetPeers()[1].s_Info.s_nGroup);
  std::vector<SNetAdr> vTo;
  // The own group is still 7 while both peers now report 8, so the group route has nobody left
  // although both remain in the list.
  m_Disp.CollectTargets(ROUTE_GROUP, "", vTo);
  EXPECT_TRUE(vTo.empty());
  EXPECT_EQ(m_nDelivered + 2, m_Out.m_v.size());
  EXPECT_EQ(0u, m_Disp.GetForged());
}

TEST_F(Trust, FloodOfNewNamesDoesNotGrowTheList) {
  m_Disp.m_bCallbackActive = false;  // the game would see nothing of it anyway
  for (uint32_t i = 0; i < 50000; ++i) {
    char szName[16];
    std::snprintf(szName, sizeof(szName), "f%u", i);
    std::vector<uint8_t> v = Chat(i % 2 == 0 ? 3 : 4, szName, 7, 66);
    // The cast runs through all 256 last bytes again and again, so the flood also comes from the
    // addresses of ann and kim. The names claim the own group, the case in which a stranger's chat
    // passes, and still none becomes a peer or counts as dropped.
    const SNetAdr from = Adr(static_cast<uint8_t>(i));
    m_Disp.Dispatch(v.data(), 280, RECV_FROM_PEER, &from);
  }
  EXPECT_TRUE(PeersUnchanged());
  EXPECT_EQ(0u, m_Disp.GetPeersDropped());
}

// Peers the servers introduce stop at the cap; each one past it is counted.
struct SCapRow {
  const char* s_pCase;
  uint8_t s_nId;
  // Must not be below kMaxPeers, because the expected number of dropped peers is an unsigned
  // difference.
  uint32_t s_nNames;
};

class PeerCap : public Dispatch, public ::testing::WithParamInterface<SCapRow> {};

TEST_P(PeerCap, StopsAtTheCapAndCountsTheRest) {
  const SCapRow& r = GetParam();
  Login(7, {});
  std::vector<uint8_t> v;
  // Message 49 carries all names at once, so its buffer is sized before the loop, filled in it and
  // dispatched after it. The other two ids send one message per name.
  if (r.s_nId == 49) {
    v = Payload(49, 12 + 56 * r.s_nNames);
    PutU16(v.data(), 10, r.s_nNames);
  }
  for (uint32_t i = 0; i < r.s_nNames; ++i) {
    char szName[16];
    std::snprintf(szName, sizeof(szName), "p%u", i);
    if (r.s_nId == 45) {
      std::vector<uint8_t> n = Payload(45, 36);
      n[8] = 1;
      std::strcpy(reinterpret_cast<char*>(n.data() + 18), szName);
      m_Disp.Dispatch(n.data(), 36, RECV_FROM_STREAM);
    } else if (r.s_nId == 34) {
      std::vector<uint8_t> c = Chat(0, szName, 7, 5);
      m_Disp.Dispatch(c.data(), 280, RECV_FROM_STREAM);
    } else {
      PutInfo(v.data() + 12 + 56 * i, 1, 7, szName);
    }
  }
  if (r.s_nId == 49) m_Disp.Dispatch(v.data(), static_cast<uint32_t>(v.size()), RECV_FROM_LIST);
  EXPECT_EQ(CNetDispatch::kMaxPeers, m_Disp.GetPeers().size()) << r.s_pCase;
  EXPECT_EQ(r.s_nNames - CNetDispatch::kMaxPeers, m_Disp.GetPeersDropped()) << r.s_pCase;
  // Known names are still found and updated at the cap.
  std::vector<uint8_t> n = Payload(45, 36);
  n[8] = 1;
  // The name field starts at 18 and the status lies 13 bytes on, at 31. Finding "p0" must not
  // depend on free room in the list, and an update must not add to the dropped count.
  n[31] = 6;
  std::strcpy(reinterpret_cast<char*>(n.data() + 18), "p0");
  m_Disp.Dispatch(n.data(), 36, RECV_FROM_STREAM);
  EXPECT_EQ(6, m_Disp.GetPeers()[0].s_Info.s_nStatus) << r.s_pCase;
  EXPECT_EQ(r.s_nNames - CNetDispatch::kMaxPeers, m_Disp.GetPeersDropped()) << r.s_pCase;
}

const SCapRow kCapRows[] = {
    {"friend states", 45, 100},
    {"group chat relayed by the game server", 34, 65},
    {"peer list of the list server", 49, 200},
};

INSTANTIATE_TEST_SUITE_P(Table, PeerCap, ::testing::ValuesIn(kCapRows));

TEST_F(Dispatch, StrangerChatOfAnotherGroupHeldBackOnPeerRoutes) {
  Login(7, {});
  // The three differ in route and group. On the peer route the stranger of group 8 is held back;
  // on the stream she is delivered but not added; kim, of the own group 7 and on the stream, is
  // added with the address in her record.
  std::vector<uint8_t> c4 = Chat(4, "zed", 8, 5), c0 = Chat(0, "zed", 8, 5), cg = Chat(4, "kim", 7, 5);
  m_Disp.Dispatch(c4.data(), 280, RECV_FROM_PEER);
  EXPECT_EQ(1u, m_Out.m_v.size());
  m_Disp.Dispatch(c0.data(), 280, RECV_FROM_STREAM);
  EXPECT_EQ(2u, m_Out.m_v.size());
  m_Disp.Dispatch(cg.data(), 280, RECV_FROM_STREAM);
  ASSERT_EQ(1u, m_Disp.GetPeers().size());
  std::vector<SNetAdr> v;
  m_Disp.CollectTargets(ROUTE_GROUP, "", v);
  ASSERT_EQ(1u, v.size());
  EXPECT_EQ(5, v[0].s_aSockAddr[7]);
}

TEST_F(Dispatch, CloseEventClearsIdentityAndPeers) {
  Login(7, {"ann"});
  // The event has no data; its reason code travels in the length argument and arrives as s_nLen.
  m_Disp.Notify(MSG_CLOSE_EVT, 0, CLOSE_CLOSED);
  EXPECT_EQ(0, m_Disp.GetIdentity().s_szName[0]);
  EXPECT_TRUE(m_Disp.GetPeers().empty());
  EXPECT_EQ(uint32_t(CLOSE_CLOSED), m_Out.m_v.back().s_nLen);
}

TEST_F(Dispatch, RawModeAfter107) {
  std::vector<uint8_t> sw = Payload(107, 12);
  m_Disp.Dispatch(sw.data(), 12, RECV_FROM_STREAM);
  EXPECT_TRUE(m_Disp.IsRaw());
  // Well formed as message 17, yet after the switch it is delivered as a raw event, since ids are
  // no longer read.
  std::vector<uint8_t> any = Payload(17, 30);
  m_Disp.Dispatch(any.data(), 30, RECV_FROM_STREAM);
  ASSERT_EQ(2u, m_Out.m_v.size());
  EXPECT_EQ(107u, m_Out.m_v[0].s_nId);
  EXPECT_EQ(uint32_t(MSG_RAW_EVT), m_Out.m_v[1].s_nId);
}

struct SStampRow {
  uint8_t s_nId;
  uint32_t s_nLen;
  uint8_t s_nRouteKind;
  uint32_t s_nResult;
  uint32_t s_nRoute;
};

class StampRoute : public Dispatch, public ::testing::WithParamInterface<SStampRow> {};

TEST_P(StampRoute, Route) {
  const SStampRow& r = GetParam();
  std::vector<uint8_t> v = Payload(r.s_nId, r.s_nLen);
  if (r.s_nId == 34) v[9] = r.s_nRouteKind;
  // A start value that no row expects, so a route left unset is noticed. It is compared only for
  // accepted messages.
  uint32_t nRoute = 99;
  EXPECT_EQ(r.s_nResult, Send(v, 0, nRoute));
  if (r.s_nResult == 0) {
    EXPECT_EQ(r.s_nRoute, nRoute);
  }
}

// Each refusal has its own result: 2 for message 3 one byte short of 44, 3 for the unknown id 9,
// and 5 for chat with route kind 5.
const SStampRow kStampRows[] = {
    {3, 44, 0, 0, ROUTE_STREAM},      {3, 43, 0, 2, 0},  {9, 8, 0, 3, 0},           {125, 28, 0, 0, ROUTE_LIST},
    {34, 280, 1, 0, ROUTE_STREAM},    {34, 280, 3, 0, ROUTE_FRIENDS}, {34, 280, 4, 0, ROUTE_GROUP},
    {34, 280, 5, 5, 0},               {7, 56, 0, 0, ROUTE_STREAM},
};

INSTANTIATE_TEST_SUITE_P(Table, StampRoute, ::testing::ValuesIn(kStampRows));

}  // namespace

#include <string>

#include "RelativeNameTable.h"
#include "UpdatePath.h"

namespace {

struct SPathRow {
  const char* s_pFull;
  bool s_bBelow;
};

class UpdateFolder : public ::testing::TestWithParam<SPathRow> {};

TEST_P(UpdateFolder, StaysBelowThePath) {
  EXPECT_EQ(GetParam().s_bBelow, UpdatePath::IsBelow("C:\\Q7", GetParam().s_pFull)) << GetParam().s_pFull;
}

// Sharing the leading text is not enough: "C:\Q7x" starts like the base but no separator follows
// it. The base itself with nothing after it also fails, as do a step up out of it, an empty part
// and a second drive.
const SPathRow kPathRows[] = {
    {"C:\\Q7\\Binup", true},          {"C:\\Q7\\Tmp\\Up", true},       {"C:\\Q7\\..\\Windows", false},
    {"C:\\Q7\\Up\\..\\..\\x", false}, {"C:\\Q7\\", false},             {"C:\\Q7\\\\server\\x", false},
    {"C:\\Q7\\D:\\x", false},         {"C:\\Q7x\\Binup", false},       {"D:\\Binup", false},
};

INSTANTIATE_TEST_SUITE_P(Table, UpdateFolder, ::testing::ValuesIn(kPathRows));

// The names of the shared table, as folders below the install folder.
class UpdateFolderNames : public ::testing::TestWithParam<SRelativeNameRow> {};

TEST_P(UpdateFolderNames, JudgedByTheOneRule) {
  // The expected answer comes from the shared table's verdict, so this test follows along when a
  // row there changes.
  const std::string strFull = std::string("C:\\Q7\\") + GetParam().s_pName;
  EXPECT_EQ(GetParam().s_eVerdict == Kestal::RelativeName::eSafe, UpdatePath::IsBelow("C:\\Q7", strFull.c_str()))
      << strFull;
}

INSTANTIATE_TEST_SUITE_P(Table, UpdateFolderNames, ::testing::ValuesIn(RelativeNameTable::kRows));

}  // namespace
