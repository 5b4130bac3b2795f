// CSmtp against the fake mail server: the whole dialogue, the HELO fallback, AUTH LOGIN,
// refusals, bounded loops and time-outs, endless and dripped replies ended by the reply
// bounds, the total and the cancel flag, and the message as it arrives.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "FakeSmtp.h"
#include "ReportMailParts.h"
#include "Smtp.h"
#include "WinMailSystem.h"

namespace {

// gtest builds a new fixture for each test, so no test sees another's commands. A test fills a
// script, hands it to Open, points a CSmtp at Host() and then checks what the server recorded.
// Host() takes the port from the running server, so it is called after Open.
struct CSmtpTest : ::testing::Test {
  CFakeSmtpServer m_Server;
  CWinMailSystem m_Sys;

  std::string Host() { return "127.0.0.1:" + std::to_string(m_Server.Port()); }
  // A failed ASSERT returns only from the function it stands in, so this helper must be void, and
  // the calling test is marked failed but runs on.
  void Open(const SFakeSmtpScript& script) { ASSERT_TRUE(m_Server.Open(0, script)); }
  int Count(const char* pWord) {
    std::vector<std::string> v = m_Server.Commands();
    return static_cast<int>(std::count_if(v.begin(), v.end(), [pWord](const std::string& s) {
      return s.compare(0, std::strlen(pWord), pWord) == 0;
    }));
  }
  void Fill(CSmtpMessage& m) {
    m.m_From = m.m_To = SMailAddress("player@mail.test", 0);
    m.SetSubject("E42");
    // A line holding only a dot ends DATA in SMTP, so this text arrives whole only if the client
    // doubles leading dots.
    m.m_vText.push_back(CSmtpTextPart(".first line starts with a dot\r\nbody\r\n.\r\nend", "text/plain", "euc_kr", 0));
  }
};

TEST_F(CSmtpTest, DeliversAMessageOverASplitMultiLineGreeting) {
  SFakeSmtpScript script;
  script.s_bSplitEhlo = true;  // the EHLO lines come in separate packets
  Open(script);
  char szPath[MAX_PATH];
  GetTempPathA(MAX_PATH, szPath);
  std::string strFile = std::string(szPath) + "q7report_attach.bin";
  std::string strBytes;
  for (int i = 0; i < 5000; ++i) {
    // The cast keeps the low eight bits: 7, 38, 69 and so on, with 286 becoming 30 at i = 9. As 31
    // is odd, each run of 256 bytes holds every byte value, zero, CR and LF included.
    strBytes += static_cast<char>(i * 31 + 7);
  }
  // FILE_SHARE_READ lets the file be opened for reading while this write handle exists; the handle
  // is closed only after SendMessage.
  HANDLE h = CreateFileA(strFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, 0, CREATE_ALWAYS, 0, 0);
  DWORD nWritten = 0;
  WriteFile(h, strBytes.data(), static_cast<DWORD>(strBytes.size()), &nWritten, 0);
  // Left open for writing, as a caller's log would be.
  CSmtp smtp;
  ASSERT_EQ(1, smtp.Connect(Host().c_str()));
  EXPECT_EQ(1, smtp.IsExtended());
  CSmtpMessage m(&m_Sys);
  Fill(m);
  m.m_vFiles.push_back(CSmtpFilePart(strFile.c_str(), 0, 0, 0, "iso-8859-1", 0));
  EXPECT_EQ(0, smtp.SendMessage(m));
  smtp.Close();
  CloseHandle(h);
  DeleteFileA(strFile.c_str());
  ASSERT_TRUE(m_Server.WaitMessages(1, 5000));
  std::vector<std::string> vCmd = m_Server.Commands();
  // The exact count shows that nothing else was sent: without SetLogin there is no AUTH, and m_To
  // alone gives one RCPT.
  ASSERT_EQ(5u, vCmd.size());
  EXPECT_EQ(0u, vCmd[0].find("EHLO "));
  EXPECT_EQ("MAIL FROM: <player@mail.test>", vCmd[1]);
  EXPECT_EQ("RCPT TO: <player@mail.test>", vCmd[2]);
  EXPECT_EQ("DATA", vCmd[3]);
  EXPECT_EQ("QUIT", vCmd.back());
  // Un-stuffed by the server, the message is what the builder made.
  std::string strMail = m_Server.Messages()[0];
  EXPECT_NE(std::string::npos, strMail.find("\r\n\r\n.first line starts with a dot\r\nbody\r\n.\r\nend"));
  // 5000 is 3 * 1666 + 2, so the base64 ends in one '=', whose zero byte DecodedAttachment takes
  // off before the comparison.
  EXPECT_EQ(strBytes, DecodedAttachment(strMail, "q7report_attach.bin"));
}

TEST_F(CSmtpTest, FallsBackToHeloWhenEhloIsRefused) {
  SFakeSmtpScript script;
  script.s_bRefuseEhlo = true;
  Open(script);
  CSmtp smtp;
  ASSERT_EQ(1, smtp.Connect(Host().c_str()));
  // A plain HELO leaves the session greeted but not extended, and mail can still be sent.
  EXPECT_EQ(0, smtp.IsExtended());
  EXPECT_EQ(1, smtp.IsGreeted());
  CSmtpMessage m(&m_Sys);
  Fill(m);
  EXPECT_EQ(0, smtp.SendMessage(m));
  smtp.Close();
  EXPECT_EQ(1, Count("HELO "));
}

TEST_F(CSmtpTest, AuthenticatesWithLoginAndGoesOnAfterARefusal) {
  // 235 accepts the login and 535 refuses it; Connect must return 1 for both.
  const int kAuth[] = {235, 535};
  for (int nAuth : kAuth) {
    SFakeSmtpScript script;
    script.s_nAuth = nAuth;
    Open(script);
    CSmtp smtp;
    smtp.SetLogin("user", "secret");
    ASSERT_EQ(1, smtp.Connect(Host().c_str())) << nAuth;
    EXPECT_EQ(1, smtp.IsGreeted());
    smtp.Close();
    std::vector<std::string> v = m_Server.Commands();
    // The greeting, AUTH LOGIN and the two credentials make four; a fifth shows that the dialogue
    // went on after the answer to the login.
    ASSERT_GE(v.size(), 5u);
    EXPECT_EQ("AUTH LOGIN", v[1]);
    EXPECT_EQ("dXNlcg==", v[2]);      // "user"
    EXPECT_EQ("c2VjcmV0", v[3]);      // "secret"
    m_Server.Close();
  }
}

TEST_F(CSmtpTest, BoundsTheMailFromLoopOfAServerThatAlwaysWantsAuthentication) {
  SFakeSmtpScript script;
  // 530 asks for authentication and 235 grants it, so a client that retried after each login would
  // never finish.
  script.s_nMailReply = 530;
  script.s_nAuth = 235;
  Open(script);
  CSmtp smtp;
  smtp.SetLogin("user", "secret");
  ASSERT_EQ(1, smtp.Connect(Host().c_str()));
  CSmtpMessage m(&m_Sys);
  Fill(m);
  EXPECT_EQ(530, smtp.SendMessage(m));
  // The first attempt is not a retry, hence the 1 added to the limit.
  EXPECT_EQ(1 + CSmtp::kMaxMailRetries, Count("MAIL FROM"));
  EXPECT_EQ(0, Count("DATA"));
}

TEST_F(CSmtpTest, TakesAnyAcceptedRecipientAndFailsWhenAllAreRefused) {
  const struct {
    std::vector<int> vRcpt;
    int nResult;
  } kCases[] = {{{550, 251}, 0}, {{550}, 550}};
  for (const auto& c : kCases) {
    SFakeSmtpScript script;
    script.s_vRcpt = c.vRcpt;
    Open(script);
    CSmtp smtp;
    ASSERT_EQ(1, smtp.Connect(Host().c_str()));
    CSmtpMessage m(&m_Sys);
    Fill(m);
    m.m_vRecipients.push_back(SMailAddress("second@mail.test", 0));
    EXPECT_EQ(c.nResult, smtp.SendMessage(m));
    smtp.Close();
    EXPECT_EQ(c.nResult == 0 ? 1 : 0, Count("DATA"));
    m_Server.Close();
  }
}

TEST_F(CSmtpTest, RefusesMissingOrMalformedAddressesWithoutTraffic) {
  Open(SFakeSmtpScript());
  CSmtp smtp;
  ASSERT_EQ(1, smtp.Connect(Host().c_str()));
  CSmtpMessage m(&m_Sys);
  EXPECT_EQ(-1, smtp.SendMessage(m));  // no sender, no recipient
  m.m_From = SMailAddress("a@mail.test", 0);
  // Sent as it stands, the CR LF would start a second RCPT command. The sender is valid here, so
  // the zero MAIL count below also shows that the recipient is checked before anything is sent.
  m.m_To = SMailAddress("bad address>\r\nRCPT TO: <x@evil.test", 0);
  EXPECT_EQ(-1, smtp.SendMessage(m));
  smtp.Close();
  EXPECT_EQ(0, Count("MAIL"));
  EXPECT_EQ(0, Count("RCPT"));
}

TEST_F(CSmtpTest, BoundsEveryWaitAndSendsNoQuitOnABrokenDialogue) {
  const struct {
    int nGreeting;
    const char* pSilent;
  } kCases[] = {{0, ""}, {220, "DATA"}};
  for (const auto& c : kCases) {
    SFakeSmtpScript script;
    script.s_nGreeting = c.nGreeting;
    script.s_strSilentAfter = c.pSilent;
    Open(script);
    CSmtp smtp;
    smtp.SetReplyTimeout(1);
    // Unsigned subtraction keeps the elapsed time right when the tick count wraps: from 0xFFFFFF00
    // to 0x100 is 512 ms.
    DWORD nStart = GetTickCount();
    int nConnected = smtp.Connect(Host().c_str());
    if (c.nGreeting == 0) {
      EXPECT_EQ(0, nConnected);
    } else {
      ASSERT_EQ(1, nConnected);
      CSmtpMessage m(&m_Sys);
      Fill(m);
      EXPECT_EQ(-1, smtp.SendMessage(m));
      // A time-out in mid-dialogue clears the greeted state, and the Close that follows must not
      // send QUIT.
      EXPECT_EQ(0, smtp.IsGreeted());
      smtp.Close();
    }
    EXPECT_LT(GetTickCount() - nStart, 5000u) << c.pSilent;
    // Gives a QUIT still on its way time to be recorded; without the pause the zero count could
    // pass too early.
    Sleep(100);
    EXPECT_EQ(0, Count("QUIT")) << c.pSilent;
    m_Server.Close();
  }
}

TEST_F(CSmtpTest, EndlessRepliesEndTheDialogueWithoutQuit) {
  const struct {
    SFakeSmtpScript::EEndless eEndless;
    const char* pAfter;
  } kCases[] = {{SFakeSmtpScript::eEndlessBytes, ""},
                {SFakeSmtpScript::eEndlessLines, ""},
                {SFakeSmtpScript::eEndlessBytes, "EHLO"},
                {SFakeSmtpScript::eEndlessLines, "EHLO"},
                {SFakeSmtpScript::eEndlessLines, "MAIL"}};
  // Endless replies at the greeting or after EHLO must fail Connect; after MAIL, Connect has
  // already succeeded and SendMessage returns -1.
  for (const auto& c : kCases) {
    SFakeSmtpScript script;
    script.s_eEndless = c.eEndless;
    script.s_strEndlessAfter = c.pAfter;
    Open(script);
    CSmtp smtp;  // the default time-outs: the reply's bounds end it
    const int nConnected = smtp.Connect(Host().c_str());
    // The std::string makes this a comparison of text, not of pointers.
    if (std::string(c.pAfter) == "MAIL") {
      ASSERT_EQ(1, nConnected);
      CSmtpMessage m(&m_Sys);
      Fill(m);
      EXPECT_EQ(-1, smtp.SendMessage(m));
    } else {
      EXPECT_EQ(0, nConnected) << c.pAfter;
    }
    EXPECT_EQ(0, smtp.IsGreeted()) << c.pAfter;
    smtp.Close();
    EXPECT_EQ(0, Count("QUIT")) << c.pAfter;
    EXPECT_EQ(0, Count("DATA")) << c.pAfter;
    m_Server.Close();
  }
}

TEST_F(CSmtpTest, TheTotalAndTheCancelEndADrippedDialogue) {
  SFakeSmtpScript script;
  script.s_nDripMs = 150;  // each reply well within the reply time-out, the whole far beyond
  Open(script);
  {
    CSmtp smtp;
    smtp.SetTotalTimeout(1000);
    EXPECT_EQ(0, smtp.Connect(Host().c_str()));  // the greeting alone takes 4 s
  }
  // Declared before smtp, so it is destroyed after the client that was given its address.
  volatile LONG nCancel = 0;
  CSmtp smtp;
  smtp.SetCancel(&nCancel);
  std::thread t([&nCancel]() {
    // Falls well inside the 4 s greeting, so the flag is raised while Connect is still waiting.
    Sleep(300);
    InterlockedExchange(&nCancel, 1);
  });
  // EXPECT, not ASSERT: returning here would destroy a thread not yet joined, which terminates the
  // program.
  EXPECT_EQ(0, smtp.Connect(Host().c_str()));
  t.join();
  m_Server.Close();
  // Dripped but given the time, such a server is served.
  script.s_nDripMs = 5;
  Open(script);
  CSmtp patient;
  EXPECT_EQ(1, patient.Connect(Host().c_str()));
}

TEST_F(CSmtpTest, FailsToConnectWhereNoServerListensOrTheGreetingIsNo) {
  CSmtp smtp;
  EXPECT_EQ(0, smtp.Connect("127.0.0.1:1"));
  // 99999 is above the highest port, 65535, and the next host name is longer than DNS allows.
  EXPECT_EQ(0, smtp.Connect("127.0.0.1:99999"));
  EXPECT_EQ(0, smtp.Connect(std::string(300, 'h').c_str()));
  SFakeSmtpScript script;
  script.s_nGreeting = 554;
  Open(script);
  EXPECT_EQ(0, smtp.Connect(Host().c_str()));
  // Connect itself drops the connection after a 554 greeting; no Close is called here.
  EXPECT_EQ(0, smtp.IsOpen());
}

}  // namespace
