/*
 * Runs one update conversation as a state machine: connect and send the request, then for each
 * file read the marker, the rest of the header and the data, and finally check what arrived.
 * Handlers pass control by setting the next state, and Step offers its slots in an order that lets
 * one call carry a whole file through. The current header block, the error code and the list of
 * received files are the state they share. A failure sets the error and moves to the verify state,
 * whose slot comes last in Step, so the link is closed within the same call. SetState must be
 * called before the first Step, because the constructor leaves the state null.
 */
#include "UpdateSession.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "Crc16.h"
#include "UpdateTexts.h"

namespace {
// Also the piece limit for the rest of a reply header, whose 28 bytes therefore fit in one
// request.
const int32_t kSendPiece = 4096;
const uint32_t kConnectTimeOut = 60000;
}  // namespace

// The seven states. Each overrides the one slot that is its job.
class CStateConnect : public CUpdateStateHandler {
 public:
  void OnConnect(CUpdateSession* s) override;
};
class CStateFileHeader : public CUpdateStateHandler {
 public:
  void OnFileHeader(CUpdateSession* s) override;
};
class CStateRecvHeader : public CUpdateStateHandler {
 public:
  void OnRecvHeader(CUpdateSession* s) override;
};
class CStateRecvData : public CUpdateStateHandler {
 public:
  void OnRecvData(CUpdateSession* s) override;
};
class CStateNextFile : public CUpdateStateHandler {
 public:
  // Uses only the public SetState, so this state needs no friend declaration. The count check's
  // slot follows in Step and runs in the same call.
  void OnNextFile(CUpdateSession* s) override { s->SetState(CUpdateSession::StateCountCheck()); }
};
class CStateCountCheck : public CUpdateStateHandler {
 public:
  void OnCountCheck(CUpdateSession* s) override;
};
class CStateVerify : public CUpdateStateHandler {
 public:
  void OnVerify(CUpdateSession* s) override;
};

// Each state is a function-local static made at its first use. The handlers have no fields, so
// sessions can share them; whatever belongs to one conversation must stay in CUpdateSession.
#define Q7_UPDATE_STATE(name)                      \
  CUpdateStateHandler* CUpdateSession::name() {    \
    static C##name s_State;                        \
    return &s_State;                               \
  }
Q7_UPDATE_STATE(StateConnect)
Q7_UPDATE_STATE(StateFileHeader)
Q7_UPDATE_STATE(StateRecvHeader)
Q7_UPDATE_STATE(StateRecvData)
Q7_UPDATE_STATE(StateNextFile)
Q7_UPDATE_STATE(StateCountCheck)
Q7_UPDATE_STATE(StateVerify)
#undef Q7_UPDATE_STATE

CUpdateSession::CUpdateSession(IUpdateSessionHost* pHost, CReceivedFiles* pFiles)
    : m_pState(nullptr), m_pSocket(nullptr), m_pHost(pHost), m_pFiles(pFiles), m_Block(), m_nError(0), m_vRequest(),
      m_strTempDir(), m_bDone(0), m_bInstall(1), m_nReceived(0), m_nShortWait(10000), m_nLongWait(120000), m_Limits(),
      m_Received(), m_nJobStart(0), m_nFileStart(0), m_bStarted(0), m_bInFile(0), m_bZipOpen(0) {}

// The host must outlive the session, since an open zip is discarded through it here. After
// OnVerify the link is closed a second time, so a link's Close must accept a repeated call.
CUpdateSession::~CUpdateSession() {
  if (m_bZipOpen) m_pHost->CloseZip(false);
  CloseLink();
  delete m_pSocket;
}

void CUpdateSession::CloseLink() {
  if (m_pSocket != nullptr) m_pSocket->Close();
}

void CUpdateSession::Step() {
  if (!m_bStarted) {
    m_bStarted = 1;
    m_nJobStart = m_pHost->GetTickCount();
    // The byte budget is taken from the limits once, here, so SetLimits must come before the first
    // Step.
    m_Received.Reset(m_Limits.s_nJobBytes);
  }
  // Each slot on whatever state is current at that moment: one step can run the connect,
  // a header, its data and the count check in turn.
  m_pState->OnConnect(this);
  m_pState->OnFileHeader(this);
  m_pState->OnRecvHeader(this);
  m_pState->OnRecvData(this);
  m_pState->OnNextFile(this);
  m_pState->OnCountCheck(this);
  m_pState->OnVerify(this);
}

// Ends the conversation for a failed transfer. It returns false in every case so that SendAll and
// RecvAll can return its result directly; their callers then just leave, as the error and the
// verify state are already set. nError counts only for eSocketError.
bool CUpdateSession::Fail(IUpdateLink::EResult e, int32_t nError, const char* pSocketText) {
  if (e == IUpdateLink::eSocketError) {
    m_pHost->Message(pSocketText);
    m_nError = nError;
  } else if (e == IUpdateLink::eClosed) {
    m_nError = eUpdateClosed;
  } else {
    m_nError = eUpdateTimeOut;
  }
  SetState(StateVerify());
  return false;
}

// The result is the smallest of the piece's wait, the job's remaining time and, while file data is
// arriving, the file's remaining time. With a wait of 10000 ms and 4000 ms left of the job, it is
// 4000.
uint32_t CUpdateSession::WaitLeft(uint32_t nWaitMs) {
  // Unsigned differences: right across the clock's wrap.
  const uint32_t nNow = m_pHost->GetTickCount();
  uint32_t nLeft = nWaitMs;
  // A start of 0xFFFFFF00 and a clock now at 0x00000100 give 512 ms.
  const uint32_t nJob = nNow - m_nJobStart;
  // Tested before the subtraction below, which would otherwise wrap to a huge wait once the
  // deadline has passed.
  if (nJob >= m_Limits.s_nJobMs) return 0;
  if (m_Limits.s_nJobMs - nJob < nLeft) nLeft = m_Limits.s_nJobMs - nJob;
  if (m_bInFile) {
    const uint32_t nFile = nNow - m_nFileStart;
    if (nFile >= m_Limits.s_nFileMs) return 0;
    if (m_Limits.s_nFileMs - nFile < nLeft) nLeft = m_Limits.s_nFileMs - nFile;
  }
  return nLeft;
}

// Sends in pieces of at most kSendPiece and resumes after whatever part was moved. A request of
// 10008 bytes goes as 4096, 4096 and 1816 when each piece is taken whole. The wait is worked out
// anew for every piece.
bool CUpdateSession::SendAll(const uint8_t* p, int32_t n, uint32_t nWaitMs, const char* pSocketText) {
  for (int32_t nDone = 0; nDone < n;) {
    const int32_t nPiece = n - nDone < kSendPiece ? n - nDone : kSendPiece;
    int32_t nMoved = 0, nError = 0;
    const uint32_t nWait = WaitLeft(nWaitMs);
    if (nWait == 0) return Fail(IUpdateLink::eTimeOut, 0, pSocketText);
    const IUpdateLink::EResult e = m_pSocket->Send(p + nDone, nPiece, nWait, &nMoved, &nError);
    if (e != IUpdateLink::eDone) return Fail(e, nError, pSocketText);
    // A count outside 1 to nPiece would stall the loop or carry nDone past the buffer, so it ends
    // the session as a close.
    if (nMoved <= 0 || nMoved > nPiece) return Fail(IUpdateLink::eClosed, 0, pSocketText);
    nDone += nMoved;
  }
  return true;
}

// Returns true only when all n bytes are in p. nPiece must be positive, or the request would be
// for nothing.
bool CUpdateSession::RecvAll(uint8_t* p, int32_t n, int32_t nPiece, uint32_t nWaitMs, const char* pSocketText) {
  for (int32_t nDone = 0; nDone < n;) {
    const int32_t nAsk = n - nDone < nPiece ? n - nDone : nPiece;
    int32_t nMoved = 0, nError = 0;
    // A piece's wait never reaches past the file's or the job's deadline: a server that
    // drips bytes under the piece wait is still ended.
    const uint32_t nWait = WaitLeft(nWaitMs);
    if (nWait == 0) return Fail(IUpdateLink::eTimeOut, 0, pSocketText);
    const IUpdateLink::EResult e = m_pSocket->Recv(p + nDone, nAsk, nWait, &nMoved, &nError);
    if (e != IUpdateLink::eDone) return Fail(e, nError, pSocketText);
    // A receive of nothing is the server's close: a failure, never posted again.
    if (nMoved <= 0 || nMoved > nAsk) return Fail(IUpdateLink::eClosed, 0, pSocketText);
    nDone += nMoved;
  }
  return true;
}

void CStateConnect::OnConnect(CUpdateSession* s) {
  try {
    // Stored in the session before Create runs, so the destructor frees the link even when a later
    // step fails.
    s->m_pSocket = s->m_pHost->NewLink();
    if (s->m_pSocket == nullptr) {
      s->m_pHost->Message(kTextNoMemory);
      s->m_pHost->Pause(2000);
      s->m_nError = eUpdateSetUp;
      s->SetState(CUpdateSession::StateVerify());
      return;
    }
    const int32_t nCreate = s->m_pSocket->Create(kConnectTimeOut, kConnectTimeOut);
    if (nCreate != 0) {
      s->m_nError = nCreate;
      s->SetState(CUpdateSession::StateVerify());
      return;
    }
    s->m_pHost->Message(kTextConnecting);
    const int32_t nConnect = s->m_pSocket->Connect();
    if (nConnect != 0) {
      s->m_pHost->Message(kTextConnectFailed);
      s->m_nError = nConnect;
      s->SetState(CUpdateSession::StateVerify());
      return;
    }
    s->m_pHost->Message(kTextSearching);
    s->m_pHost->Message(kTextCancelHint);
    // On failure SendAll has already set the error and the next state; setting either here would
    // overwrite them.
    if (!s->SendAll(s->m_vRequest.data(), int32_t(s->m_vRequest.size()), s->m_nShortWait, kTextSendError)) return;
    s->m_vRequest.clear();
    s->SetState(CUpdateSession::StateFileHeader());
  } catch (...) {
    s->m_pHost->Message(kTextConnectFailed);
    // Has to be called inside the catch block, as the host examines the exception in flight.
    s->m_nError = s->m_pHost->CurrentExceptionCode(eUpdateConnectFault);
    s->SetState(CUpdateSession::StateVerify());
  }
}

// Reads the 4 marker bytes alone, so a stream that does not start with the marker is refused
// without waiting for the other 28 bytes of the block.
void CStateFileHeader::OnFileHeader(CUpdateSession* s) {
  try {
    uint8_t a[4];
    if (!s->RecvAll(a, 4, 4, s->m_nShortWait, kTextRecvError)) return;
    const uint32_t nMarker = uint32_t(a[0]) | uint32_t(a[1]) << 8 | uint32_t(a[2]) << 16 | uint32_t(a[3]) << 24;
    if (nMarker != kReplyMarker) {
      s->m_nError = eUpdateTimeOut;
      s->SetState(CUpdateSession::StateVerify());
      return;
    }
    // Clears the previous file's fields; only the marker goes on to the next state.
    std::memset(&s->m_Block, 0, sizeof(s->m_Block));
    s->m_Block.s_dwMarker = nMarker;
    s->SetState(CUpdateSession::StateRecvHeader());
  } catch (...) {
    s->m_nError = s->m_pHost->CurrentExceptionCode(eUpdateRecvFault);
    s->SetState(CUpdateSession::StateVerify());
  }
}

void CStateRecvHeader::OnRecvHeader(CUpdateSession* s) {
  try {
    s->m_pHost->Message(kTextCancelHint);
    uint8_t a[kReplyHeaderBytes];
    // Puts the marker already received back into bytes 0 to 3, since the header CRC covers them
    // too. The receive then fills bytes 4 to 31.
    WriteReplyHeader(s->m_Block, a);
    if (!s->RecvAll(a + 4, kReplyHeaderBytes - 4, kSendPiece, s->m_nShortWait, kTextRecvError)) return;
    const EReplyCheck e = CheckReplyHeader(a, &s->m_Block);
    if (e != eReplyOk) {
      s->m_nError = e == eReplyBadSize ? eUpdateBadSize : eUpdateHeaderCrc;
      s->SetState(CUpdateSession::StateVerify());
      return;
    }
    if (s->m_Block.s_nFileCount != 0) {
      s->SetState(s->m_Block.s_nSize > 0 ? CUpdateSession::StateRecvData() : CUpdateSession::StateNextFile());
      return;
    }
    if (s->m_Block.s_dwStatus == kReplyBusy) {
      s->m_pHost->Message(kTextBusy);
      s->m_pHost->Pause(2000);
      s->m_pFiles->AddBusy();
    }
    s->SetState(CUpdateSession::StateNextFile());
    // With a file count of 0 the count check finds nothing outstanding and ends with eUpdateOk, so
    // this flag, read through IsInstall, is what tells the job not to install.
    s->m_bInstall = 0;
  } catch (...) {
    s->m_nError = s->m_pHost->CurrentExceptionCode(eUpdateRecvFault);
    s->SetState(CUpdateSession::StateVerify());
  }
}

void CUpdateSession::TakeData(SReceivedFile* f, const uint8_t* p, int32_t n) {
  // The CRC and the byte count go on even without an open zip: the data must still be read off the
  // stream for the next header to be found, and OnVerify compares both.
  f->s_wCrcSoFar = Crc16More(f->s_wCrcSoFar, p, n);
  f->s_nReceived += n;
  if (!m_bZipOpen) return;
  std::string strText;
  if (m_pHost->AppendZip(p, n, &strText) != 1) {
    // The host closed and deleted it; the rest of the data is read and dropped.
    m_bZipOpen = 0;
    f->s_bWritten = 0;
    m_pHost->Message(strText.c_str());
    m_pHost->Pause(2000);
  }
}

// Streams one file's data to its zip while keeping a running CRC. Trouble with the zip costs only
// that file and the reading goes on; a failed receive, a spent byte budget or a lack of memory
// ends the session.
void CStateRecvData::OnRecvData(CUpdateSession* s) {
  try {
    const SReplyHeader& h = s->m_Block;
    // The job's total before any file is made for it.
    if (!s->m_Received.Spend(uint64_t(h.s_nSize))) {
      s->m_nError = eUpdateBadSize;
      s->SetState(CUpdateSession::StateVerify());
      return;
    }
    SReceivedFile* f = s->m_pFiles->Add();
    if (f == nullptr) {
      s->m_nError = eUpdateNoMemory;
      s->SetState(CUpdateSession::StateVerify());
      return;
    }
    f->s_nFileId = h.s_nFileId;
    f->s_nAction = h.s_nAction;
    f->s_nSize = h.s_nSize;
    f->s_wDataCrc = h.s_wDataCrc;
    // The starting value of the running CRC, which TakeData carries from piece to piece.
    f->s_wCrcSoFar = 0xFFFF;
    std::snprintf(f->s_szZipPath, sizeof(f->s_szZipPath), "%s\\~tmp%d_%d.zip", s->m_strTempDir.c_str(),
                  int(h.s_nFileId), int(h.s_nAction));
    // Two files of one number and action each get a zip of their own.
    for (size_t i = 0; i + 1 < s->m_pFiles->Size(); ++i)
      if (std::strcmp(s->m_pFiles->At(i)->s_szZipPath, f->s_szZipPath) == 0) {
        // The list size, which already counts this entry, makes the name differ: a second file 12
        // with action 3, added as the fourth entry, becomes ~tmp12_3_4.zip.
        std::snprintf(f->s_szZipPath, sizeof(f->s_szZipPath), "%s\\~tmp%d_%d_%d.zip", s->m_strTempDir.c_str(),
                      int(h.s_nFileId), int(h.s_nAction), int(s->m_pFiles->Size()));
        break;
      }
    std::string strText;
    s->m_bZipOpen = s->m_pHost->OpenZip(f->s_szZipPath, &strText) == 1;
    f->s_bWritten = uint16_t(s->m_bZipOpen);
    if (!s->m_bZipOpen) s->m_pHost->Message(strText.c_str());
    const int32_t nBuffer = s->m_pSocket->GetRecvBufferSize();
    int32_t nPiece = RecvPieceSize(nBuffer, 0);
    double dRate = 0;
    s->m_pHost->Progress(0, h.s_nSize);
    const uint32_t nStart = s->m_pHost->GetTickCount();
    s->m_nFileStart = nStart;
    // From here until it is cleared, WaitLeft also applies the file's deadline, so m_nFileStart
    // has to be set first.
    s->m_bInFile = 1;
    // The data goes to the zip as it arrives: a size the server does not send takes nothing.
    uint8_t aPiece[65536];
    for (int32_t nDone = 0; nDone < h.s_nSize;) {
      int32_t nAsk = h.s_nSize - nDone < nPiece ? h.s_nSize - nDone : nPiece;
      // At a high rate the piece is the whole socket buffer, which can exceed the local array:
      // 262144 is cut to 65536.
      if (nAsk > int32_t(sizeof(aPiece))) nAsk = int32_t(sizeof(aPiece));
      if (!s->RecvAll(aPiece, nAsk, nAsk, s->m_nLongWait, kTextRecvError)) {
        s->m_bInFile = 0;
        if (s->m_bZipOpen) s->m_pHost->CloseZip(false);  // nothing half is kept
        s->m_bZipOpen = 0;
        f->s_bWritten = 0;
        return;
      }
      s->TakeData(f, aPiece, nAsk);
      nDone += nAsk;
      const uint32_t nElapsed = s->m_pHost->GetTickCount() - nStart;
      // With no tick elapsed the previous rate stands, which avoids dividing by zero. 524288 bytes
      // in 250 ms are 512 KB in 0.25 s, or 2048 KB/s, enough to switch to whole-buffer pieces.
      if (nElapsed != 0) dRate = (double(nDone) / 1024.0) / (double(nElapsed) / 1000.0);
      nPiece = RecvPieceSize(nBuffer, dRate);
      char sz[128];
      std::snprintf(sz, sizeof(sz), kTextReceiving, int(h.s_nFileId), int(h.s_nAction), int(nDone), int(h.s_nSize),
                    dRate);
      s->m_pHost->Message(sz);
      s->m_pHost->Progress(nDone, h.s_nSize);
    }
    s->m_bInFile = 0;
    // Kept only whole and matching its CRC.
    const bool bGood = f->s_wCrcSoFar == f->s_wDataCrc;
    if (s->m_bZipOpen) s->m_pHost->CloseZip(bGood);
    s->m_bZipOpen = 0;
    if (!bGood) f->s_bWritten = 0;
    // A file with a bad CRC counts as well: its data has been read, so the session goes on to the
    // next header, and OnVerify reports the file later.
    ++s->m_nReceived;
    s->SetState(CUpdateSession::StateNextFile());
  } catch (...) {
    s->m_bInFile = 0;
    if (s->m_bZipOpen) s->m_pHost->CloseZip(false);
    s->m_bZipOpen = 0;
    s->m_nError = s->m_pHost->CurrentExceptionCode(eUpdateRecvFault);
    s->SetState(CUpdateSession::StateVerify());
  }
}

// With a count of 3, the first two files lead back to the marker and the third ends the session
// with eUpdateOk. The marker's slot has already passed in this Step, so the next file starts with
// the next call.
void CStateCountCheck::OnCountCheck(CUpdateSession* s) {
  if (s->m_nReceived < s->m_Block.s_nFileCount) {
    s->SetState(CUpdateSession::StateFileHeader());
  } else {
    s->m_nError = eUpdateOk;
    s->SetState(CUpdateSession::StateVerify());
  }
}

// Reached after success and failure alike, and it leaves m_nError as it was set. The state does
// not change afterwards, so the job must stop stepping once IsDone is set.
void CStateVerify::OnVerify(CUpdateSession* s) {
  s->CloseLink();
  s->m_bDone = 1;
  CReceivedFiles& files = *s->m_pFiles;
  const int32_t nCount = files.GetCount();
  if (nCount <= 0) return;
  char sz[300];
  // When the list's two counts disagree no entry is checked: the zips written so far are deleted
  // and the method returns.
  if (size_t(nCount) != files.Size()) {
    std::snprintf(sz, sizeof(sz), kTextCountMismatch, int(nCount), int(files.Size()));
    s->m_pHost->Message(sz);
    s->m_pHost->Pause(2000);
    for (size_t i = 0; i < files.Size(); ++i)
      if (files.At(i)->s_bWritten) s->m_pHost->DeleteZip(files.At(i)->s_szZipPath);
    return;
  }
  const int32_t n = int32_t(files.Size());
  for (int32_t i = 0; i < n; ++i) {
    SReceivedFile* f = files.At(size_t(i));
    std::snprintf(sz, sizeof(sz), kTextChecking, int(i + 1), int(n));
    s->m_pHost->Message(sz);
    s->m_pHost->Progress(i + 1, n);
    // Cleared first, so that a file skipped by the continue below stays unverified.
    f->s_bVerified = 0;
    // Data that never arrived whole fails its check as the rest of its block would.
    if (f->s_nReceived != f->s_nSize || f->s_wCrcSoFar != f->s_wDataCrc) {
      s->m_pHost->Message(kTextBadCrc);
      continue;
    }
    // A zip that could not be written was reported as it failed.
    f->s_bVerified = f->s_bWritten;
  }
}
