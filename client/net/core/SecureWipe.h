// SecureWipe: zeroes a buffer that held a secret (password, ticket) through a volatile
// pointer, so the compiler cannot drop the stores as dead when the buffer is not read
// again. Pure; any thread.
#ifndef Q7_NET_SECUREWIPE_H
#define Q7_NET_SECUREWIPE_H

#include <cstddef>

inline void SecureWipe(void* pData, size_t nLen) {
  volatile unsigned char* p = static_cast<volatile unsigned char*>(pData);
  while (nLen-- > 0) *p++ = 0;
}

#endif
