// The usage log's bytes: a start alone is 5 bytes, records carry the event and the hour,
// the count stops at 255 records; the log server's address split into host and port.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UsageLog.h"

namespace {

std::vector<uint8_t> Sent(SUsageLog& log) {
  log.Seal();
  return std::vector<uint8_t>(log.s_aBuffer, log.s_aBuffer + log.s_nLength);
}

TEST(UsageLog, RecordsCarryTheEventAndTheHour) {
  SUsageLog log;
  log.Reset();
  log.Add(eUsageLauncherStarted, 9);
  EXPECT_EQ(Sent(log), (std::vector<uint8_t>{0xFD, 0x01, 0x01, 0x00, 0x09}));
  log.Add(eUsageWexhop, 21);
  log.Add(eUsageWexhop, 21);
  log.Add(eUsageRokkadan, 0);
  EXPECT_EQ(Sent(log), (std::vector<uint8_t>{0xFD, 0x04, 0x01, 0x00, 0x09, 0x04, 0x03, 0x15, 0x04, 0x03, 0x15, 0xA0,
                                             0x01, 0x00}));
  log.Reset();
  EXPECT_EQ(Sent(log), (std::vector<uint8_t>{0xFD, 0x00}));
}

TEST(UsageLog, TheCountStopsAt255Records) {
  SUsageLog log;
  log.Reset();
  for (int i = 0; i < 400; ++i) log.Add(eUsageIko, i % 24);
  std::vector<uint8_t> v = Sent(log);
  EXPECT_EQ(log.s_nLength, 2 + 255 * 3);
  EXPECT_EQ(v[1], 255);
  EXPECT_EQ(v[2 + 254 * 3 + 2], 254 % 24);  // the last record kept
}

TEST(UsageLog, TheAddressSplitsAtTheFirstColon) {
  const struct {
    const char* s_pAddress;
    bool s_bOk;
    const char* s_pHost;
    uint16_t s_nPort;
  } aCases[] = {
      {"127.0.0.1:7000", true, "127.0.0.1", 7000},
      {"log.example:7000\r\n", true, "log.example", 7000},  // the number ends at the line break
      {"host:80:90", true, "host", 80},
      {"host", false, "", 0},
      {":7000", false, "", 0},
      {"host:", false, "", 0},
      {"host:x1", false, "", 0},
      {"host:0", false, "", 0},
      {"host:65536", false, "", 0},
      {"host:99999999999999999999", false, "", 0},
      {"host:65535", true, "host", 65535},
  };
  for (const auto& c : aCases) {
    std::string strHost;
    uint16_t nPort = 1;
    EXPECT_EQ(SplitLogServer(c.s_pAddress, strHost, nPort), c.s_bOk) << c.s_pAddress;
    EXPECT_EQ(strHost, c.s_pHost) << c.s_pAddress;
    EXPECT_EQ(nPort, c.s_nPort) << c.s_pAddress;
  }
}

}  // namespace
