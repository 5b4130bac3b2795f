// The patch library against the fake web server: the status table through a real request
// with the exact locations, lines with and without a last line feed, a slow file in small
// pieces arriving whole, a failed download leaving the old copy, bodies outside their bounds
// (short, endless, dripping, redirected away) failing with the old copy kept, same-host
// redirects followed, hostile names refused (by the transfer, and by the updater before its
// version probe), and the exports of Q7PU.dll end to end (with
// the dialog opening and closing in time, and the bounds' settings read).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Download.h"
#include "ErrorLoc.h"
#include "FakeHttpServer.h"
#include "PatchConfig.h"
#include "ProgressDialog.h"
#include "TransferRules.h"

namespace {

std::string ReadText(const std::string& s) {
  std::ifstream f(s, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void WriteText(const std::string& strPath, const std::string& s) {
  std::ofstream f(strPath, std::ios::binary);
  f << s;
}

bool Exists(const std::string& s) { return GetFileAttributesA(s.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A unique path per request (WinINet caches what it fetched).
std::string Unique(const char* pName) {
  static int s_n = 0;
  return std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++s_n) + "_" + pName;
}

class CRecordingProgress : public IPatchProgress {
 public:
  void SetProgress(int32_t n) override { m_vValues.push_back(n); }
  void SetText(int32_t nSlot, const char* p) override {
    if (nSlot == 0) m_strText = p;
  }
  void Show(int32_t) override {}
  void Close() override {}
  std::vector<int32_t> m_vValues;
  std::string m_strText;
};

class PatchOverHttp : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Server.Open(0));
    char sz[MAX_PATH];
    GetTempPathA(sizeof(sz), sz);
    m_strDir = std::string(sz) + "q7pu_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(m_strDir.c_str(), nullptr);
    GetCurrentDirectoryA(sizeof(m_szOld), m_szOld);
    ASSERT_TRUE(SetCurrentDirectoryA(m_strDir.c_str()));
    ASSERT_EQ(1, m_Download.Open("127.0.0.1", m_Server.GetPort()));
  }
  void TearDown() override {
    m_Download.Close();
    SetCurrentDirectoryA(m_szOld);
    m_Server.Close();
  }

  CFakeHttpServer m_Server;
  CDownload m_Download;
  std::string m_strDir;
  char m_szOld[MAX_PATH];
};

TEST_F(PatchOverHttp, StatusesGiveTheirCodesAndLocations) {
  struct SRow {
    int s_nStatus;
    uint32_t s_nCode;
    const char* s_pLoc;  // null: the earlier location stays
  };
  const SRow aRows[] = {{301, PATCH_E_NOT_FOUND, "Download(178)"}, {418, PATCH_E_HTTP_4XX, "Download(166)"},
                        {404, PATCH_E_HTTP_404, nullptr},          {304, PATCH_E_NOT_FOUND, "Download(178)"},
                        {500, PATCH_E_HTTP_500, nullptr},          {503, PATCH_E_HTTP_503, nullptr},
                        {502, PATCH_E_HTTP_5XX, "Download(172)"}};
  std::string strBefore = GetErrorLocText();
  for (const SRow& r : aRows) {
    const std::string strPath = Unique("status.txt");
    CFakeHttpServer::SAnswer a;
    a.s_nStatus = r.s_nStatus;
    a.s_strBody = "x\n";
    m_Server.SetAnswer(strPath, a);
    std::vector<std::string> v;
    EXPECT_EQ(0, m_Download.GetLines(strPath.c_str(), &v)) << r.s_nStatus;
    EXPECT_EQ(r.s_nCode, GetLastError()) << r.s_nStatus;
    const std::string strNow = GetErrorLocText();
    EXPECT_EQ(r.s_pLoc != nullptr ? std::string(r.s_pLoc) : strBefore, strNow) << r.s_nStatus;
    strBefore = strNow;
  }
}

TEST_F(PatchOverHttp, LinesKeepTheLastOneWithoutLineFeed) {
  const std::string strPath = Unique("cfg.txt");
  std::string strBody(4094, 'a');
  strBody += "\r\nlast";  // more than one block, the last line without its line feed
  m_Server.SetFile(strPath, strBody);
  std::vector<std::string> v;
  ASSERT_EQ(1, m_Download.GetLines(strPath.c_str(), &v));
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0], std::string(4094, 'a'));
  EXPECT_EQ(v[1], "last");
}

TEST_F(PatchOverHttp, SlowFileInSmallPiecesArrivesWhole) {
  const std::string strPath = Unique("slow.bin");
  CFakeHttpServer::SAnswer a;
  for (int i = 0; i < 10000; ++i) a.s_strBody += char('A' + i % 26);
  a.s_nPiece = 333;
  a.s_nPauseMs = 2;
  m_Server.SetAnswer(strPath, a);
  CRecordingProgress progress;
  m_Download.SetSinks(nullptr, &progress);
  ASSERT_EQ(1, m_Download.DownloadFile(strPath.c_str(), "", "."));
  m_Download.SetSinks(nullptr, nullptr);
  EXPECT_EQ(ReadText(strPath), a.s_strBody);
  ASSERT_FALSE(progress.m_vValues.empty());
  EXPECT_EQ(progress.m_vValues.back(), 1000);
  for (size_t i = 1; i < progress.m_vValues.size(); ++i) EXPECT_LE(progress.m_vValues[i - 1], progress.m_vValues[i]);
  EXPECT_EQ(progress.m_strText, "Downloading " + strPath + " ...");
  EXPECT_FALSE(Exists(strPath + ".tmp"));
  DeleteFileA(strPath.c_str());
}

TEST_F(PatchOverHttp, FailedDownloadKeepsTheOldCopy) {
  const std::string strPath = Unique("keep.dat");
  WriteText(strPath, "good old copy");
  CFakeHttpServer::SAnswer a;
  a.s_nStatus = 500;
  m_Server.SetAnswer(strPath, a);
  EXPECT_EQ(0, m_Download.DownloadFile(strPath.c_str(), "", "."));
  EXPECT_EQ(PATCH_E_HTTP_500, GetLastError());
  EXPECT_EQ(ReadText(strPath), "good old copy");
  EXPECT_FALSE(Exists(strPath + ".tmp"));
  DeleteFileA(strPath.c_str());
}

// An answer outside a bound, and the failure it gives (code 0: any code).
struct SBoundRow {
  const char* s_pName;
  CFakeHttpServer::SAnswer s_Answer;
  uint32_t s_nCode;
  const char* s_pLoc;
};

// Small bounds, so that a test of them ends soon.
SPatchLimits TestLimits() {
  SPatchLimits l = DefaultPatchLimits();
  l.s_nMaxFileBytes = 64 * 1024;
  l.s_nFileDeadlineMs = 1500;
  return l;
}

TEST_F(PatchOverHttp, BodiesOutsideTheirBoundsFailAndKeepTheOldCopy) {
  CFakeHttpServer other;  // another host: never to be asked
  ASSERT_TRUE(other.OpenOn(0x7F000002, 0));
  std::vector<SBoundRow> vRows;
  CFakeHttpServer::SAnswer a;
  a.s_strBody = "0123456789";
  a.s_nAnnounced = 50000;  // closed after 10 of them
  vRows.push_back({"short", a, PATCH_E_SHORT_BODY, "Download(330)"});
  a = CFakeHttpServer::SAnswer();
  a.s_nAnnounced = 1024 * 1024;
  a.s_bEndless = true;
  vRows.push_back({"endless", a, PATCH_E_TOO_LARGE, "Download(331)"});
  a.s_nAnnounced = -1;  // no size to find: refused as WinINet says (0: any code)
  vRows.push_back({"endless without a length", a, 0, "Download(299)"});
  a.s_nAnnounced = 65 * 1024;  // just over the cap
  vRows.push_back({"over the cap", a, PATCH_E_TOO_LARGE, "Download(331)"});
  a = CFakeHttpServer::SAnswer();
  a.s_strBody = std::string(200, 'd');
  a.s_nPiece = 1;
  a.s_nPauseMs = 100;  // 20 s for the whole body
  vRows.push_back({"dripping", a, PATCH_E_TIMEOUT, "Download(316)"});
  a = CFakeHttpServer::SAnswer();
  a.s_nStatus = 302;
  a.s_strLocation = "http://127.0.0.2:" + std::to_string(other.GetPort()) + "/evil.dat";
  vRows.push_back({"another host", a, PATCH_E_REDIRECT, "Download(180)"});
  a.s_strLocation = "http://127.0.0.1:" + std::to_string(other.GetPort()) + "/evil.dat";
  vRows.push_back({"another port", a, PATCH_E_REDIRECT, "Download(180)"});
  a.s_strLocation = "//127.0.0.2/evil.dat";
  vRows.push_back({"a host without scheme", a, PATCH_E_REDIRECT, "Download(180)"});
  m_Download.SetLimits(TestLimits());
  for (const SBoundRow& r : vRows) {
    const std::string strPath = Unique("bounded.dat");
    WriteText(strPath, "good old copy");
    m_Server.SetAnswer(strPath, r.s_Answer);
    EXPECT_EQ(0, m_Download.DownloadFile(strPath.c_str(), "", ".")) << r.s_pName;
    const DWORD nError = GetLastError();
    EXPECT_EQ(r.s_nCode != 0 ? r.s_nCode : nError, nError) << r.s_pName;
    EXPECT_NE(0u, nError) << r.s_pName;
    EXPECT_EQ(r.s_pLoc, GetErrorLocText()) << r.s_pName;
    EXPECT_EQ(ReadText(strPath), "good old copy") << r.s_pName;
    EXPECT_FALSE(Exists(strPath + ".tmp")) << r.s_pName;
    DeleteFileA(strPath.c_str());
  }
  EXPECT_TRUE(other.GetAsked().empty());
}

TEST_F(PatchOverHttp, RedirectsOnTheSameHostAreFollowedAndLoopsEnd) {
  const std::string strFinal = Unique("final.dat");
  m_Server.SetFile(strFinal, "moved here");
  const std::string strLocations[] = {"/" + strFinal,
                                      "http://127.0.0.1:" + std::to_string(m_Server.GetPort()) + "/" + strFinal};
  for (const std::string& strLocation : strLocations) {
    const std::string strPath = Unique("moved.dat");
    CFakeHttpServer::SAnswer a;
    a.s_nStatus = 301;
    a.s_strLocation = strLocation;
    m_Server.SetAnswer(strPath, a);
    ASSERT_EQ(1, m_Download.DownloadFile(strPath.c_str(), "", ".")) << strLocation;
    EXPECT_EQ(ReadText(strPath), "moved here") << strLocation;
    DeleteFileA(strPath.c_str());
  }
  const std::string strLoop = Unique("loop.dat");
  CFakeHttpServer::SAnswer a;
  a.s_nStatus = 302;
  a.s_strLocation = "/" + strLoop;
  m_Server.SetAnswer(strLoop, a);
  const size_t nBefore = m_Server.GetAsked().size();
  EXPECT_EQ(0, m_Download.DownloadFile(strLoop.c_str(), "", "."));
  EXPECT_EQ(PATCH_E_REDIRECT, GetLastError());
  EXPECT_EQ(m_Server.GetAsked().size() - nBefore, size_t(DefaultPatchLimits().s_nMaxRedirects) + 1);
}

TEST_F(PatchOverHttp, ConfigurationTextOutsideItsBoundsGivesNoLines) {
  std::vector<SBoundRow> vRows;
  CFakeHttpServer::SAnswer a;
  a.s_strBody = "FILE = a.dll\n";
  a.s_nAnnounced = 1000;
  vRows.push_back({"short", a, PATCH_E_SHORT_BODY, "Download(223)"});
  a = CFakeHttpServer::SAnswer();
  a.s_nAnnounced = -1;  // no length: read to the cap
  a.s_bEndless = true;
  vRows.push_back({"endless", a, PATCH_E_TOO_LARGE, "Download(222)"});
  a.s_nAnnounced = 2 * 1024 * 1024;
  vRows.push_back({"announced over the cap", a, PATCH_E_TOO_LARGE, "Download(222)"});
  for (const SBoundRow& r : vRows) {
    const std::string strPath = Unique("bounded.cfg");
    m_Server.SetAnswer(strPath, r.s_Answer);
    std::vector<std::string> v;
    EXPECT_EQ(0, m_Download.GetLines(strPath.c_str(), &v)) << r.s_pName;
    EXPECT_EQ(r.s_nCode, GetLastError()) << r.s_pName;
    EXPECT_EQ(r.s_pLoc, GetErrorLocText()) << r.s_pName;
    EXPECT_TRUE(v.empty()) << r.s_pName;
  }
}

TEST_F(PatchOverHttp, HostileNamesAreRefusedBeforeAnyRequest) {
  const size_t nAsked = m_Server.GetAsked().size();
  for (const char* p : {"..\\evil.txt", "\\evil.txt", "C:\\evil.txt"}) {
    EXPECT_EQ(0, m_Download.DownloadFile(p, "", ".")) << p;
    EXPECT_EQ(PATCH_E_BAD_PATH, GetLastError()) << p;
  }
  EXPECT_EQ(0, m_Download.DownloadFile("ok.txt", "..\\evil.txt", "."));
  EXPECT_EQ(m_Server.GetAsked().size(), nAsked);
  EXPECT_EQ(0, m_Download.DownloadFile(nullptr, "", "."));
  EXPECT_EQ(PATCH_E_BAD_PATH, GetLastError());
}

typedef int32_t(WINAPI* PDoUpdate)(void*, const char*, int32_t, const char*, int32_t);
typedef int32_t(WINAPI* PGetErrorLoc)(char*, int32_t);

// Q7PU.dll from beside the test program (the dialog's resource lives there too).
HMODULE LoadPatchDll() {
  char szExe[MAX_PATH];
  GetModuleFileNameA(nullptr, szExe, sizeof(szExe));
  std::string strDll(szExe);
  strDll = strDll.substr(0, strDll.find_last_of('\\') + 1) + "Q7PU.dll";
  return LoadLibraryA(strDll.c_str());
}

// The library loaded with its two exports, freed again when the object goes.
struct SPatchDll {
  SPatchDll() : m_h(LoadPatchDll()), m_pDo(nullptr), m_pLoc(nullptr) {
    if (m_h == nullptr) return;
    m_pDo = reinterpret_cast<PDoUpdate>(reinterpret_cast<void*>(GetProcAddress(m_h, "DoUpdate")));
    m_pLoc = reinterpret_cast<PGetErrorLoc>(reinterpret_cast<void*>(GetProcAddress(m_h, "GetErrorLoc")));
  }
  ~SPatchDll() {
    if (m_h != nullptr) FreeLibrary(m_h);
  }
  HMODULE m_h;
  PDoUpdate m_pDo;
  PGetErrorLoc m_pLoc;
};

TEST_F(PatchOverHttp, ExportsUpdateAFolderEndToEnd) {
  SPatchDll dll;
  PDoUpdate pDo = dll.m_pDo;
  PGetErrorLoc pLoc = dll.m_pLoc;
  ASSERT_NE(pDo, nullptr);
  ASSERT_NE(pLoc, nullptr);

  const std::string strFile = Unique("a.txt");
  const std::string strConfig = Unique("patch.cfg");
  m_Server.SetFile(strConfig, "; the files\r\nFILE = " + strFile + "\r\n" + strFile + "_VERSION = 1.0.0.2\r\n");
  m_Server.SetFile(strFile, "new text, no version information");
  const DWORD nStart = GetTickCount();
  EXPECT_EQ(1, pDo(nullptr, "127.0.0.1", m_Server.GetPort(), strConfig.c_str(), 1));
  EXPECT_LT(GetTickCount() - nStart, 5000u);  // the dialog opened and closed
  EXPECT_EQ(ReadText(strFile), "new text, no version information");

  // A file listed without its version line: the error and its place.
  const std::string strBad = Unique("bad.cfg");
  m_Server.SetFile(strBad, "FILE = x.dll\n");
  EXPECT_EQ(0, pDo(nullptr, "127.0.0.1", m_Server.GetPort(), strBad.c_str(), 0));
  EXPECT_EQ(PATCH_E_NOT_FOUND, GetLastError());
  char sz[32];
  EXPECT_EQ(15, pLoc(sz, sizeof(sz)));
  EXPECT_STREQ(sz, "Q7GUpdater(103)");
  const std::string strBadVersion = Unique("badversion.cfg");
  m_Server.SetFile(strBadVersion, "FILE = x.dll\nx.dll_VERSION = 1.2.3\n");
  EXPECT_EQ(0, pDo(nullptr, "127.0.0.1", m_Server.GetPort(), strBadVersion.c_str(), 0));
  EXPECT_EQ(15, pLoc(sz, sizeof(sz)));
  EXPECT_STREQ(sz, "Q7GUpdater(110)");
  // Only comments: nothing to do.
  const std::string strEmpty = Unique("empty.cfg");
  m_Server.SetFile(strEmpty, "# nothing\n\n;\n");
  EXPECT_EQ(1, pDo(nullptr, "127.0.0.1", m_Server.GetPort(), strEmpty.c_str(), 0));
  DeleteFileA(strFile.c_str());
}

// A configured name that is a share, a root, a device or one the system trims is refused
// before its version is probed (opening COM1 or AUX.txt hangs; a share reaches another
// host): the run fails at the updater's own check and asks the server for no file.
TEST_F(PatchOverHttp, ConfiguredNamesAreCheckedBeforeTheProbe) {
  SPatchDll dll;
  ASSERT_NE(dll.m_pDo, nullptr);
  for (const char* pName : {"\\\\10.0.0.5\\share\\x.dll", "\\x.dll", "COM1", "AUX.txt", "sub\\nul.dll",
                            "x.dll.", "..\\x.dll"}) {
    const std::string strConfig = Unique("hostile.cfg");
    m_Server.SetFile(strConfig, std::string("FILE = ") + pName + "\n" + pName + "_VERSION = 1.0.0.1\n");
    const size_t nAsked = m_Server.GetAsked().size();
    EXPECT_EQ(0, dll.m_pDo(nullptr, "127.0.0.1", m_Server.GetPort(), strConfig.c_str(), 0)) << pName;
    EXPECT_EQ(PATCH_E_BAD_PATH, GetLastError()) << pName;
    char sz[32];
    dll.m_pLoc(sz, sizeof(sz));
    EXPECT_STREQ(sz, "Q7GUpdater(98)") << pName;
    EXPECT_EQ(m_Server.GetAsked().size(), nAsked + 1) << pName;  // the configuration only
  }
}

TEST_F(PatchOverHttp, ExportsTakeTheSizeCapFromTheSettings) {
  HMODULE h = LoadPatchDll();
  ASSERT_NE(h, nullptr);
  PDoUpdate pDo = reinterpret_cast<PDoUpdate>(reinterpret_cast<void*>(GetProcAddress(h, "DoUpdate")));
  ASSERT_NE(pDo, nullptr);
  HKEY hKey = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Q7DAVEDA\\Q7PU", 0, nullptr, 0,
                                           KEY_SET_VALUE, nullptr, &hKey, nullptr));
  const DWORD nCap = 16;
  RegSetValueExA(hKey, "MaxFileBytes", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&nCap), sizeof(nCap));
  const std::string strFile = Unique("capped.txt");
  const std::string strConfig = Unique("capped.cfg");
  WriteText(strFile, "good old copy");
  m_Server.SetFile(strConfig, "FILE = " + strFile + "\n" + strFile + "_VERSION = 1.0.0.2\n");
  m_Server.SetFile(strFile, std::string(17, 'n'));  // one byte over
  EXPECT_EQ(0, pDo(nullptr, "127.0.0.1", m_Server.GetPort(), strConfig.c_str(), 0));
  EXPECT_EQ(PATCH_E_TOO_LARGE, GetLastError());
  EXPECT_EQ(ReadText(strFile), "good old copy");
  RegDeleteValueA(hKey, "MaxFileBytes");
  RegCloseKey(hKey);
  DeleteFileA(strFile.c_str());
  FreeLibrary(h);
}

TEST(PatchDialog, OpensAndClosesWithinThreeSeconds) {
  HMODULE h = LoadPatchDll();
  ASSERT_NE(h, nullptr);
  CProgressDialog dialog;
  dialog.SetText(0, "before");  // nothing to set yet: no effect
  const DWORD nStart = GetTickCount();
  ASSERT_TRUE(dialog.Start(h));
  while (dialog.GetWindow() == nullptr && GetTickCount() - nStart < 3000) Sleep(10);
  HWND hDlg = dialog.GetWindow();
  ASSERT_NE(hDlg, nullptr);
  dialog.SetText(0, "Downloading x ...");
  char sz[64] = {};
  GetDlgItemTextA(hDlg, 1001, sz, sizeof(sz));
  EXPECT_STREQ(sz, "Downloading x ...");
  dialog.SetProgress(500);
  SetLastError(1234);
  const DWORD nClose = GetTickCount();
  dialog.Cleanup();
  EXPECT_EQ(GetLastError(), 1234u);
  EXPECT_LT(GetTickCount() - nClose, 3000u);  // closed by its message, not ended by force
  EXPECT_FALSE(IsWindow(hDlg));
  FreeLibrary(h);
}

}  // namespace
