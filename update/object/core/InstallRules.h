// The installer's rules on where an update may write files, platform-free: zip entry names
// that stay inside their folder and paths inside a folder (its registry rules are in
// RegistryRules.h). Pure functions; any thread.
#ifndef Q7_UPDATE_CORE_INSTALLRULES_H
#define Q7_UPDATE_CORE_INSTALLRULES_H

#include <cstddef>
#include <string>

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

#endif
