// MemoryHoldingWide: a test's search of its own process for a text as UTF-16 units (as an
// EDIT control keeps its text), past terminators and in freed blocks too. For tests that a
// typed secret leaves no trace; Windows builds only.
#ifndef Q7_TESTS_SUPPORT_MEMORYSCAN_H
#define Q7_TESTS_SUPPORT_MEMORYSCAN_H

#include <windows.h>

#include <cstring>

// Places in this process's readable memory that hold the text as UTF-16 units (as an EDIT
// control keeps it). The pattern is matched unit by unit against the narrow text, so the
// search itself leaves no wide copy to find.
inline int MemoryHoldingWide(const char* pText) {
  const size_t nText = std::strlen(pText);
  int nFound = 0;
  SYSTEM_INFO si;
  GetSystemInfo(&si);
  const DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                          PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
  for (const char* p = static_cast<const char*>(si.lpMinimumApplicationAddress);
       p < static_cast<const char*>(si.lpMaximumApplicationAddress);) {
    MEMORY_BASIC_INFORMATION mbi;
    if (VirtualQuery(p, &mbi, sizeof mbi) != sizeof mbi) break;
    const char* pEnd = static_cast<const char*>(mbi.BaseAddress) + mbi.RegionSize;
    if (mbi.State == MEM_COMMIT && (mbi.Protect & kReadable) && !(mbi.Protect & (PAGE_GUARD | PAGE_NOACCESS))) {
      const wchar_t* w = static_cast<const wchar_t*>(mbi.BaseAddress);
      const size_t nUnits = mbi.RegionSize / sizeof(wchar_t);
      for (size_t i = 0; i + nText <= nUnits; ++i) {
        size_t k = 0;
        while (k < nText && w[i + k] == static_cast<wchar_t>(static_cast<unsigned char>(pText[k]))) ++k;
        nFound += k == nText;
      }
    }
    p = pEnd;
  }
  return nFound;
}

#endif
