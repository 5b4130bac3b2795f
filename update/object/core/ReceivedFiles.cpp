/*
 * Owns the received records and keeps the counter separately from the list.
 */
#include "ReceivedFiles.h"

#include <cstddef>
#include <new>

SReceivedFile* CReceivedFiles::Add() {
  std::unique_ptr<SReceivedFile> p(new (std::nothrow) SReceivedFile());
  if (!p) return nullptr;
  try {
    m_vFiles.push_back(std::move(p));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  ++m_nCount;
  return m_vFiles.back().get();
}

void CReceivedFiles::Clear() {
  m_vFiles.clear();
  m_nCount = 0;
  m_nBusy = 0;
}

// Leaves the counter alone; DecrementCount is the separate step for that.
void CReceivedFiles::Remove(size_t i) {
  if (i < m_vFiles.size()) m_vFiles.erase(m_vFiles.begin() + std::ptrdiff_t(i));
}

int CReceivedFiles::PickNext() const {
  int nBest = -1;
  for (size_t i = 0; i < m_vFiles.size(); ++i) {
    const int32_t n = m_vFiles[i]->s_nFileId;
    // The strict comparison keeps the first of equals: numbers 5, 3, 3, 9999 give index 1.
    if (n < 9999 && (nBest < 0 || n < m_vFiles[size_t(nBest)]->s_nFileId)) nBest = int(i);
  }
  return nBest;
}
