// Writers of procedure-server replies for the fakes, the tests and the fuzz seeds, written
// from the reply layout apart from the object's parser: a table of named UTF-16 columns
// and rows of cells (kind, text) laid out with 76-byte descriptors, each column's cell at
// sum(8 + earlier widths) and the stride width + offset of the last + 8 x columns; and
// the markers and damaged forms the fake's switches send. Platform-free; plain functions.
#ifndef Q7_TOOLS_PROCREPLYWRITER_H
#define Q7_TOOLS_PROCREPLYWRITER_H

#include <cstdint>
#include <string>
#include <vector>

namespace ProcReply {

struct SCell {
  uint32_t s_nKind = 0;  // 0..13; 3 is a cell without value
  std::u16string s_strText;
  SCell() {}
  SCell(const char16_t* p) : s_strText(p) {}
  SCell(const std::u16string& str) : s_strText(str) {}
  SCell(uint32_t nKind, const std::u16string& str) : s_nKind(nKind), s_strText(str) {}
};
typedef std::vector<SCell> TRow;

// The whole reply (its first word the total length). Each column's width is the longest
// text of its cells in bytes (at least nMinWidth).
std::string Table(const std::vector<std::u16string>& vColumns, const std::vector<TRow>& vRows, uint32_t nMinWidth = 0);
// The 4-byte markers.
std::string Empty();
std::string Error();
// A head announcing nTotal bytes followed by nBody zero bytes (a length the object refuses).
std::string Announce(uint32_t nTotal, uint32_t nBody);
// A reply whose column block is 75 bytes.
std::string BadColumns();

// Little-endian words into a byte string.
void PutWord(std::string* p, uint32_t n);
void SetWord(std::string* p, size_t nAt, uint32_t n);

}  // namespace ProcReply

#endif
