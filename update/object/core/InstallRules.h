// The installer's rules on what an update may touch, platform-free: zip entry names that
// stay inside their folder, paths inside a folder, the keys of a registry file (.reg) or
// registrar script (.RGS) limited to HKEY_CLASSES_ROOT and the application's own key, and
// the registry values the installation report may list. Pure functions; any thread.
#ifndef Q7_UPDATE_CORE_INSTALLRULES_H
#define Q7_UPDATE_CORE_INSTALLRULES_H

#include <cstddef>
#include <string>

#include "RegistrarScript.h"

// A zip entry name that the rule for relative names from outside accepts
// (Kestal::RelativeName: no "..", ".", empty or device-named part, no colon, wildcard,
// control byte or leading separator, no part ending in a dot or blank). A directory entry
// (one trailing separator) passes; *pFolder tells it.
bool IsSafeEntryName(const char* pName, bool* pFolder);
// The rest of an install target after its folder macro: empty, or one optional leading
// separator and a folder's name the same rule accepts (it may end in a separator).
bool IsSafeTargetRest(const std::string& strRest);
// Whether the full path lies inside the full folder (ASCII case ignored, "/" as "\").
bool IsPathInside(const std::string& strPath, const std::string& strFolder);

// The application's own key below a root: "SOFTWARE\Q7DAVEDA\<AppName>".
std::string AppKeyPath(const std::string& strAppName);
// Whether a registry file may touch the key: anything below HKEY_CLASSES_ROOT, or the
// application's own key and below under HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER.
// strKey is the full name with its root ("HKEY_LOCAL_MACHINE\SOFTWARE\..."; short root
// names too). An empty application name allows only HKEY_CLASSES_ROOT.
bool IsAllowedRegKey(const std::string& strKey, const std::string& strAppName);
// The keys of a registry editor file (ANSI or UTF-16LE with its mark): 1 when every
// bracketed key line names an allowed key, 0 otherwise (*pRefused the first one refused).
int CheckRegFile(const char* pText, size_t nSize, const std::string& strAppName, std::string* pRefused);
// The same for a parsed registrar script: every key that sets a value, is removed or made
// afresh lies in an allowed place; keys above the application's key only lead to it.
int CheckRegistrarScript(const Registrar::CRegistrarScript& script, const std::string& strAppName,
                         std::string* pRefused);

// Whether the report may list a value of that name: "PATH", "APP" or a version value
// (a name holding "VER"), ASCII case ignored. Other values may hold secrets.
bool IsReportedValue(const char* pName);

#endif
