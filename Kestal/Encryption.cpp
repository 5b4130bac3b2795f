#include "Encryption.h"

#include <cstdlib>

#include "ErrorList.h"
#include "KestalSys.h"
#include "PacketFrame.h"

namespace Kestal {

namespace {
const char kProvider[] = "Microsoft Base Cryptographic Provider v1.0";
}  // namespace

DWORD CEncryption::__nCspIndex = 0;

CEncryption::CEncryption() : _hProv(0), _hHash(0), _hKey(0) {}

CEncryption::~CEncryption() { Close(); }

DWORD CEncryption::Open(const BYTE* pKey, DWORD nLen) {
  if (!pKey) return eErrArg1;
  if (nLen == 0) return eErrArg2;
  if (_hProv) return eErrArg3;
  if (_hHash) return eErrArg4;
  if (_hKey) return eErrArg5;
  // The RC4 key is derived afresh and never stored: a context without a key container is
  // all it needs, and it keeps nothing behind (a named container's context left a handle
  // open at every release under Wine).
  if (!CryptAcquireContextA(&_hProv, NULL, kProvider, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT)) {
    _hProv = 0;
    return GetLastError();
  }
  if (!CryptCreateHash(_hProv, CALG_MD5, 0, 0, &_hHash)) {
    _hHash = 0;
    return GetLastError();
  }
  if (!CryptHashData(_hHash, pKey, nLen, 0)) return GetLastError();
  if (!CryptDeriveKey(_hProv, CALG_RC4, _hHash, CRYPT_EXPORTABLE, &_hKey)) {
    _hKey = 0;
    return GetLastError();
  }
  return 0;
}

DWORD CEncryption::Encrypt(BYTE* pData, DWORD nLen) { return __Crypt(pData, nLen, true); }

DWORD CEncryption::Decrypt(BYTE* pData, DWORD nLen) { return __Crypt(pData, nLen, false); }

DWORD CEncryption::__Crypt(BYTE* pData, DWORD nLen, bool bEncrypt) {
  if (!pData) return eErrArg1;
  // The final flag ends the message, so the provider restarts the key stream.
  DWORD nDone = nLen;
  BOOL bOk = bEncrypt ? CryptEncrypt(_hKey, 0, TRUE, 0, pData, &nDone, nLen)
                      : CryptDecrypt(_hKey, 0, TRUE, 0, pData, &nDone);
  return bOk ? 0 : GetLastError();
}

void CEncryption::Close() {
  if (_hKey) CryptDestroyKey(_hKey);
  _hKey = 0;
  if (_hHash) CryptDestroyHash(_hHash);
  _hHash = 0;
  if (_hProv) CryptReleaseContext(_hProv, 0);
  _hProv = 0;
}

DWORD CEncryption::GetCsp(DWORD& nType, char* pName, DWORD nSize) {
  DWORD nNameSize = nSize;
  if (!CryptEnumProvidersA(__nCspIndex, NULL, 0, &nType, pName, &nNameSize)) return GetLastError();
  ++__nCspIndex;
  return 0;
}

DWORD CEncryption::Encode(const BYTE* pSrc, int nLen, BYTE* pDst, BYTE* pShift) {
  if (!pSrc) return eErrArg1;
  if (nLen < 1) return eErrArg2;
  if (!pDst) return eErrArg3;
  if (!pShift) return eErrArg5;
  // Reseeded from the clock before every draw; the shift only needs to vary.
  std::srand(Sys::TickCount());
  const unsigned nShift = Frame::ShiftFromDraw(std::rand());
  *pShift = static_cast<BYTE>(nShift);
  Frame::RotateRight(pSrc, static_cast<uint32_t>(nLen), pDst, nShift);
  return 0;
}

DWORD CEncryption::Decode(const BYTE* pSrc, int nLen, BYTE* pDst, const BYTE* pShift) {
  if (!pSrc) return eErrArg1;
  if (nLen < 1) return eErrArg2;
  if (!pDst) return eErrArg3;
  if (!pShift) return eErrArg5;
  if (!Frame::IsShiftValid(*pShift)) return eErrArg6;
  Frame::RotateLeft(pSrc, static_cast<uint32_t>(nLen), pDst, *pShift);
  return 0;
}

DWORD CEncryption::Pack(DWORD nValue, BYTE* pDst, DWORD nCount) {
  if (!pDst) return eErrArg1;
  if (nCount == 0) return eErrArg3;
  return Frame::PackLe(nValue, pDst, nCount) ? eErrOk : eErrArg4;
}

DWORD CEncryption::Unpack(const BYTE* pSrc, DWORD nCount, DWORD& nValue) {
  if (!pSrc) return eErrArg1;
  if (nCount == 0) return eErrArg3;
  nValue = Frame::UnpackLe(pSrc, nCount);
  return 0;
}

}  // namespace Kestal
