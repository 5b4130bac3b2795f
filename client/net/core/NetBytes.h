// Little-endian field access and bounded text copies for payload builders and readers.
// Callers check that offset + width lies inside their buffer.
#ifndef Q7_NET_NETBYTES_H
#define Q7_NET_NETBYTES_H

#include <cstdint>
#include <cstring>

namespace NetBytes {

inline void PutU8(uint8_t* p, uint32_t nOff, uint32_t v) { p[nOff] = static_cast<uint8_t>(v); }
inline void PutU16(uint8_t* p, uint32_t nOff, uint32_t v) {
  p[nOff] = static_cast<uint8_t>(v);
  p[nOff + 1] = static_cast<uint8_t>(v >> 8);
}
inline void PutU32(uint8_t* p, uint32_t nOff, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[nOff + i] = static_cast<uint8_t>(v >> (8 * i));
}
inline uint32_t GetU16(const uint8_t* p, uint32_t nOff) {
  return static_cast<uint32_t>(p[nOff]) | (static_cast<uint32_t>(p[nOff + 1]) << 8);
}
inline uint32_t GetU32(const uint8_t* p, uint32_t nOff) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(p[nOff + i]) << (8 * i);
  return v;
}

// Copies a NUL-terminated text into a field of nWidth bytes: at most nWidth - 1
// characters, the rest of the field zero. A null text leaves the field empty.
inline void PutText(uint8_t* p, uint32_t nOff, uint32_t nWidth, const char* pText) {
  std::memset(p + nOff, 0, nWidth);
  if (pText == 0 || nWidth == 0) return;
  uint32_t n = 0;
  while (n + 1 < nWidth && pText[n] != 0) ++n;
  std::memcpy(p + nOff, pText, n);
}

// Length of a text inside a field of at most nMax bytes (the field need not hold a NUL).
inline uint32_t TextLen(const char* pText, uint32_t nMax) {
  uint32_t n = 0;
  if (pText == 0) return 0;
  while (n < nMax && pText[n] != 0) ++n;
  return n;
}

}  // namespace NetBytes

#endif
