// Kestal::CEncryption: the packet cipher, RC4 keyed from the MD5 digest of a shared key
// through CryptoAPI's Base provider; it owns the provider, hash and key handles.
// One thread uses an object: Open, then Encrypt/Decrypt per payload, Close (the
// destructor closes). Statics: the header rotation (Encode/Decode) and integer packing.
#ifndef KESTAL_ENCRYPTION_H
#define KESTAL_ENCRYPTION_H

#include <windows.h>
#include <wincrypt.h>

#include "KestalApi.h"

namespace Kestal {

class KESTAL_API CEncryption {
 public:
  CEncryption();
  ~CEncryption();

  // Acquires the provider (a context of no key container: the key is never stored),
  // hashes the nLen key bytes with MD5 and derives the RC4 key. 0; 901 no key, 902 nLen 0,
  // 903/904/905 a provider/hash/key held already; else the system's error (handles got
  // are kept).
  DWORD Open(const BYTE* pKey, DWORD nLen);
  // Enciphers nLen bytes in place as one whole message: every call starts the key
  // stream afresh. 0; 901 no data; else the system's error.
  DWORD Encrypt(BYTE* pData, DWORD nLen);
  // Deciphers in place, restarting the key stream as Encrypt does. 0; 901; system error.
  DWORD Decrypt(BYTE* pData, DWORD nLen);
  // Destroys the key, then the hash, then releases the provider; idempotent.
  void Close();

  // Reports the next installed provider (name into nSize bytes of pName, its type into
  // nType) and moves a process-wide index on; never rewound. 0, or the system error
  // (ERROR_NO_MORE_ITEMS once all were reported).
  static DWORD GetCsp(DWORD& nType, char* pName, DWORD nSize);
  // Rotates nLen bytes right by a fresh shift (2..7, stored at *pShift) into pDst
  // (pDst may be pSrc). 0; 901 no source, 902 nLen below 1, 903 no destination, 905 no
  // shift byte.
  static DWORD Encode(const BYTE* pSrc, int nLen, BYTE* pDst, BYTE* pShift);
  // Rotates back by *pShift. 0; 901, 902, 903, 905 as Encode; 906 shift outside 2..7
  // (nothing written).
  static DWORD Decode(const BYTE* pSrc, int nLen, BYTE* pDst, const BYTE* pShift);
  // Zeroes nCount bytes and stores nValue little-endian. 0; 901 no buffer, 903 nCount
  // 0, 904 nValue needs more than nCount bytes (nothing written).
  static DWORD Pack(DWORD nValue, BYTE* pDst, DWORD nCount);
  // nValue = the little-endian number in the first nCount bytes (4 at most count).
  // 0; 901 no buffer, 903 nCount 0 (nValue untouched).
  static DWORD Unpack(const BYTE* pSrc, DWORD nCount, DWORD& nValue);

 private:
  DWORD __Crypt(BYTE* pData, DWORD nLen, bool bEncrypt);

  CEncryption(const CEncryption&);
  CEncryption& operator=(const CEncryption&);

  HCRYPTPROV _hProv;
  HCRYPTHASH _hHash;
  HCRYPTKEY _hKey;

  static DWORD __nCspIndex;
};

}  // namespace Kestal

#endif
