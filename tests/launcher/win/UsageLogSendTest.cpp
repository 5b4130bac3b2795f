// The usage log's one message at a fake log server on loopback, an absent server, an
// address without a port, and "logsvr.cfg" read beside the program (64 bytes at most).
#include <gtest/gtest.h>

#include <string>

#include "LauncherFixture.h"
#include "TestDir.h"
#include "UsageLogSend.h"

namespace {

TEST(UsageLogSend, TheLogArrivesAsOneMessage) {
  CLoopbackSink sink;
  UsageLog().Reset();
  AddUsageLog(eUsageLauncherStarted);
  AddUsageLog(eUsageWexhop);
  SYSTEMTIME st;
  GetLocalTime(&st);
  ASSERT_EQ(SendUsageLog(sink.Address().c_str()), 1);
  std::string s = sink.Take();
  ASSERT_EQ(s.size(), 8u);
  EXPECT_EQ(static_cast<uint8_t>(s[0]), 0xFD);
  EXPECT_EQ(s[1], 2);
  EXPECT_EQ(s.substr(2, 2), std::string("\x01\x00", 2));
  EXPECT_EQ(s.substr(5, 2), std::string("\x04\x03", 2));
  EXPECT_NEAR(static_cast<uint8_t>(s[4]), st.wHour, 1);
}

TEST(UsageLogSend, NoServerOrNoPortSendsNothing) {
  UsageLog().Reset();
  EXPECT_EQ(SendUsageLog("127.0.0.1:1"), 0);  // nobody listens
  EXPECT_EQ(SendUsageLog("127.0.0.1"), 0);
  EXPECT_EQ(SendUsageLog(""), 0);
}

TEST(UsageLogSend, TheAddressFileIsReadBesideTheProgram) {
  std::string strCfg = CTestDir::ExeFolder() + "\\logsvr.cfg";
  char sz[65];
  ASSERT_FALSE(CTestDir::Exists(strCfg)) << "a logsvr.cfg lies beside the test program";
  EXPECT_EQ(ReadLogServer(sz), nullptr);
  ASSERT_TRUE(CTestDir::WriteAll(strCfg, "127.0.0.1:7000\r\n" + std::string(100, 'x')));
  EXPECT_EQ(ReadLogServer(sz), sz);
  EXPECT_EQ(std::string(sz), "127.0.0.1:7000\r\n" + std::string(48, 'x'));
  DeleteFileA(strCfg.c_str());
}

}  // namespace
