// The server select scene against the demo server: the list with its loads, a closed row
// and the lamps; a full server; a silent list server and a silent game server; a login
// through to the main menu's hand-over; a refused password, then the right one on the same
// link; an over-long ID; the saved ID; an unanswered friend list; the list entered again
// while logged in; no trace of the password after the login (the session, the registry,
// the files, and the memory where the edit control kept it).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Button.h"
#include "MemoryScan.h"
#include "ServerSelectFixture.h"
#include "ServerSelectParts.h"
#include "ValueStore.h"

namespace {

class CServerSelect : public CServerSelectFixture {};

bool Holds(const void* p, size_t n, const char* pText) {
  const size_t nText = std::strlen(pText);
  const char* c = static_cast<const char*>(p);
  for (size_t i = 0; i + nText <= n; ++i)
    if (std::memcmp(c + i, pText, nText) == 0) return true;
  return false;
}

// The process's standard error into a file while it lives.
class CStderrToFile {
 public:
  explicit CStderrToFile(const std::string& strPath) {
    std::fflush(stderr);
    m_nSaved = _dup(_fileno(stderr));
    const int fd = _open(strPath.c_str(), _O_CREAT | _O_TRUNC | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd >= 0) {
      _dup2(fd, _fileno(stderr));
      _close(fd);
    }
  }
  ~CStderrToFile() { Restore(); }
  void Restore() {
    if (m_nSaved < 0) return;
    std::fflush(stderr);
    _dup2(m_nSaved, _fileno(stderr));
    _close(m_nSaved);
    m_nSaved = -1;
  }

 private:
  int m_nSaved;
};

// Every file below the folder that holds the text.
void FilesHolding(const std::string& strDir, const char* pText, std::vector<std::string>& vOut) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((strDir + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    const std::string strName = fd.cFileName;
    if (strName == "." || strName == "..") continue;
    const std::string strPath = strDir + "\\" + strName;
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      FilesHolding(strPath, pText, vOut);
      continue;
    }
    std::vector<uint8_t> v;
    if (Screenshot::ReadFile(strPath, v) && Holds(v.data(), v.size(), pText)) vOut.push_back(strPath);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
}

// Every value of the client's registry key that holds the text.
std::vector<std::string> ValuesHolding(const char* pText) {
  std::vector<std::string> v;
  HKEY hKey = 0;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kClientRegKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return v;
  for (DWORD i = 0;; ++i) {
    char szName[256];
    BYTE aData[4096];
    DWORD nName = sizeof szName, nData = sizeof aData, nType = 0;
    if (RegEnumValueA(hKey, i, szName, &nName, nullptr, &nType, aData, &nData) != ERROR_SUCCESS) break;
    if (Holds(aData, nData, pText)) v.push_back(szName);
  }
  RegCloseKey(hKey);
  return v;
}

TEST_F(CServerSelect, ListWithLoadsClosedRowAndLamps) {
  StartToList();
  const CServerRows& rows = Scene()->GetRows();
  ASSERT_EQ(6u, rows.GetCount());
  const uint32_t aLoad[6] = {1, 5, 9, 10, 0, 2};
  for (uint32_t i = 0; i < 6; ++i) {
    EXPECT_EQ(11 + i, rows.Row(i).s_nId);
    EXPECT_EQ(aLoad[i], rows.Row(i).s_nLoad) << i;
  }
  EXPECT_EQ(0u, rows.Row(4).s_bOpen);
  EXPECT_EQ(3, Scene()->GetRowButton(4)->GetFrame()) << "the closed row's button is off";
  EXPECT_TRUE(Scene()->GetRowButton(0)->IsEnabled());
  Ticks(40);  // the panels in place
  EXPECT_TRUE(Shot("server_list.bmp")) << "the list panel with its lamps";
}

TEST_F(CServerSelect, FullServerDropsTheLinkAndAnotherRowLogsIn) {
  StartToList();
  Ticks(40);
  OpenBox(3);
  TypeLogin("tester", "demo");
  ClickOk();
  ASSERT_TRUE(Step([this] { return Scene()->GetState() == eSelList; })) << "refused with 5001";
  EXPECT_EQ(-1, g_pApp->m_pSessionData->Record().s_nServerNo);
  EXPECT_STREQ("", g_pApp->m_pSessionData->Login().s_szPassword);
  Tick();
  EXPECT_TRUE(Shot("server_full.bmp")) << "the warning";
  CloseWarning();
  // The refused link is gone: its close comes, and another row connects and logs in.
  ASSERT_TRUE(Step([this] { return Scene()->GetListStatus() == 1; }));
  OpenBox(0);
  TypeLogin("tester", "demo");
  ClickOk();
  ASSERT_TRUE(Step([this] { return g_pApp->m_pSessionData->Login().s_bLoggedIn != 0; }, 40)) << Boxes();
}

TEST_F(CServerSelect, SilentListServerRetriesOnceThenRowsWithoutBars) {
  for (SDemoServer& s : m_World.s_vServers)
    if (s.s_nType == eDemoList) s.s_bSilent = true;
  StartToScene();
  const int nFirst = m_Server.WaitMessage(1, 5000);
  ASSERT_GE(nFirst, 0) << "the list asked for";
  ASSERT_TRUE(RunOutReplyWait([this] { return Scene()->GetListStatus() == 2; })) << "the first time-out";
  EXPECT_FALSE(Scene()->GetRowButton(0)->IsEnabled()) << "one more request first";
  ASSERT_GE(m_Server.WaitMessage(1, 5000, static_cast<size_t>(nFirst) + 1), 0) << "the retry";
  ASSERT_TRUE(RunOutReplyWait([this] { return Scene()->GetRowButton(0)->IsEnabled() != 0; }))
      << "the second time-out frees the rows";
  int nLists = 0;
  for (const SDemoLogEntry& e : m_Server.GetLog()) nLists += e.s_nId == 1;
  EXPECT_EQ(2, nLists) << "one retry";
  const CServerRows& rows = Scene()->GetRows();
  ASSERT_EQ(6u, rows.GetCount()) << "the rows of the server list file";
  for (uint32_t i = 0; i < rows.GetCount(); ++i) {
    EXPECT_EQ(0u, rows.Row(i).s_nLoad) << i;
    EXPECT_TRUE(Scene()->GetRowButton(i)->IsEnabled()) << i;
  }
  Ticks(40);
  EXPECT_TRUE(Shot("silent_list.bmp"));
  // A row of the unanswered list still connects.
  OpenBox(0);
}

TEST_F(CServerSelect, SilentGameServerCountsDownToTheDisconnectScreen) {
  StartToList();
  OpenBox(5);
  TypeLogin("tester", "demo");
  ClickOk();
  ASSERT_EQ(eSelWaiting, Scene()->GetState());
  // About ten seconds of count-down with no reply, then the disconnect screen with 100.
  ASSERT_TRUE(TickUntil([] { return g_pApp->GetSceneKind() == eSceneDisconnect; }, 400));
  EXPECT_EQ(100u, g_pApp->m_pNetworkMgr->GetCloseReason());
}

TEST_F(CServerSelect, LoginReachesTheMainMenuHandOverWithoutTracesOfThePassword) {
  const char kCanary[] = "Zq7canary";  // the demo server refuses it: the password "demo" follows
  StartToList();
  OpenBox(0);
  TypeLogin("tester", kCanary);
  ClickOk();
  ASSERT_TRUE(Step([this] { return Scene()->GetState() == eSelRefused; })) << "8003";
  Tick();
  EXPECT_TRUE(Shot("wrong_password.bmp")) << "the warning";
  CloseWarning();
  ASSERT_TRUE(TickUntil([this] { return Scene()->GetState() == eSelList; }, 60));
  ASSERT_TRUE(Step([this] { return Scene()->GetListStatus() == 1; }));
  // The same row again: the link is kept, the box opens at once.
  ClickRow(0);
  ASSERT_TRUE(TickUntil([this] { return Scene()->GetState() == eSelLoginBox; }));
  TypeLogin("tester", "demo");
  ClickOk();
  ASSERT_TRUE(Step([this] { return Scene()->GetState() == eSelAccepted; }, 40)) << Boxes();
  CSessionData& session = *g_pApp->m_pSessionData;
  EXPECT_EQ(1u, session.Login().s_bLoggedIn);
  EXPECT_STREQ("tester", session.Login().s_szNickname);
  EXPECT_EQ(2u, session.GetFriendCount());
  EXPECT_EQ(1u, session.Record().s_bFriendListReceived);
  EXPECT_EQ(1, session.Record().s_nServerNo);
  // The login as the server got it: ID, 196608, kind 0 (the log zeroes the password).
  const std::vector<SDemoLogEntry> vLog = m_Server.GetLog();
  const SDemoLogEntry* pLogin = nullptr;
  for (const SDemoLogEntry& e : vLog)
    if (e.s_nId == 3) pLogin = &e;
  ASSERT_NE(nullptr, pLogin);
  ASSERT_GE(pLogin->s_vPayload.size(), 41u);
  EXPECT_STREQ("tester", reinterpret_cast<const char*>(&pLogin->s_vPayload[8]));
  EXPECT_EQ(196608u, pLogin->s_vPayload[36] | pLogin->s_vPayload[37] << 8 | pLogin->s_vPayload[38] << 16);
  EXPECT_EQ(0, pLogin->s_vPayload[40]);
  EXPECT_GE(m_Server.WaitMessage(46, 5000), 0) << "the friend list asked for";
  // 40 ticks, then the notice text and the slide to the main menu.
  ASSERT_TRUE(TickUntil([] { return g_pApp->GetSceneKind() == eSceneInformation; }, 45));
  EXPECT_GE(m_Server.WaitMessage(16, 5000), 0);
  // No copy of the typed canary outside the session's.
  EXPECT_EQ(nullptr, std::strstr(Scene() ? Scene()->GetLoginBox().GetPassword() : "", kCanary));
  char szEdit[64] = {};
  g_pApp->m_pEditBox0->GetText(szEdit, sizeof szEdit);
  EXPECT_STREQ("", szEdit);
  EXPECT_EQ(std::string::npos, ReadText("ID").find(kCanary));
  for (const SDemoLogEntry& e : m_Server.GetLog()) EXPECT_EQ(std::string::npos, e.s_strText.find(kCanary));
  EXPECT_STRNE(kCanary, session.Login().s_szPassword);
}

TEST_F(CServerSelect, OverLongIdsKeepTwelveBytes) {
  StartToList();
  OpenBox(0);
  Type("abcdefghijklmn");
  EXPECT_STREQ("abcdefghijkl", Scene()->GetLoginBox().GetId());
  Type("\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1");
  EXPECT_EQ(12u, std::strlen(Scene()->GetLoginBox().GetId())) << "six of seven syllables";
  Type("abcdefghijklmn");
  ToPasswordField();
  Type("demo");
  ClickOk();
  ASSERT_GE(m_Server.WaitMessage(3, 5000), 0);
  for (const SDemoLogEntry& e : m_Server.GetLog()) {
    if (e.s_nId != 3) continue;
    ASSERT_GE(e.s_vPayload.size(), 21u);
    EXPECT_EQ(0, std::memcmp(&e.s_vPayload[8], "abcdefghijkl", 12));
    EXPECT_EQ(0, e.s_vPayload[20]) << "12 bytes and the terminator";
  }
}

TEST_F(CServerSelect, SavedIdFillsTheBoxAndUntickingSavesNone) {
  SetDword("SAVE", 1);
  SetRegistry("ID", "saved");
  StartToList();
  OpenBox(0);
  EXPECT_STREQ("saved", Scene()->GetLoginBox().GetId());
  EXPECT_EQ(1u, Scene()->GetLoginBox().IsSaveId());
  EXPECT_EQ(eFieldPassword, Scene()->GetLoginBox().GetFocus());
  Ticks(3);
  EXPECT_TRUE(Shot("saved_id.bmp")) << "the login box";
  Click(123, 339);  // the tick
  EXPECT_EQ(0u, Scene()->GetLoginBox().IsSaveId());
  Type("demo");
  ClickOk();
  EXPECT_EQ(0u, ReadDword("SAVE"));
  EXPECT_EQ("saved", ReadText("ID")) << "the ID is left as it was";
  ASSERT_TRUE(Step([this] { return g_pApp->m_pSessionData->Login().s_bLoggedIn != 0; }, 40)) << Boxes();
  EXPECT_STREQ("saved", g_pApp->m_pSessionData->GetUserId());
}

TEST_F(CServerSelect, UnansweredFriendListWarnsThenTheMenuWithoutMessenger) {
  m_World.s_vMuted.push_back(46);
  StartToList();
  OpenBox(0);
  TypeLogin("tester", "demo");
  ClickOk();
  // The login reply read, the friend list asked for (and never answered).
  ASSERT_TRUE(Step([this] { return m_Server.WaitMessage(46, 100) >= 0; })) << "the friend list asked for";
  EXPECT_EQ(0u, g_pApp->m_pSessionData->Login().s_bLoggedIn);
  ASSERT_TRUE(RunOutReplyWait([this] { return Scene()->GetState() == eSelAccepted; })) << "the time-out";
  CSessionData& session = *g_pApp->m_pSessionData;
  EXPECT_EQ(1u, session.Login().s_bLoggedIn) << "a return to the list must not log in twice";
  EXPECT_EQ(0u, session.Record().s_bFriendListReceived);
  EXPECT_TRUE(Shot("friend_list_lost.bmp")) << "the warning";
  CloseWarning();
  ASSERT_TRUE(TickUntil([] { return g_pApp->GetSceneKind() == eSceneInformation && g_pApp->GetState() == eStateRun; }, 120));
  Ticks(40);
  EXPECT_EQ(0, g_pApp->m_pMessengerWnd->IsButtonEnabled()) << "no memos without the friend list";
}

TEST_F(CServerSelect, ReenteredWhileLoggedInTheRowGoesToTheMenuAnotherLogsInAgain) {
  StartToList();
  OpenBox(0);
  TypeLogin("tester", "demo");
  ClickOk();
  ASSERT_TRUE(Step([this] { return Scene()->GetState() == eSelAccepted; }, 40)) << Boxes();
  ASSERT_TRUE(TickUntil([] { return g_pApp->GetSceneKind() == eSceneInformation; }, 80));
  struct SCase {
    uint32_t s_nRow;
    int32_t s_nThenRow;  // chosen too while the change is under way (-1: none)
    int s_nNewLogins;    // the stored ID and password go out again on a new link
    int32_t s_nServerNo;
    uint32_t s_nServerId;
  } const aCases[] = {{0, -1, 0, 1, 11}, {1, -1, 1, 2, 12}, {0, 2, 1, 3, 13}};
  for (const SCase& c : aCases) {
    SCOPED_TRACE(c.s_nRow);
    // Back to the list, as a later screen's server button leads there.
    ASSERT_TRUE(TickUntil([] { return g_pApp->GetState() == eStateRun; }, 80));
    g_pApp->ChangeSceneSlide(eSceneServerSelect);
    ASSERT_TRUE(TickUntil([this] { return Scene() && g_pApp->GetState() == eStateRun; }, 80));
    ASSERT_TRUE(Step([this] { return Scene()->GetListStatus() == 1; }));
    const int nLogins = LoggedLogins();
    ClickRow(c.s_nRow);
    if (c.s_nThenRow >= 0) ClickRow(static_cast<uint32_t>(c.s_nThenRow));
    if (c.s_nNewLogins) {
      // The old link's close, 2000 ms on the clock and 60 ticks, then the connect.
      ASSERT_TRUE(TickUntil([this] { return Scene()->GetState() == eSelConnecting; }, 100));
      Ticks(ServerSelectParts::kReconnectTicks + 1);
      ASSERT_TRUE(Step([this] { return Scene()->GetState() == eSelAccepted; }, 40)) << Boxes();
    }
    ASSERT_TRUE(TickUntil([] { return g_pApp->GetSceneKind() != eSceneServerSelect; }, 80));
    EXPECT_EQ(eSceneInformation, g_pApp->GetSceneKind()) << "no disconnect scene";
    EXPECT_EQ(nLogins + c.s_nNewLogins, LoggedLogins());
    EXPECT_EQ(c.s_nServerNo, g_pApp->m_pSessionData->Record().s_nServerNo);
    EXPECT_EQ(1u, g_pApp->m_pSessionData->Login().s_bLoggedIn);
    EXPECT_EQ(0u, g_pApp->IsIgnoreLinkLost()) << "the dropped link's close used the flag up";
    const SDemoLogEntry* pLogin = nullptr;
    const std::vector<SDemoLogEntry> vLog = m_Server.GetLog();
    for (const SDemoLogEntry& e : vLog)
      if (e.s_nId == 3) pLogin = &e;
    ASSERT_NE(nullptr, pLogin);
    EXPECT_EQ(c.s_nServerId, pLogin->s_nServer) << "the last login's server";
    ASSERT_GE(pLogin->s_vPayload.size(), 21u);
    EXPECT_STREQ("tester", reinterpret_cast<const char*>(&pLogin->s_vPayload[8]));
  }
}

TEST_F(CServerSelect, AcceptedPasswordOnlyInTheSessionUntilTheDisconnectScene) {
  const char kCanary[] = "Zq7canary-pw";  // 12 bytes, the demo server's password here
  m_World.s_strPassword = kCanary;
  CStderrToFile err(m_Dir.Path("stderr.txt"));
  StartToList();
  OpenBox(0);
  TypeLogin("tester", kCanary);
  // Emptying a control writes a terminator over the first unit alone: the rest is the trace.
  const char* pTrace = kCanary + 1;
  ASSERT_GE(MemoryHoldingWide(pTrace), 1) << "the password field's buffer";
  ClickOk();
  ASSERT_TRUE(Step([this] { return Scene()->GetState() == eSelAccepted; }, 40)) << Boxes();
  ASSERT_TRUE(TickUntil([] { return g_pApp->GetSceneKind() == eSceneInformation && g_pApp->GetState() == eStateRun; }, 120));
  CSessionData& session = *g_pApp->m_pSessionData;
  EXPECT_STREQ(kCanary, session.Login().s_szPassword) << "kept for a login on another server";
  char szEdit[64] = {};
  g_pApp->m_pEditBox0->GetText(szEdit, sizeof szEdit);
  EXPECT_STREQ("", szEdit);
  EXPECT_FALSE(Holds(&g_pApp->m_pEditBox0->GetCore(), sizeof(CEditBoxCore), kCanary));
  for (const SDemoLogEntry& e : m_Server.GetLog()) {
    EXPECT_FALSE(Holds(e.s_strText.data(), e.s_strText.size(), kCanary)) << e.s_strText;
    EXPECT_FALSE(Holds(e.s_vPayload.data(), e.s_vPayload.size(), kCanary)) << e.s_strText;
  }
  EXPECT_TRUE(ValuesHolding(kCanary).empty()) << ValuesHolding(kCanary)[0];
  EXPECT_EQ(std::string::npos, Boxes().find(kCanary));
  // The link lost in the menu: the disconnect scene takes the session's copy too.
  m_Server.DropLinks(0);
  ASSERT_TRUE(Step([] { return g_pApp->GetSceneKind() == eSceneDisconnect; }, 5));
  ASSERT_TRUE(TickUntil([] { return g_pApp->GetState() == eStateRun; }, 120));
  EXPECT_FALSE(Holds(&session.Login(), sizeof session.Login(), kCanary));
  EXPECT_FALSE(Holds(&session.Record(), sizeof session.Record(), kCanary));
  EXPECT_EQ(0, MemoryHoldingWide(pTrace)) << "no edit control's buffer, past its terminator either";
  err.Restore();
  std::vector<std::string> vFiles;
  FilesHolding(m_Dir.Path(), kCanary, vFiles);
  EXPECT_TRUE(vFiles.empty()) << vFiles[0] << " (the client's folder, its pictures and standard error)";
}

}  // namespace
