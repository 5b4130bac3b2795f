/*
 * Checks the settings read from the registry, the manager's requests and notices without a network
 * thread, and the loaders for the server list and the level table. The registry tests fill a key
 * of their own and compare both the return code of ReadNetRegistry and the settings it leaves
 * behind. The manager test puts a recording sender in place of the thread and sets its result to
 * make requests fail or pass. The last two tests write a file with a writer class and read it back
 * with the loader, so they need no stored data files.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "BoxRecorder.h"
#include "LevelTable.h"
#include "LvDataWriter.h"
#include "NetworkMgr.h"
#include "../core/NetRecorder.h"
#include "RegSettingSource.h"
#include "ServerList.h"
#include "SvrInfoWriter.h"

namespace {

// A key of the tests' own Wine prefix, made and removed by the test.
const char* const kTestKey = "Software\\Q7Daveda\\Net Settings Test";

// Each test starts with an empty key. Values are written through m_hKey, while ReadNetRegistry
// opens the key again by its name.
class RegistryValues : public ::testing::Test {
 protected:
  void SetUp() override {
    // Removes what an aborted run may have left. The result is ignored, since normally there is no
    // key to delete.
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, kTestKey);
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, kTestKey, 0, 0, 0, KEY_ALL_ACCESS, 0, &m_hKey, 0));
  }
  void TearDown() override {
    // Closed before the delete, because a key with an open handle is not fully gone until that
    // handle closes.
    RegCloseKey(m_hKey);
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, kTestKey);
  }
  void SetText(const char* pName, const std::string& strValue) {
    // The size of a REG_SZ value includes the terminating zero, hence the + 1.
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(m_hKey, pName, 0, REG_SZ, reinterpret_cast<const BYTE*>(strValue.c_str()),
                                            static_cast<DWORD>(strValue.size() + 1)));
  }
  void SetDword(const char* pName, DWORD nValue) {
    ASSERT_EQ(ERROR_SUCCESS,
              RegSetValueExA(m_hKey, pName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&nValue), sizeof(nValue)));
  }
  HKEY m_hKey = 0;
};

TEST_F(RegistryValues, MissingKeyAndMissingPath) {
  CNetSettings s;
  // A missing key gives 99; a key that exists but has no PATH value gives 2.
  EXPECT_EQ(99u, ReadNetRegistry(s, HKEY_LOCAL_MACHINE, "Software\\Q7Daveda\\No Such Key"));
  EXPECT_EQ(2u, ReadNetRegistry(s, HKEY_LOCAL_MACHINE, kTestKey));
}

TEST_F(RegistryValues, DefaultsWhenOnlyPathIsSet) {
  SetText("PATH", "C:\\Q7");
  CNetSettings s;
  ASSERT_EQ(0u, ReadNetRegistry(s, HKEY_LOCAL_MACHINE, kTestKey));
  // Folder settings are joined to PATH; without a registry value the updater folder is Binup.
  EXPECT_STREQ("C:\\Q7\\Binup", s.m_szUpdater);
  EXPECT_EQ(9874, s.m_nPort);
  EXPECT_EQ(0, s.m_nOption);
  EXPECT_EQ(0, memcmp(kDefaultPacketKey, s.m_aPacketKey, 4));
}

TEST_F(RegistryValues, ValuesPresent) {
  SetText("PATH", "C:\\Q7");
  SetText("Location Updater", "Up");
  SetText("Directory Download Tmp", "Dl");
  SetText("Directory Download Tmp Up", "DlUp");
  SetText("Name Execute", "Quorvel.exe");
  SetDword("Port Normal", 12000);
  SetDword("High Time Update", 1);
  SetDword("Low Time Update", 2);
  SetDword("Packet Key", 0xA1B2C3D4);
  // A number stored as text is not a number.
  SetText("Packet Key Text", "1");
  CNetSettings s;
  ASSERT_EQ(0u, ReadNetRegistry(s, HKEY_LOCAL_MACHINE, kTestKey));
  EXPECT_STREQ("C:\\Q7\\Up", s.m_szUpdater);
  EXPECT_STREQ("C:\\Q7\\Dl", s.m_szDownload);
  EXPECT_STREQ("C:\\Q7\\DlUp", s.m_szDownloadUp);
  EXPECT_STREQ("C:\\Q7\\Quorvel.exe", s.m_szExecute);
  // The option bit is set because Name Execute is present; with PATH alone m_nOption stays 0.
  EXPECT_EQ(CNetSettings::kOptNameExecute, s.m_nOption);
  EXPECT_EQ(12000, s.m_nPort);
  EXPECT_EQ(1u, s.m_nHighTimeUpdate);
  EXPECT_EQ(2u, s.m_nLowTimeUpdate);
  // The DWORD is stored low byte first, so 0xA1B2C3D4 gives D4 C3 B2 A1.
  const uint8_t aKey[4] = {0xD4, 0xC3, 0xB2, 0xA1};
  EXPECT_EQ(0, memcmp(aKey, s.m_aPacketKey, 4));
}

TEST_F(RegistryValues, WrongKindsCountAsMissing) {
  SetText("PATH", "C:\\Q7");
  // The port as text and the folder as a number: both are skipped and the defaults used, and the
  // read as a whole still succeeds.
  SetText("Port Normal", "7000");
  SetDword("Location Updater", 5);
  CNetSettings s;
  ASSERT_EQ(0u, ReadNetRegistry(s, HKEY_LOCAL_MACHINE, kTestKey));
  EXPECT_EQ(9874, s.m_nPort);
  EXPECT_STREQ("C:\\Q7\\Binup", s.m_szUpdater);
}

TEST_F(RegistryValues, PathLengthWithBinup) {
  // The tail \Binup adds 6 characters: 250 + 6 = 256 is accepted, while 251 + 6 = 257 is refused
  // with 17. The tail \q.exe is just as long.
  SetText("PATH", std::string(250, 'p'));
  SetText("Name Execute", "q.exe");
  CNetSettings s;
  EXPECT_EQ(0u, ReadNetRegistry(s, HKEY_LOCAL_MACHINE, kTestKey));
  SetText("PATH", std::string(251, 'p'));
  CNetSettings s2;
  EXPECT_EQ(17u, ReadNetRegistry(s2, HKEY_LOCAL_MACHINE, kTestKey));
}

TEST_F(RegistryValues, OverlongTextIsRefusedNotReplaced) {
  SetText("PATH", "C:\\Q7");
  SetText("Location Updater", std::string(5000, 'u'));
  CNetSettings s;
  EXPECT_EQ(17u, ReadNetRegistry(s, HKEY_LOCAL_MACHINE, kTestKey));
  // The field stays empty: neither a cut-off text nor the default Binup is put in.
  EXPECT_EQ(0, s.m_szUpdater[0]);
}

TEST(NetworkMgr, RefusedRequestShowsTheErrorBox) {
  CBoxRecorder boxes;
  CRecordingSender sender;
  // A nonzero result from the sender stands for a refused request.
  sender.m_nResult = 1;
  CNetworkMgr* pMgr = new CNetworkMgr;
  pMgr->SetSender(&sender, 0);
  EXPECT_NE(0, pMgr->ReqExit());
  ASSERT_EQ(1u, boxes.m_vBoxes.size());
  EXPECT_EQ("RequestError", boxes.m_vBoxes[0].s_strText);
  EXPECT_EQ("Error", boxes.m_vBoxes[0].s_strCaption);
  // This request reports failure by its return value only, so the box count stays at one.
  EXPECT_NE(0u, pMgr->ReqServerList());
  EXPECT_EQ(1u, boxes.m_vBoxes.size());
  sender.m_nResult = 0;
  EXPECT_EQ(0, pMgr->ReqChat("hi", 0, 0));
  EXPECT_EQ(0, pMgr->ReqChat("", 0, 0));
  EXPECT_EQ(1u, boxes.m_vBoxes.size());
  // Four requests were made, the empty chat among them, but only three are on record.
  EXPECT_EQ(3u, sender.m_vSent.size());
  EXPECT_FALSE(pMgr->IsNotice());
  EXPECT_EQ(0u, pMgr->PopNotice());
  // Pushed straight into the tables, so that the notice calls can be tested without a received
  // message.
  pMgr->GetTables().PushNotice(3);
  EXPECT_TRUE(pMgr->IsNotice());
  pMgr->ResetNotice();
  EXPECT_FALSE(pMgr->IsNotice());
  delete pMgr;
}

// Fixtures written at test start into a folder of the build tree.
class WriterFixtures : public ::testing::Test {
 protected:
  // The result is ignored because the folder may remain from an earlier run; the writers replace
  // the files in it.
  void SetUp() override { CreateDirectoryA("net_fixtures", 0); }
};

TEST_F(WriterFixtures, ServerListFromAWriterMadeFile) {
  CSvrInfoWriter w;
  w.SetDemo();
  // Id 12 is already in the demo rows, so this tests which of two rows with one id is found.
  w.AddServer(12, 3, 0, "127.0.0.1", "Three Blank Words");
  // The host is a name and not a dotted address; the lookup below shows that such a row does not
  // get into the list.
  w.AddServer(20, 3, 0, "game1", "Named Host");
  ASSERT_TRUE(w.Write("net_fixtures\\svr.info"));
  CServerList list;
  EXPECT_EQ(1u, list.ReadServerList("net_fixtures\\svr.info", 9874));
  const CServerInfo* p = list.FindServer(12);
  ASSERT_NE(nullptr, p);
  EXPECT_EQ("\xBC\xAD\xB9\xF6 2", p->m_strName);  // the demo's server 12 comes first
  EXPECT_EQ(nullptr, list.FindServer(20));
  EXPECT_EQ(7u, list.GetList().size());
}

TEST_F(WriterFixtures, LevelTableFromAWriterMadeFile) {
  CLvDataWriter w;
  w.SetDemo();
  ASSERT_TRUE(w.Write("net_fixtures\\lvdata.tlv"));
  CLevelTable t;
  HWND hOwner = GetDesktopWindow();
  // Without an owner window the load fails even though the file is good; the next call loads the
  // same file.
  EXPECT_FALSE(t.Load(0, "net_fixtures\\lvdata.tlv"));
  ASSERT_TRUE(t.Load(hOwner, "net_fixtures\\lvdata.tlv"));
  // Level 42 stands at 4400 points, so 4200 still counts as level 41.
  EXPECT_EQ(41u, t.GetLevel(0, 4200));
  EXPECT_EQ(4400, t.GetLevelPoints(0, 42));
}

}  // namespace
