// File helpers of the stage's Windows classes: the whole of a stage file read into memory,
// and the one form of their failure lines. No state.
#ifndef Q7_STAGE_STAGEFILE_H
#define Q7_STAGE_STAGEFILE_H

#include <cstddef>
#include <cstdint>
#include <vector>

// The whole file into *pOut (cleared first); false when it cannot be opened or read, or is
// longer than nMaxBytes (nothing kept then).
bool ReadStageFile(const char* pPath, std::vector<uint8_t>* pOut, size_t nMaxBytes = size_t(256) << 20);
// "CClass::Method: Call failed: NAME (number) [env]" to the debugger's output.
void LogStageFail(const char* pWhere, const char* pCall, uint32_t nErr);

#endif
