// The notice file "Q7LauncherNotice.dat": one marquee line for the bar and one notice block
// per catalogue panel, read from CP949 text lines (a line ends at a line break or after 254
// bytes; trailing blanks, tabs, CR and LF are stripped). CNoticeParser fills an SNoticeFile
// from the file's bytes; EllipsizeLine cuts a text for a panel without splitting a
// double-byte character. Platform-free; the frame reads the file once at creation.
#ifndef Q7_LAUNCHER_NOTICEFILE_H
#define Q7_LAUNCHER_NOTICEFILE_H

#include <cstddef>
#include <cstdint>
#include <string>

struct SNoticeBlock {
  enum { eLines = 300, eLineSize = 100 };
  char s_Title[128];
  char s_Lines[eLines][eLineSize];  // in file order, the closing "@@" included
  char s_Tag[20];
};

// The blocks in the order their section tags are tested.
enum ENoticeBlock {
  eNoticePalisor,   // "[Palisor]"
  eNoticePalisor3,  // "[Palisor3]"
  eNoticeRokkadan,  // "[Rokkadan]"
  eNoticeComix,     // "[Q7Comix]"
  eNoticeQuorvel,   // "[Quorvel]"
  eNoticeIko,       // "[NCO]"
  eNoticeWexhop,    // "[WXO]"
  eNoticeMobile,    // "[Q7Mobile]"
  eNoticeBlocks
};

struct SNoticeFile {
  char s_szMarquee[100];
  SNoticeBlock* s_apBlocks[eNoticeBlocks];  // the panels' own blocks; not owned, none may be 0
};

namespace NoticeFile {

// Clears the marquee and every block, then fills them from the file's bytes.
void Parse(const uint8_t* pData, size_t nSize, SNoticeFile& file);
// Clears the marquee and every block.
void Clear(SNoticeFile& file);
// The section tag of a block.
const char* SectionTag(ENoticeBlock eBlock);

}  // namespace NoticeFile

// The text popup's text of a block: its lines up to the first "@@" (at most 300), each
// followed by CR LF.
std::string NoticeText(const SNoticeBlock& block);

// The bar's marquee scroll offset after one paint: 2 pixels on, back to 0 once it exceeds
// 7 pixels per byte of the text beyond the 444-pixel window.
int32_t NextMarqueeOffset(int32_t nOffset, size_t nTextBytes);

// The text, or its longest start of at most min(nLimit, 49) bytes that ends on a character
// boundary (CP949), followed by "...".
std::string EllipsizeLine(const char* pText, int nLimit);

#endif
