// The notice file's grammar (marquee, sections closed by "@@", a tag line of "@@", tags
// with trailing blanks, a repeated section, an unfinished section, cut fields, long lines
// split at 254 bytes) and EllipsizeLine's cuts of single- and double-byte text.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "NoticeFile.h"

namespace {

struct CNotice {
  CNotice() {
    for (int b = 0; b < eNoticeBlocks; ++b) m_file.s_apBlocks[b] = &m_aBlocks[b];
  }
  void Parse(const std::string& s) {
    NoticeFile::Parse(reinterpret_cast<const uint8_t*>(s.data()), s.size(), m_file);
  }
  const SNoticeBlock& operator[](ENoticeBlock b) const { return m_aBlocks[b]; }
  bool Empty(ENoticeBlock b) const {
    const SNoticeBlock& k = m_aBlocks[b];
    return !k.s_Title[0] && !k.s_Tag[0] && !k.s_Lines[0][0];
  }
  SNoticeBlock m_aBlocks[eNoticeBlocks];
  SNoticeFile m_file;
};

TEST(NoticeFile, TheMarqueeAloneLeavesEveryBlockEmpty) {
  std::unique_ptr<CNotice> n(new CNotice);
  n->Parse("[Marquee String]\r\nWelcome to the portal  \r\n");
  EXPECT_STREQ(n->m_file.s_szMarquee, "Welcome to the portal");
  for (int b = 0; b < eNoticeBlocks; ++b) EXPECT_TRUE(n->Empty(static_cast<ENoticeBlock>(b))) << b;
}

TEST(NoticeFile, SectionsEndAtTheirClosingLine) {
  std::unique_ptr<CNotice> n(new CNotice);
  n->Parse(
      "stray text\n"
      "[NCO]\nIKO title\nNEW\nfirst line\n@@\n"
      "[WXO]\nWexhop title\n@@\nnot a text line\n"
      "[Palisor]   \t\nP2 title\nHOT\n  indented\n@@\n"
      "  [Quorvel]\nignored\n"
      "[Q7Mobile]\nMobile\ntag\nonly line\n");
  EXPECT_STREQ((*n)[eNoticeIko].s_Title, "IKO title");
  EXPECT_STREQ((*n)[eNoticeIko].s_Tag, "NEW");
  EXPECT_STREQ((*n)[eNoticeIko].s_Lines[0], "first line");
  EXPECT_STREQ((*n)[eNoticeIko].s_Lines[1], "@@");
  EXPECT_STREQ((*n)[eNoticeIko].s_Lines[2], "");
  EXPECT_STREQ((*n)[eNoticeWexhop].s_Title, "Wexhop title");
  EXPECT_STREQ((*n)[eNoticeWexhop].s_Tag, "@@");
  EXPECT_STREQ((*n)[eNoticeWexhop].s_Lines[0], "");
  EXPECT_STREQ((*n)[eNoticePalisor].s_Title, "P2 title");  // trailing blanks after the tag
  EXPECT_STREQ((*n)[eNoticePalisor].s_Lines[0], "  indented");  // leading blanks stay
  EXPECT_TRUE(n->Empty(eNoticeQuorvel));  // a tag after blanks is no tag
  EXPECT_STREQ((*n)[eNoticeMobile].s_Lines[0], "only line");  // the end of the file ends it
  EXPECT_STREQ((*n)[eNoticeMobile].s_Lines[1], "");
}

TEST(NoticeFile, ARepeatedSectionOverwritesFromTheTop) {
  std::unique_ptr<CNotice> n(new CNotice);
  n->Parse("[Q7Comix]\nold\nt\na\nb\nc\n@@\n[Q7Comix]\nnew\nu\nx\n@@\n");
  EXPECT_STREQ((*n)[eNoticeComix].s_Title, "new");
  EXPECT_STREQ((*n)[eNoticeComix].s_Lines[0], "x");
  EXPECT_STREQ((*n)[eNoticeComix].s_Lines[1], "@@");
  EXPECT_STREQ((*n)[eNoticeComix].s_Lines[2], "c");  // beyond the later count: the earlier text
  // A second parse clears what the first left.
  n->Parse("");
  EXPECT_TRUE(n->Empty(eNoticeComix));
}

TEST(NoticeFile, FieldsAreCutAndLongLinesSplit) {
  std::unique_ptr<CNotice> n(new CNotice);
  std::string strLong(300, 'L');
  std::string s = "[Rokkadan]\n" + std::string(200, 'T') + "\n" + std::string(30, 'g') + "\n" + strLong + "\n";
  for (int i = 0; i < 320; ++i) s += "line\n";
  s += "@@\n[Marquee String]\n" + std::string(150, 'm') + "\n";
  n->Parse(s);
  const SNoticeBlock& b = (*n)[eNoticeRokkadan];
  EXPECT_EQ(std::strlen(b.s_Title), 127u);
  EXPECT_EQ(std::strlen(b.s_Tag), 19u);
  EXPECT_EQ(std::strlen(b.s_Lines[0]), 99u);  // 254 bytes of the long line, cut to the field
  EXPECT_EQ(std::strlen(b.s_Lines[1]), 46u);  // its last 46 bytes come as the next line
  EXPECT_STREQ(b.s_Lines[299], "line");       // lines past the 300th are dropped
  EXPECT_EQ(std::strlen(n->m_file.s_szMarquee), 99u);  // the section ended at its "@@"
  // NUL bytes end a line's text without ending the file.
  n->Parse(std::string("[NCO]\nA\0B\nt\n@@\n", 14));
  EXPECT_STREQ((*n)[eNoticeIko].s_Title, "A");
  EXPECT_STREQ((*n)[eNoticeIko].s_Tag, "t");
}

TEST(NoticeFile, EllipsizeLineNeverSplitsADoubleByteCharacter) {
  std::string strHangul, strExtended;
  for (int i = 0; i < 30; ++i) strHangul += "\xB0\xA1";    // 가
  for (int i = 0; i < 30; ++i) strExtended += "\x81\x41";  // 갂: its second byte is a letter's
  const struct {
    std::string s_strText;
    int s_nLimit;
    std::string s_strWant;
  } aCases[] = {
      {std::string(60, 'a'), 42, std::string(42, 'a') + "..."},
      {strHangul, 42, strHangul.substr(0, 42) + "..."},
      {strHangul, 41, strHangul.substr(0, 40) + "..."},
      {std::string(42, 'a'), 42, std::string(42, 'a')},  // fits: untouched
      {std::string(60, 'a'), 80, std::string(49, 'a') + "..."},  // never more than 49
      {std::string(49, 'a'), 80, std::string(49, 'a')},
      {"a" + strHangul, 42, "a" + strHangul.substr(0, 40) + "..."},
      {"", 42, ""},
      {std::string(300, 'z'), 10, std::string(10, 'z') + "..."},
      {strExtended, 42, strExtended.substr(0, 42) + "..."},
      {strExtended, 41, strExtended.substr(0, 40) + "..."},
      {"\xB0\xA1" + strExtended, 41, "\xB0\xA1" + strExtended.substr(0, 38) + "..."},
  };
  for (const auto& c : aCases)
    EXPECT_EQ(EllipsizeLine(c.s_strText.c_str(), c.s_nLimit), c.s_strWant) << c.s_strText.size() << "/" << c.s_nLimit;
}

}  // namespace

namespace {

TEST(NoticeFile, TheTextPopupShowsTheLinesUpToTheirEnd) {
  std::unique_ptr<SNoticeBlock> p(new SNoticeBlock());
  std::strcpy(p->s_Lines[0], "one");
  std::strcpy(p->s_Lines[1], "two");
  std::strcpy(p->s_Lines[2], "@@");
  std::strcpy(p->s_Lines[3], "after");
  EXPECT_EQ(NoticeText(*p), "one\r\ntwo\r\n");
  std::strcpy(p->s_Lines[2], "");
  std::string s = NoticeText(*p);  // no "@@": all 300 lines, the empty ones too
  EXPECT_EQ(s.substr(0, 17), "one\r\ntwo\r\n\r\nafter");
  EXPECT_EQ(s.size(), 3u + 3u + 5u + 300u * 2u);
}

TEST(NoticeFile, TheMarqueeReentersAfterSevenPixelsPerByte) {
  int32_t n = 0, nSteps = 0;
  do {
    n = NextMarqueeOffset(n, 10);
    ++nSteps;
  } while (n != 0 && nSteps < 1000);
  EXPECT_EQ(nSteps, 258);  // 2, 4, ..., 514 kept; 516 exceeds 514 and starts over
  EXPECT_EQ(NextMarqueeOffset(512, 10), 514);
  EXPECT_EQ(NextMarqueeOffset(514, 10), 0);
  EXPECT_EQ(NextMarqueeOffset(-4, 10), 0);  // taken unsigned
}

}  // namespace
