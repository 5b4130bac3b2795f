// Base64, quoted-printable, line wrapping, 7-bit reduction and dot-stuffing, by tables.
#include <gtest/gtest.h>

#include <string>

#include "Encoder.h"
#include "MailText.h"

namespace {

// Runs fixed tables of input and expected output through the text conversions that a mail needs.
// CBase64 keeps its result in its own buffers, read through accessors after Encode or Decode, and
// B64 turns a null encoded buffer into an empty string for the comparison. The other conversions
// are plain functions that write into a string given by the caller. Where a test passes the same
// string for case after case, the function has to replace the old contents, not append to them.
std::string B64(const std::string& s) {
  CBase64 b;
  EXPECT_EQ(1, b.Encode(reinterpret_cast<const uint8_t*>(s.data()), static_cast<uint32_t>(s.size())));
  return std::string(b.EncodedData() ? b.EncodedData() : "", b.EncodedLength());
}

TEST(Base64, EncodesTheTable) {
  const struct {
    std::string in, out;
  } kCases[] = {{"", ""},
                {"A", "QQ=="},
                {"AB", "QUI="},
                {"ABC", "QUJD"},
                {"Username:", "VXNlcm5hbWU6"},
                {std::string("\0\xFF\x10", 3), "AP8Q"},
                {"any carnal pleasure.", "YW55IGNhcm5hbCBwbGVhc3VyZS4="}};
  for (const auto& c : kCases) {
    EXPECT_EQ(c.out, B64(c.in)) << c.in;
  }
}

// Decoded length is counted in whole groups of three, so padding comes out as zero bytes: "QQ=="
// holds one byte but gives length 3. A caller that needs the exact size must know it from
// elsewhere.
TEST(Base64, DecodesWithWhiteSpaceAndPadsWithZeros) {
  CBase64 b;
  b.Decode("VXNl cm5h\r\nbWU6");
  EXPECT_STREQ("Username:", reinterpret_cast<const char*>(b.DecodedData()));
  EXPECT_EQ(9u, b.DecodedLength());
  b.Decode("QQ==");
  ASSERT_EQ(3u, b.DecodedLength());
  EXPECT_EQ('A', b.DecodedData()[0]);
  EXPECT_EQ(0, b.DecodedData()[1]);
  EXPECT_EQ(0, b.DecodedData()[2]);
  b.Decode("QUI");  // a short last group counts its characters
  EXPECT_EQ(3u, b.DecodedLength());
  EXPECT_EQ(1, b.Decode(static_cast<const char*>(0)));
}

// Since 7 is odd, i * 7 takes all 256 byte values in each block of 256, and i >> 8 shifts each
// block against the one before. 4096 bytes are 1365 groups and one byte over, so 1366 x 4 = 5464
// characters.
TEST(Base64, RoundTripsEveryByteAndSizesItsBuffers) {
  std::string all;
  for (int i = 0; i < 4096; ++i) {
    all += static_cast<char>(i * 7 + (i >> 8));
  }
  CBase64 enc;
  enc.Encode(reinterpret_cast<const uint8_t*>(all.data()), 4096);
  EXPECT_EQ(12288u, enc.EncodedCapacity());  // 2 x 4096 rounded up past 8192
  EXPECT_EQ(5464u, enc.EncodedLength());
  CBase64 dec;
  dec.Decode(enc.EncodedData());
  // The padded last group decodes to three bytes, so the length may pass 4096 and only the first
  // 4096 bytes are compared.
  ASSERT_GE(dec.DecodedLength(), 4096u);
  EXPECT_EQ(all, std::string(reinterpret_cast<const char*>(dec.DecodedData()), 4096));
}

// An encoded line holds at most 76 characters with its soft break: 75 x and "=". An escape that
// starts at 73 would end at 76 and leave no room for that "=", so it moves down whole.
TEST(QuotedPrintable, EncodesTheTable) {
  const std::string x80(80, 'x');
  const std::string x73(73, 'x');
  const struct {
    std::string in, out;
  } kCases[] = {
      {"a=b", "a=3Db"},
      {"\xE9", "=E9"},
      {"abc \r\n", "abc=20\r\n"},
      {"tab\t", "tab=09"},
      {x80, std::string(75, 'x') + "=\r\n" + "xxxxx"},
      // An escape at 73 or 74 of a long line moves whole to the next line.
      {x73 + "=" + std::string(10, 'y'), x73 + "=\r\n=3D" + std::string(10, 'y')},
      {x73 + "x=" + std::string(10, 'y'), x73 + "x=\r\n=3D" + std::string(10, 'y')},
      {"a\nb", "a\nb"},      // a lone LF stays inside the line
      {"a\rb", "a\r\nb"},    // a lone CR is a break
      {"\r\n\r\nz", "\r\n\r\nz"},
      {"\x01\x7F", "=01=7F"},
  };
  for (const auto& c : kCases) {
    std::string out;
    CQuotedPrintable::Encode(out, c.in);
    EXPECT_EQ(c.out, out) << c.in;
  }
}

// The break goes in after the space or comma, which stays on the upper line. Existing line ends
// start the count again.
TEST(WrapLines, BreaksAtTheLastBreakCharacterWithinTheWidth) {
  const std::string b100(100, 'Q');
  const std::string w76 = std::string(70, 'a') + " bbbbbbbbbb";
  const struct {
    std::string in, out;
  } kCases[] = {
      {b100, std::string(76, 'Q') + "\r\n" + std::string(24, 'Q')},
      {w76, std::string(70, 'a') + " \r\nbbbbbbbbbb"},
      // A 100-character word with a space later: cut at 76.
      {b100 + " end", std::string(76, 'Q') + "\r\n" + std::string(24, 'Q') + " end"},
      {"short\r\nlines\r\n", "short\r\nlines\r\n"},
      {std::string(75, 'a') + ",bb", std::string(75, 'a') + ",\r\nbb"},
  };
  for (const auto& c : kCases) {
    std::string out;
    WrapLines(out, c.in, 76);
    EXPECT_EQ(c.out, out) << c.in;
  }
}

// Each byte above 7 bits becomes one "?", so two double-byte characters give four. A dot is
// doubled at the start of the text and after CR, LF or both.
TEST(MailText, StripsToSevenBitAndStuffsDots) {
  std::string out;
  StripToSevenBit(out, "\xC7\xD1\xB1\xDB ok\x7F");
  EXPECT_EQ("???? ok?", out);
  const struct {
    std::string in, out;
  } kCases[] = {{".x", "..x"},         {"a\r\n.x\r\n", "a\r\n..x\r\n"}, {"a.b\n.c", "a.b\n..c"},
                {"a\r.\rb", "a\r..\rb"}, {"\r\n.\r\n", "\r\n..\r\n"},     {"a.b", "a.b"}};
  for (const auto& c : kCases) {
    DotStuff(out, c.in);
    EXPECT_EQ(c.out, out) << c.in;
  }
}

// CR LF is one line end but LF CR is two, so CR CR LF LF makes three. A lone dot stays single
// here, as stuffing is a separate step.
TEST(MailText, MakesEveryLineEndCrLf) {
  const struct {
    std::string in, out;
  } kCases[] = {{"a\nb", "a\r\nb"},       {"a\rb", "a\r\nb"},         {"a\r\nb", "a\r\nb"},
                {"\n\r", "\r\n\r\n"},     {"\r\r\n\n", "\r\n\r\n\r\n"}, {"x\n.\nMAIL", "x\r\n.\r\nMAIL"},
                {"", ""},               {"plain", "plain"}};
  std::string out;
  for (const auto& c : kCases) {
    NormaliseLineEnds(out, c.in);
    EXPECT_EQ(c.out, out) << c.in;
  }
}

}  // namespace
