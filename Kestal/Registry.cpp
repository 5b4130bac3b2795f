/*
 * Opens one registry key below a given root and reads and writes its values through the handle in
 * _hKey. Write may replace that handle by one with more access; Close, which the destructor also
 * runs, releases it together with the root.
 */
#include "Registry.h"

#include "ErrorList.h"

namespace Kestal {

namespace {
// Full access fails for a normal user below HKEY_LOCAL_MACHINE: ask only for what is used.
const REGSAM kReadAccess = KEY_READ;
const REGSAM kWriteAccess = KEY_READ | KEY_WRITE;
}  // namespace

CRegistry::CRegistry() : _hRoot(0), _hKey(0) {}

CRegistry::~CRegistry() { Close(); }

DWORD CRegistry::Open(const char* pSubKey, HKEY hRoot, int bCreate, int bIsVolatile) {
  if (_hKey) return eErrArg1;
  // Stored before the attempt, so Close releases the root even when the key cannot be opened.
  _hRoot = hRoot;
  LONG nErr;
  if (bCreate) {
    DWORD nOptions = bIsVolatile ? REG_OPTION_VOLATILE : REG_OPTION_NON_VOLATILE;
    nErr = RegCreateKeyExA(hRoot, pSubKey, 0, NULL, nOptions, kWriteAccess, NULL, &_hKey, NULL);
  } else {
    nErr = RegOpenKeyExA(hRoot, pSubKey, 0, kReadAccess, &_hKey);
  }
  if (nErr != ERROR_SUCCESS) _hKey = 0;
  return static_cast<DWORD>(nErr);
}

DWORD CRegistry::Read(const char* pName, BYTE* pData, DWORD& nLength) {
  return static_cast<DWORD>(RegQueryValueExA(_hKey, pName, NULL, NULL, pData, &nLength));
}

DWORD CRegistry::Write(const char* pName, const BYTE* pData, DWORD nLength, DWORD nType) {
  LONG nErr = RegSetValueExA(_hKey, pName, 0, nType, pData, nLength);
  if (nErr != ERROR_ACCESS_DENIED || !_hKey) return static_cast<DWORD>(nErr);
  // Opened for reading: a second handle to the same key with write access.
  HKEY hWrite = 0;
  nErr = RegOpenKeyExA(_hKey, "", 0, kWriteAccess, &hWrite);
  if (nErr != ERROR_SUCCESS) return static_cast<DWORD>(nErr);
  // The old handle goes only once the new one is open: a refused reopen leaves the key readable,
  // and later writes start with write access.
  RegCloseKey(_hKey);
  _hKey = hWrite;
  return static_cast<DWORD>(RegSetValueExA(_hKey, pName, 0, nType, pData, nLength));
}

void CRegistry::Close() {
  if (_hKey) {
    RegCloseKey(_hKey);
    _hKey = 0;
  }
  if (_hRoot) {
    RegCloseKey(_hRoot);
    _hRoot = 0;
  }
}

}  // namespace Kestal
