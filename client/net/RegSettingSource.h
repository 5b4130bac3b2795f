// Reads settings from one registry key with read-only access (RegOpenKeyExA and
// RegQueryValueExA). Created on the stack by whoever reads the settings (main thread):
// Open, read values, Close (the destructor closes too).
#ifndef Q7_NET_REGSETTINGSOURCE_H
#define Q7_NET_REGSETTINGSOURCE_H

#include <windows.h>

#include "NetSettings.h"

class CRegSettingSource : public ISettingSource {
 public:
  CRegSettingSource();
  ~CRegSettingSource() override;

  // Opens the key for reading; 1, or 0 when it cannot be opened.
  int Open(HKEY hRoot, const char* pPath);
  void Close();

  // REG_SZ or REG_EXPAND_SZ (as stored, not expanded), cut at its first zero byte.
  bool ReadText(const char* pName, std::string& strValue) override;
  // REG_DWORD.
  bool ReadDword(const char* pName, uint32_t& nValue) override;

 private:
  HKEY m_hKey;
};

// Reads the client's settings from HKEY_LOCAL_MACHINE (or another key): 0; 99 when the
// key cannot be opened; else the result of CNetSettings::Read.
uint32_t ReadNetRegistry(CNetSettings& settings, HKEY hRoot = HKEY_LOCAL_MACHINE, const char* pPath = kClientRegKey);

#endif
