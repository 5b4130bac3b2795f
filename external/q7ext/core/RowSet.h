// CRowSet: one procedure reply as a table: its 76-byte column descriptors and its rows of
// S bytes (S = last width + last cell offset + 8 x columns), copied out of the reply, and
// the questions the object answers from them. Parse checks every count, size and length
// against the bytes received and refuses a reply that breaks any (nothing is made).
// Owned by the object's result-set list; one thread at a time.
#ifndef Q7_EXT_ROWSET_H
#define Q7_EXT_ROWSET_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum ERowSetError {
  eRowSetOk = 0,
  eRowSetLength,   // T below 8, above the buffer, or not the length the reply announces
  eRowSetColumns,  // C above T - 8, below 76 or not a multiple of 76
  eRowSetStride,   // a stride of 0, or rows that do not divide into it
  eRowSetCell,     // a cell of kind above 13, or its head or data outside its row
};

class CRowSet {
 public:
  static const uint32_t kDescriptorSize = 76;
  static const uint32_t kNameBytes = 64;
  static const uint32_t kMaxKind = 13;
  static const uint32_t kKindNull = 3;

  // A new set of the reply's nLength bytes, or null (*pError, when given, says why).
  static std::unique_ptr<CRowSet> Parse(const uint8_t* pReply, size_t nLength, ERowSetError* pError = nullptr);

  int32_t GetColumnCount() const { return m_nColumns; }
  int32_t GetRowCount() const { return m_nRows; }
  uint32_t GetStride() const { return m_nStride; }
  // The column's name (up to its terminator within 64 bytes); false outside 0..n-1.
  bool GetColumnName(int32_t nCol, std::u16string* pName) const;
  // The cell's text: empty outside the set and for a cell of kind 3.
  std::u16string GetCellText(int32_t nRow, int32_t nCol) const;

 private:
  CRowSet() : m_nColumns(0), m_nRows(0), m_nStride(0) {}
  static uint32_t Word(const uint8_t* p);

  std::vector<uint8_t> m_vColumns;  // n descriptors
  std::vector<uint8_t> m_vRows;     // m rows of m_nStride bytes
  int32_t m_nColumns;
  int32_t m_nRows;
  uint32_t m_nStride;
};

#endif
