// Failure lines: one form, names for library, operation and system numbers, the kind
// tag, and cuts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ErrLog.h"

namespace {

// Builds failure lines with FormatFail and FormatFailNamed and compares them whole with the form
// "where: call failed: name (number) [kind]". The name is looked up from the number and the name
// of the call that returned it: the call's own results come ahead of the system's names, and so do
// the library's. A number found nowhere is printed as "unknown", so the line still carries its
// digits. The lookups below the formatter, SysErrName, ErrNameAny and ErrNameOf, are also checked
// alone to show which list answers.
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
    // The return value counts the characters written without the terminator.
    EXPECT_EQ(n, static_cast<int>(std::strlen(c.pWant)));
  }
}

TEST(ErrLog, CutsAndNullsAreSafe) {
  char sz[16];
  // The fill leaves no zero byte in the buffer, so the string compare below holds only if the cut
  // line gets its own terminator.
  std::memset(sz, 'x', sizeof(sz));
  int n = Kestal::FormatFail(sz, sizeof(sz), Kestal::eFailEnv, "CLongClassName::Method", "Call", 5);
  // Sixteen bytes hold 15 characters and the terminator, so the line stops after the first colon
  // of "::".
  EXPECT_EQ(n, 15);
  EXPECT_EQ(std::string(sz), "CLongClassName:");
  EXPECT_EQ(Kestal::FormatFail(nullptr, 10, Kestal::eFailEnv, "a", "b", 0), 0);
  EXPECT_EQ(Kestal::FormatFail(sz, 0, Kestal::eFailEnv, "a", "b", 0), 0);
  char szNull[64];
  // A null place or call prints as "?", and error 0 still gets its library name.
  Kestal::FormatFail(szNull, sizeof(szNull), Kestal::eFailInput, nullptr, nullptr, 0);
  EXPECT_STREQ(szNull, "?: ? failed: eErrOk (0) [input]");
}

TEST(ErrLog, SystemNamesAreSecondToTheLibraryList) {
  EXPECT_STREQ(Kestal::SysErrName(10061), "WSAECONNREFUSED");
  // 901 belongs to the library's list, so the system lookup alone answers null; the word "unknown"
  // comes from the combined lookups.
  EXPECT_EQ(Kestal::SysErrName(901), nullptr);
  // 10054 is in the library's own list; its name there wins.
  EXPECT_STREQ(Kestal::ErrNameAny(10054), "eErrConnReset");
  EXPECT_STREQ(Kestal::ErrNameAny(5), "ERROR_ACCESS_DENIED");
}

TEST(ErrLog, SmallNumbersAreNamedByTheCallThatReturnedThem) {
  struct {
    const char* pCall;
    uint32_t nErr;
    const char* pWant;
  } aCases[] = {
      {"CDirectory::Make", 2, "CApp::Init: CDirectory::Make failed: eDirMakeLast (2) [env]"},
      {"CDirectory::Remove", 2, "CApp::Init: CDirectory::Remove failed: eDirRemoveNotListed (2) [env]"},
      {"CCabinet::Extract", 11, "CApp::Init: CCabinet::Extract failed: eCabUserAbort (11) [env]"},
      // The same number from a system call is the system's.
      {"CreateFileA", 2, "CApp::Init: CreateFileA failed: ERROR_FILE_NOT_FOUND (2) [env]"},
      // An operation's other numbers keep their common names.
      {"CDirectory::Make", 901, "CApp::Init: CDirectory::Make failed: eErrArg1 (901) [env]"},
  };
  for (const auto& c : aCases) {
    char sz[128];
    Kestal::FormatFail(sz, sizeof(sz), Kestal::eFailEnv, "CApp::Init", c.pCall, c.nErr);
    EXPECT_STREQ(sz, c.pWant);
  }
  // With no call to look under, 2 falls through to the system's name.
  EXPECT_STREQ(Kestal::ErrNameOf(nullptr, 2), "ERROR_FILE_NOT_FOUND");
  EXPECT_STREQ(Kestal::ErrNameOf("CIocpEx::Pop", 3), "eIocpNothing");
  EXPECT_STREQ(Kestal::ErrNameOf("CIocpEx::Pop", 4242), "unknown");
}

TEST(ErrLog, CryptoAndWaitCodesHaveNames) {
  EXPECT_STREQ(Kestal::SysErrName(0x80090016u), "NTE_BAD_KEYSET");
  EXPECT_STREQ(Kestal::SysErrName(192), "WAIT_IO_COMPLETION");
  // The library's own name of a code it makes itself wins over the system's.
  EXPECT_STREQ(Kestal::SysErrName(258), "WAIT_TIMEOUT");
  EXPECT_STREQ(Kestal::ErrNameAny(258), "eErrTimeout");
  EXPECT_STREQ(Kestal::ErrNameAny(0x8009FFFFu), "unknown");
}

TEST(ErrLog, CallerNamesTakePrecedence) {
  char sz[96];
  Kestal::FormatFailNamed(sz, sizeof(sz), Kestal::eFailInput, "CThdNetwork::Main", "RunCmd", "eNetCmdBadRoute", 5);
  EXPECT_STREQ(sz, "CThdNetwork::Main: RunCmd failed: eNetCmdBadRoute (5) [input]");
  // A null name makes the formatter look the number up itself; the case above shows that a given
  // name is printed even though 5 has a system name.
  Kestal::FormatFailNamed(sz, sizeof(sz), Kestal::eFailEnv, "C::M", "Call", nullptr, 5);
  EXPECT_STREQ(sz, "C::M: Call failed: ERROR_ACCESS_DENIED (5) [env]");
}

}  // namespace
