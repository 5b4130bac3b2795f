// The MIME builder: header order, Date, encoding choice, parts and boundaries, header
// injection, attachments from the machine's files and content types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeMailSystem.h"
#include "SmtpMessage.h"

namespace {

// Builds whole messages on a fake machine and looks for exact pieces of the resulting text. A test
// fills in sender, recipient and parts, puts the files it needs into the fake's map, and then
// calls BuildMessage, or BuildData for the dot-stuffed form with its terminator. HeaderNames cuts
// the header block down to the names in their written order, leaving out the folded lines that
// start with a tab. The fixed time, zone and tick of the fake are what allow the Date line and the
// boundary to be compared literally.
std::vector<std::string> HeaderNames(const std::string& strText) {
  std::vector<std::string> v;
  size_t nPos = 0;
  for (;;) {
    size_t nEnd = strText.find("\r\n", nPos);
    if (nEnd == std::string::npos || nEnd == nPos) {
      break;  // the empty line ends the headers
    }
    std::string strLine = strText.substr(nPos, nEnd - nPos);
    if (strLine[0] != '\t') {
      v.push_back(strLine.substr(0, strLine.find(':')));
    }
    nPos = nEnd + 2;
  }
  return v;
}

// The test framework makes a new fixture for each test, so the file and type maps start empty and
// the tick starts at 0x1234ABCD.
struct CMessageTest : ::testing::Test {
  CFakeMailSystem m_Sys;
};

// A null display name leaves the bare address in angle brackets. The extra recipient joins the To
// header on a folded line, after a comma.
TEST_F(CMessageTest, WritesTheHeadersInTheirWireOrder) {
  CSmtpMessage m(&m_Sys);
  m.m_From = SMailAddress("a@b.test", "Sender");
  m.m_To = SMailAddress("c@d.test", 0);
  m.m_vRecipients.push_back(SMailAddress("e@f.test", "Eve"));
  m.SetSubject("Hello");
  m.m_vText.push_back(CSmtpTextPart("body", "text/plain", "iso-8859-1", 0));
  m.m_vFiles.push_back(CSmtpFilePart("C:\\x\\a.txt", 0, 0, 0, "iso-8859-1", 0));
  // The file is put in the map after its part was made, which works because the contents are
  // needed only when the message is built.
  m_Sys.m_Files["C:\\x\\a.txt"] = "file";
  std::string s;
  m.BuildMessage(s);
  const std::vector<std::string> kOrder = {"From", "To", "Subject", "Date", "Importance", "X-Mailer",
                                           "X-MSMail-Priority", "X-Priority", "MIME-Version", "Content-Type"};
  EXPECT_EQ(kOrder, HeaderNames(s));
  EXPECT_EQ(0u, s.find("From: \"Sender\" <a@b.test>\r\nTo: <c@d.test>,\r\n\t\"Eve\" <e@f.test>\r\nSubject: Hello\r\n"
                       "Date: Sat, 6 Mar 2004 7:31:18 +0900\r\n"));
  // The last field of the boundary is the fake's first tick in hexadecimal. A builder that read
  // the tick earlier for something else would change it.
  EXPECT_NE(std::string::npos, s.find("Content-Type: multipart/mixed;\r\n\tboundary=\"CSmtpMsgPart123X456_000_1234ABCD\""));
}

// The zone is a decimal number of hours times 100 plus minutes, not a count of minutes, and zero
// is written with a minus sign.
TEST_F(CMessageTest, FormatsTheDateWithItsZone) {
  const struct {
    int32_t nZone;
    const char* pText;
  } kCases[] = {{900, "+0900"}, {-500, "-0500"}, {530, "+0530"}, {0, "-0000"}};
  for (const auto& c : kCases) {
    EXPECT_EQ(std::string("Sat, 6 Mar 2004 7:31:18 ") + c.pText, CSmtpMessage::FormatDate(m_Sys.m_Time, c.nZone));
  }
  // The bias is in minutes and has the opposite sign: -330 is 5 hours 30 minutes ahead, so 5 x 100
  // + 30 = 530, while 300 gives -500.
  const int32_t kBias[][2] = {{-540, 900}, {-330, 530}, {300, -500}, {0, 0}, {-345, 545}};
  for (const auto& b : kBias) {
    EXPECT_EQ(b[1], ZoneOffsetFromBias(b[0])) << b[0];
  }
}

// With a single text part and no file there is no multipart wrapper: the part's own header lines
// close the message header. A header added by the caller takes the place of the default of the
// same name, so "Report Mailer" must not appear.
TEST_F(CMessageTest, KeepsACallersHeaderAndWritesOnePartInline) {
  CSmtpMessage m(&m_Sys);
  m.m_From = SMailAddress("a@b.test", 0);
  m.m_To = SMailAddress("a@b.test", 0);
  m.AddHeader("X-Mailer", "Mine");
  m.m_vText.push_back(CSmtpTextPart("line one", "text/plain", "euc_kr", 0));
  std::string s;
  m.BuildMessage(s);
  EXPECT_NE(std::string::npos, s.find("X-Mailer: Mine\r\n"));
  EXPECT_EQ(std::string::npos, s.find("Report Mailer"));
  EXPECT_EQ(std::string::npos, s.find("multipart"));
  EXPECT_EQ(std::string::npos, s.find("This is a multipart"));
  // The caller's header was added first, so it is written last, before the part's own lines.
  EXPECT_NE(std::string::npos, s.find("MIME-Version: 1.0\r\nX-Mailer: Mine\r\nContent-Type: text/plain;\r\n"
                                      "\tcharset=\"euc_kr\"\r\nContent-Transfer-Encoding: 7bit\r\n\r\nline one"));
  EXPECT_EQ(s.size() - 8, s.find("line one"));  // the body ends the text
}

// The results 1 to 4 are 7bit, 8bit, quoted-printable and base64, matching the header lines that
// the other tests expect for similar content. A line of 77 characters before its CR LF still goes
// unencoded, and one of 78 does not.
TEST_F(CMessageTest, ChoosesTheTransferEncoding) {
  const std::string s77 = std::string(77, 'a') + "\r\n";
  const std::string s78 = std::string(78, 'a') + "\r\n";
  // Both strings are 100 bytes long, so 89 and 90 are also their percentages of printable bytes.
  // The limit lies between them: 89 % goes as base64, 90 % as 8bit. CR LF counts as printable,
  // since the case of 77 letters, CR LF and 8 high bytes passes with 79 of 87 (90.8 %), where 77
  // of 87 would be 88.5 %.
  std::string p89(89, 'a'), p90(90, 'a');
  p89 += std::string(11, '\x80');
  p90 += std::string(10, '\x80');
  const struct {
    std::string in;
    int32_t nEncoding;
  } kCases[] = {
      {"plain ascii\r\nlines\r\n", 1},
      {p89, 4},
      {std::string(78, 'b') + "\r\n" + std::string(8, '\xC7') + "cc", 3},  // 90 % printable, long first line
      {s77 + std::string(8, '\xC7'), 2},
      {s78, 3},
      {s77, 1},
      {p90, 2},
      {std::string("text with a NUL\0 inside it, otherwise printable", 48), 4},
      {"", 1},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.nEncoding,
              CSmtpMessage::ChooseEncoding(reinterpret_cast<const uint8_t*>(c.in.data()), c.in.size()))
        << c.in;
  }
}

// 11 of the 12 bytes are printable, which is above the 90 % limit, so it is the NUL alone that
// forces base64. The expected text encodes the bytes on both sides of the NUL, which shows that
// the file is not cut there.
TEST_F(CMessageTest, SendsAFileWithANulWholeAsBase64) {
  CSmtpMessage m(&m_Sys);
  m.m_From = m.m_To = SMailAddress("a@b.test", 0);
  m.m_vText.push_back(CSmtpTextPart("t", "text/plain", "euc_kr", 0));
  m.m_vFiles.push_back(CSmtpFilePart("log.txt", 0, 0, 0, "iso-8859-1", 0));
  m_Sys.m_Files["log.txt"] = std::string("before\0after", 12);
  std::string s;
  m.BuildMessage(s);
  EXPECT_NE(std::string::npos, s.find("Content-Transfer-Encoding: base64\r\nContent-Disposition: attachment;\r\n"
                                      "\tfilename=\"log.txt\"\r\n\r\nYmVmb3JlAGFmdGVy\r\n"));
}

// CR and LF are removed and nothing is put in their place, so the rest of the value runs on in the
// same line: "Na\rme\n" becomes "Name". The text "Bcc:" may therefore stay inside a value but can
// never begin a header line.
TEST_F(CMessageTest, StripsLineBreaksFromEveryHeaderValueAndEncodesAnEightBitSubject) {
  CSmtpMessage m(&m_Sys);
  m.m_From = SMailAddress("a@b.test\r\nBcc: x@evil.test", "Na\rme\n");
  m.m_To = SMailAddress("a@b.test", 0);
  m.SetSubject("E123\r\nBcc: victim@evil.test");
  m.m_vText.push_back(CSmtpTextPart("t", "text/plain", "euc_kr", 0));
  std::string s;
  m.BuildMessage(s);
  EXPECT_EQ(std::string::npos, s.find("\r\nBcc:"));
  EXPECT_NE(std::string::npos, s.find("Subject: E123Bcc: victim@evil.test\r\n"));
  EXPECT_NE(std::string::npos, s.find("From: \"Name\" <a@b.testBcc: x@evil.test>\r\n"));
  // 8-bit: RFC 2047 words of at most 75 characters, never splitting a double-byte character.
  std::string strKorean;
  for (int i = 0; i < 30; ++i) {
    strKorean += "\xC7\xD1";
  }
  std::string w = EncodeHeaderWord(strKorean);
  EXPECT_EQ(0u, w.find("=?ks_c_5601-1987?B?"));
  size_t nPos = 0;
  int nWords = 0;
  // Words are parted by CR LF and a tab, so the next one starts three characters on. The last word
  // has no such end and takes the position to the end of the string.
  while (nPos < w.size()) {
    size_t nEnd = w.find("\r\n\t", nPos);
    std::string strWord = w.substr(nPos, nEnd == std::string::npos ? std::string::npos : nEnd - nPos);
    EXPECT_LE(strWord.size(), 75u);
    ++nWords;
    nPos = nEnd == std::string::npos ? w.size() : nEnd + 3;
  }
  // The markers around a word take 19 + 2 = 21 of the 75 characters. The 54 left hold 13 base64
  // groups, or 39 bytes, and an even count is needed to keep byte pairs together, hence 38. That
  // word is 21 + 52 = 73 characters long.
  EXPECT_EQ(2, nWords);  // 60 bytes in pieces of 38 and 22
  // A pure ASCII value comes back unchanged, with no markers.
  EXPECT_EQ("E123", EncodeHeaderWord("E123"));
}

// Exactly one at sign is needed, with text on both sides of it. Spaces, line ends, angle brackets
// and quotes are refused, the last even though mail syntax has a quoted form.
TEST_F(CMessageTest, RefusesAddressesOutsideThePlainSyntax) {
  const struct {
    const char* p;
    bool b;
  } kCases[] = {{"user@mail.example.test", true}, {"a.b+c@d-e.test", true}, {"no-at-sign", false},
                {"@d.test", false},             {"u@", false},            {"u@d@e", false},
                {"u ser@d.test", false},        {"u@d.test>\r\nX", false}, {"u<x>@d.test", false},
                {"\"q\"@d.test", false}};
  for (const auto& c : kCases) {
    EXPECT_EQ(c.b, IsMailAddress(c.p)) << c.p;
  }
}

// Two texts alone are wrapped as alternatives and a file makes the wrapper mixed. Only both
// together need a second multipart inside the first, with a boundary of its own.
TEST_F(CMessageTest, NestsTheAlternativeTextsBesideAttachments) {
  const struct {
    int nTexts, nFiles;
    const char* pType;
    bool bSecond;
  } kCases[] = {{2, 0, "multipart/alternative", false}, {1, 1, "multipart/mixed", false}, {2, 1, "multipart/mixed", true}};
  for (const auto& c : kCases) {
    CSmtpMessage m(&m_Sys);
    m.m_From = m.m_To = SMailAddress("a@b.test", 0);
    for (int i = 0; i < c.nTexts; ++i) {
      m.m_vText.push_back(CSmtpTextPart("t", i ? "text/html" : "text/plain", "euc_kr", 0));
    }
    for (int i = 0; i < c.nFiles; ++i) {
      m.m_vFiles.push_back(CSmtpFilePart("f.bin", 0, 0, 0, "iso-8859-1", 0));
    }
    m_Sys.m_Files["f.bin"] = "\x01\x02\x03";
    std::string s;
    m.BuildMessage(s);
    EXPECT_NE(std::string::npos, s.find(std::string("Content-Type: ") + c.pType)) << c.pType;
    // The inner boundary is recognised by its "_001_" field alone, because the fake's tick grows
    // with every read and the full boundary differs from case to case.
    EXPECT_EQ(c.bSecond, s.find("_001_") != std::string::npos) << c.pType;
  }
}

// The extension runs from the first dot of the file name, so "a.b.txt" is looked up as ".b.txt"
// and not ".txt". A name without a dot falls back to application/octet-stream. The charset is
// written for the text type but not for the image. A missing file is dropped without stopping the
// build.
TEST_F(CMessageTest, LooksTheContentTypeUpFromTheFirstDotAndLeavesMissingFilesOut) {
  m_Sys.m_Types[".jpg"] = "image/jpeg";
  m_Sys.m_Types[".b.txt"] = "text/x-b";
  m_Sys.m_Files["C:\\t\\report.jpg"] = std::string(200, '\xFF');
  m_Sys.m_Files["a.b.txt"] = "text";
  m_Sys.m_Files["noext"] = "x";
  CSmtpMessage m(&m_Sys);
  m.m_From = m.m_To = SMailAddress("a@b.test", 0);
  m.m_vText.push_back(CSmtpTextPart("t", "text/plain", "euc_kr", 0));
  m.m_vFiles.push_back(CSmtpFilePart("C:\\t\\report.jpg", 0, 0, 0, "iso-8859-1", 0));
  m.m_vFiles.push_back(CSmtpFilePart("a.b.txt", 0, 0, 0, "iso-8859-1", 0));
  // The 1 in the third argument marks this part inline. It is the only such part, so the search
  // for "inline" below can match no other.
  m.m_vFiles.push_back(CSmtpFilePart("noext", 0, 1, 0, "iso-8859-1", 0));
  m.m_vFiles.push_back(CSmtpFilePart("missing.txt", 0, 0, 0, "iso-8859-1", 0));
  std::string s;
  m.BuildMessage(s);
  EXPECT_NE(std::string::npos, s.find("Content-Type: image/jpeg;\r\n\tname=\"report.jpg\"\r\n"));
  EXPECT_NE(std::string::npos, s.find("Content-Type: text/x-b;\r\n\tcharset=\"iso-8859-1\";\r\n\tname=\"a.b.txt\"\r\n"));
  EXPECT_NE(std::string::npos, s.find("Content-Type: application/octet-stream;\r\n\tname=\"noext\"\r\n"));
  EXPECT_NE(std::string::npos, s.find("Content-Disposition: inline;"));
  EXPECT_EQ(std::string::npos, s.find("missing"));
}

// Line ends have to be made CR LF before dots are stuffed, or the dot between two lone LFs could
// reach the wire as a line of its own. The text holds no "=" and only short lines, so
// quoted-printable leaves it as it is and one expected string serves all four encodings.
TEST_F(CMessageTest, TextPartsGoWithCrLfOnlyAndTheDataHasNoLoneDotLine) {
  const char kText[] = "before\n.\nMAIL FROM:<a@evil.example>\rafter\r\n.\r\n.end";
  for (int32_t nEncoding : {eEncAuto, eEnc7Bit, eEnc8Bit, eEncQuoted}) {
    CSmtpMessage m(&m_Sys);
    m.m_From = m.m_To = SMailAddress("a@b.test", 0);
    m.m_vText.push_back(CSmtpTextPart(kText, "text/plain", "euc_kr", nEncoding));
    std::string strData;
    m.BuildData(strData);
    EXPECT_NE(std::string::npos, strData.find("before\r\n..\r\nMAIL FROM:<a@evil.example>\r\nafter\r\n..\r\n..end"))
        << nEncoding << "\n" << strData;
    // Only three characters are cut, so the CR LF in front of the final dot stays in the body. The
    // search for a lone dot line below can then not match the terminator itself.
    const std::string strBody = strData.substr(0, strData.size() - 3);  // the terminator's dot and CR LF
    // Pairs are checked from both sides: each LF needs a CR before it and each CR an LF after it.
    for (size_t i = 0; i < strBody.size(); ++i) {
      if (strBody[i] == '\n') {
        EXPECT_TRUE(i > 0 && strBody[i - 1] == '\r') << nEncoding << " at " << i;
      }
      if (strBody[i] == '\r') {
        EXPECT_TRUE(i + 1 < strBody.size() && strBody[i + 1] == '\n') << nEncoding << " at " << i;
      }
    }
    EXPECT_EQ(std::string::npos, strBody.find("\r\n.\r\n")) << nEncoding;
    EXPECT_EQ("\r\n.\r\n", strData.substr(strData.size() - 5));
  }
}

}  // namespace
