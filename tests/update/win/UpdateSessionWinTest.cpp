// The update session over real sockets against the fake update server: the request built
// from an application folder (its LIST.UDT, an installed file's fingerprint), files out of
// order written as "~tmp%d_%d.zip", busy, a stall ended by the shortened wait, a close
// mid-file, no server; and the version files (update.fid converted, "c:" read as none).
#include <gtest/gtest.h>
#include <winsock2.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Crc16.h"
#include "FakeUpdateServer.h"
#include "ReceivedZip.h"
#include "UpdateSocket.h"
#include "VersionFiles.h"

namespace {

// Joins the session to real sockets, the real clock and real zip files, and keeps the messages.
// Pause does nothing, so a pause the session asks for takes no time here. One m_Zip serves the
// files in turn, from OpenZip through AppendZip to CloseZip.
class CWinHost : public IUpdateSessionHost {
 public:
  explicit CWinHost(uint16_t nPort) { m_Addr.Set("127.0.0.1", nPort); }
  void Message(const char* p) override { m_vMessages.push_back(p); }
  void Progress(int32_t, int32_t) override {}
  void Pause(uint32_t) override {}
  // The :: picks the Windows function; without it the method would call itself without end.
  uint32_t GetTickCount() override { return ::GetTickCount(); }
  IUpdateLink* NewLink() override { return new CUpdateSocket(m_Addr); }
  int32_t CurrentExceptionCode(int32_t nDefault) override { return nDefault; }
  int OpenZip(const char* pPath, std::string* pText) override { return m_Zip.Open(pPath, pText); }
  int AppendZip(const uint8_t* p, int32_t n, std::string* pText) override { return m_Zip.Append(p, n, pText); }
  void CloseZip(bool bKeep) override { m_Zip.Close(bKeep); }
  void DeleteZip(const char* pPath) override { DeleteFileA(pPath); }
  CReceivedZip m_Zip;
  CInetAddr m_Addr;
  std::vector<std::string> m_vMessages;
};

// The process id keeps simultaneous runs apart. Within one process the same name gives the same
// folder: CreateDirectoryA then fails, which is ignored, and the folder is used again. The path
// has no closing backslash.
std::string TempFolder(const char* pName) {
  char sz[MAX_PATH];
  GetTempPathA(sizeof(sz), sz);
  std::string s = std::string(sz) + pName + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(s.c_str(), nullptr);
  return s;
}

std::vector<uint8_t> ReadFileBytes(const std::string& s) {
  std::ifstream f(s, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void WriteText(const std::string& strPath, const std::string& s) {
  std::ofstream f(strPath, std::ios::binary);
  f << s;
}

class UpdateOverSockets : public ::testing::Test {
 protected:
  void SetUp() override {
    WSADATA wsa;
    ASSERT_EQ(0, WSAStartup(MAKEWORD(2, 2), &wsa));
    ASSERT_TRUE(m_Server.Open(0));
    m_strTemp = TempFolder("q7upd_");
    m_pHost.reset(new CWinHost(m_Server.GetPort()));
  }
  void TearDown() override {
    m_Server.Close();
    WSACleanup();
  }
  // Each call makes a new session but passes the same m_Files, so a test with several runs looks
  // at the last entry. The limit of 20 steps turns a session that never finishes into a failure.
  // IsInstall is copied because the session is gone on return.
  int32_t Run(const std::vector<uint8_t>& vRequest, uint32_t nShort = 10000) {
    CUpdateSession s(m_pHost.get(), &m_Files);
    s.SetRequest(vRequest);
    s.SetTempDir(m_strTemp);
    s.SetWaits(nShort, nShort);
    s.SetState(CUpdateSession::StateConnect());
    for (int i = 0; i < 20 && !s.IsDone(); ++i) s.Step();
    EXPECT_TRUE(s.IsDone());
    m_bInstall = s.IsInstall();
    return s.GetError();
  }
  std::vector<uint8_t> EmptyRequest() {
    std::vector<uint8_t> v;
    BuildVersionRequest(12, {}, &v);
    return v;
  }

  CFakeUpdateServer m_Server;
  std::unique_ptr<CWinHost> m_pHost;
  CReceivedFiles m_Files;
  std::string m_strTemp;
  int m_bInstall = 0;
};

TEST_F(UpdateOverSockets, RequestFromTheApplicationsList) {
  const std::string strApp = TempFolder("q7app_");
  WriteText(strApp + "\\list.udt", "1|0|list.udt|<TARGETDIR>\\|\r\n1|7|b.dat|<TARGETDIR>\\|\r\n1|3|a.dat|<TARGETDIR>\\|\r\n");
  WriteText(strApp + "\\a.dat", "installed");
  std::vector<uint8_t> vRequest;
  std::vector<SVersionRecord> vModule;
  BuildVersionRequestFor(strApp.c_str(), 12, &vRequest, &vModule);
  // 12 bytes ahead plus 4 for each of two files make 20. The list itself, number 0, is in vModule
  // but not in the request. Sorting puts 3 before 7, so a.dat has bytes 12 to 15 and b.dat 16 to
  // 19, with the fingerprint in the last two of each.
  ASSERT_EQ(vRequest.size(), 20u);
  ASSERT_EQ(vModule.size(), 3u);
  EXPECT_EQ(vModule[1].s_nFileId, 3);  // sorted by file number
  EXPECT_EQ(vRequest[12], 3);
  EXPECT_NE(vRequest[14] | vRequest[15], 0);  // a.dat is there: its fingerprint's CRC
  EXPECT_EQ(vRequest[18] | vRequest[19], 0);  // b.dat is missing
  m_Server.SetReply(FakeUpdate::FileBlock(0, 0, {}, 0));
  EXPECT_EQ(Run(vRequest), 0);
  EXPECT_EQ(m_Server.GetRequest(), vRequest);
  EXPECT_TRUE(m_Server.RequestValid());
  EXPECT_EQ(m_bInstall, 0);
  DeleteFileA((strApp + "\\list.udt").c_str());
  DeleteFileA((strApp + "\\a.dat").c_str());
  RemoveDirectoryA(strApp.c_str());
}

TEST_F(UpdateOverSockets, FilesOutOfOrderAreWrittenAsTheirZips) {
  FakeUpdate::Bytes vBig(200000);
  // i * 7 alone repeats every 256 bytes; adding i >> 9 shifts the pattern by one every 512, so
  // offset 512 holds 1 where offset 0 holds 0. Swapped pieces then show in the comparison.
  for (size_t i = 0; i < vBig.size(); ++i) vBig[i] = uint8_t(i * 7 + (i >> 9));
  FakeUpdate::Bytes v = FakeUpdate::FileBlock(9, 1, vBig, 2);
  const FakeUpdate::Bytes v2 = FakeUpdate::FileBlock(4, 2, {1, 2, 3}, 2);
  v.insert(v.end(), v2.begin(), v2.end());
  m_Server.SetReply(v);
  EXPECT_EQ(Run(EmptyRequest()), 0);
  ASSERT_EQ(m_Files.Size(), 2u);
  EXPECT_EQ(m_Files.At(0)->s_bVerified, 1);
  EXPECT_EQ(m_Files.At(1)->s_bVerified, 1);
  const std::string strZip = m_strTemp + "\\~tmp9_1.zip";
  EXPECT_EQ(std::string(m_Files.At(0)->s_szZipPath), strZip);
  EXPECT_EQ(ReadFileBytes(strZip), vBig);
  EXPECT_EQ(ReadFileBytes(m_strTemp + "\\~tmp4_2.zip"), (FakeUpdate::Bytes{1, 2, 3}));
  DeleteFileA(strZip.c_str());
  DeleteFileA((m_strTemp + "\\~tmp4_2.zip").c_str());
}

TEST_F(UpdateOverSockets, BusyServerIsCounted) {
  // Busy is not an error: the run ends with 0, the count goes to 1 and no install follows.
  m_Server.SetReply(FakeUpdate::FileBlock(0, 0, {}, 0, 0x1234567));
  EXPECT_EQ(Run(EmptyRequest()), 0);
  EXPECT_EQ(m_Files.GetBusy(), 1);
  EXPECT_EQ(m_bInstall, 0);
}

TEST_F(UpdateOverSockets, StallEndsByTheWait) {
  m_Server.SetReply(FakeUpdate::FileBlock(1, 0, {1}, 2), CFakeUpdateServer::eStall);
  const DWORD nStart = GetTickCount();
  EXPECT_EQ(Run(EmptyRequest(), 300), eUpdateTimeOut);
  // Unsigned subtraction gives the right span even if the tick count wraps. The bound of 5 seconds
  // lies below Run's default wait of 10, so it shows that the 300 ms were used.
  EXPECT_LT(GetTickCount() - nStart, 5000u);
  EXPECT_EQ(m_Files.At(0)->s_bVerified, 1);
}

TEST_F(UpdateOverSockets, CloseMidFileIsAFailure) {
  // The connection ends after 132 bytes: 32 ahead of the data and 100 of its 5000. The file's
  // entry stays in the list, unverified.
  m_Server.SetReply(FakeUpdate::FileBlock(1, 0, FakeUpdate::Bytes(5000, 1), 1), CFakeUpdateServer::eClose, 32 + 100);
  EXPECT_EQ(Run(EmptyRequest()), eUpdateClosed);
  ASSERT_EQ(m_Files.Size(), 1u);
  EXPECT_EQ(m_Files.At(0)->s_bVerified, 0);
}

TEST_F(UpdateOverSockets, CorruptRepliesEndWithTheirCodes) {
  m_Server.SetReply(FakeUpdate::FileBlock(1, 0, {1}, 1, 0, -1, true));
  EXPECT_EQ(Run(EmptyRequest()), eUpdateHeaderCrc);
  m_Server.SetReply(FakeUpdate::FileBlock(1, 0, {}, 1, 0, 0x7FFFFFFF));
  EXPECT_EQ(Run(EmptyRequest()), eUpdateBadSize);
  // Damage to the data, unlike damage to the header, does not fail the session: it ends with 0 and
  // only the file stays unverified.
  m_Server.SetReply(FakeUpdate::FileBlock(1, 0, {1, 2}, 1, 0, -1, false, true));
  EXPECT_EQ(Run(EmptyRequest()), 0);
  EXPECT_EQ(m_Files.At(m_Files.Size() - 1)->s_bVerified, 0);
}

TEST_F(UpdateOverSockets, NoServerIsNoConnection) {
  // The port is read while the server is open; after Close the address points to a port where the
  // server no longer listens.
  const uint16_t nPort = m_Server.GetPort();
  m_Server.Close();
  m_pHost->m_Addr.Set("127.0.0.1", nPort);
  EXPECT_EQ(Run(EmptyRequest()), eUpdateNoConnect);
}

TEST(VersionFiles, FidIsConvertedSortedAndRemoved) {
  const std::string strApp = TempFolder("q7fid_");
  // The numbers 9, 0, 4 must come out as 0, 4, 9, each line keeping its first field, and the entry
  // with number 0 changes its name from old.fid to list.udt.
  WriteText(strApp + "\\update.fid", "1 9 z.dat <TARGETDIR>\\\r\n2 0 old.fid <TARGETDIR>\\\r\n3 4 a.dat <TARGETDIR>\\\r\n");
  std::vector<SVersionRecord> v;
  ASSERT_EQ(1, ReadVersionList(strApp.c_str(), &v));
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0].s_nFileId, 0);
  EXPECT_STREQ(v[0].s_szName, "list.udt");
  EXPECT_EQ(v[2].s_nFileId, 9);
  EXPECT_EQ(GetFileAttributesA((strApp + "\\update.fid").c_str()), INVALID_FILE_ATTRIBUTES);
  const std::vector<uint8_t> vList = ReadFileBytes(strApp + "\\list.udt");
  EXPECT_EQ(std::string(vList.begin(), vList.end()),
            "2|0|list.udt|<TARGETDIR>\\|\r\n3|4|a.dat|<TARGETDIR>\\|\r\n1|9|z.dat|<TARGETDIR>\\|\r\n");
  std::vector<SVersionRecord> vReload;
  EXPECT_EQ(1, ReloadVersionList((strApp + "\\list.udt").c_str(), &vReload));
  EXPECT_EQ(vReload.size(), 3u);
  DeleteFileA((strApp + "\\list.udt").c_str());
  // With both update.fid and list.udt gone there is no list to read, and the result is 0 instead
  // of 1.
  EXPECT_EQ(0, ReadVersionList(strApp.c_str(), &v));
  EXPECT_EQ(0, ReadVersionList("C:", &v));
  RemoveDirectoryA(strApp.c_str());
}

}  // namespace
