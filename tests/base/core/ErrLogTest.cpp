// Failure lines: one form, names for library and system numbers, the kind tag, and cuts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ErrLog.h"

namespace {

TEST(ErrLog, LinesNameTheCallAndTheError) {
  struct {
    Kestal::EFailKind eKind;
    uint32_t nErr;
    const char* pWant;
  } aCases[] = {
      {Kestal::eFailEnv, 10048,
       "CThdNetwork::StartWith: WSASocket failed: WSAEADDRINUSE (10048) [env]"},
      {Kestal::eFailEnv, 258, "CThdNetwork::StartWith: WSASocket failed: eErrTimeout (258) [env]"},
      {Kestal::eFailInput, 4242, "CThdNetwork::StartWith: WSASocket failed: unknown (4242) [input]"},
  };
  for (const auto& c : aCases) {
    char sz[128];
    int n = Kestal::FormatFail(sz, sizeof(sz), c.eKind, "CThdNetwork::StartWith", "WSASocket", c.nErr);
    EXPECT_STREQ(sz, c.pWant);
    EXPECT_EQ(n, static_cast<int>(std::strlen(c.pWant)));
  }
}

TEST(ErrLog, CutsAndNullsAreSafe) {
  char sz[16];
  std::memset(sz, 'x', sizeof(sz));
  int n = Kestal::FormatFail(sz, sizeof(sz), Kestal::eFailEnv, "CLongClassName::Method", "Call", 5);
  EXPECT_EQ(n, 15);
  EXPECT_EQ(std::string(sz), "CLongClassName:");
  EXPECT_EQ(Kestal::FormatFail(nullptr, 10, Kestal::eFailEnv, "a", "b", 0), 0);
  EXPECT_EQ(Kestal::FormatFail(sz, 0, Kestal::eFailEnv, "a", "b", 0), 0);
  char szNull[64];
  Kestal::FormatFail(szNull, sizeof(szNull), Kestal::eFailInput, nullptr, nullptr, 0);
  EXPECT_STREQ(szNull, "?: ? failed: eErrOk (0) [input]");
}

TEST(ErrLog, SystemNamesAreSecondToTheLibraryList) {
  EXPECT_STREQ(Kestal::SysErrName(10061), "WSAECONNREFUSED");
  EXPECT_EQ(Kestal::SysErrName(901), nullptr);
  // 10054 is in the library's own list; its name there wins.
  EXPECT_STREQ(Kestal::ErrNameAny(10054), "eErrConnReset");
  EXPECT_STREQ(Kestal::ErrNameAny(5), "ERROR_ACCESS_DENIED");
}

TEST(ErrLog, CallerNamesTakePrecedence) {
  char sz[96];
  Kestal::FormatFailNamed(sz, sizeof(sz), Kestal::eFailInput, "CThdNetwork::Main", "RunCmd", "eNetCmdBadRoute", 5);
  EXPECT_STREQ(sz, "CThdNetwork::Main: RunCmd failed: eNetCmdBadRoute (5) [input]");
  Kestal::FormatFailNamed(sz, sizeof(sz), Kestal::eFailEnv, "C::M", "Call", nullptr, 5);
  EXPECT_STREQ(sz, "C::M: Call failed: ERROR_ACCESS_DENIED (5) [env]");
}

}  // namespace
