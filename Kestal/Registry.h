// Kestal::CRegistry: one opened registry key, its values read and written. Owns the
// opened key and the root handed to Open (both closed by Close; a predefined root is
// not affected). One thread at a time. Open, then Read/Write, then Close.
#ifndef KESTAL_REGISTRY_H
#define KESTAL_REGISTRY_H

#include <windows.h>

#include "KestalApi.h"

namespace Kestal {

class KESTAL_API CRegistry {
 public:
  CRegistry();
  ~CRegistry();

  // Opens (bCreate 0, read access) or creates/opens (read and write access) pSubKey
  // below hRoot, volatile with bIsVolatile. 0, 901 when a key is open already, else
  // the registry's code.
  DWORD Open(const char* pSubKey, HKEY hRoot, int bCreate, int bIsVolatile);
  // Reads value pName into nLength bytes of pData; nLength receives the value's size.
  // 0 or the registry's code (234 when the buffer is too small).
  DWORD Read(const char* pName, BYTE* pData, DWORD& nLength);
  // Stores nLength bytes of pData as value pName of registry type nType; a key opened
  // for reading is reopened with write access first. 0 or the registry's code.
  DWORD Write(const char* pName, const BYTE* pData, DWORD nLength, DWORD nType);
  // Closes the opened key, then the root; idempotent.
  void Close();

 private:
  CRegistry(const CRegistry&);
  CRegistry& operator=(const CRegistry&);

  HKEY _hRoot;
  HKEY _hKey;
};

}  // namespace Kestal

#endif
