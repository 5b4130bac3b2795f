#include "RegSettingSource.h"

#include <vector>

CRegSettingSource::CRegSettingSource() : m_hKey(0) {}

CRegSettingSource::~CRegSettingSource() { Close(); }

int CRegSettingSource::Open(HKEY hRoot, const char* pPath) {
  Close();
  HKEY hKey = 0;
  if (pPath == 0 || RegOpenKeyExA(hRoot, pPath, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS) return 0;
  m_hKey = hKey;
  return 1;
}

void CRegSettingSource::Close() {
  if (m_hKey != 0) {
    RegCloseKey(m_hKey);
    m_hKey = 0;
  }
}

bool CRegSettingSource::ReadText(const char* pName, std::string& strValue) {
  if (m_hKey == 0) return false;
  DWORD nType = 0;
  DWORD nSize = 0;
  if (RegQueryValueExA(m_hKey, pName, 0, &nType, 0, &nSize) != ERROR_SUCCESS) return false;
  // A text of any length is read whole, so that an overlong one is refused by its length.
  if (nType != REG_SZ && nType != REG_EXPAND_SZ) return false;
  std::vector<char> vBuf(nSize + 1, 0);
  if (RegQueryValueExA(m_hKey, pName, 0, &nType, reinterpret_cast<BYTE*>(vBuf.data()), &nSize) != ERROR_SUCCESS) {
    return false;
  }
  // The stored text need not end with a zero byte; the buffer's extra byte ends it.
  vBuf[nSize < vBuf.size() ? nSize : vBuf.size() - 1] = 0;
  strValue = vBuf.data();
  return true;
}

bool CRegSettingSource::ReadDword(const char* pName, uint32_t& nValue) {
  if (m_hKey == 0) return false;
  DWORD nType = 0;
  DWORD nData = 0;
  DWORD nSize = sizeof(nData);
  if (RegQueryValueExA(m_hKey, pName, 0, &nType, reinterpret_cast<BYTE*>(&nData), &nSize) != ERROR_SUCCESS) {
    return false;
  }
  if (nType != REG_DWORD || nSize != sizeof(nData)) return false;
  nValue = nData;
  return true;
}

uint32_t ReadNetRegistry(CNetSettings& settings, HKEY hRoot, const char* pPath) {
  CRegSettingSource src;
  if (!src.Open(hRoot, pPath)) return 99;
  uint32_t nResult = settings.Read(src);
  src.Close();
  return nResult;
}
