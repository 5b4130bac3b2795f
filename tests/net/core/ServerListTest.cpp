/*
 * Tests reading the server list: one line into its fields, a numeric host into a socket address,
 * and whole texts or files into a list sorted by id. Lines that do not parse are skipped, so good
 * ones around them survive. The last tests use a file made by the writer and then random damage to
 * such a text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ServerList.h"
#include "SvrInfoWriter.h"

namespace {

struct SLineRow {
  const char* s_pName;
  std::string s_strLine;
  // When false, the test stops after the refusal and the remaining fields of the row are not
  // compared.
  bool s_bTaken;
  int32_t s_nId, s_nType, s_nValue;
  const char* s_pHost;
  const char* s_pServerName;
};

class ServerLines : public ::testing::TestWithParam<SLineRow> {};

TEST_P(ServerLines, Parse) {
  const SLineRow& r = GetParam();
  SServerLine line;
  ASSERT_EQ(r.s_bTaken, CServerList::ParseServerLine(r.s_strLine.c_str(), line));
  if (!r.s_bTaken) return;
  EXPECT_EQ(r.s_nId, line.s_nId);
  EXPECT_EQ(r.s_nType, line.s_nType);
  EXPECT_EQ(r.s_nValue, line.s_nValue);
  EXPECT_STREQ(r.s_pHost, line.s_szHost);
  EXPECT_EQ(std::string(r.s_pServerName), line.s_strName);
}

// A line needs three numbers, a host and a name. 4294967296 is 2 to the power of 32 and no longer
// fits in 32 bits. A host may have 63 characters, and 64 are refused. The row names become test
// names, so they have to be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Table, ServerLines,
    ::testing::Values(
        SLineRow{"Plain", "1 0 0 127.0.0.1 List", true, 1, 0, 0, "127.0.0.1", "List"},
        SLineRow{"NameWithBlanks", "12 3 0 10.0.0.5 Free  Battle Arena\r\n", true, 12, 3, 0, "10.0.0.5",
                 "Free  Battle Arena"},
        // The name is what follows the host, even when its text also occurs in the host.
        SLineRow{"NameInsideHost", "7 3 -2 game1 game", true, 7, 3, -2, "game1", "game"},
        SLineRow{"Id35", "35 3 1 127.0.0.1 x", true, 35, 3, 1, "127.0.0.1", "x"},
        SLineRow{"Comment", "# 1 0 0 127.0.0.1 List", false, 0, 0, 0, "", ""},
        SLineRow{"FourFields", "1 0 0 127.0.0.1", false, 0, 0, 0, "", ""},
        SLineRow{"FourFieldsBlank", "1 0 0 127.0.0.1   \r\n", false, 0, 0, 0, "", ""},
        SLineRow{"NotANumber", "a 0 0 127.0.0.1 List", false, 0, 0, 0, "", ""},
        SLineRow{"NumberTooBig", "4294967296 0 0 127.0.0.1 List", false, 0, 0, 0, "", ""},
        SLineRow{"Empty", "", false, 0, 0, 0, "", ""},
        SLineRow{"LongHost", "1 3 0 " + std::string(64, 'h') + " n", false, 0, 0, 0, "", ""},
        SLineRow{"HostAtLimit", "1 3 0 " + std::string(63, 'h') + " n", true, 1, 3, 0,
                 "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh", "n"}),
    [](const ::testing::TestParamInfo<SLineRow>& i) { return std::string(i.param.s_pName); });

TEST(ServerList, NumericHostsOnly) {
  SNetAdr adr;
  ASSERT_TRUE(CServerList::ResolveNumeric("127.0.0.1", 9874, adr));
  EXPECT_EQ(2, adr.s_nFamily);
  EXPECT_EQ(1, adr.s_nType);
  EXPECT_EQ(6, adr.s_nProtocol);
  // Port 9874 is 0x2692 and is stored high byte first, as network order demands.
  const uint8_t aWant[8] = {2, 0, 0x26, 0x92, 127, 0, 0, 1};
  EXPECT_EQ(0, std::memcmp(aWant, adr.s_aSockAddr, 8));
  for (const char* p : {"game1", "1.2.3", "1.2.3.4.5", "256.0.0.1", "1..2.3", "1.2.3.4 ", "0001.2.3.4", ""}) {
    EXPECT_FALSE(CServerList::ResolveNumeric(p, 1, adr)) << p;
  }
}

TEST(ServerList, ReadTextKeepsGoodLinesAndReportsBadHosts) {
  std::string strText =
      "# servers\r\n"
      "3 3 0 127.0.0.1 Game Three\r\n"
      "1 0 0 127.0.0.2 List\r\n"
      "2 3 0 game1 Unresolved\r\n"
      "3 3 9 127.0.0.3 Game Three Again\n"
      "1 1 0 127.0.0.4 Login\r\n"
      "bad line\r\n"
      "1 0 0";
  CServerList list;
  // The result 1 comes with the host "game1", which is not numeric; its line is left out of the
  // list.
  EXPECT_EQ(1u, list.ReadServerText(strText.data(), strText.size(), 9874));
  ASSERT_EQ(4u, list.GetList().size());
  EXPECT_EQ(1u, list.GetList()[0].m_nId);
  EXPECT_EQ(1u, list.GetList()[1].m_nId);
  EXPECT_EQ(3u, list.GetList()[2].m_nId);
  EXPECT_EQ(3u, list.GetList()[3].m_nId);
  // The first entry read with an id is the one found.
  ASSERT_NE(nullptr, list.FindServer(1));
  EXPECT_EQ("List", list.FindServer(1)->m_strName);
  EXPECT_EQ(0u, list.FindServer(1)->m_nType);
  ASSERT_NE(nullptr, list.FindServer(3));
  EXPECT_EQ("Game Three", list.FindServer(3)->m_strName);
  EXPECT_EQ(nullptr, list.FindServer(2));
  // Entries with the same id keep the order in which they were read, so the later line with id 3
  // and value 9 is last.
  EXPECT_EQ(9, list.GetList()[3].m_nValue);
}

TEST(ServerList, OverlongLineIsCutNotSplit) {
  std::string strText = "5 3 0 127.0.0.1 " + std::string(3000, 'n') + "\r\n6 3 0 127.0.0.1 " + std::string(1000, 'x') +
                        " 7 3 0 127.0.0.1 hidden\r\n";
  CServerList list;
  EXPECT_EQ(0u, list.ReadServerText(strText.data(), strText.size(), 1));
  ASSERT_EQ(2u, list.GetList().size());
  // A line is kept up to 1023 characters. The text before the name takes 16, so 1007 of the 3000
  // remain. The rest up to the line end is passed over and does not start an entry of its own.
  EXPECT_EQ(1023u - 16u, list.FindServer(5)->m_strName.size());
  EXPECT_EQ(nullptr, list.FindServer(7));
}

TEST(ServerList, ReadsAWriterMadeFile) {
  CSvrInfoWriter writer;
  writer.SetDemo();
  writer.AddServer(40, 3, 2, "127.0.0.1", "Three Word Name");
  const char* pPath = "net_fixture_svr.info";
  ASSERT_TRUE(writer.Write(pPath));
  CServerList list;
  EXPECT_EQ(0u, list.ReadServerList(pPath, 9874));
  // Six servers come from SetDemo and one from AddServer.
  EXPECT_EQ(7u, list.GetList().size());
  ASSERT_NE(nullptr, list.FindServer(40));
  EXPECT_EQ("Three Word Name", list.FindServer(40)->m_strName);
  EXPECT_EQ(3u, list.FindServer(40)->m_nType);
  std::remove(pPath);
  // With the file gone the result is 1 and the list is empty: a failed read does not leave the
  // earlier servers in place.
  EXPECT_EQ(1u, list.ReadServerList(pPath, 9874));
  EXPECT_TRUE(list.GetList().empty());
}

// Damaged input of every kind: random bytes, and random cuts of a good file.
TEST(ServerList, DamagedTextNeverBreaksTheReader) {
  CSvrInfoWriter writer;
  writer.SetDemo();
  const std::string& strGood = writer.GetText();
  // A fixed start value makes each run damage the same bytes. It must not be 0, because these
  // shifts and xors would then yield 0 forever.
  uint32_t nState = 0x12345678u;
  std::string strText;
  for (int nRound = 0; nRound < 300; ++nRound) {
    // Starts each round from the good text again, so damage does not pile up over the rounds.
    strText = strGood;
    for (int i = 0; i < 8; ++i) {
      nState ^= nState << 13;
      nState ^= nState >> 17;
      nState ^= nState << 5;
      strText[nState % strText.size()] = static_cast<char>(nState >> 24);
    }
    CServerList list;
    // The + 1 lets the length be anything from 0 to the full size, so empty and uncut texts can
    // both occur.
    uint32_t nResult = list.ReadServerText(strText.data(), nState % (strText.size() + 1), 9874);
    EXPECT_LE(nResult, 1u);
    EXPECT_LE(list.GetList().size(), 6u);
    for (size_t i = 1; i < list.GetList().size(); ++i) {
      EXPECT_LE(list.GetList()[i - 1].m_nId, list.GetList()[i].m_nId);
    }
  }
}

}  // namespace
