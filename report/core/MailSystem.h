// IMailSystem: what the MIME builder needs of the machine (clock, time zone, files, the
// registry's content types). The Windows build supplies CWinMailSystem; tests a fake.
// The caller owns it and keeps it alive while a message that holds it is used.
#ifndef Q7_REPORT_MAILSYSTEM_H
#define Q7_REPORT_MAILSYSTEM_H

#include <cstdint>
#include <string>

// A local time as GetLocalTime gives it (day of week 0 = Sunday).
struct SMailTime {
  uint16_t s_nYear;
  uint16_t s_nMonth;
  uint16_t s_nDayOfWeek;
  uint16_t s_nDay;
  uint16_t s_nHour;
  uint16_t s_nMinute;
  uint16_t s_nSecond;
};

class IMailSystem {
 public:
  virtual ~IMailSystem() {}
  // The local time now and its offset from UTC as hours x 100 + minutes (east positive).
  virtual void Now(SMailTime& time, int32_t& nZone) = 0;
  // A millisecond tick (boundaries are made from it).
  virtual uint32_t TickCount() = 0;
  // The whole file; 0 when it cannot be opened or read.
  virtual int ReadFile(const std::string& strPath, std::string& strBytes) = 0;
  // The registered MIME type of a file extension (".txt"); empty when none.
  virtual std::string ContentTypeOf(const std::string& strExtension) = 0;
};

// Offset hours x 100 + minutes from a bias in minutes (UTC = local + bias): -540 gives 900.
int32_t ZoneOffsetFromBias(int32_t nBias);

#endif
