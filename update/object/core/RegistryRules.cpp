#include "RegistryRules.h"

#include <cstring>

using Registrar::SRegRecord;

const char kUpdateObjectKey[] = "SOFTWARE\\Q7DAVEDA\\Q7OAutoUpdate";

namespace {

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

std::vector<std::string> Parts(const std::string& s) {
  std::vector<std::string> v;
  for (size_t nStart = 0;;) {
    size_t nEnd = s.find('\\', nStart);
    if (nEnd == std::string::npos) nEnd = s.size();
    v.push_back(s.substr(nStart, nEnd - nStart));
    if (nEnd == s.size()) return v;
    nStart = nEnd + 1;
  }
}

const char* RootName(Registrar::ERoot e) {
  static const char* const aNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS",
                                       "HKEY_CURRENT_CONFIG"};
  return aNames[e];
}

// "{8-4-4-4-12}" in hexadecimal digits.
bool IsGuid(const std::string& s) {
  if (s.size() != 38 || s[0] != '{' || s[37] != '}') return false;
  for (size_t i = 1; i < 37; ++i) {
    const bool bDash = i == 9 || i == 14 || i == 19 || i == 24;
    const char c = s[i];
    const bool bHex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (bDash ? c != '-' : !bHex) return false;
  }
  return true;
}

// A programmatic identifier: "Vendor.Class[.N]", a letter first, letters, digits, "_" and
// at least one dot; at most 39 characters. Never a file type (".ext") or a shell class.
bool IsProgId(const std::string& s) {
  if (s.empty() || s.size() > 39 || s.find('.') == std::string::npos) return false;
  if (!((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'))) return false;
  for (char c : s)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_'))
      return false;
  return s.back() != '.';
}

bool IsServerKey(const std::string& strUpper) {
  static const char* const kKeys[] = {"INPROCSERVER32",  "LOCALSERVER32", "INPROCSERVER",
                                      "LOCALSERVER",     "INPROCHANDLER32", "INPROCHANDLER"};
  for (const char* p : kKeys)
    if (strUpper == p) return true;
  return false;
}

// The program a value's text names (its text up to the first NUL).
std::string NamedProgram(const SRegRecord& r) {
  const std::string s(r.s_vData.begin(), r.s_vData.end());
  return CommandProgram(s.substr(0, s.find('\0')));
}

enum EVerdict { eVerdictRefused, eVerdictAllowed, eVerdictNamesFile };

// A record below HKEY_CLASSES_ROOT: only the application's classes. Values that name code
// (server paths, commands, anything of a file type or shell extension) need their file.
EVerdict ClassesVerdict(const SRegRecord& r, const std::vector<std::string>& v) {
  const std::string strTop = Upper(v[0]);
  bool bGuarded = strTop[0] == '.';  // a file type: what the shell opens files with
  if (!bGuarded) {
    if (strTop == "CLSID" || strTop == "TYPELIB" || strTop == "INTERFACE") {
      if (v.size() == 1) return r.s_eKind == SRegRecord::eKindKey ? eVerdictAllowed : eVerdictRefused;
      if (!IsGuid(v[1])) return eVerdictRefused;
    } else if (!IsProgId(v[0])) {
      return eVerdictRefused;
    }
  }
  bool bShell = false;
  for (size_t i = 1; i < v.size(); ++i) {
    const std::string s = Upper(v[i]);
    if (s == "SHELLEX" || s == "DDEEXEC" || (bShell && s == "COMMAND")) bGuarded = true;
    if (s == "SHELL") bShell = true;
  }
  const bool bServer = IsServerKey(Upper(v.back()));
  if (r.s_eKind == SRegRecord::eKindKey) return eVerdictAllowed;
  if (bGuarded && r.s_eKind != SRegRecord::eKindValue) return eVerdictRefused;
  if (r.s_eKind != SRegRecord::eKindValue) return eVerdictAllowed;  // a removal inside a class of its own
  const bool bNamesFile =
      bGuarded || (bServer && (r.s_strName.empty() || Upper(r.s_strName) == "SERVEREXECUTABLE"));
  if (!bNamesFile) return eVerdictAllowed;
  // A file is named by plain text; a variable to expand could name anything.
  if (r.s_nType != Registrar::eValueString && r.s_nType != Registrar::eValueExpand) return eVerdictRefused;
  return NamedProgram(r).find('%') == std::string::npos ? eVerdictNamesFile : eVerdictRefused;
}

// How a path below HKLM or HKCU relates to the application's key: inside it (0), leading
// to it (1: a proper prefix), or elsewhere (2). The update object's own key and anything
// below it are never an application's.
int AppKeyRelation(const std::vector<std::string>& vPath, const std::string& strAppName) {
  if (strAppName.empty() || strAppName.find_first_of("\\/") != std::string::npos || strAppName == "." ||
      strAppName == "..")
    return 2;
  const std::vector<std::string> vApp = Parts(Upper(AppKeyPath(strAppName)));
  const std::vector<std::string> vGuard = Parts(Upper(kUpdateObjectKey));
  if (vApp == vGuard) return 2;
  for (size_t i = 0; i < vPath.size(); ++i) {
    if (i == vApp.size()) return 0;
    if (Upper(vPath[i]) != vApp[i]) return 2;
  }
  return vPath.size() >= vApp.size() ? 0 : 1;
}

EVerdict RecordVerdict(const SRegRecord& r, const std::string& strAppName) {
  const std::vector<std::string> v = Parts(r.s_strPath);
  for (const std::string& s : v)
    if (s.empty()) return eVerdictRefused;
  if (r.s_eRoot == Registrar::eRootClassesRoot) return ClassesVerdict(r, v);
  if (r.s_eRoot != Registrar::eRootLocalMachine && r.s_eRoot != Registrar::eRootCurrentUser) return eVerdictRefused;
  const int nRelation = AppKeyRelation(v, strAppName);
  if (nRelation == 0) return eVerdictAllowed;
  // A key on the way to the application's key: only made, never changed or removed.
  return nRelation == 1 && r.s_eKind == SRegRecord::eKindKey ? eVerdictAllowed : eVerdictRefused;
}

std::string RecordText(const SRegRecord& r) {
  std::string s = std::string(RootName(r.s_eRoot)) + "\\" + r.s_strPath;
  if (r.s_eKind == SRegRecord::eKindValue || r.s_eKind == SRegRecord::eKindDeleteValue) s += " [" + r.s_strName + "]";
  return s;
}

}  // namespace

std::string AppKeyPath(const std::string& strAppName) { return "SOFTWARE\\Q7DAVEDA\\" + strAppName; }

int CheckRegRecords(const Registrar::TRegRecords& vRecords, const std::string& strAppName,
                    std::vector<std::string>* pFiles, std::string* pRefused) {
  pFiles->clear();
  pRefused->clear();
  for (const SRegRecord& r : vRecords) {
    const EVerdict e = RecordVerdict(r, strAppName);
    if (e == eVerdictRefused) {
      *pRefused = RecordText(r);
      pFiles->clear();
      return 0;
    }
    if (e == eVerdictNamesFile) pFiles->push_back(NamedProgram(r));
  }
  return 1;
}

std::string CommandProgram(const std::string& strLine) {
  size_t i = 0;
  while (i < strLine.size() && (strLine[i] == ' ' || strLine[i] == '\t')) ++i;
  if (i < strLine.size() && strLine[i] == '"') {
    const size_t nEnd = strLine.find('"', i + 1);
    return nEnd == std::string::npos ? std::string() : strLine.substr(i + 1, nEnd - i - 1);
  }
  const size_t nEnd = strLine.find_first_of(" \t", i);
  return strLine.substr(i, nEnd == std::string::npos ? std::string::npos : nEnd - i);
}

bool IsReportedValue(const char* pName) {
  if (pName == nullptr) return false;
  const std::string s = Upper(pName);
  static const char* const kNames[] = {"PATH", "APP", "VERSION", "VER", "BINVER"};
  for (const char* p : kNames)
    if (s == p) return true;
  return false;
}
