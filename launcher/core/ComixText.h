// The comics lists' row texts: the cell texts of the weekly top 10 and of the new releases
// cut to the panel's width without splitting a two-byte character, and the placeholder of
// a list being fetched. Cell texts come from the procedure servers (outside input).
// Platform-free plain functions; called on the comics workers' threads.
#ifndef Q7_LAUNCHER_COMIXTEXT_H
#define Q7_LAUNCHER_COMIXTEXT_H

#include <cstddef>

namespace ComixText {

enum {
  eRowBytes = 100,      // one list row, zero-terminated within
  eRows = 10,
  eTopCut = 16,         // a top-10 title longer than this is cut
  eNewCut = 13,         // a new-release title likewise
  eTitleBytes = 255,    // the most of a title cell that is read
  eVolumeBytes = 3,     // the most of a volume cell that is read
};

// "데이터를 읽는 중...  " (CP949, two trailing blanks).
extern const char kPlaceholder[];

// The length of the longest start of p[0..nLen) of at most nMax bytes that ends on a
// character boundary (CP949: a byte from 0x81 leads a two-byte character).
size_t BoundaryCut(const char* p, size_t nLen, size_t nMax);
// A top-10 row from its cell: what follows the last "." less the one character after it
// (the whole text without "."), cut to 16 bytes plus "..." when longer. Row: eRowBytes.
void TopRow(const char* pCell, char* pRow);
// A new-release row: the title cut to 13 bytes plus "..." when longer, a blank, the volume
// and "권". Row: eRowBytes.
void NewRow(const char* pTitle, const char* pVolume, char* pRow);

}  // namespace ComixText

#endif
