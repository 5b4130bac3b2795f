// CMd5: the MD5 message digest (RFC 1321) of a byte stream: Update any number of times,
// then Final once (the object is then spent until Reset). Platform-free; one thread.
#ifndef Q7_EXT_MD5_H
#define Q7_EXT_MD5_H

#include <cstddef>
#include <cstdint>

class CMd5 {
 public:
  CMd5() { Reset(); }
  void Reset();
  void Update(const void* pData, size_t nLength);
  // The 16-byte digest.
  void Final(uint8_t aDigest[16]);

 private:
  void Block(const uint8_t* p);

  uint32_t m_aState[4];
  uint64_t m_nBytes;
  uint8_t m_aPending[64];
};

#endif
