// Which received files are code by their name: programs, libraries, scripts and shortcuts
// that the system runs or loads by extension whatever their content. The installer treats
// them as it treats a program image (signed, or kept out of the system folders and never
// run). Platform-free, no state.
#ifndef Q7_UPDATE_CORE_CODENAMES_H
#define Q7_UPDATE_CORE_CODENAMES_H

#include <string>

// A name whose extension (trailing dots and blanks dropped, as the system drops them)
// is one the system runs, loads or opens as code.
bool IsCodeName(const std::string& strPath);
// A code name the system hands to an interpreter or the shell (.bat, .vbs, .lnk, ...):
// never started as a program, whatever its content.
bool IsScriptName(const std::string& strPath);

#endif
