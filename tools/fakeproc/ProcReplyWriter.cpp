/*
 * Builds replies as byte strings, with words and text low byte first whatever the host's order.
 * Table first settles widths and offsets, then writes the descriptors and rows; the other writers
 * make markers and damaged heads.
 */
#include "ProcReplyWriter.h"

namespace ProcReply {

void PutWord(std::string* p, uint32_t n) {
  for (int i = 0; i < 4; ++i) p->push_back(static_cast<char>(n >> (8 * i)));
}

// Overwrites in place, so the string must already hold nAt + 4 bytes.
void SetWord(std::string* p, size_t nAt, uint32_t n) {
  for (int i = 0; i < 4; ++i) (*p)[nAt + i] = static_cast<char>(n >> (8 * i));
}

namespace {
void PutText(std::string* p, const std::u16string& str) {
  for (char16_t ch : str) {
    p->push_back(static_cast<char>(ch & 0xFF));
    p->push_back(static_cast<char>(ch >> 8));
  }
}
}  // namespace

std::string Table(const std::vector<std::u16string>& vColumns, const std::vector<TRow>& vRows, uint32_t nMinWidth) {
  const size_t nColumns = vColumns.size();
  std::vector<uint32_t> vWidth(nColumns, nMinWidth), vOffset(nColumns, 0);
  for (const TRow& row : vRows)
    for (size_t c = 0; c < nColumns && c < row.size(); ++c) {
      uint32_t n = static_cast<uint32_t>(row[c].s_strText.size() * 2);
      if (n > vWidth[c]) vWidth[c] = n;
    }
  uint32_t nAt = 0;
  for (size_t c = 0; c < nColumns; ++c) {
    vOffset[c] = nAt;
    nAt += 8 + vWidth[c];
  }
  // Widths 4 and 6 give offsets 0 and 12 and a stride of 6 + 12 + 16 = 34. The last cell ends at
  // 26, so 8 zero bytes close the row.
  const uint32_t nStride = nColumns ? vWidth.back() + vOffset.back() + 8 * static_cast<uint32_t>(nColumns) : 0;
  std::string out;
  PutWord(&out, 0);  // the total, set at the end
  PutWord(&out, static_cast<uint32_t>(76 * nColumns));
  for (size_t c = 0; c < nColumns; ++c) {
    std::string name;
    // 31 units fill at most 62 of the 64 bytes, which leaves a terminating zero unit.
    PutText(&name, vColumns[c].substr(0, 31));
    name.resize(64, '\0');
    out += name;
    PutWord(&out, vWidth[c]);
    PutWord(&out, 0);
    PutWord(&out, vOffset[c]);
  }
  for (const TRow& row : vRows) {
    std::string bytes(nStride, '\0');
    for (size_t c = 0; c < nColumns && c < row.size(); ++c) {
      std::string cell;
      PutWord(&cell, row[c].s_nKind);
      PutWord(&cell, static_cast<uint32_t>(row[c].s_strText.size() * 2));
      PutText(&cell, row[c].s_strText);
      bytes.replace(vOffset[c], cell.size(), cell);
    }
    out += bytes;
  }
  SetWord(&out, 0, static_cast<uint32_t>(out.size()));
  return out;
}

std::string Empty() {
  std::string out;
  PutWord(&out, 0x11111111);
  return out;
}

std::string Error() {
  std::string out;
  PutWord(&out, 0x66666666);
  return out;
}

std::string Announce(uint32_t nTotal, uint32_t nBody) {
  std::string out;
  PutWord(&out, nTotal);
  out.append(nBody, '\0');
  return out;
}

std::string BadColumns() {
  std::string out;
  // The total matches the real length, so only the column block's size is wrong: 75 is no multiple
  // of 76.
  PutWord(&out, 8 + 75);
  PutWord(&out, 75);
  out.append(75, '\0');
  return out;
}

}  // namespace ProcReply
