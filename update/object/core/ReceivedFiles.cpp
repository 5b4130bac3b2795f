#include "ReceivedFiles.h"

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
