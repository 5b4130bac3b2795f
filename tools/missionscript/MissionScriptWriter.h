// Writer of mission script files: UTF-8 text to CP949 (iconv on the host, the system's code
// pages on Windows), every byte complemented, as the client's script reader loads them.
// Tool library of the tests and the demo data set; stateless.
#ifndef Q7_TOOLS_MISSIONSCRIPTWRITER_H
#define Q7_TOOLS_MISSIONSCRIPTWRITER_H

#include <cstdint>
#include <string>
#include <vector>

// The stored bytes of a UTF-8 text into *pOut; false (out empty, *pError says why, with
// the byte offset) for a NUL, bad UTF-8 or a character CP949 does not have.
// bPlain keeps the CP949 bytes as they are (the fuzz targets' inputs, which complement
// them as the file would).
bool WriteMissionScript(const std::string& strUtf8, std::vector<uint8_t>* pOut, std::string* pError,
                        bool bPlain = false);

#endif
