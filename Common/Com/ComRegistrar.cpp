/*
 * Carries registrar scripts and type library registration to the Windows registry. A script text
 * comes from a module resource or a file, RunRegistrarScript adds the MODULE replacement and hands
 * it to the registrar core, and the core calls back into CWinRegistrySink for each key or value.
 * The sink keeps no state and opens and closes its own handle in each call. Removals treat
 * something already missing as success, so unregistering can be repeated.
 */
#include "ComRegistrar.h"

#include <oleauto.h>
#include <olectl.h>

#include <string>

using Registrar::ERoot;

HKEY CWinRegistrySink::RootKey(ERoot eRoot) {
  switch (eRoot) {
    case Registrar::eRootClassesRoot: return HKEY_CLASSES_ROOT;
    case Registrar::eRootCurrentUser: return HKEY_CURRENT_USER;
    case Registrar::eRootLocalMachine: return HKEY_LOCAL_MACHINE;
    case Registrar::eRootUsers: return HKEY_USERS;
    // Values without a case land on HKEY_CURRENT_CONFIG, so a new ERoot member needs its own case
    // above.
    default: return HKEY_CURRENT_CONFIG;
  }
}

bool CWinRegistrySink::CreateKey(ERoot eRoot, const std::string& strPath) {
  HKEY hKey = 0;
  // RegCreateKeyExA opens a key that already exists and creates missing parents, so registering
  // again over old keys succeeds.
  if (RegCreateKeyExA(RootKey(eRoot), strPath.c_str(), 0, 0, 0, KEY_WRITE, 0, &hKey, 0) != ERROR_SUCCESS) return false;
  RegCloseKey(hKey);
  return true;
}

bool CWinRegistrySink::KeyExists(ERoot eRoot, const std::string& strPath) {
  // An empty path means the root itself, which needs no opening.
  if (strPath.empty()) return true;
  HKEY hKey = 0;
  if (RegOpenKeyExA(RootKey(eRoot), strPath.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS) return false;
  RegCloseKey(hKey);
  return true;
}

namespace {

// Depth-first removal; the registry offers no one-call tree removal on every system.
LONG DeleteTreeUnder(HKEY hParent, const char* pName) {
  HKEY hKey = 0;
  LONG n = RegOpenKeyExA(hParent, pName, 0, KEY_READ | KEY_WRITE, &hKey);
  if (n == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
  if (n != ERROR_SUCCESS) return n;
  char szChild[256];
  for (;;) {
    DWORD nLen = sizeof(szChild);
    // The index stays 0 because each child is removed before the next call, which moves the
    // following one to 0; counting up would skip children. nLen is set again each round because
    // the call overwrites it with the length of the name.
    n = RegEnumKeyExA(hKey, 0, szChild, &nLen, 0, 0, 0, 0);
    if (n != ERROR_SUCCESS) break;
    n = DeleteTreeUnder(hKey, szChild);
    if (n != ERROR_SUCCESS) break;
  }
  RegCloseKey(hKey);
  // ERROR_NO_MORE_ITEMS is the normal end of the loop. Another code comes from a failed
  // enumeration or a failed child removal, and the key itself then stays.
  if (n != ERROR_NO_MORE_ITEMS && n != ERROR_SUCCESS) return n;
  // RegDeleteKeyA refuses a key that still has subkeys, which is why the children go first.
  n = RegDeleteKeyA(hParent, pName);
  return n == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : n;
}

}  // namespace

bool CWinRegistrySink::DeleteTree(ERoot eRoot, const std::string& strPath) {
  if (strPath.empty()) return false;  // never a whole root
  return DeleteTreeUnder(RootKey(eRoot), strPath.c_str()) == ERROR_SUCCESS;
}

bool CWinRegistrySink::DeleteIfEmpty(ERoot eRoot, const std::string& strPath) {
  if (strPath.empty()) return true;
  HKEY hKey = 0;
  LONG n = RegOpenKeyExA(RootKey(eRoot), strPath.c_str(), 0, KEY_READ, &hKey);
  if (n == ERROR_FILE_NOT_FOUND) return true;
  if (n != ERROR_SUCCESS) return false;
  DWORD nKeys = 0, nValues = 0;
  n = RegQueryInfoKeyA(hKey, 0, 0, 0, &nKeys, 0, 0, &nValues, 0, 0, 0, 0);
  RegCloseKey(hKey);
  if (n != ERROR_SUCCESS) return false;
  // A key still in use is left alone and counts as success: with 0 subkeys and 1 value nothing is
  // deleted and the result is true.
  if (nKeys || nValues) return true;
  n = RegDeleteKeyA(RootKey(eRoot), strPath.c_str());
  return n == ERROR_SUCCESS || n == ERROR_FILE_NOT_FOUND;
}

bool CWinRegistrySink::SetValue(ERoot eRoot, const std::string& strPath, const std::string& strName,
                                Registrar::EValueType eType, const std::vector<uint8_t>& vData) {
  HKEY hKey = 0;
  if (RegCreateKeyExA(RootKey(eRoot), strPath.c_str(), 0, 0, 0, KEY_WRITE, 0, &hKey, 0) != ERROR_SUCCESS) return false;
  // A null name selects the key's default value. The type is cast straight to the Windows type
  // number, so EValueType must use the same numbers, and the bytes are stored as given, with no
  // string terminator added.
  LONG n = RegSetValueExA(hKey, strName.empty() ? 0 : strName.c_str(), 0, static_cast<DWORD>(eType),
                          vData.empty() ? 0 : vData.data(), static_cast<DWORD>(vData.size()));
  RegCloseKey(hKey);
  return n == ERROR_SUCCESS;
}

bool CWinRegistrySink::DeleteValue(ERoot eRoot, const std::string& strPath, const std::string& strName) {
  HKEY hKey = 0;
  LONG n = RegOpenKeyExA(RootKey(eRoot), strPath.c_str(), 0, KEY_WRITE, &hKey);
  if (n == ERROR_FILE_NOT_FOUND) return true;
  if (n != ERROR_SUCCESS) return false;
  n = RegDeleteValueA(hKey, strName.empty() ? 0 : strName.c_str());
  RegCloseKey(hKey);
  return n == ERROR_SUCCESS || n == ERROR_FILE_NOT_FOUND;
}

HRESULT RunRegistrarScript(const char* pText, size_t nLength, const char* pModulePath, bool bRegister,
                           const Registrar::TReplacements* pMore, int* pParse) {
  Registrar::TReplacements repl;
  // std::string cannot be built from a null pointer, so a null module path becomes an empty
  // replacement.
  repl.push_back(std::make_pair(std::string("MODULE"), std::string(pModulePath ? pModulePath : "")));
  if (pMore) repl.insert(repl.end(), pMore->begin(), pMore->end());
  CWinRegistrySink sink;
  int nLine = 0;
  int n = Registrar::CRegistrar::Run(pText, nLength, repl, bRegister, &sink, &nLine);
  // A failed registry write means the text itself was accepted, so the caller sees eParseOk
  // together with SELFREG_E_CLASS. Other results pass through unchanged.
  if (pParse) *pParse = n == Registrar::eRunWriteFailed ? Registrar::eParseOk : n;
  if (n == Registrar::eRunOk) return S_OK;
  return n == Registrar::eRunWriteFailed ? SELFREG_E_CLASS : E_INVALIDARG;
}

HRESULT RegisterFromResource(HMODULE hModule, UINT nResource, bool bRegister) {
  HRSRC hRes = FindResourceA(hModule, MAKEINTRESOURCEA(nResource), "REGISTRY");
  if (!hRes) return E_FAIL;
  HGLOBAL hData = LoadResource(hModule, hRes);
  // The resource memory belongs to the loaded module and is not freed here. It has no guaranteed
  // terminator, so its length is taken from SizeofResource below.
  const char* pText = hData ? static_cast<const char*>(LockResource(hData)) : 0;
  if (!pText) return E_FAIL;
  char szPath[MAX_PATH];
  DWORD nLen = GetModuleFileNameA(hModule, szPath, MAX_PATH);
  if (nLen == 0 || nLen >= MAX_PATH) return E_FAIL;
  return RunRegistrarScript(pText, SizeofResource(hModule, hRes), szPath, bRegister, 0, 0);
}

HRESULT RegisterFromFile(const char* pPath, bool bRegister) {
  HANDLE hFile = CreateFileA(pPath, GENERIC_READ, FILE_SHARE_READ, 0, OPEN_EXISTING, 0, 0);
  if (hFile == INVALID_HANDLE_VALUE) return E_FAIL;
  DWORD nSize = GetFileSize(hFile, 0);
  std::string str;
  // The size is checked before the string is resized, so a file above kMaxText costs no memory.
  bool bRead = nSize != INVALID_FILE_SIZE && nSize <= Registrar::kMaxText;
  if (bRead) {
    str.resize(nSize);
    DWORD nGot = 0;
    // An empty file skips ReadFile and counts as read, while a short read is a failure, so half a
    // script is never run.
    bRead = nSize == 0 || (ReadFile(hFile, &str[0], nSize, &nGot, 0) && nGot == nSize);
  }
  CloseHandle(hFile);
  if (!bRead) return E_FAIL;
  return RunRegistrarScript(str.data(), str.size(), pPath, bRegister, 0, 0);
}

HRESULT RegisterTypeLibrary(HMODULE hModule, bool bRegister) {
  wchar_t wszPath[MAX_PATH];
  DWORD nLen = GetModuleFileNameW(hModule, wszPath, MAX_PATH);
  if (nLen == 0 || nLen >= MAX_PATH) return SELFREG_E_TYPELIB;
  ITypeLib* pLib = 0;
  // REGKIND_NONE loads the library without registering it; otherwise loading could register what
  // the unregister branch is about to remove.
  if (FAILED(LoadTypeLibEx(wszPath, REGKIND_NONE, &pLib))) return SELFREG_E_TYPELIB;
  HRESULT hr = S_OK;
  if (bRegister) {
    hr = RegisterTypeLib(pLib, wszPath, 0);
  } else {
    TLIBATTR* pAttr = 0;
    hr = pLib->GetLibAttr(&pAttr);
    if (SUCCEEDED(hr)) {
      hr = UnRegisterTypeLib(pAttr->guid, pAttr->wMajorVerNum, pAttr->wMinorVerNum, pAttr->lcid, pAttr->syskind);
      // The attributes are on loan from pLib: they go back after their last use and before pLib is
      // released.
      pLib->ReleaseTLibAttr(pAttr);
    }
  }
  pLib->Release();
  return SUCCEEDED(hr) ? S_OK : SELFREG_E_TYPELIB;
}

HRESULT RegisterServerModule(HMODULE hModule, UINT nResource, bool bRegister) {
  if (bRegister) {
    HRESULT hr = RegisterFromResource(hModule, nResource, true);
    // The type library is tried only once the keys are in, so a failed script returns its own
    // error.
    if (SUCCEEDED(hr)) hr = RegisterTypeLibrary(hModule, true);
    return hr;
  }
  const HRESULT hr = RegisterTypeLibrary(hModule, false);
  // Runs even if the library could not be unregistered, so one failure does not keep the keys in
  // the registry. If only the library fails, the result is SELFREG_E_TYPELIB.
  const HRESULT hrKeys = RegisterFromResource(hModule, nResource, false);
  return FAILED(hrKeys) ? hrKeys : hr;
}
