// Writing a received file as its zip in the job's temporary folder: created (replacing an
// old one, shared for reading and writing), written in pieces of at most 2048 bytes, closed.
// Update job's worker thread. No state.
#ifndef Q7_UPDATE_RECEIVEDZIP_H
#define Q7_UPDATE_RECEIVEDZIP_H

#include <cstdint>
#include <string>

// 1; 0 with "파일생성실패 (%d)" when the file cannot be created; -1 with the write or size
// message when writing failed (the file is then closed and deleted).
int WriteReceivedZip(const char* pPath, const uint8_t* p, int32_t n, std::string* pText);

#endif
