// Where the patch library's last located error arose: one process-wide record of a source
// base name and a line, set with the thread's last-error value by SetErrorLoc and read by
// the export GetErrorLoc. Never cleared. Guarded by a lock, so runs on several threads
// keep whole records (which run's is the last one is theirs to know).
#ifndef Q7_COMMON_DOWNLOAD_ERRORLOC_H
#define Q7_COMMON_DOWNLOAD_ERRORLOC_H

#include <cstdint>
#include <string>

// Sets the last-error value to nCode; with a source and a nonzero line also the location.
void SetErrorLoc(uint32_t nCode, const char* pSource, int32_t nLine);
// "Download(166)", or "" when no location was ever recorded.
std::string GetErrorLocText();
bool HasErrorLoc();

#endif
