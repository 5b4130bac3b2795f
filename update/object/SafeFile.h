// File access of the installer that no link placed beforehand can turn aside: whether any
// existing part of a path is a reparse point (junction, symbolic link, mount point), and
// opening a file without following a link at its end. Any thread; no state.
#ifndef Q7_UPDATE_SAFEFILE_H
#define Q7_UPDATE_SAFEFILE_H

#include <windows.h>

#include <string>

// True when a part of the full path (below its drive) that exists is a reparse point, or
// the path cannot be made full; parts after the first missing one are not looked at.
bool HasLinkOnPath(const std::string& strPath);
// The file, for reading, shared for reading only (no writer, no rename or delete while
// open), refused when it is a link, a folder or not there: INVALID_HANDLE_VALUE.
HANDLE OpenFileToRun(const char* pPath);
// The whole file through such a handle, when it holds at most nMax bytes.
bool ReadWholeFile(const char* pPath, size_t nMax, std::string* pText);

#endif
