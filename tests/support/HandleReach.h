// Test helper: how far up the next 64 handles reach. The system hands out the lowest free
// slots, so one more handle held anywhere below moves the last of them up, while a handle
// closed and another opened elsewhere leave it where it was (the process's handle count
// itself is not available under every system). Windows only.
#ifndef Q7_TESTS_HANDLEREACH_H
#define Q7_TESTS_HANDLEREACH_H

#include <windows.h>

#include <cstdint>
#include <vector>

inline uintptr_t HandleReach() {
  std::vector<HANDLE> v;
  uintptr_t nReach = 0;
  for (int i = 0; i < 64; ++i) {
    v.push_back(CreateEventA(0, TRUE, FALSE, 0));
    const uintptr_t n = reinterpret_cast<uintptr_t>(v.back());
    if (n > nReach) nReach = n;
  }
  for (HANDLE h : v) CloseHandle(h);
  return nReach;
}

#endif
