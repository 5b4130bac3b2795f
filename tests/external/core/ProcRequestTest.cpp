// The request rules: escaping, the request text and line, the server groups, the reply
// head and the ranking group's fail-over.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ProcRequest.h"

namespace {

// Checks the pure rules of a procedure request, with no network involved. They follow a request's
// course: its text is formatted as name~number~number, escaped and put into the POST line, its
// group and server are chosen, and the four-byte head of the reply is classified. Most tests run
// tables of inputs and expected results, with sizes picked on both sides of each buffer limit. The
// fail-over object is the one part that keeps state between calls, so the order of its calls
// matters.
struct SEscapeCase {
  const char* s_pText;
  const char* s_pEscaped;
};

TEST(ProcRequest, EscapesEveryByteOutsideLettersDigitsAndHighBytes) {
  const SEscapeCase kCases[] = {
      {"q7rsp_weeklytop10~0~10", "q7rsp%5Fweeklytop10%7E0%7E10"},
      {"a b", "a%20b"},
      {"AZaz09", "AZaz09"},
      {"\x01\x2F\x3A\x40\x5B\x60\x7B\x7F", "%01%2F%3A%40%5B%60%7B%7F"},
      {"\xB0\x80\xFF", "\xB0\x80\xFF"},
      {"%&=?", "%25%26%3D%3F"},
      {"", ""},
  };
  for (const SEscapeCase& c : kCases) {
    char sz[64];
    // Filling the buffer with 'x' ensures that the second zero byte checked below was written by
    // EscapeUrl and not left there by chance.
    std::memset(sz, 'x', sizeof(sz));
    EXPECT_TRUE(ProcRequest::EscapeUrl(c.s_pText, sz, sizeof(sz))) << c.s_pText;
    EXPECT_STREQ(sz, c.s_pEscaped);
    EXPECT_EQ(sz[std::strlen(c.s_pEscaped) + 1], 0) << "two zero bytes end the output";
  }
}

TEST(ProcRequest, EscapingStopsBeforeTheByteThatDoesNotFitAndSaysSo) {
  char sz[8];
  // With the two zeros: "ab" needs 4, "ab%20" 7, "ab%20c" 8.
  EXPECT_FALSE(ProcRequest::EscapeUrl("ab c", sz, 6));
  EXPECT_STREQ(sz, "ab");
  EXPECT_FALSE(ProcRequest::EscapeUrl("ab c", sz, 7));
  // Seven bytes hold "ab%20" and the two zeros exactly, leaving no room for 'c'. With six, the
  // three-byte escape is left out whole rather than cut in the middle.
  EXPECT_STREQ(sz, "ab%20");
  EXPECT_TRUE(ProcRequest::EscapeUrl("ab c", sz, 8));
  EXPECT_STREQ(sz, "ab%20c");
  // One letter and two zeros need three bytes, so two bytes hold just the empty text.
  EXPECT_FALSE(ProcRequest::EscapeUrl("a", sz, 2));
  EXPECT_STREQ(sz, "");
}

TEST(ProcRequest, RequestTextAndLineAreTheExactBytes) {
  char szText[64];
  ASSERT_TRUE(ProcRequest::FormatRequestText("q7rsp_weeklytop10", 0, 10, szText, sizeof(szText)));
  EXPECT_STREQ(szText, "q7rsp_weeklytop10~0~10");
  ASSERT_TRUE(ProcRequest::FormatRequestText("p", -5, 2147483647, szText, sizeof(szText)));
  EXPECT_STREQ(szText, "p~-5~2147483647");
  EXPECT_FALSE(ProcRequest::FormatRequestText("0123456789", 1, 2, szText, 14));  // 14 bytes + zero

  char szLine[128];
  size_t nLength = 0;
  ASSERT_TRUE(ProcRequest::FormatRequestLine("q7rsp%5Fweeklytop10%7E0%7E10", szLine, sizeof(szLine), &nLength));
  const char kLine[] = "POST /Q7Dv2.dll?q7rsp%5Fweeklytop10%7E0%7E10 HTTP/1.0\r\n\r\n";
  // nLength leaves out the closing zero while sizeof(kLine) counts it; comparing nLength + 1 bytes
  // therefore checks the zero too.
  EXPECT_EQ(std::string(szLine, nLength + 1), std::string(kLine, sizeof(kLine)));
  // "POST /Q7Dv2.dll?" is 16 bytes, "x" 1, " HTTP/1.0" 9 and the two line ends 4: 30 in all.
  EXPECT_TRUE(ProcRequest::FormatRequestLine("x", szLine, 31, &nLength));  // 30 bytes and the zero
  EXPECT_EQ(nLength, 30u);
  EXPECT_FALSE(ProcRequest::FormatRequestLine("x", szLine, 30, &nLength));
}

TEST(ProcRequest, GroupsByTheFirstWordFoundRankingFirst) {
  struct SCase {
    const char* s_pText;
    ProcRequest::EGroup s_eGroup;
  };
  // The ranking word wins even where a list word stands earlier, as in "xq7esp_q7rsp". It matches
  // in all lower or all upper case but not mixed, while "Q7ESP_a" finds no list word. "q7esp"
  // needs its underscore, but "q7fbsp" matches without one.
  const SCase kCases[] = {
      {"q7rsp_weeklytop10~0~10", ProcRequest::eGroupRank},
      {"Q7RSP_TOP~0~1", ProcRequest::eGroupRank},
      {"xq7esp_q7rsp~0~0", ProcRequest::eGroupRank},
      {"Q7rsp_mixed~0~0", ProcRequest::eGroupDefault},
      {"q7esp_news~0~5", ProcRequest::eGroupList},
      {"q7lsp_a", ProcRequest::eGroupList},
      {"q7fmsp_a", ProcRequest::eGroupList},
      {"q7f1sp_a", ProcRequest::eGroupList},
      {"q7f2sp_a", ProcRequest::eGroupList},
      {"q7f3sp_a", ProcRequest::eGroupList},
      {"q7gsp_a", ProcRequest::eGroupList},
      {"q7fbsp", ProcRequest::eGroupList},
      {"run_q7gsp_x~1~2", ProcRequest::eGroupList},
      {"q7esp~0~0", ProcRequest::eGroupDefault},
      {"Q7ESP_a", ProcRequest::eGroupDefault},
      {"q7dsp_book~0~10", ProcRequest::eGroupDefault},
  };
  for (const SCase& c : kCases) EXPECT_EQ(ProcRequest::ChooseGroup(c.s_pText), c.s_eGroup) << c.s_pText;
  EXPECT_EQ(ProcRequest::ListServer(3000), 0);
  // The remainder of the tick divided by 3 picks the server: 3001 = 3 * 1000 + 1 gives 1.
  EXPECT_EQ(ProcRequest::ListServer(3001), 1);
  EXPECT_EQ(ProcRequest::ListServer(3002), 2);
}

TEST(ProcRequest, ReplyHeadTellsLengthsMarkersAndTheLimit) {
  struct SCase {
    uint32_t s_nWord;
    ProcRequest::EReplyHead s_eHead;
  };
  // The markers must be recognised before the limit is applied: read as a length, 0x66666666 is
  // far above 204800 and would come out as too long. Accepted lengths run from 5 to 204800, both
  // included.
  const SCase kCases[] = {
      {0x66666666, ProcRequest::eHeadError},  {0x11111111, ProcRequest::eHeadEmpty},
      {204800, ProcRequest::eHeadLength},     {204801, ProcRequest::eHeadTooLong},
      {300000, ProcRequest::eHeadTooLong},    {5, ProcRequest::eHeadLength},
      {4, ProcRequest::eHeadShort},           {0, ProcRequest::eHeadShort},
  };
  for (const SCase& c : kCases) {
    // The bytes are laid out lowest first by shifting, so the expected order does not depend on
    // the machine: 5 becomes 05 00 00 00.
    uint8_t a[4] = {static_cast<uint8_t>(c.s_nWord), static_cast<uint8_t>(c.s_nWord >> 8),
                    static_cast<uint8_t>(c.s_nWord >> 16), static_cast<uint8_t>(c.s_nWord >> 24)};
    // No case uses the word 1, so a head that left n unwritten would fail the check below. The
    // word is handed back for refused heads as well.
    uint32_t n = 1;
    EXPECT_EQ(ProcRequest::ReadReplyHead(a, &n), c.s_eHead) << c.s_nWord;
    EXPECT_EQ(n, c.s_nWord);
  }
}

TEST(ProcRequest, FailOverSpreadsByTheTickUntilAServerFailsThenSticks) {
  ProcRequest::CFailOver f;
  EXPECT_EQ(f.Choose(100), 0);
  EXPECT_EQ(f.Choose(101), 1);
  f.MarkFailed(0);  // the first failed: the second from now on, whatever the tick
  EXPECT_EQ(f.Choose(100), 1);
  EXPECT_EQ(f.Choose(101), 1);
  f.MarkFailed(1);  // then the second failed: back to the first
  EXPECT_EQ(f.Choose(100), 0);
  EXPECT_EQ(f.Choose(101), 0);
  // Another failure of the server in use moves the calls across again; an earlier failure does not
  // rule a server out for good.
  f.MarkFailed(0);
  EXPECT_EQ(f.Choose(100), 1);  // the spreading never comes back
}

}  // namespace
