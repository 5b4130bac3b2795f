// The 16-byte fingerprint by which the installed copy of a file is described to the update
// server (the minute of its last write and its size; only its CRC-16 travels), and the
// request's entry built from it. Platform-free; the Windows side reads the file's time
// (as UTC, after the local-time conversion) and size.
#ifndef Q7_UPDATE_CORE_FINGERPRINT_H
#define Q7_UPDATE_CORE_FINGERPRINT_H

#include <cstdint>

enum { kFingerprintBytes = 16 };

// A FILETIME value (100 ns since 1601) with its seconds and milliseconds cleared.
uint64_t ToMinuteTime(uint64_t nFileTime);
// High and low halves of the time, the size, then 0; little-endian words.
void MakeFingerprint(uint64_t nMinuteTime, uint32_t nSize, uint8_t aOut[kFingerprintBytes]);
// CRC-16 of the fingerprint of a file with that last-write time and size.
uint16_t FingerprintCrc(uint64_t nFileTime, uint32_t nSize);

#endif
