/*
 * Copies a registry key with its values and subkeys into a tree in memory, and later compares the
 * live key with that copy. Capture and Restore both go through Read with the same depth limit, so
 * the two trees are comparable. Only a difference leads to deleting and rewriting the key.
 */
#include "SettingsGuard.h"

#include "ComRegistrar.h"
#include "RegistryRules.h"

namespace {
const int kMaxDepth = 8;  // deeper keys of a setting tree are not kept
}

CSettingsGuard::CSettingsGuard() : m_Captured() {}

void CSettingsGuard::Read(HKEY hParent, const char* pName, int nDepth, SNode* pNode) {
  *pNode = SNode();
  HKEY hKey = 0;
  if (RegOpenKeyExA(hParent, pName, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return;
  pNode->s_bExists = true;
  for (DWORD i = 0;; ++i) {
    char szName[16384];
    DWORD nName = sizeof(szName), nType = 0, nData = 0;
    if (RegEnumValueA(hKey, i, szName, &nName, 0, &nType, 0, &nData) != ERROR_SUCCESS) break;
    std::vector<BYTE> v(nData);
    // The first call fetched the data size and left the name's length in nName; the second call
    // needs the full buffer size again.
    nName = sizeof(szName);
    if (RegEnumValueA(hKey, i, szName, &nName, 0, &nType, v.empty() ? 0 : v.data(), &nData) != ERROR_SUCCESS) break;
    v.resize(nData);
    pNode->s_values[szName] = std::make_pair(nType, v);
  }
  // The top key is depth 0, so keys at depth 8 keep their values but not their subkeys.
  for (DWORD i = 0; nDepth < kMaxDepth; ++i) {
    char szName[256];
    DWORD nName = sizeof(szName);
    if (RegEnumKeyExA(hKey, i, szName, &nName, 0, 0, 0, 0) != ERROR_SUCCESS) break;
    Read(hKey, szName, nDepth + 1, &pNode->s_children[szName]);
  }
  RegCloseKey(hKey);
}

void CSettingsGuard::Write(HKEY hParent, const char* pName, const SNode& node) {
  HKEY hKey = 0;
  if (RegCreateKeyExA(hParent, pName, 0, 0, 0, KEY_WRITE, 0, &hKey, 0) != ERROR_SUCCESS) return;
  for (const auto& v : node.s_values)
    RegSetValueExA(hKey, v.first.c_str(), 0, v.second.first, v.second.second.empty() ? 0 : v.second.second.data(),
                   DWORD(v.second.second.size()));
  for (const auto& c : node.s_children) Write(hKey, c.first.c_str(), c.second);
  RegCloseKey(hKey);
}

void CSettingsGuard::Capture() { Read(HKEY_LOCAL_MACHINE, kUpdateObjectKey, 0, &m_Captured); }

bool CSettingsGuard::Restore() {
  SNode now;
  Read(HKEY_LOCAL_MACHINE, kUpdateObjectKey, 0, &now);
  if (now == m_Captured) return false;
  // Deletion comes first because Write just creates and overwrites, which would leave values added
  // since the capture in place.
  CWinRegistrySink().DeleteTree(Registrar::eRootLocalMachine, kUpdateObjectKey);
  if (m_Captured.s_bExists) Write(HKEY_LOCAL_MACHINE, kUpdateObjectKey, m_Captured);
  return true;
}
