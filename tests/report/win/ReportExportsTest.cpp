// The three exports of Q7ReportDll.dll against the fake mail server: results, the mail
// with its screenshot, patch log and files, the dialog driven (send and cancel), and the
// states of the report record (through the library the DLL is made of).
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "BugReport.h"
#include "FakeSmtp.h"
#include "ReportMailParts.h"
#include "WaitFor.h"

namespace {

// Loads the report DLL, calls its exports as a game would, and checks the return values against
// what a fake SMTP server on the local machine received. The fixture starts the server and writes
// its address to the registry, where the DLL finds it. A report is set up, files are attached, and
// Send mails it, either at once or from a dialog. Send returns only when the dialog has closed, so
// the dialog tests call it on a second thread and post button clicks from the first. The last test
// calls the library directly to see the record's state.
typedef int(WINAPI* InitFn)(const char*, const char*, const char*, unsigned int);
typedef int(WINAPI* AttachFn)(const char*);
typedef int(WINAPI* SendFn)(HWND);

const char kCaption[] = "Q7GAME - \xB9\xF6\xB1\xD7 \xB8\xAE\xC6\xF7\xC6\xAE";  // Q7GAME - 버그 리포트

std::string ReadAll(const std::string& strPath) {
  std::ifstream f(strPath, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Binary mode matters here: in text mode Windows would write each LF as CR LF and the byte
// comparisons would fail.
void WriteAll(const std::string& strPath, const std::string& s) {
  std::ofstream f(strPath, std::ios::binary);
  f << s;
}

// The path from GetTempPathA ends in a backslash, so callers append a name directly.
std::string TempFolder() {
  char sz[MAX_PATH];
  GetTempPathA(MAX_PATH, sz);
  return sz;
}

struct CReportTest : ::testing::Test {
  HMODULE m_hDll = 0;
  InitFn m_pInit = 0;
  AttachFn m_pAttach = 0;
  SendFn m_pSend = 0;
  CFakeSmtpServer m_Server;
  std::string m_strDir;

  // The server has to be open before SetHost is called: port 0 lets the system pick a free port,
  // which is known only afterwards.
  void SetUp() override {
    m_hDll = LoadLibraryA("Q7ReportDll.dll");
    ASSERT_TRUE(m_hDll != 0);
    m_pInit = reinterpret_cast<InitFn>(reinterpret_cast<void*>(GetProcAddress(m_hDll, "Q7Report_InitReport")));
    m_pAttach = reinterpret_cast<AttachFn>(reinterpret_cast<void*>(GetProcAddress(m_hDll, "Q7Report_AttachFile")));
    m_pSend = reinterpret_cast<SendFn>(reinterpret_cast<void*>(GetProcAddress(m_hDll, "Q7Report_Send")));
    ASSERT_TRUE(m_pInit && m_pAttach && m_pSend);
    ASSERT_TRUE(m_Server.Open(0, SFakeSmtpScript()));
    SetHost("127.0.0.1:" + std::to_string(m_Server.Port()));
    m_strDir = TempFolder() + "q7report_test";
    CreateDirectoryA(m_strDir.c_str(), 0);
  }
  // This runs even when SetUp stopped at a failed assertion, hence the check for a library that
  // was never loaded.
  void TearDown() override {
    m_Server.Close();
    if (m_hDll) {
      FreeLibrary(m_hDll);
    }
  }
  static void SetHost(const std::string& strHost) {
    HKEY hKey = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Q7DAVEDA\\Q7Report", 0, 0, 0,
                                             KEY_SET_VALUE, 0, &hKey, 0));
    RegSetValueExA(hKey, "ReportMailHost", 0, REG_SZ, reinterpret_cast<const BYTE*>(strHost.c_str()),
                   static_cast<DWORD>(strHost.size() + 1));
    RegSetValueExA(hKey, "ReportMailDomain", 0, REG_SZ, reinterpret_cast<const BYTE*>("mail.test"), 10);
    RegCloseKey(hKey);
  }
};

TEST_F(CReportTest, MailsTheReportWithScreenshotPatchLogAndFilesOnTheCallersThread) {
  std::string strLog = "patch step 1\r\npatch step 2\r\n";
  WriteAll(m_strDir + "\\q7autopatch.log", strLog);
  // The patch log is looked for under TEMP, so pointing that at the test's folder makes the log
  // written above the one that is mailed.
  SetEnvironmentVariableA("TEMP", m_strDir.c_str());
  std::string strFile = m_strDir + "\\game.log";
  // The bytes written out are 12, and the length 13 takes in the literal's closing NUL. The file
  // thus has a NUL inside and one at its end, and both must arrive.
  std::string strBytes = std::string("binary\0log\x01\x02", 13);
  WriteAll(strFile, strBytes);
  ASSERT_EQ(1, m_pInit("player", "E42", "the error text", REPORT_SCREENSHOT | REPORT_PATCH_LOG | REPORT_NO_DIALOG));
  // A missing file is refused with a negative number, but the report stays usable: the next
  // attachment and the send both give 1.
  EXPECT_EQ(-3, m_pAttach((m_strDir + "\\missing.txt").c_str()));
  EXPECT_EQ(1, m_pAttach(strFile.c_str()));
  EXPECT_EQ(1, m_pSend(0));
  ASSERT_TRUE(m_Server.WaitMessages(1, 5000));
  std::string strMail = m_Server.Messages()[0];
  EXPECT_NE(std::string::npos, strMail.find("\r\nSubject: E42\r\n"));
  EXPECT_EQ(0u, strMail.find("From: <player@mail.test>\r\nTo: <player@mail.test>\r\n"));
  EXPECT_NE(std::string::npos, strMail.find("Content-Type: multipart/mixed;"));
  std::string strJpeg = DecodedAttachment(strMail, "q7report_screenshot.jpg");
  // By the encoder's layout, markers and tables alone take 2 + 138 + 420 + 33 + 2 = 595 bytes, so
  // more than 600 means there is picture data.
  ASSERT_GT(strJpeg.size(), 600u);
  EXPECT_EQ("\xFF\xD8", strJpeg.substr(0, 2));
  EXPECT_EQ(ReadAll(TempFolder() + "q7report_screenshot.jpg"), strJpeg);
  EXPECT_NE(std::string::npos, strMail.find("filename=\"q7autopatch.log\""));
  EXPECT_NE(std::string::npos, strMail.find("patch step 1\r\npatch step 2"));
  EXPECT_EQ(strBytes, DecodedAttachment(strMail, "game.log"));
  SetEnvironmentVariableA("TEMP", TempFolder().c_str());
}

TEST_F(CReportTest, CountsFilesAndForgetsThemOnANewSetUp) {
  std::string strFile = m_strDir + "\\a.txt";
  WriteAll(strFile, "a");
  EXPECT_EQ(1, m_pAttach(strFile.c_str()));  // before any set-up: works, then forgotten
  ASSERT_EQ(1, m_pInit("player", "", "text", REPORT_NO_DIALOG));
  EXPECT_EQ(1, m_pAttach((m_strDir + "\\\\").c_str()));  // found once its trailing backslashes go
  ASSERT_EQ(1, m_pInit("player", "", "text", REPORT_NO_DIALOG));
  // The same path is accepted each time, without a check for duplicates.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(1, m_pAttach(strFile.c_str())) << i;
  }
  EXPECT_EQ(-6, m_pAttach("no such file"));
  ASSERT_EQ(1, m_pSend(0));
  ASSERT_TRUE(m_Server.WaitMessages(1, 5000));
  std::string strMail = m_Server.Messages()[0];
  EXPECT_NE(std::string::npos, strMail.find("\r\nSubject: Q7REPORT - Bug Report Mail\r\n"));
  size_t nCount = 0;
  // The closing quote is left out of the search text, and ++n steps past each match so that it is
  // not found again. The copy attached before the first set-up would make this five if it had been
  // kept.
  for (size_t n = 0; (n = strMail.find("filename=\"a.txt", n)) != std::string::npos; ++n) {
    ++nCount;
  }
  EXPECT_EQ(4u, nCount);
  // The record is kept: a second send mails the same report again.
  EXPECT_EQ(1, m_pSend(0));
  ASSERT_TRUE(m_Server.WaitMessages(2, 5000));
}

// A mailbox that does not form a plain address makes Send fail before the envelope, so the
// reopened server must see neither MAIL nor RCPT.
TEST_F(CReportTest, SendsASingleTextPartWithoutAttachmentsAndFailsWithoutAServer) {
  ASSERT_EQ(1, m_pInit("player", "E7", "text", REPORT_NO_DIALOG));
  ASSERT_EQ(1, m_pSend(0));
  ASSERT_TRUE(m_Server.WaitMessages(1, 5000));
  EXPECT_EQ(std::string::npos, m_Server.Messages()[0].find("multipart"));
  m_Server.Close();
  EXPECT_EQ(-1, m_pSend(0));
  ASSERT_EQ(1, m_pInit("bad mailbox\r\nRCPT TO: <x@evil.test>", "E7", "text", REPORT_NO_DIALOG));
  ASSERT_TRUE(m_Server.Open(0, SFakeSmtpScript()));
  // The reopened server may have another port, so the registry has to be written again.
  SetHost("127.0.0.1:" + std::to_string(m_Server.Port()));
  EXPECT_EQ(-1, m_pSend(0));
  // There is no event to wait for when nothing should arrive, so the server gets a moment to
  // record any late command.
  Sleep(100);
  for (const std::string& s : m_Server.Commands()) {
    EXPECT_NE(0u, s.find("MAIL")) << s;
    EXPECT_NE(0u, s.find("RCPT")) << s;
  }
}

// A line of the data that is a lone dot for a server taking CR LF, CR or LF as a line end:
// only the terminating one may be.
int LoneDotLines(const std::string& strRaw) {
  int n = 0;
  size_t nStart = 0;
  // The loop runs one step past the last character so that an unfinished last line is counted too.
  // Between CR and LF it sees an empty line, whose length 0 never matches. In "a\r\n.\r\n" the dot
  // starts at 3 and its line ends at 4, which counts as one.
  for (size_t i = 0; i <= strRaw.size(); ++i) {
    if (i == strRaw.size() || strRaw[i] == '\r' || strRaw[i] == '\n') {
      n += i - nStart == 1 && strRaw[nStart] == '.';
      nStart = i + 1;
    }
  }
  return n;
}

// The text has lone dots between bare LFs and between bare CRs, each followed by a line that reads
// as a command. None of it may show up among the server's commands, whichever line ends the server
// accepts.
TEST_F(CReportTest, AReportTextCannotSmuggleCommandsPastTheData) {
  const char kText[] = "before\n.\nMAIL FROM:<a@evil.example>\nafter\r.\rRCPT TO:<b@evil.example>";
  for (bool bBareLf : {false, true}) {
    SFakeSmtpScript script;
    script.s_bBareLf = bBareLf;  // a server that takes a bare LF as a line end
    m_Server.Close();
    ASSERT_TRUE(m_Server.Open(0, script));
    SetHost("127.0.0.1:" + std::to_string(m_Server.Port()));
    ASSERT_EQ(1, m_pInit("player", "E9", kText, REPORT_NO_DIALOG));
    ASSERT_EQ(1, m_pSend(0)) << bBareLf;
    ASSERT_TRUE(m_Server.WaitMessages(1, 5000)) << bBareLf;
    for (const std::string& s : m_Server.Commands()) {
      EXPECT_EQ(std::string::npos, s.find("evil")) << s;
    }
    ASSERT_EQ(1u, m_Server.RawData().size());
    // The raw data still has its stuffed dots, so only the terminator can be a line with one dot.
    // The message compared below has them removed again.
    EXPECT_EQ(1, LoneDotLines(m_Server.RawData()[0])) << "the terminator alone";
    // The text arrives whole, its line ends made CR LF.
    EXPECT_NE(std::string::npos, m_Server.Messages()[0].find(
                                     "before\r\n.\r\nMAIL FROM:<a@evil.example>\r\nafter\r\n.\r\nRCPT TO:<b@evil.example>"))
        << m_Server.Messages()[0];
  }
}

// Runs Q7Report_Send on a thread of its own and presses a dialog button from this one.
int SendThroughDialog(SendFn pSend, int nButton, std::string* pShownText) {
  int nResult = 0;
  std::thread t([&]() { nResult = pSend(0); });
  HWND hDlg = 0;
  // The dialog's window exists before its initialisation has set the text: wait for both.
  EXPECT_TRUE(WaitFor([&] {
    // "#32770" is the window class that Windows gives to standard dialogs.
    hDlg = FindWindowA("#32770", kCaption);
    return hDlg != 0 && !DlgItemText(hDlg, 1000).empty();
  }));
  if (hDlg) {
    *pShownText = DlgItemText(hDlg, 1000);
    // The click is posted, not sent, so this thread goes on at once and does not wait for the
    // dialog to handle it. The message carries what a real button press would: id, BN_CLICKED and
    // the button's handle.
    PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hDlg, nButton)));
  }
  // The result is written by the other thread and may be read only after the join.
  t.join();
  return nResult;
}

// Cancel gives -1 but keeps the report, so the second dialog sends the same one without a new
// set-up. The dialog shows the code behind its label, an empty line and then the error text.
TEST_F(CReportTest, TheDialogSendsOnItsButtonAndSendsNothingOnCancel) {
  ASSERT_EQ(1, m_pInit("player", "E42", "what happened", 0));
  std::string strShown;
  EXPECT_EQ(-1, SendThroughDialog(m_pSend, IDCANCEL, &strShown));
  EXPECT_EQ("[\xBF\xC0\xB7\xF9 \xC4\xDA\xB5\xE5] E42\r\n\r\nwhat happened", strShown);  // [오류 코드]
  Sleep(100);
  EXPECT_TRUE(m_Server.Messages().empty());
  EXPECT_EQ(1, SendThroughDialog(m_pSend, IDOK, &strShown));
  EXPECT_TRUE(m_Server.WaitMessages(1, 5000));
}

TEST_F(CReportTest, TheDialogsCancelEndsASendThatAServerDrips) {
  SFakeSmtpScript script;
  script.s_nDripMs = 150;  // every reply in time, the dialogue a minute long
  m_Server.Close();
  ASSERT_TRUE(m_Server.Open(0, script));
  SetHost("127.0.0.1:" + std::to_string(m_Server.Port()));
  ASSERT_EQ(1, m_pInit("player", "E5", "dripped", 0));
  // Atomic, because this thread reads the flag while the other may be writing it. The flag is set
  // after the result, so once it is true the result is there.
  std::atomic<int> nResult(0);
  std::atomic<bool> bDone(false);
  std::thread t([&]() {
    nResult = m_pSend(0);
    bDone = true;
  });
  HWND hDlg = 0;
  for (int i = 0; i < 200 && !hDlg; ++i) {
    Sleep(25);
    hDlg = FindWindowA("#32770", kCaption);
  }
  ASSERT_TRUE(hDlg != 0);
  PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDOK)));
  // Cancel must hit a send that is under way, so the test first waits, for up to 5 seconds, until
  // the server has a session.
  for (int i = 0; i < 200 && m_Server.Sessions() == 0; ++i) Sleep(25);
  EXPECT_EQ(1, m_Server.Sessions());
  PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDCANCEL)));
  // Polling for at most 5 seconds shows that the cancel took effect. A bare join would also return
  // once the slow dialogue had run out by itself.
  for (int i = 0; i < 200 && !bDone; ++i) Sleep(25);
  EXPECT_TRUE(bDone) << "the dialog closed once its send was cancelled";
  t.join();
  EXPECT_EQ(-1, nResult.load());
  EXPECT_TRUE(m_Server.Messages().empty());
}

// A successful send moves the record from ready to sent, and a later one without a server moves it
// to failed, with no new set-up between them.
TEST(ReportRecord, MovesThroughItsStates) {
  CFakeSmtpServer server;
  ASSERT_TRUE(server.Open(0, SFakeSmtpScript()));
  CReportTest::SetHost("127.0.0.1:" + std::to_string(server.Port()));
  EXPECT_EQ(1, CBugReport::InitReport("player", "E1", "text", REPORT_NO_DIALOG));
  EXPECT_EQ(eReportReady, CBugReport::Record().s_nState);
  EXPECT_EQ(std::string("player"), CBugReport::Record().s_szMailbox);
  EXPECT_EQ(eReportOk, CBugReport::Send(0));
  EXPECT_EQ(eReportSent, CBugReport::Record().s_nState);
  server.Close();
  EXPECT_EQ(eReportNotSent, CBugReport::Send(0));
  EXPECT_EQ(eReportFailed, CBugReport::Record().s_nState);
  // Long texts are cut to their fields.
  std::string strLong(5000, 'x');
  EXPECT_EQ(1, CBugReport::InitReport(strLong.c_str(), strLong.c_str(), strLong.c_str(), 0));
  // 259 and 4095 characters leave one byte for the closing NUL in fields of 260 and 4096.
  EXPECT_EQ(259u, std::strlen(CBugReport::Record().s_szMailbox));
  EXPECT_EQ(4095u, std::strlen(CBugReport::Record().s_szErrorText));
  EXPECT_EQ(0, CBugReport::Record().s_nFiles);
}

}  // namespace
