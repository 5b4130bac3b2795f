// The installer's rules on what an update may write to the registry, platform-free: the
// flat records of a registry file (.reg) or registrar script (.RGS) checked as they will be
// written. HKEY_CLASSES_ROOT only for classes (CLSID, TypeLib, Interface, ProgIDs), the
// application's own key under HKLM and HKCU, never the update object's key. Server paths and
// commands come back to the caller, who finds them signed inside the installed folders.
#ifndef Q7_UPDATE_CORE_REGISTRYRULES_H
#define Q7_UPDATE_CORE_REGISTRYRULES_H

#include <string>
#include <vector>

#include "RegFile.h"

// The update object's own key under HKEY_LOCAL_MACHINE: its settings govern the checks.
extern const char kUpdateObjectKey[];

// The application's own key below a root: "SOFTWARE\Q7DAVEDA\<AppName>".
std::string AppKeyPath(const std::string& strAppName);

// 1 when an update may write every record, 0 otherwise (*pRefused the first refused one as
// "ROOT\path" or "ROOT\path [name]"). *pFiles gets the program of every value that names
// code (a server's path, a shell command, any value of a file type or shell extension key),
// in record order: the caller refuses the whole set unless each is a signed file inside
// the installed folders. An application name with a separator, or the update object's,
// has no key of its own.
int CheckRegRecords(const Registrar::TRegRecords& vRecords, const std::string& strAppName,
                    std::vector<std::string>* pFiles, std::string* pRefused);

// The program a command line names: the text between its first pair of quotes when it
// starts with one, else up to the first blank.
std::string CommandProgram(const std::string& strLine);

// Whether the report may list a value of that name: exactly "PATH", "APP" or one of the
// version values the portal keeps, ASCII case ignored. Other values may hold secrets.
bool IsReportedValue(const char* pName);

#endif
