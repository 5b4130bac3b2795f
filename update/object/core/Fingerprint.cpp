#include "Fingerprint.h"

#include "Crc16.h"

namespace {
// A minute in FILETIME units; 1601-01-01 00:00 lies on a minute, and FILETIME counts no
// leap seconds, so clearing the remainder clears the calendar's seconds.
const uint64_t kMinute = 60ull * 10000000ull;

void Put32(uint8_t* p, uint32_t n) {
  p[0] = uint8_t(n);
  p[1] = uint8_t(n >> 8);
  p[2] = uint8_t(n >> 16);
  p[3] = uint8_t(n >> 24);
}
}  // namespace

uint64_t ToMinuteTime(uint64_t nFileTime) { return nFileTime - nFileTime % kMinute; }

void MakeFingerprint(uint64_t nMinuteTime, uint32_t nSize, uint8_t aOut[kFingerprintBytes]) {
  Put32(aOut, uint32_t(nMinuteTime >> 32));
  Put32(aOut + 4, uint32_t(nMinuteTime));
  Put32(aOut + 8, nSize);
  Put32(aOut + 12, 0);
}

uint16_t FingerprintCrc(uint64_t nFileTime, uint32_t nSize) {
  uint8_t a[kFingerprintBytes];
  MakeFingerprint(ToMinuteTime(nFileTime), nSize, a);
  return Crc16(a, kFingerprintBytes);
}
