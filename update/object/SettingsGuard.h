// CSettingsGuard: keeps the update object's own key (HKLM\SOFTWARE\Q7DAVEDA\Q7OAutoUpdate,
// whose values govern the installer's checks) as it was across code an update runs in
// this process (self-registration): Capture before, then Restore, which puts back every
// value and subkey and tells whether anything had changed. Worker thread; no handles kept.
#ifndef Q7_UPDATE_SETTINGSGUARD_H
#define Q7_UPDATE_SETTINGSGUARD_H

#include <windows.h>

#include <map>
#include <string>
#include <vector>

class CSettingsGuard {
 public:
  CSettingsGuard();
  void Capture();
  // True when the key differed from its capture (it then holds the capture again).
  bool Restore();

 private:
  struct SNode {
    bool s_bExists = false;
    std::map<std::string, std::pair<DWORD, std::vector<BYTE>>> s_values;
    std::map<std::string, SNode> s_children;
    bool operator==(const SNode& o) const {
      return s_bExists == o.s_bExists && s_values == o.s_values && s_children == o.s_children;
    }
  };
  static void Read(HKEY hParent, const char* pName, int nDepth, SNode* pNode);
  static void Write(HKEY hParent, const char* pName, const SNode& node);
  SNode m_Captured;
};

#endif
