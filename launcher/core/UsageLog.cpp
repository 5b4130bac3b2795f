/*
 * Fills the message in place: Reset writes the marker, Add appends records, and Seal stores the
 * count, which stays 0 until then. SplitLogServer separately parses a server address.
 */
#include "UsageLog.h"

#include <cstring>

void SUsageLog::Reset() {
  std::memset(s_aBuffer, 0, sizeof(s_aBuffer));
  s_aBuffer[0] = eMarker;
  s_nLength = 2;
}

void SUsageLog::Add(uint16_t nEvent, int32_t nHour) {
  // The count byte holds 255 records: more are dropped, so count and records agree.
  if (s_nLength < 2 || s_nLength >= eFull || (s_nLength - 2) / 3 >= eMaxCount) return;
  // High byte first: event 0x0201 at hour 14 becomes 02 01 0E.
  s_aBuffer[s_nLength] = static_cast<uint8_t>(nEvent >> 8);
  s_aBuffer[s_nLength + 1] = static_cast<uint8_t>(nEvent);
  s_aBuffer[s_nLength + 2] = static_cast<uint8_t>(nHour);
  s_nLength += 3;
}

void SUsageLog::Seal() {
  int32_t nCount = s_nLength >= 2 ? (s_nLength - 2) / 3 : 0;
  s_aBuffer[1] = static_cast<uint8_t>(nCount > eMaxCount ? eMaxCount : nCount);
}

bool SplitLogServer(const char* pAddress, std::string& strHost, uint16_t& nPort) {
  strHost.clear();
  nPort = 0;
  const char* pColon = pAddress ? std::strchr(pAddress, ':') : nullptr;
  if (!pColon || pColon == pAddress) return false;
  uint32_t n = 0;
  const char* p = pColon + 1;
  for (; *p >= '0' && *p <= '9'; ++p) {
    n = n * 10 + static_cast<uint32_t>(*p - '0');
    // Checked after each digit, so n is at most 65535 before the next one and cannot overflow
    // however long the number is.
    if (n > 65535) return false;
  }
  if (p == pColon + 1 || n == 0) return false;
  strHost.assign(pAddress, pColon);
  nPort = static_cast<uint16_t>(n);
  return true;
}
