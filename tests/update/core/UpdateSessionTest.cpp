// The update session over a scripted link and host: one step's path through the states,
// every ending of the conversation (no files, busy, files out of order, wrong marker,
// header and data CRCs, a close, a stall, empty and oversized files, socket errors, faults
// in a handler) and what the final state writes.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Crc16.h"
#include "UpdateSession.h"
#include "UpdateTexts.h"

namespace {

// One file of a reply: its header block (CRCs right unless told otherwise) and its data.
std::vector<uint8_t> ReplyFile(int32_t nId, int32_t nAction, const std::vector<uint8_t>& vData, int32_t nCount,
                               uint32_t nStatus = 0, int32_t nSize = -1) {
  SReplyHeader h = {};
  h.s_dwMarker = kReplyMarker;
  // A negative nSize announces the true length of vData; zero or more is written as it stands, so
  // a test can announce more bytes than follow.
  h.s_nSize = nSize >= 0 ? nSize : int32_t(vData.size());
  h.s_nAction = nAction;
  h.s_nFileId = nId;
  h.s_nFileCount = nCount;
  h.s_wDataCrc = Crc16(vData.data(), int32_t(vData.size()));
  h.s_dwStatus = nStatus;
  uint8_t a[kReplyHeaderBytes];
  WriteReplyHeader(h, a);
  // The CRC is taken over the serialized bytes, so the header is written twice: first to have
  // bytes to sum, then again to carry the result.
  h.s_wHeaderCrc = ReplyHeaderCrc(a);
  WriteReplyHeader(h, a);
  std::vector<uint8_t> v(a, a + kReplyHeaderBytes);
  v.insert(v.end(), vData.begin(), vData.end());
  return v;
}

// Plays the server from m_vReply, with m_nAt as the read cursor, and records what the session
// sent, how much it asked for and how long it would wait.
class CScriptLink : public IUpdateLink {
 public:
  std::vector<uint8_t> m_vReply, m_vSent;
  size_t m_nAt = 0;
  // The largest size_t means no close: the cursor can't reach it, and the reply ends with
  // m_eAtEnd.
  size_t m_nCloseAt = size_t(-1);  // the server closes here
  EResult m_eAtEnd = eTimeOut;     // what a receive past the reply gives
  int32_t m_nCreate = 0, m_nConnect = 0, m_nSendError = 0, m_nRecvBuffer = 8192;
  bool m_bThrowOnRecv = false, m_bClosed = false;
  std::vector<int32_t> m_vAsks;
  uint32_t m_nLastWait = 0;

  int32_t Create(uint32_t, uint32_t) override { return m_nCreate; }
  int32_t Connect() override { return m_nConnect; }
  EResult Send(const uint8_t* p, int32_t n, uint32_t, int32_t* pMoved, int32_t* pError) override {
    if (m_nSendError) {
      *pError = m_nSendError;
      return eSocketError;
    }
    const int32_t k = n > 3000 ? 3000 : n;  // a short send: the loop goes on
    m_vSent.insert(m_vSent.end(), p, p + k);
    *pMoved = k;
    return eDone;
  }
  EResult Recv(uint8_t* p, int32_t n, uint32_t nWait, int32_t* pMoved, int32_t*) override {
    if (m_bThrowOnRecv) throw std::runtime_error("link");
    m_vAsks.push_back(n);
    m_nLastWait = nWait;
    const size_t nEnd = m_vReply.size() < m_nCloseAt ? m_vReply.size() : m_nCloseAt;
    if (m_nAt >= nEnd) {
      // Nothing is left to read. A cursor at the close point gives success with zero bytes, as a
      // socket does for an orderly close; otherwise the script has run out and m_eAtEnd is
      // returned.
      if (m_nAt >= m_nCloseAt) {
        *pMoved = 0;  // the stream ended
        return eDone;
      }
      return m_eAtEnd;
    }
    size_t k = size_t(n);
    // k ends as the least of the ask, the bytes left and 700: an ask of 1152 gives 700, and the
    // caller has to come back for the other 452.
    if (k > nEnd - m_nAt) k = nEnd - m_nAt;
    if (k > 700) k = 700;  // short reads
    std::memcpy(p, &m_vReply[m_nAt], k);
    m_nAt += k;
    *pMoved = int32_t(k);
    return eDone;
  }
  int32_t GetRecvBufferSize() override { return m_nRecvBuffer; }
  void Close() override { m_bClosed = true; }
};

// Keeps in memory what the session says and writes. A zip moves to m_Zips when it is closed with
// bKeep, so a partial one that was dropped leaves no trace there.
class CRecordingHost : public IUpdateSessionHost {
 public:
  CScriptLink* m_pLink = nullptr;  // handed over once
  std::vector<std::string> m_vMessages;
  std::vector<uint32_t> m_vPauses;
  std::map<std::string, std::vector<uint8_t>> m_Zips;  // the zips kept
  std::string m_strOpen;                                // the zip being written
  std::vector<uint8_t> m_vOpen;
  int m_nWriteResult = 1;  // 0: the zip cannot be made; -1: a write fails
  bool m_bStructured = false;  // the exception in flight is a structured one
  int32_t m_nExceptionCode = 0;
  uint32_t m_nTick = 0;

  void Message(const char* p) override { m_vMessages.push_back(p); }
  void Progress(int32_t, int32_t) override {}
  void Pause(uint32_t n) override { m_vPauses.push_back(n); }
  uint32_t GetTickCount() override { return m_nTick += 10; }
  // Gives the link away and forgets it, so it has one owner; a second call returns null, like a
  // link that could not be made.
  IUpdateLink* NewLink() override {
    IUpdateLink* p = m_pLink;
    m_pLink = nullptr;
    return p;
  }
  // Without m_bStructured the caller's default comes back, as for a plain C++ exception, which
  // carries no system code of its own.
  int32_t CurrentExceptionCode(int32_t nDefault) override { return m_bStructured ? m_nExceptionCode : nDefault; }
  // A result of -1 still opens the zip here and the failure comes from AppendZip; with 0 the open
  // itself fails and m_strOpen stays empty.
  int OpenZip(const char* pPath, std::string* pText) override {
    EXPECT_TRUE(m_strOpen.empty());  // one at a time
    if (m_nWriteResult == 0) {
      *pText = "failed";
      return 0;
    }
    m_strOpen = pPath;
    m_vOpen.clear();
    return 1;
  }
  int AppendZip(const uint8_t* p, int32_t n, std::string* pText) override {
    if (m_nWriteResult != 1) {
      *pText = "failed";
      // Forgetting the path makes a later CloseZip keep nothing, even with bKeep, and lets the
      // next OpenZip pass its one-at-a-time check.
      m_strOpen.clear();
      return 0;
    }
    m_vOpen.insert(m_vOpen.end(), p, p + n);
    return 1;
  }
  void CloseZip(bool bKeep) override {
    if (bKeep && !m_strOpen.empty()) m_Zips[m_strOpen] = m_vOpen;
    m_strOpen.clear();
  }
  void DeleteZip(const char* pPath) override { m_Zips.erase(pPath); }
  bool Said(const char* p) const {
    for (const std::string& s : m_vMessages)
      if (s == p) return true;
    return false;
  }
};

class UpdateSession : public ::testing::Test {
 protected:
  void SetUp() override {
    // Held by raw pointer until NewLink hands it over; a test in which the session gets no link
    // has to delete this one itself.
    m_pLink = new CScriptLink;
    m_Host.m_pLink = m_pLink;
    m_pSession.reset(new CUpdateSession(&m_Host, &m_Files));
    m_pSession->SetTempDir("T:\\tmp");
    m_pSession->SetRequest(std::vector<uint8_t>(9000, 0x5A));
    m_pSession->SetState(CUpdateSession::StateConnect());
  }
  void Reply(const std::vector<uint8_t>& v) { m_pLink->m_vReply.insert(m_pLink->m_vReply.end(), v.begin(), v.end()); }
  // Steps until the session is done (at most 20 steps).
  int Run() {
    // The bound turns a session that never finishes into a failed expectation instead of a hang.
    int n = 0;
    while (!m_pSession->IsDone() && n < 20) {
      m_pSession->Step();
      ++n;
    }
    return n;
  }

  CScriptLink* m_pLink = nullptr;  // owned by the session once handed over
  CRecordingHost m_Host;
  CReceivedFiles m_Files;
  // Declared last and so destroyed first, while the host and the file list it points to still
  // exist.
  std::unique_ptr<CUpdateSession> m_pSession;
};

TEST_F(UpdateSession, NoFilesEndsCleanWithoutInstalling) {
  Reply(ReplyFile(0, 0, {}, 0));
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(m_pSession->GetError(), 0);
  EXPECT_EQ(m_pSession->IsInstall(), 0);
  EXPECT_EQ(m_pLink->m_vSent, std::vector<uint8_t>(9000, 0x5A));  // the whole request, in pieces
  EXPECT_TRUE(m_pLink->m_bClosed);
  EXPECT_EQ(m_Files.GetBusy(), 0);
}

TEST_F(UpdateSession, BusyServerIsCountedAndShown) {
  Reply(ReplyFile(0, 0, {}, 0, kReplyBusy));
  Run();
  EXPECT_EQ(m_pSession->GetError(), 0);
  EXPECT_EQ(m_pSession->IsInstall(), 0);
  EXPECT_EQ(m_Files.GetBusy(), 1);
  EXPECT_TRUE(m_Host.Said(kTextBusy));
  EXPECT_EQ(m_Host.m_vPauses, std::vector<uint32_t>{2000});
}

TEST_F(UpdateSession, FilesOutOfOrderAreReceivedAndWrittenOneStepEach) {
  std::vector<uint8_t> vBig(5000);
  for (size_t i = 0; i < vBig.size(); ++i) vBig[i] = uint8_t(i * 13);
  Reply(ReplyFile(9, 1, vBig, 3));
  Reply(ReplyFile(2, 0, {1, 2, 3}, 3));
  Reply(ReplyFile(5, 2, {7}, 3));
  m_pSession->Step();  // connect, the first header, its data, the count check
  EXPECT_EQ(m_pSession->GetState(), CUpdateSession::StateFileHeader());
  EXPECT_EQ(m_pSession->GetReceived(), 1);
  // 8192 / 8 is 1024, already a multiple of 128, and still goes up one step: 1024 + 128 = 1152.
  EXPECT_EQ(m_pLink->m_vAsks[2], 1152);  // an eighth of 8192, past the next 128
  // The first file was taken by the step above, so two steps remain; the last of them also runs
  // the ending.
  EXPECT_EQ(Run(), 2);
  EXPECT_EQ(m_pSession->GetError(), 0);
  EXPECT_EQ(m_pSession->IsInstall(), 1);
  ASSERT_EQ(m_Files.Size(), 3u);
  EXPECT_EQ(m_Files.At(0)->s_nFileId, 9);
  EXPECT_EQ(m_Files.At(2)->s_nAction, 2);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(m_Files.At(i)->s_bVerified, 1) << i;
  ASSERT_EQ(m_Host.m_Zips.count("T:\\tmp\\~tmp9_1.zip"), 1u);
  EXPECT_EQ(m_Host.m_Zips["T:\\tmp\\~tmp9_1.zip"], vBig);
  EXPECT_EQ(m_Host.m_Zips.count("T:\\tmp\\~tmp2_0.zip"), 1u);
  EXPECT_EQ(m_Host.m_Zips.count("T:\\tmp\\~tmp5_2.zip"), 1u);
}

TEST_F(UpdateSession, WrongMarkerIsATimeOutError) {
  std::vector<uint8_t> v = ReplyFile(1, 0, {1}, 1);
  // Changed after ReplyFile has put both CRCs in, yet the code expected is the time-out one and
  // not eUpdateHeaderCrc.
  v[3] = 0xFE;
  Reply(v);
  Run();
  EXPECT_EQ(m_pSession->GetError(), eUpdateTimeOut);
  EXPECT_EQ(m_Files.Size(), 0u);
}

TEST_F(UpdateSession, BrokenHeaderCrcStopsReading) {
  std::vector<uint8_t> v = ReplyFile(1, 0, {1}, 1);
  v[20] ^= 1;
  Reply(v);
  Run();
  EXPECT_EQ(m_pSession->GetError(), eUpdateHeaderCrc);
  EXPECT_EQ(m_Files.Size(), 0u);
}

TEST_F(UpdateSession, BrokenDataCrcLeavesTheFileUnverified) {
  std::vector<uint8_t> v = ReplyFile(4, 0, {1, 2}, 2);
  // The header still passes, so the file gets its record and the second file is received as usual.
  // The error stays 0: a bad data CRC costs that file, not the session.
  v[22] ^= 1;  // the data CRC lies outside the header's
  Reply(v);
  Reply(ReplyFile(6, 0, {3}, 2));
  Run();
  EXPECT_EQ(m_pSession->GetError(), 0);
  ASSERT_EQ(m_Files.Size(), 2u);
  EXPECT_EQ(m_Files.At(0)->s_bVerified, 0);
  EXPECT_EQ(m_Files.At(1)->s_bVerified, 1);
  EXPECT_TRUE(m_Host.Said(kTextBadCrc));
  EXPECT_EQ(m_Host.m_Zips.size(), 1u);
}

TEST_F(UpdateSession, CloseMidFileFailsAndKeepsNothingHalf) {
  Reply(ReplyFile(4, 0, std::vector<uint8_t>(3000, 9), 1));
  // The header takes 32 bytes, so the close falls after 1000 of the 3000 data bytes: the file
  // already has its record, but its data is not whole.
  m_pLink->m_nCloseAt = 32 + 1000;
  Run();
  EXPECT_EQ(m_pSession->GetError(), eUpdateClosed);
  ASSERT_EQ(m_Files.Size(), 1u);
  EXPECT_EQ(m_Files.At(0)->s_bVerified, 0);
  EXPECT_TRUE(m_Host.m_Zips.empty());
}

TEST_F(UpdateSession, CloseBeforeAnyByteIsAFailure) {
  // The first receive already returns success with zero bytes; the session has to take that as a
  // close and not as a reply without files.
  m_pLink->m_nCloseAt = 0;
  Run();
  EXPECT_EQ(m_pSession->GetError(), eUpdateClosed);
  EXPECT_TRUE(m_pSession->IsDone());
}

TEST_F(UpdateSession, SecondFileNeverComingIsATimeOut) {
  Reply(ReplyFile(1, 0, {1}, 2));
  m_pSession->SetWaits(5, 7);
  Run();
  EXPECT_EQ(m_pSession->GetError(), eUpdateTimeOut);
  // The last receive is for the second header, which does not come, and it uses the first of the
  // two waits given to SetWaits.
  EXPECT_EQ(m_pLink->m_nLastWait, 5u);
  ASSERT_EQ(m_Files.Size(), 1u);
  EXPECT_EQ(m_Files.At(0)->s_bVerified, 1);  // the good file is still written
}

TEST_F(UpdateSession, EmptyFileIsSkippedAndTheNextHeaderAwaited) {
  // Both headers announce a total of 1. The empty file gets no record and does not count towards
  // that total, or the session would end before file 8.
  Reply(ReplyFile(3, 0, {}, 1));
  Reply(ReplyFile(8, 0, {5, 5}, 1));
  Run();
  EXPECT_EQ(m_pSession->GetError(), 0);
  ASSERT_EQ(m_Files.Size(), 1u);
  EXPECT_EQ(m_Files.At(0)->s_nFileId, 8);
}

TEST_F(UpdateSession, HugeSizeIsRefusedBeforeAnyMemory) {
  // No data follows, so reading on would end in the link's time-out; eUpdateBadSize shows that the
  // announced size was judged first.
  Reply(ReplyFile(3, 0, {}, 1, 0, kReplyMaxFileBytes + 1));
  Run();
  EXPECT_EQ(m_pSession->GetError(), eUpdateBadSize);
  EXPECT_EQ(m_Files.Size(), 0u);
}

TEST_F(UpdateSession, LyingSizeTakesOnlyWhatArrives) {
  // 200 << 20 announces 209715200 bytes against 3 sent. The size limit lets that through, so the
  // session starts to receive and meets the close.
  Reply(ReplyFile(3, 0, {1, 2, 3}, 1, 0, 200 << 20));
  m_pLink->m_nCloseAt = m_pLink->m_vReply.size();
  Run();
  EXPECT_EQ(m_pSession->GetError(), eUpdateClosed);
  ASSERT_EQ(m_Files.Size(), 1u);
  // Streamed, a piece at a time: nothing is held for the size announced, and the piece
  // that never came whole is not counted.
  EXPECT_EQ(m_Files.At(0)->s_nReceived, 0);
  EXPECT_TRUE(m_Host.m_Zips.empty());
}

TEST_F(UpdateSession, TheJobsTotalRefusesAFileBeforeItsData) {
  SJobLimits limits;
  // The first file's 4000 bytes fit in 6000; with the second's 4000 the total would be 8000, so
  // that one is refused.
  limits.s_nJobBytes = 6000;
  m_pSession->SetLimits(limits);
  Reply(ReplyFile(1, 0, std::vector<uint8_t>(4000, 1), 2));
  Reply(ReplyFile(2, 0, std::vector<uint8_t>(4000, 2), 2));
  Run();
  EXPECT_EQ(m_pSession->GetError(), eUpdateBadSize);
  ASSERT_EQ(m_Files.Size(), 1u);  // the second never got a record or a zip
  EXPECT_EQ(m_Host.m_Zips.size(), 1u);
}

TEST_F(UpdateSession, DeadlinesEndAServerThatDripsUnderThePieceWait) {
  // The host's clock moves 10 ms a reading; the link gives at most 700 bytes a receive.
  struct {
    const char* pName;
    uint32_t nFileMs, nJobMs;
  } const aCases[] = {{"File", 100, 1000000}, {"Job", 1000000, 100}};
  for (const auto& c : aCases) {
    // gtest has already called SetUp for the first row. The call here replaces the link and the
    // session but not m_Host or m_Files, which is why the list and the zips are cleared by hand.
    if (&c != aCases) SetUp();  // a fresh link and session for the next row
    SJobLimits limits;
    limits.s_nFileMs = c.nFileMs;
    limits.s_nJobMs = c.nJobMs;
    m_pSession->SetLimits(limits);
    m_Files.Clear();
    m_Host.m_Zips.clear();
    // At 700 bytes a receive, 30000 bytes take at least 43 receives; with one clock reading for
    // each, that is 430 ms against a limit of 100.
    Reply(ReplyFile(1, 0, std::vector<uint8_t>(30000, 1), 1));
    Run();
    EXPECT_EQ(m_pSession->GetError(), eUpdateTimeOut) << c.pName;
    EXPECT_TRUE(m_Host.m_Zips.empty()) << c.pName;
    EXPECT_LE(m_pLink->m_nLastWait, 100u) << c.pName;  // no wait reaches past the deadline
  }
}

// The three error fields are what the link's calls report, 0 for success; a null s_pText means
// that no message is checked.
struct SFailRow {
  const char* s_pName;
  int32_t s_nCreate, s_nConnect, s_nSendError;
  bool s_bNoLink;
  int32_t s_nError;
  const char* s_pText;
};

class UpdateSessionFailures : public UpdateSession, public ::testing::WithParamInterface<SFailRow> {};

TEST_P(UpdateSessionFailures, EndInTheFinalStateWithTheirCode) {
  const SFailRow& r = GetParam();
  m_pLink->m_nCreate = r.s_nCreate;
  m_pLink->m_nConnect = r.s_nConnect;
  m_pLink->m_nSendError = r.s_nSendError;
  // Comes after the assignments above, which need the link. The host's pointer is cleared too, so
  // NewLink returns null instead of a deleted link.
  if (r.s_bNoLink) {
    delete m_pLink;
    m_Host.m_pLink = m_pLink = nullptr;
  }
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(m_pSession->GetError(), r.s_nError);
  if (r.s_pText) {
    EXPECT_TRUE(m_Host.Said(r.s_pText));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UpdateSessionFailures,
    ::testing::Values(SFailRow{"NoLink", 0, 0, 0, true, eUpdateSetUp, kTextNoMemory},
                      SFailRow{"CreateFails", 10055, 0, 0, false, 10055, nullptr},
                      SFailRow{"NoConnection", 0, eUpdateNoConnect, 0, false, eUpdateNoConnect, kTextConnectFailed},
                      SFailRow{"SendFails", 0, 0, 10054, false, 10054, kTextSendError}),
    [](const ::testing::TestParamInfo<SFailRow>& i) { return std::string(i.param.s_pName); });

TEST_F(UpdateSession, FaultInAHandlerTakesItsCode) {
  m_pLink->m_bThrowOnRecv = true;
  Run();
  EXPECT_EQ(m_pSession->GetError(), eUpdateRecvFault);
  // The fixture's session still owns the first link and NewLink gives a link away once, so the
  // second session needs a new one in the host.
  m_pLink = new CScriptLink;
  m_pLink->m_bThrowOnRecv = true;
  m_Host.m_pLink = m_pLink;
  m_Host.m_bStructured = true;
  m_Host.m_nExceptionCode = int32_t(0xC0000005);
  CUpdateSession s(&m_Host, &m_Files);
  s.SetState(CUpdateSession::StateConnect());
  s.Step();
  EXPECT_EQ(uint32_t(s.GetError()), 0xC0000005u);
}

TEST_F(UpdateSession, ZipThatCannotBeWrittenIsReportedAndSkipped) {
  Reply(ReplyFile(1, 0, {1}, 2));
  Reply(ReplyFile(2, 0, {2}, 2));
  // OpenZip succeeds and AppendZip fails. Both files are still received and the error stays 0; the
  // two pauses are one for each file that could not be written.
  m_Host.m_nWriteResult = -1;
  Run();
  EXPECT_EQ(m_pSession->GetError(), 0);
  EXPECT_EQ(m_Files.At(0)->s_bVerified, 0);
  EXPECT_EQ(m_Host.m_vPauses, (std::vector<uint32_t>{2000, 2000}));
}

}  // namespace
