// The friend-list reply read into the session within its length, and the reply time-out
// told apart by what it waited for.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FriendListReply.h"
#include "NetBytes.h"
#include "SessionData.h"

namespace {

// A reply 47 claiming nSent entries and holding nHeld of them (flags, name).
std::vector<uint8_t> Reply(uint32_t nSent, uint32_t nHeld, const char* pName = nullptr) {
  // A 12-byte head and 44 bytes per entry, so two entries make 100 bytes. The zero fill also
  // terminates names shorter than their field.
  std::vector<uint8_t> m(12 + 44 * nHeld, 0);
  m[0] = 47;
  // The claimed count is written apart from the entries held, so the two can disagree.
  NetBytes::PutU16(m.data(), 10, nSent);
  for (uint32_t i = 0; i < nHeld; ++i) {
    uint8_t* e = m.data() + 12 + 44 * i;
    // Bit 1 is set in both values, so a reader that tested the whole byte for non-zero would show
    // everyone online.
    e[0] = static_cast<uint8_t>(i % 2 == 0 ? 0x03 : 0x02);  // bit 0 is the state flag
    const std::string strName = pName ? pName : "friend" + std::to_string(i);
    // At most 13 bytes are copied; a name that long leaves no zero in its field.
    std::memcpy(e + 1, strName.data(), strName.size() < 13 ? strName.size() : 13);
  }
  return m;
}

// One reply and the number of entries Read must take from it; -1 means the reply is refused.
struct SReadCase {
  const char* s_pName;
  uint32_t s_nSent;
  uint32_t s_nHeld;
  uint32_t s_nLenCut;  // bytes cut off the end of the message
  int32_t s_nTaken;
};

class FriendListRead : public ::testing::TestWithParam<SReadCase> {};

TEST_P(FriendListRead, TakesWhatIsSentHeldAndKept) {
  const SReadCase& c = GetParam();
  std::vector<uint8_t> m = Reply(c.s_nSent, c.s_nHeld);
  CSessionData session;
  session.Reset(nullptr);
  // A count no reply has set: a refused reply must leave the 7 alone.
  session.Record().s_nFriendCount = 7;
  // Only the stated length shrinks, the buffer stays whole, so a Read that ignored the length
  // would show up as a wrong count.
  const uint32_t nLen = static_cast<uint32_t>(m.size()) - c.s_nLenCut;
  ASSERT_EQ(c.s_nTaken, FriendListReply::Read(m.data(), nLen, session));
  if (c.s_nTaken < 0) {
    EXPECT_EQ(7u, session.GetFriendCount());
    return;
  }
  ASSERT_EQ(static_cast<uint32_t>(c.s_nTaken), session.GetFriendCount());
  for (int32_t i = 0; i < c.s_nTaken; ++i) {
    EXPECT_EQ(i % 2 == 0 ? 1u : 0u, session.GetFriend(i)->s_bOnline);
    EXPECT_EQ("friend" + std::to_string(i), session.GetFriend(i)->s_szId);
  }
}

// The number taken is the least of the entries sent, the whole entries held and the 20 the session
// keeps. For HalfAnEntryAtTheEnd, 12 + 3 * 44 - 20 = 124 bytes leave 112 after the head, which is
// two entries and a rest. ShorterThanItsHead has 11 bytes, one less than the head.
INSTANTIATE_TEST_SUITE_P(Cases, FriendListRead,
                         ::testing::ValuesIn(std::vector<SReadCase>{
                             {"Two", 2, 2, 0, 2},
                             {"None", 0, 0, 0, 0},
                             {"CountBeyondTheLength", 9, 3, 0, 3},
                             {"HalfAnEntryAtTheEnd", 3, 3, 20, 2},
                             {"MoreThanTheSessionKeeps", 255, 25, 0, 20},
                             {"FewerSentThanHeld", 1, 4, 0, 1},
                             {"ShorterThanItsHead", 1, 0, 1, -1},
                         }),
                         [](const ::testing::TestParamInfo<SReadCase>& i) { return i.param.s_pName; });

TEST(FriendList, NameOfThirteenBytesKeepsTwelveWithoutHalfASyllable) {
  CSessionData session;
  session.Reset(nullptr);
  // 11 letters and a syllable whose trail byte would be the 13th: the lead goes too.
  std::vector<uint8_t> m = Reply(1, 1, "abcdefghijk\xB0\xA1");
  // Twelve characters, one more than the name expected next, so a missing terminator would leave
  // the old "z" at its end.
  std::strcpy(session.GetFriend(0)->s_szId, "old-name-xyz");
  ASSERT_EQ(1, FriendListReply::Read(m.data(), static_cast<uint32_t>(m.size()), session));
  EXPECT_STREQ("abcdefghijk", session.GetFriend(0)->s_szId);
  m = Reply(1, 1, "abcdefghijklmnop");  // no terminator in the field
  ASSERT_EQ(1, FriendListReply::Read(m.data(), static_cast<uint32_t>(m.size()), session));
  // The field holds "abcdefghijklm"; the 13th byte gives way to the terminator.
  EXPECT_STREQ("abcdefghijkl", session.GetFriend(0)->s_szId);
}

// A time-out message and its expected kind: the id waited for, the length passed on and whether a
// login came before.
struct STimeoutCase {
  const char* s_pName;
  uint32_t s_nWaited;
  uint32_t s_nLen;
  bool s_bLoginSeen;
  FriendListReply::ETimeout s_eKind;
};

class ReplyTimeout : public ::testing::TestWithParam<STimeoutCase> {};

TEST_P(ReplyTimeout, ToldApartByTheWaitedId) {
  const STimeoutCase& c = GetParam();
  uint8_t m[16] = {111};
  // The id fills bytes 8 to 11, so a message needs at least 12 bytes to carry it; TooShortForTheId
  // passes 11 and must be eTimeoutOther although the id is there in the buffer.
  NetBytes::PutU32(m, 8, c.s_nWaited);
  EXPECT_EQ(c.s_eKind, FriendListReply::ClassifyTimeout(m, c.s_nLen, c.s_bLoginSeen));
}

// Id 1 means the server list with or without a login, while 46 means the friend list only after
// one. Other ids fall to eTimeoutOther, even 48 close by.
INSTANTIATE_TEST_SUITE_P(Cases, ReplyTimeout,
                         ::testing::ValuesIn(std::vector<STimeoutCase>{
                             {"ServerList", 1, 16, false, FriendListReply::eTimeoutServerList},
                             {"ServerListAfterLogin", 1, 16, true, FriendListReply::eTimeoutServerList},
                             {"FriendListAfterLogin", 46, 16, true, FriendListReply::eTimeoutFriendList},
                             {"FriendListBeforeLogin", 46, 16, false, FriendListReply::eTimeoutOther},
                             {"PeerList", 48, 16, true, FriendListReply::eTimeoutOther},
                             {"FindUser", 7, 16, true, FriendListReply::eTimeoutOther},
                             {"TooShortForTheId", 46, 11, true, FriendListReply::eTimeoutOther},
                         }),
                         [](const ::testing::TestParamInfo<STimeoutCase>& i) { return i.param.s_pName; });

}  // namespace
