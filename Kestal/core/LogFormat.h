// Text pieces of a log entry written by CFile::Logging: the time stamp and the dump
// lines of bytes. Platform-free; the caller owns every buffer.
#ifndef KESTAL_LOGFORMAT_H
#define KESTAL_LOGFORMAT_H

#include <cstddef>
#include <cstdint>

#include "KestalApi.h"

namespace Kestal {
namespace LogFormat {

const size_t kDumpBytesPerLine = 20;
const size_t kDumpLineLength = 80;  // without the line feed
const size_t kStampLength = 20;     // "YYYY/MM/DD hh:mm:ss "

// Writes the 80 columns of one dump line for nCount (1..20) bytes into pLine (no line
// feed, no terminator). More than 20 bytes are cut to 20.
KESTAL_API void DumpLine(const uint8_t* pData, size_t nCount, char* pLine);
// Writes "YYYY/MM/DD hh:mm:ss " and a terminator into pOut of nSize bytes;
// returns the length written (0 when nSize cannot hold the whole stamp).
KESTAL_API size_t Stamp(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond, char* pOut,
             size_t nSize);

}  // namespace LogFormat
}  // namespace Kestal

#endif
