/*
 * Turns the bytes of a notice file into fixed-size text fields and prepares those fields for
 * display. One line reader is shared by Parse and ReadSection: Parse looks for a tag line, hands
 * the reader over for the section's body, and goes on from where the body ended. Lines outside a
 * known section are skipped. The closing "@@" is stored with the lines, because NoticeText later
 * relies on it to find the end.
 */
#include "NoticeFile.h"

#include <cstring>

#include "ComixText.h"

namespace {

// The position of a tag is also the index into s_apBlocks, so this order must follow ENoticeBlock.
const char* const kSectionTags[eNoticeBlocks] = {"[Palisor]", "[Palisor3]", "[Rokkadan]", "[Q7Comix]",
                                                  "[Quorvel]", "[NCO]",      "[WXO]",      "[Q7Mobile]"};
const char kMarqueeTag[] = "[Marquee String]";
const char kEndOfText[] = "@@";

// Lines as the file reader sees them: up to 254 bytes or through a line break, trailing
// white space removed. A NUL byte ends the line's text (the rest of it is dropped).
class CLineReader {
 public:
  CLineReader(const uint8_t* p, size_t n) : m_p(p), m_n(n), m_nPos(0) {}
  bool Next(char (&szLine)[255]) {
    if (m_nPos >= m_n) return false;
    size_t nLen = 0;
    // The limit of 254 leaves room for the NUL in szLine. A longer line is not lost but continues
    // as the next one: 300 bytes without a break come out as 254 and then 46.
    while (m_nPos < m_n && nLen < 254) {
      char c = static_cast<char>(m_p[m_nPos++]);
      szLine[nLen++] = c;
      if (c == '\n') break;
    }
    szLine[nLen] = 0;
    nLen = std::strlen(szLine);
    while (nLen > 0 && (szLine[nLen - 1] == ' ' || szLine[nLen - 1] == '\t' || szLine[nLen - 1] == '\r' ||
                        szLine[nLen - 1] == '\n'))
      szLine[--nLen] = 0;
    // A blank line is returned as empty text, so it takes a place in the section like any other
    // line; false means only that the bytes are used up.
    return true;
  }

 private:
  const uint8_t* m_p;
  size_t m_n;
  size_t m_nPos;
};

template <size_t N>
void CopyCut(char (&szField)[N], const char* pText) {
  size_t n = 0;
  while (n < N - 1 && pText[n]) ++n;
  std::memcpy(szField, pText, n);
  szField[n] = 0;
}

// The order is title, tag, then lines. "@@" in the tag's place ends the section with no lines,
// while in the title's place it is taken as the title. If the data ends early, the remaining
// fields keep what they held before.
void ReadSection(CLineReader& reader, SNoticeBlock& block) {
  char szLine[255];
  if (!reader.Next(szLine)) return;
  CopyCut(block.s_Title, szLine);
  if (!reader.Next(szLine)) return;
  CopyCut(block.s_Tag, szLine);
  if (std::strcmp(szLine, kEndOfText) == 0) return;
  // Counting goes on past the stored limit so that the reader still reaches "@@"; stopping sooner
  // would leave Parse testing the rest of the body as tags.
  for (int i = 0; reader.Next(szLine); ++i) {
    if (i < SNoticeBlock::eLines) CopyCut(block.s_Lines[i], szLine);  // lines past the 300th are dropped
    if (std::strcmp(szLine, kEndOfText) == 0) return;
  }
}

}  // namespace

namespace NoticeFile {

const char* SectionTag(ENoticeBlock eBlock) { return kSectionTags[eBlock]; }

void Clear(SNoticeFile& file) {
  std::memset(file.s_szMarquee, 0, sizeof(file.s_szMarquee));
  for (SNoticeBlock* p : file.s_apBlocks) std::memset(p, 0, sizeof(*p));
}

// Clearing happens once, before any section is read, so a section that appears twice is written
// over the earlier one.
void Parse(const uint8_t* pData, size_t nSize, SNoticeFile& file) {
  Clear(file);
  CLineReader reader(pData, nSize);
  char szLine[255];
  while (reader.Next(szLine)) {
    if (std::strcmp(szLine, kMarqueeTag) == 0) {
      if (reader.Next(szLine)) CopyCut(file.s_szMarquee, szLine);
      continue;
    }
    for (int b = 0; b < eNoticeBlocks; ++b)
      if (std::strcmp(szLine, kSectionTags[b]) == 0) {
        ReadSection(reader, *file.s_apBlocks[b]);
        break;
      }
  }
}

}  // namespace NoticeFile

std::string EllipsizeLine(const char* pText, int nLimit) {
  char sz[200];
  std::strncpy(sz, pText ? pText : "", sizeof(sz) - 1);
  sz[sizeof(sz) - 1] = 0;
  const size_t nLen = std::strlen(sz);
  // With a limit of 0 or less, any text that is not empty becomes just "...". At most 49 bytes are
  // kept, so the dots and their NUL fit well inside sz.
  const size_t nMax = nLimit <= 0 ? 0 : nLimit < 49 ? size_t(nLimit) : 49;
  if (nLen <= nMax) return sz;
  // Cut where a character ends: counting bytes of 0x80 and above would split a character
  // whose second byte is a letter's (CP949 trail bytes start at 0x41).
  std::memcpy(sz + ComixText::BoundaryCut(sz, nLen, nMax), "...", 4);
  return sz;
}

// A block without "@@", such as a cleared one, gives all 300 lines, the unused ones as bare CR LF.
std::string NoticeText(const SNoticeBlock& block) {
  std::string s;
  for (int i = 0; i < SNoticeBlock::eLines; ++i) {
    const char* pLine = block.s_Lines[i];
    if (std::strcmp(pLine, kEndOfText) == 0) break;
    // The search is bounded by the row size, so a row filled to its last byte is not read on into
    // the next one.
    const void* pEnd = std::memchr(pLine, 0, SNoticeBlock::eLineSize);
    s.append(pLine, pEnd ? static_cast<size_t>(static_cast<const char*>(pEnd) - pLine)
                      : static_cast<size_t>(SNoticeBlock::eLineSize));
    s += "\r\n";
  }
  return s;
}

// For 10 bytes of text the limit is 7 * 10 + 444 = 514: offset 512 moves to 514, and 514 then
// restarts at 0. The unsigned sum also sends an offset such as -10 back to 0, since it becomes a
// huge number.
int32_t NextMarqueeOffset(int32_t nOffset, size_t nTextBytes) {
  uint32_t n = static_cast<uint32_t>(nOffset) + 2;
  return n > 7 * static_cast<uint32_t>(nTextBytes) + 444 ? 0 : static_cast<int32_t>(n);
}
