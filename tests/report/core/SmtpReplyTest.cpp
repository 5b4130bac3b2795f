// The SMTP reply reader over replies cut into pieces at every position.
#include <gtest/gtest.h>

#include <string>

#include "SmtpReply.h"

namespace {

// Feeds SMTP replies to a CSmtpReplyReader and checks whether it wants more bytes, is done or has
// failed. Code and Text are read once it is done, and the text keeps its inner line breaks but not
// the last one. Each reader takes a single reply, so every case makes a new one. The first test
// cuts each reply at every position, between CR and LF too, and before the last byte the reader
// must still ask for more.
TEST(SmtpReply, ReadsEveryReplyWholeHoweverItIsCut) {
  const struct {
    std::string in;
    int nCode;
    std::string text;
  } kCases[] = {
      {"220 ready\r\n", 220, "220 ready"},
      {"250-fake.test\r\n250-SIZE 1000\r\n250 HELP\r\n", 250, "250-fake.test\r\n250-SIZE 1000\r\n250 HELP"},
      {"354\r\n", 354, "354"},
      {"221 bye\n", 221, "221 bye"},
  };
  for (const auto& c : kCases) {
    for (size_t nCut = 0; nCut <= c.in.size(); ++nCut) {
      CSmtpReplyReader r;
      CSmtpReplyReader::EFeed e = r.Feed(c.in.data(), nCut);
      if (nCut < c.in.size()) {
        ASSERT_EQ(CSmtpReplyReader::eMore, e) << c.in << " cut " << nCut;
        e = r.Feed(c.in.data() + nCut, c.in.size() - nCut);
      }
      ASSERT_EQ(CSmtpReplyReader::eDone, e) << c.in << " cut " << nCut;
      EXPECT_EQ(c.nCode, r.Code());
      EXPECT_EQ(c.text, r.Text());
    }
  }
}

// "250 ok" with its CR LF is 8 bytes, and the count tells the caller where the next reply begins.
// Bytes fed after the end change neither result nor text.
TEST(SmtpReply, StopsAtTheEndOfTheReply) {
  const std::string s = "250 ok\r\n221 next\r\n";
  CSmtpReplyReader r;
  size_t nUsed = 0;
  EXPECT_EQ(CSmtpReplyReader::eDone, r.Feed(s.data(), s.size(), &nUsed));
  EXPECT_EQ(8u, nUsed);
  EXPECT_EQ(CSmtpReplyReader::eDone, r.Feed("x", 1));
  EXPECT_EQ("250 ok", r.Text());
}

// Among these are a code of two digits, a fourth character that is neither space nor hyphen, a
// code that changes between lines, and a NUL.
TEST(SmtpReply, FailsOnWhatIsNoReply) {
  const std::string kCases[] = {"hello\r\n",          "25\r\n",
                                "250x\r\n",           "250-a\r\n251 b\r\n",
                                "000-a\r\n254 b\r\n", std::string("250 a\0b\r\n", 9),
                                std::string(1100, '2')};
  for (const std::string& s : kCases) {
    CSmtpReplyReader r;
    EXPECT_EQ(CSmtpReplyReader::eFailed, r.Feed(s.data(), s.size())) << s.substr(0, 20);
  }
}

// 40 lines of 66 bytes and a last one stay within the limits for line length and line count, so
// only the kept text is cut. The code is still read from the end of the reply.
TEST(SmtpReply, CutsALongMultiLineReplyToItsBuffer) {
  std::string s;
  for (int i = 0; i < 40; ++i) {
    s += "250-" + std::string(60, 'x') + "\r\n";
  }
  s += "250 end\r\n";
  CSmtpReplyReader r;
  EXPECT_EQ(CSmtpReplyReader::eDone, r.Feed(s.data(), s.size()));
  EXPECT_EQ(250, r.Code());
  EXPECT_EQ(CSmtpReplyReader::kMaxText, r.Text().size());
}

// The line limit includes code, space and CR LF: 4 + 506 + 2 = 512. Bytes that never reach a line
// end must fail and not leave the caller waiting. 63 continued lines and the final one make the 64
// allowed.
TEST(SmtpReply, BoundsEachLineAndTheNumberOfLines) {
  const struct {
    const char* pName;
    std::string strReply;
    CSmtpReplyReader::EFeed eResult;
  } kCases[] = {
      {"a line of 512 bytes", "250 " + std::string(506, 'x') + "\r\n", CSmtpReplyReader::eDone},
      {"a line of 513 bytes", "250 " + std::string(507, 'x') + "\r\n", CSmtpReplyReader::eFailed},
      {"bytes without a line end", "250 " + std::string(100000, 'x'), CSmtpReplyReader::eFailed},
      {"64 lines", [] {
         std::string s;
         for (int i = 0; i < 63; ++i) s += "250-more\r\n";
         return s + "250 end\r\n";
       }(), CSmtpReplyReader::eDone},
      {"65 lines", [] {
         std::string s;
         for (int i = 0; i < 64; ++i) s += "250-more\r\n";
         return s + "250 end\r\n";
       }(), CSmtpReplyReader::eFailed},
  };
  for (const auto& c : kCases) {
    CSmtpReplyReader r;
    EXPECT_EQ(c.eResult, r.Feed(c.strReply.data(), c.strReply.size())) << c.pName;
  }
  // Endless continuation lines end at the count, whatever pieces they come in.
  CSmtpReplyReader r;
  CSmtpReplyReader::EFeed e = CSmtpReplyReader::eMore;
  // The loop stops at the first answer other than eMore. A reader without a limit would still give
  // eMore after 1000 lines and fail the check below.
  for (int i = 0; i < 1000 && e == CSmtpReplyReader::eMore; ++i) e = r.Feed("250-more\r\n", 10);
  EXPECT_EQ(CSmtpReplyReader::eFailed, e);
}

}  // namespace
