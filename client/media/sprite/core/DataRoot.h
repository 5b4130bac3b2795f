// DataRoot: the client's folder, from which the start-up services and the sprite loader
// find their files by absolute path (the start-up reads some before the working folder is
// set, and writes some after). Process-wide; set once by the application on the main
// thread before the first load. Empty (the default) keeps every path relative.
// Platform-free.
#ifndef Q7_MEDIA_SPRITE_DATAROOT_H
#define Q7_MEDIA_SPRITE_DATAROOT_H

#include <string>

namespace DataRoot {

// The folder: pPath (the registry's PATH) when it is not empty, else pExeFolder; a
// trailing '\' or '/' is dropped. Null counts as empty.
void Choose(const char* pPath, const char* pExeFolder);
// The folder as chosen (empty: relative paths).
const std::string& Get();
// strRel below the folder ("kor\public\cryp.dat" -> "C:\game\kor\public\cryp.dat"); strRel
// itself when no folder is chosen or when it is already absolute.
std::string Join(const std::string& strRel);

}  // namespace DataRoot

#endif
