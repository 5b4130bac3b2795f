// The login reply read within its record and held to what the session can take, and
// what it puts into the session and the value store.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "LoginReply.h"
#include "NetBytes.h"
#include "SessionData.h"
#include "ValueStore.h"

namespace {

using NetBytes::PutU32;

// Plain builds a valid reply byte by byte, and the tests read it with LoginReply::Read or spoil
// one part of it first. Read turns the raw bytes into an SLoginReply, holding counts, volumes,
// items and texts to their limits, and StoreLoginReply then puts that record into the session and
// its value store. Read must have returned 1 before its result is stored.
std::vector<uint8_t> Plain() {
  std::vector<uint8_t> m(LoginReply::kSize, 0);
  m[0] = 4;
  NetBytes::PutU16(m.data(), 8, 4321);
  m[10] = 0x02 | 0x08;  // power user, operator
  m[17] = 7;
  std::memcpy(&m[28], "nick", 4);
  m[44] = 3;
  std::memcpy(&m[45], "hello", 5);
  // Volume and switches share one number: the volume lies below 0x100, the music switch is 0x100
  // and the effect switch 0x200. The sound volume that follows is a bare 40, so its switch reads
  // as off.
  PutU32(m.data(), 608, 80 | 0x100 | 0x200);
  PutU32(m.data(), 612, 40);
  PutU32(m.data(), 616, 123456);
  // Eight numbers in a row; the last one, 1007 at offset 648, is later found in slot 37 of the
  // value store.
  for (uint32_t i = 0; i < 8; ++i) PutU32(m.data(), 620 + 4 * i, 1000 + i);
  m[652] = 24;
  m[653] = 1;
  m[656] = 2;
  // Friend records are 28 bytes long and start at 660, with the state first, the value next and
  // the name 12 bytes in. Friend 0 has its name at 672 and friend 1 at 688 + 12 = 700.
  m[660] = 0x02;
  m[661] = 9;
  std::memcpy(&m[672], "pal", 3);
  std::memcpy(&m[688 + 12], "bud", 3);
  // Ignored names take 13 bytes each from 1220, so this is entry 1, and entry 0 stays empty.
  std::memcpy(&m[1220 + 13], "pest", 4);
  m[1480] = 2;
  PutU32(m.data(), 1484, 77);
  // The date is packed with the year in the upper 16 bits, then the month and the day in one byte
  // each.
  PutU32(m.data(), 1488, (2005u << 16) | (3u << 8) | 9u);
  return m;
}

TEST(LoginReply, PlainReply) {
  const std::vector<uint8_t> m = Plain();
  SLoginReply r;
  ASSERT_EQ(1, LoginReply::Read(m.data(), static_cast<uint32_t>(m.size()), r));
  EXPECT_EQ(4321u, r.s_nUserNo);
  EXPECT_EQ(1u, r.s_bOperator);
  EXPECT_EQ(0u, r.s_bRestricted);
  EXPECT_EQ(7u, r.s_nRank);
  EXPECT_STREQ("nick", r.s_szNickname);
  EXPECT_EQ(3u, r.s_nKeyLayout);
  EXPECT_STREQ("hello", r.s_aszMacro[0]);
  EXPECT_EQ(80u, r.s_nMusicVolume);
  EXPECT_EQ(1u, r.s_bMusicOn);
  EXPECT_EQ(1u, r.s_bMusicEffectOn);
  EXPECT_EQ(40u, r.s_nSoundVolume);
  EXPECT_EQ(0u, r.s_bSoundOn);
  EXPECT_EQ(2u, r.s_nFriendCount);
  EXPECT_EQ(2u, r.s_aFriend[0].s_nState);
  EXPECT_EQ(9u, r.s_aFriend[0].s_nValue);
  EXPECT_STREQ("pal", r.s_aFriend[0].s_szName);
  EXPECT_STREQ("bud", r.s_aFriend[1].s_szName);
  EXPECT_EQ(2005u, r.s_nPowerYear);
  EXPECT_EQ(3u, r.s_nPowerMonth);
  EXPECT_EQ(9u, r.s_nPowerDay);
}

// Each hostile field alone: what the reader makes of it.
TEST(LoginReply, HostileFieldsAreHeld) {
  struct SCase {
    const char* pName;
    // Plain function pointers, so the lambdas in the table must not capture anything.
    void (*pSpoil)(std::vector<uint8_t>&);
    void (*pCheck)(const SLoginReply&);
  } const aCase[] = {
      {"255 friends", [](std::vector<uint8_t>& m) { m[656] = 255; },
       [](const SLoginReply& r) { EXPECT_EQ(20u, r.s_nFriendCount); }},
      {"macro ending in a lead byte",
       [](std::vector<uint8_t>& m) {
         // Macros lie 70 bytes apart from 45, so this is macro 1. At most 54 bytes are kept; the
         // syllable at 53 and 54 would need 55, so its lead byte goes too and 53 letters remain.
         std::memset(&m[45 + 70], 'a', 55);
         m[45 + 70 + 53] = '\xB0';  // a whole Hangul syllable would need byte 55
         m[45 + 70 + 54] = '\xA1';
       },
       [](const SLoginReply& r) {
         EXPECT_EQ(53u, std::strlen(r.s_aszMacro[1]));
         EXPECT_EQ('a', r.s_aszMacro[1][52]);
       }},
      {"macro of 55 letters",
       [](std::vector<uint8_t>& m) { std::memset(&m[45 + 70 * 7], 'b', 70); },
       [](const SLoginReply& r) { EXPECT_EQ(54u, std::strlen(r.s_aszMacro[7])); }},
      {"layout 9", [](std::vector<uint8_t>& m) { m[44] = 9; }, [](const SLoginReply& r) { EXPECT_EQ(1u, r.s_nKeyLayout); }},
      {"layout 0", [](std::vector<uint8_t>& m) { m[44] = 0; }, [](const SLoginReply& r) { EXPECT_EQ(1u, r.s_nKeyLayout); }},
      {"volume 255", [](std::vector<uint8_t>& m) { PutU32(m.data(), 608, 255 | 0x100); PutU32(m.data(), 612, 255); },
       [](const SLoginReply& r) {
         // A volume above 100 is held to 100, and the switch bit beside it must survive that.
         EXPECT_EQ(100u, r.s_nMusicVolume);
         EXPECT_EQ(1u, r.s_bMusicOn);
         EXPECT_EQ(100u, r.s_nSoundVolume);
       }},
      {"item 30", [](std::vector<uint8_t>& m) { m[654] = 30; m[655] = 25; },
       [](const SLoginReply& r) {
         // 24 is still accepted, while 25 and 30 become 0 instead of being held to the highest
         // number.
         EXPECT_EQ(24u, r.s_anItem[0]);
         EXPECT_EQ(0u, r.s_anItem[2]);
         EXPECT_EQ(0u, r.s_anItem[3]);
       }},
      {"nickname of 12 bytes ending in a lead byte",
       [](std::vector<uint8_t>& m) {
         // The name field is 12 bytes, 28 to 39. Its last byte is a lead whose trail at 40 belongs
         // to other data, so the lead is dropped and 11 letters stay.
         std::memset(&m[28], 'n', 11);
         m[39] = '\xC7';
         m[40] = '\xD1';  // the trail lies outside the field
       },
       [](const SLoginReply& r) { EXPECT_STREQ("nnnnnnnnnnn", r.s_szNickname); }},
      {"friend name of 16 bytes", [](std::vector<uint8_t>& m) { std::memset(&m[672], 'f', 16); },
       [](const SLoginReply& r) { EXPECT_EQ(12u, std::strlen(r.s_aFriend[0].s_szName)); }},
      {"no power bit", [](std::vector<uint8_t>& m) { m[10] = 0; },
       [](const SLoginReply& r) {
         // The packed date in the reply is still 2005-3-9; without the power bit it is ignored and
         // this default is used.
         EXPECT_EQ(2004u, r.s_nPowerYear);
         EXPECT_EQ(7u, r.s_nPowerMonth);
         EXPECT_EQ(25u, r.s_nPowerDay);
         EXPECT_EQ(0u, r.s_bOperator);
       }},
  };
  for (const SCase& c : aCase) {
    SCOPED_TRACE(c.pName);
    // A fresh reply for each case, so that one spoiled field never adds to another.
    std::vector<uint8_t> m = Plain();
    c.pSpoil(m);
    SLoginReply r;
    ASSERT_EQ(1, LoginReply::Read(m.data(), static_cast<uint32_t>(m.size()), r));
    c.pCheck(r);
  }
}

TEST(LoginReply, ShortReplyIsRefused) {
  const std::vector<uint8_t> m = Plain();
  SLoginReply r;
  // The buffer is complete and only the stated length is one byte short, so the refusal must come
  // from the length.
  EXPECT_EQ(0, LoginReply::Read(m.data(), LoginReply::kSize - 1, r));
  EXPECT_EQ(0u, r.s_nFriendCount);
  EXPECT_EQ(0, LoginReply::Read(nullptr, LoginReply::kSize, r));
}

TEST(LoginReply, StoredIntoSessionAndStore) {
  CValueStore store;
  CSessionData session;
  session.Reset(&store);
  std::vector<uint8_t> m = Plain();
  m[11] = 1;  // restricted
  SLoginReply r;
  ASSERT_EQ(1, LoginReply::Read(m.data(), static_cast<uint32_t>(m.size()), r));
  StoreLoginReply(r, session);
  const CSessionData::SLogin& login = session.Login();
  EXPECT_EQ(4321u, login.s_nUserNo);
  EXPECT_STREQ("nick", login.s_szNickname);
  // The restriction takes away chat and board but leaves the third right on.
  EXPECT_EQ(0u, login.s_bChatAllowed);
  EXPECT_EQ(0u, login.s_bBoardAllowed);
  EXPECT_EQ(1u, login.s_bThirdRight);
  EXPECT_EQ(24u, login.s_anItem[0]);
  EXPECT_EQ(1u, login.s_bPowerUser);
  EXPECT_EQ(123456, store.Get(0));
  EXPECT_EQ(1007, store.Get(37));
  EXPECT_EQ(2u, session.GetFriendCount());
  EXPECT_STREQ("bud", session.GetFriend(1)->s_szId);
  EXPECT_EQ(0u, session.GetFriend(1)->s_bOnline);
  EXPECT_STREQ("pest", session.GetIgnore(1));
  EXPECT_STREQ("hello", session.GetChatMacro(0));
  EXPECT_EQ(80u, session.Record().s_nMusicVolume);

  // A second login (a server change) keeps the nickname the player has now.
  std::strcpy(session.Login().s_szNickname, "renamed");
  // The session now counts as logged in. The reply still carries "nick", so the second store would
  // bring the old name back if it copied the nickname again.
  session.Login().s_bLoggedIn = 1;
  StoreLoginReply(r, session);
  EXPECT_STREQ("renamed", session.Login().s_szNickname);
}

}  // namespace
