// The gateway selector's rules: the gateway tables, the gateway list values of both games
// byte for byte (written out here by hand), the stored list's refusals, the echo request's
// fields and checksum, which received datagrams count as our reply, the cells' texts.
#include <gtest/gtest.h>

#include <string>

#include "GatewayRules.h"
#include "GatewayFixture.h"

namespace GatewayRules {
namespace {

// Copied at static initialisation, which works whatever the order of source files because
// StandardBlock builds its string on the first call.
const std::string kDefaultBlock = StandardBlock();
// Same order as the entries of the default block; StarCraftValue has to put each host back in its
// place for the result to equal that block.
const std::string kHosts[4] = {"uswest.battle.net", "useast.battle.net", "asia.battle.net", "europe.battle.net"};

TEST(GatewayRules, TheTablesListSeventeenAndSixteenGateways) {
  int32_t nStar = 0, nDiablo = 0;
  const SGatewayRow* pStar = GatewayTable(eStarCraft, nStar);
  const SGatewayRow* pDiablo = GatewayTable(eDiablo2, nDiablo);
  // Both counts are asserted, not merely expected, because the checks below index up to pStar[16]
  // and pDiablo[15].
  ASSERT_EQ(nStar, 17);
  ASSERT_EQ(nDiablo, 16);
  EXPECT_EQ(pStar[0].s_pName, nullptr);  // the portal's gateway: its name is a setting
  EXPECT_STREQ(pStar[1].s_pName, "Asia #1");
  EXPECT_STREQ(pStar[8].s_pName, "Asia #8");
  EXPECT_STREQ(pStar[9].s_pName, "USW-BNC01");
  EXPECT_STREQ(pStar[16].s_pName, "USE-BNCS04");
  // Diablo's table is StarCraft's without row 0, so row i pairs with row i + 1. A gateway added to
  // one table alone breaks this pairing.
  for (int i = 0; i < 16; ++i) {
    EXPECT_STREQ(pDiablo[i].s_pName, pStar[i + 1].s_pName);
    EXPECT_STREQ(pDiablo[i].s_pAddressSetting, pStar[i + 1].s_pAddressSetting);
  }
}

TEST(GatewayRules, TheRegistryEntryEndsTheValue) {
  std::string s = RegistryEntry("10.1.2.3", "Asia #1");
  EXPECT_EQ(s, Bytes("10.1.2.3\0-9\0Asia #1\0\0", 21));
  // The 6 is the two characters of the zone "-9", a NUL after each of the three strings, and the
  // NUL that closes the list: 8 + 7 + 6 = 21.
  EXPECT_EQ(s.size(), std::string("10.1.2.3").size() + std::string("Asia #1").size() + 6);
}

TEST(GatewayRules, StarCraftsValueIsTheDefaultBlockAndTheChosenEntry) {
  std::string s;
  ASSERT_TRUE(StarCraftValue(kHosts, ChosenEntry("10.1.2.3", "Asia #1"), s));
  EXPECT_EQ(s, kDefaultBlock + RegistryEntry("10.1.2.3", "Asia #1"));
  // The default block carries no closing NUL of its own; the one that ends the list comes with the
  // appended entry.
  EXPECT_EQ(s.size(), 120u + 21u);
  // An empty host setting would end the list early: refused.
  std::string astrHosts[4] = {kHosts[0], "", kHosts[2], kHosts[3]};
  EXPECT_FALSE(StarCraftValue(astrHosts, ChosenEntry("10.1.2.3", "Asia #1"), s));
  // s still held the 141-byte value from the call above, so this shows that a refusal clears the
  // output.
  EXPECT_TRUE(s.empty());
  EXPECT_FALSE(StarCraftValue(kHosts, ChosenEntry("", "Asia #1"), s));
}

TEST(GatewayRules, DiablosValueKeepsTheHeaderAndFourEntries) {
  const std::string strOld = RegistryEntry("10.9.9.9", "USW-BNC01");
  const std::string strNew = RegistryEntry("10.1.2.3", "Asia #1");
  // The literals are split because "\0" followed by digits would be read as one octal escape:
  // "\003" is a single byte, not a NUL and "03". Size: 8 for the header and 11 for each entry, 30
  // in all.
  const std::string strTwo = Bytes("1002\0" "03\0" "a.host\0" "1\0" "A\0" "b.host\0" "2\0" "B\0", 30);
  const struct {
    const char* s_pCase;
    std::string s_strStored;
    std::string s_strWritten;  // empty: refused
  } aCases[] = {
      {"a previous choice is replaced", kDefaultBlock + strOld, kDefaultBlock + strNew},
      {"the default block alone", kDefaultBlock + std::string(1, '\0'), kDefaultBlock + strNew},
      {"no closing NUL after the last string", kDefaultBlock, kDefaultBlock + strNew},
      {"bytes after the list's end are dropped", kDefaultBlock + Bytes("\0junk\0", 6), kDefaultBlock + strNew},
      {"a shorter list keeps its entries", strTwo + std::string(1, '\0'), strTwo + strNew},
      {"a header alone", Bytes("1001\0" "05\0\0", 9), Bytes("1001\0" "05\0", 8) + strNew},
      {"empty", "", ""},
      {"one string", Bytes("1001\0\0", 6), ""},
      {"a partial entry", Bytes("1001\0" "05\0" "a.host\0" "1\0\0", 18), ""},
      {"an unterminated string", Bytes("1001\0" "05\0" "a.host\0" "1\0" "A", 18), ""},
      {"a list cut at 120 bytes mid-entry", (kDefaultBlock + strOld).substr(0, 100), ""},
  };
  // The 100-byte cut shows how a truncated list is refused: the header and three entries take 8 +
  // 30 + 30 + 24 = 92 bytes, leaving 8 bytes of the fourth host with no NUL.
  for (const auto& c : aCases) {
    // Starts non-empty so that a refused case matches its empty expectation only if DiabloValue
    // clears the string.
    std::string s = "x";
    bool bOk = DiabloValue(reinterpret_cast<const uint8_t*>(c.s_strStored.data()), c.s_strStored.size(),
                           ChosenEntry("10.1.2.3", "Asia #1"), s);
    // An empty expectation can stand for refusal because an accepted value holds at least the
    // header and the new entry.
    EXPECT_EQ(bOk, !c.s_strWritten.empty()) << c.s_pCase;
    EXPECT_EQ(s, c.s_strWritten) << c.s_pCase;
  }
}

TEST(GatewayRules, AParsedListBuildsBackToItsBytes) {
  std::string strValue = kDefaultBlock + RegistryEntry("10.9.9.9", "USW-BNC01");
  SGatewayList list;
  ASSERT_TRUE(ParseGatewayList(reinterpret_cast<const uint8_t*>(strValue.data()), strValue.size(), list));
  EXPECT_EQ(list.s_strVersion, "1001");
  EXPECT_EQ(list.s_strIndex, "05");
  ASSERT_EQ(list.s_vEntries.size(), 5u);
  EXPECT_EQ(list.s_vEntries[3].s_strName, "Europe");
  EXPECT_EQ(list.s_vEntries[4].s_strHost, "10.9.9.9");
  std::string s;
  ASSERT_TRUE(BuildGatewayList(list, s));
  EXPECT_EQ(s, strValue);
  // A NUL inside a field would be followed by the field's own terminator, and a reader would take
  // the resulting empty string for the end of the list.
  list.s_vEntries[0].s_strZone = std::string("8\0", 2);
  EXPECT_FALSE(BuildGatewayList(list, s));
}

TEST(GatewayRules, TheEchoRequestCarriesItsFieldsAndChecksum) {
  uint8_t a[eEchoLength];
  BuildEchoRequest(a, sizeof(a), 0xBEEF);
  EXPECT_EQ(a[0], 8);
  EXPECT_EQ(a[1], 0);
  // Checksum (bytes 2 and 3) and sequence (6 and 7) stay zero until CompleteEchoRequest; ORing
  // them tests all four at once.
  EXPECT_EQ(a[2] | a[3] | a[6] | a[7], 0);
  EXPECT_EQ(a[4], 0xEF);  // little-endian, as the machine stores it
  EXPECT_EQ(a[5], 0xBE);
  for (size_t i = 12; i < sizeof(a); ++i) ASSERT_EQ(a[i], 0x45) << i;
  CompleteEchoRequest(a, sizeof(a), 0x0102, 0xA1B2C3D4);
  EXPECT_EQ(a[6], 0x02);
  EXPECT_EQ(a[7], 0x01);
  EXPECT_EQ(a[8], 0xD4);
  EXPECT_EQ(a[11], 0xA1);
  // The sum of a correct message, checksum included, is all ones: its complement is 0.
  EXPECT_EQ(InternetChecksum(a, sizeof(a)), 0);
  // RFC 1071's example words 0001 f203 f4f5 f6f7 (stored big-endian here) sum to ddf2.
  const uint8_t aRfc[8] = {0x00, 0x01, 0xF2, 0x03, 0xF4, 0xF5, 0xF6, 0xF7};
  uint16_t n = InternetChecksum(aRfc, sizeof(aRfc));
  // InternetChecksum returns the complement, hence the ~. Little-endian, the words 0100 03F2 F5F4
  // F7F6 add up to 1F2DC, and folding the carry back in gives F2DD.
  EXPECT_EQ(static_cast<uint16_t>(~n), 0xF2DD);  // the same sum, read as little-endian words
  const uint8_t aOdd[3] = {0x01, 0x02, 0x03};
  // The odd last byte counts as the low half of a word whose high half is zero: 0x0201 + 0x0003 =
  // 0x0204.
  EXPECT_EQ(InternetChecksum(aOdd, 3), static_cast<uint16_t>(~(0x0201 + 0x0003)));
}

// A received datagram: IPv4 header of nIhl bytes, then an ICMP message.
std::string Datagram(size_t nIhl, uint8_t nType, uint16_t nId, uint16_t nSeq, uint32_t nTime) {
  std::string s(nIhl + eEchoLength, '\0');
  // Version 4 in the high half, header length in 4-byte words in the low half: 20 bytes give 0x45,
  // 24 give 0x46.
  s[0] = static_cast<char>(0x40 | (nIhl / 4));
  uint8_t* p = reinterpret_cast<uint8_t*>(&s[nIhl]);
  BuildEchoRequest(p, eEchoLength, nId);
  CompleteEchoRequest(p, eEchoLength, nSeq, nTime);
  // Set after the checksum was computed for type 8, so a type 0 message carries a sum that does
  // not fit it. The cases expected to match therefore rely on MatchEchoReply not checking the sum.
  p[0] = nType;
  return s;
}

TEST(GatewayRules, OnlyOurReplyFromTheDestinationCounts) {
  // Loopback addresses in network byte order, as a little-endian machine holds them in an integer.
  const uint32_t kDest = 0x0100007F, kOther = 0x0200007F;
  const struct {
    const char* s_pCase;
    std::string s_strPacket;
    uint32_t s_nSender;
    EEchoMatch s_eWant;
  } aCases[] = {
      {"our reply", Datagram(20, 0, 0x1234, 7, 100), kDest, eEchoOurs},
      {"our reply after IP options", Datagram(24, 0, 0x1234, 7, 100), kDest, eEchoOurs},
      {"our own request on loopback", Datagram(20, 8, 0x1234, 7, 100), kDest, eEchoOtherType},
      {"another process's echo", Datagram(20, 0, 0x4321, 7, 100), kDest, eEchoOtherId},
      {"an earlier request's reply", Datagram(20, 0, 0x1234, 6, 100), kDest, eEchoOtherSeq},
      {"another address", Datagram(20, 0, 0x1234, 7, 100), kOther, eEchoOtherSender},
      {"header and 11 bytes", Datagram(20, 0, 0x1234, 7, 100).substr(0, 31), kDest, eEchoShort},
      {"a header length under 20", std::string(1, '\x44') + Datagram(20, 0, 0x1234, 7, 100).substr(1), kDest,
       eEchoShort},
      {"empty", "", kDest, eEchoShort},
  };
  for (const auto& c : aCases) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(c.s_strPacket.data());
    // Apart from the options case, each row after the first spoils one thing in a good reply, so
    // the result names the check that caught it. 31 bytes is one short of the 20-byte header plus
    // 12 bytes up to the end of the send time; the 0x44 byte claims a 16-byte header.
    EXPECT_EQ(MatchEchoReply(p, c.s_strPacket.size(), c.s_nSender, kDest, 0x1234, 7), c.s_eWant) << c.s_pCase;
  }
  std::string s = Datagram(24, 0, 0x1234, 7, 0xFFFFFFFE);
  // Unsigned subtraction carries over the wrap: 5 - 0xFFFFFFFE is 7 modulo 2^32.
  EXPECT_EQ(EchoMs(reinterpret_cast<const uint8_t*>(s.data()), s.size(), 5), 7);  // across the tick's wrap
  // With a 24-byte header, 30 bytes end before the send time at offset 32, so there is nothing to
  // subtract and the result is -1.
  EXPECT_EQ(EchoMs(reinterpret_cast<const uint8_t*>(s.data()), 30, 5), -1);
}

TEST(GatewayRules, CellsAndSendResults) {
  EXPECT_EQ(RowText(eRowUnmeasured), "-");
  EXPECT_EQ(RowText(eRowWaiting), "\xC1\xA2\xBC\xD3\xC1\xDF...");
  // A measured time of zero is a real result and must not look like the unmeasured "-".
  EXPECT_EQ(RowText(eRowTime, 0), "0 ms");
  EXPECT_EQ(RowText(eRowTime, 137), "137 ms");
  EXPECT_EQ(RowText(eRowNoReply), "\xC1\xA2\xBC\xD3\xBD\xC7\xC6\xD0");
  EXPECT_EQ(RowText(eRowSocketError), "\xBC\xD2\xC4\xCF\xBF\xA1\xB7\xAF");
  EXPECT_EQ(RowText(eRowSizeMismatch), "size mismatch");
  // This send failure ends the row like a missing reply, not as a socket error.
  EXPECT_EQ(SendEnd(eSendNoWay), eRowNoReply);
  EXPECT_EQ(SendEnd(eSendError), eRowSocketError);
  EXPECT_EQ(SendEnd(eSendShort), eRowSizeMismatch);
}

}  // namespace
}  // namespace GatewayRules
