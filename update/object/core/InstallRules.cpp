#include "InstallRules.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "RelativeName.h"

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string Normal(const std::string& s) {
  std::string r = s;
  for (char& c : r) c = c == '/' ? '\\' : Upper(c);
  return r;
}

// The parts of a key name split at backslashes.
std::vector<std::string> Parts(const std::string& s) {
  std::vector<std::string> v;
  size_t nStart = 0;
  while (nStart <= s.size()) {
    size_t nEnd = s.find('\\', nStart);
    if (nEnd == std::string::npos) nEnd = s.size();
    v.push_back(s.substr(nStart, nEnd - nStart));
    nStart = nEnd + 1;
  }
  return v;
}

enum ERootKind { eRootOther, eRootClasses, eRootMachineOrUser };

ERootKind RootKind(const std::string& strRoot) {
  const std::string s = Normal(strRoot);
  if (s == "HKEY_CLASSES_ROOT" || s == "HKCR") return eRootClasses;
  if (s == "HKEY_LOCAL_MACHINE" || s == "HKLM" || s == "HKEY_CURRENT_USER" || s == "HKCU") return eRootMachineOrUser;
  return eRootOther;
}

// How a path below a root relates to the application's key: inside it (0), leading to it
// (1: a proper prefix), or elsewhere (2).
int AppKeyRelation(const std::vector<std::string>& vPath, const std::string& strAppName) {
  if (strAppName.empty()) return 2;
  const std::vector<std::string> vApp = Parts(Normal(AppKeyPath(strAppName)));
  for (size_t i = 0; i < vPath.size(); ++i) {
    if (i == vApp.size()) return 0;
    if (Normal(vPath[i]) != vApp[i]) return 2;
  }
  return vPath.size() >= vApp.size() ? 0 : 1;
}

bool IsAllowedBelow(ERootKind eRoot, const std::vector<std::string>& vPath, const std::string& strAppName) {
  for (const std::string& s : vPath)
    if (s.empty()) return false;
  if (eRoot == eRootClasses) return true;
  return eRoot == eRootMachineOrUser && AppKeyRelation(vPath, strAppName) == 0;
}

// The text of a registry file as bytes: UTF-16LE (with its mark) taken byte per unit,
// other units than ASCII as a character that is never a separator or a bracket.
std::string AsBytes(const char* p, size_t n) {
  if (n >= 2 && uint8_t(p[0]) == 0xFF && uint8_t(p[1]) == 0xFE) {
    std::string s;
    for (size_t i = 2; i + 1 < n; i += 2) {
      const unsigned u = uint8_t(p[i]) | unsigned(uint8_t(p[i + 1])) << 8;
      s += u < 0x80 ? char(u) : '\x7F';
    }
    return s;
  }
  return std::string(p, n);
}

ERootKind ScriptRootKind(Registrar::ERoot eRoot) {
  if (eRoot == Registrar::eRootClassesRoot) return eRootClasses;
  if (eRoot == Registrar::eRootLocalMachine || eRoot == Registrar::eRootCurrentUser) return eRootMachineOrUser;
  return eRootOther;
}

bool CheckScriptKey(const Registrar::SKey& key, Registrar::ERoot eRoot, std::vector<std::string>* pPath,
                    const std::string& strAppName, std::string* pRefused) {
  const ERootKind eKind = ScriptRootKind(eRoot);
  if (key.s_nFlags & Registrar::SKey::eFlagValue) {
    // A named value of the key in *pPath.
    if (IsAllowedBelow(eKind, *pPath, strAppName)) return true;
    *pRefused = "val " + key.s_strName;
    return false;
  }
  pPath->push_back(key.s_strName);
  bool bOk = IsAllowedBelow(eKind, *pPath, strAppName);
  if (!bOk && eKind == eRootMachineOrUser && AppKeyRelation(*pPath, strAppName) == 1) {
    // A key on the way to the application's key: only passed through.
    bOk = key.s_eType == Registrar::eValueNone &&
          (key.s_nFlags & (Registrar::SKey::eFlagForceRemove | Registrar::SKey::eFlagDelete)) == 0;
  }
  if (!bOk) {
    pRefused->clear();
    for (size_t i = 0; i < pPath->size(); ++i) *pRefused += (i ? "\\" : "") + (*pPath)[i];
    pPath->pop_back();
    return false;
  }
  for (const Registrar::SKey& child : key.s_vChildren)
    if (!CheckScriptKey(child, eRoot, pPath, strAppName, pRefused)) {
      pPath->pop_back();
      return false;
    }
  pPath->pop_back();
  return true;
}

}  // namespace

bool IsSafeEntryName(const char* pName, bool* pFolder) {
  *pFolder = false;
  if (pName == nullptr) return false;
  const size_t n = std::strlen(pName);
  if (!Kestal::RelativeName::IsSafe(pName, n, Kestal::RelativeName::eFolder)) return false;
  *pFolder = IsSeparator(pName[n - 1]);
  return true;
}

bool IsSafeTargetRest(const std::string& strRest) {
  // List authors write the rest after the macro with its leading backslash: one is allowed.
  const size_t nSkip = !strRest.empty() && IsSeparator(strRest[0]) ? 1 : 0;
  if (strRest.size() == nSkip) return true;
  return Kestal::RelativeName::IsSafe(strRest.data() + nSkip, strRest.size() - nSkip, Kestal::RelativeName::eFolder);
}

bool IsPathInside(const std::string& strPath, const std::string& strFolder) {
  std::string strP = Normal(strPath);
  std::string strF = Normal(strFolder);
  while (!strF.empty() && strF.back() == '\\') strF.pop_back();
  if (strF.empty() || strP.size() <= strF.size() + 1) return false;
  return strP.compare(0, strF.size(), strF) == 0 && strP[strF.size()] == '\\';
}

std::string AppKeyPath(const std::string& strAppName) { return "SOFTWARE\\Q7DAVEDA\\" + strAppName; }

bool IsAllowedRegKey(const std::string& strKey, const std::string& strAppName) {
  std::vector<std::string> v = Parts(strKey);
  const ERootKind eRoot = RootKind(v[0]);
  v.erase(v.begin());
  if (eRoot == eRootClasses && v.size() == 1 && v[0].empty()) return false;  // "HKCR\"
  return IsAllowedBelow(eRoot, v, strAppName) && !(eRoot == eRootMachineOrUser && v.empty());
}

int CheckRegFile(const char* pText, size_t nSize, const std::string& strAppName, std::string* pRefused) {
  pRefused->clear();
  const std::string s = AsBytes(pText, nSize);
  size_t nStart = 0;
  while (nStart < s.size()) {
    size_t nEnd = s.find_first_of("\r\n", nStart);
    if (nEnd == std::string::npos) nEnd = s.size();
    size_t i = nStart;
    while (i < nEnd && (s[i] == ' ' || s[i] == '\t')) ++i;
    // Every line that opens a bracket names a key for the registry editor.
    if (i < nEnd && s[i] == '[') {
      ++i;
      if (i < nEnd && s[i] == '-') ++i;  // a key to delete: the same limits
      const size_t nClose = s.find(']', i);
      std::string strKey = s.substr(i, (nClose == std::string::npos || nClose > nEnd ? nEnd : nClose) - i);
      while (!strKey.empty() && (strKey.back() == ' ' || strKey.back() == '\t')) strKey.pop_back();
      if (nClose == std::string::npos || nClose > nEnd || !IsAllowedRegKey(strKey, strAppName)) {
        *pRefused = strKey;
        return 0;
      }
    }
    nStart = nEnd + 1;
  }
  return 1;
}

int CheckRegistrarScript(const Registrar::CRegistrarScript& script, const std::string& strAppName,
                         std::string* pRefused) {
  pRefused->clear();
  for (const Registrar::SRoot& root : script.m_vRoots) {
    std::vector<std::string> vPath;
    for (const Registrar::SKey& key : root.s_vKeys) {
      if (key.s_nFlags & Registrar::SKey::eFlagValue) {
        *pRefused = "val " + key.s_strName;  // a value of the root itself
        return 0;
      }
      if (!CheckScriptKey(key, root.s_eRoot, &vPath, strAppName, pRefused)) return 0;
    }
  }
  return 1;
}

bool IsReportedValue(const char* pName) {
  if (pName == nullptr) return false;
  const std::string s = Normal(pName);
  return s == "PATH" || s == "APP" || s.find("VER") != std::string::npos;
}
