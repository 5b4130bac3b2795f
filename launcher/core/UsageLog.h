// SUsageLog: the launcher's usage log, one 1024-byte message collected during the run and
// sent once to the log server: marker 0xFD, the record count, then 3-byte records (event id
// high byte, low byte, local hour). Platform-free; the window thread owns the one log.
// Reset at the frame's creation, Add per event, Seal just before sending.
#ifndef Q7_LAUNCHER_USAGELOG_H
#define Q7_LAUNCHER_USAGELOG_H

#include <cstdint>
#include <string>

// Events of the usage log.
enum EUsageEvent : uint16_t {
  eUsageLauncherStarted = 0x0100,
  eUsagePalisor2 = 0x0201,
  eUsageQuorvel = 0x0202,
  eUsagePalisor3 = 0x0301,
  eUsageIko = 0x0401,
  eUsageWexhop = 0x0403,
  eUsageMobile = 0x0501,
  eUsageComix = 0x0502,
  eUsageRokkadan = 0xA001
};

struct SUsageLog {
  enum { eSize = 1024, eFull = 1020, eMarker = 0xFD, eMaxCount = 255 };
  uint8_t s_aBuffer[eSize];
  int32_t s_nLength;

  // All zero, the marker, length 2.
  void Reset();
  // One record at the end; dropped once 255 records are held (the count byte's limit).
  void Add(uint16_t nEvent, int32_t nHour);
  // Writes the record count into byte 1.
  void Seal();
};

// "host:port" split at the first colon; the port is the decimal number at the start of the
// rest (it ends at the first other character). False for no colon, an empty host or a port
// outside 1..65535.
bool SplitLogServer(const char* pAddress, std::string& strHost, uint16_t& nPort);

#endif
