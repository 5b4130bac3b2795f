// CUpdateSession: one conversation with the update server, a machine of seven singleton
// states driven by Step on the update job's worker thread. Owns its link (made by the
// connect state through the host) and the request bytes; appends to the module's received
// files, whose data it streams to their zips through the host. The job: construct, set the
// request, folder, waits and limits, SetState(connect), Step until IsDone, read GetError
// and IsInstall, destroy. Sockets, files, events and exceptions come through the two seams.
#ifndef Q7_UPDATE_CORE_UPDATESESSION_H
#define Q7_UPDATE_CORE_UPDATESESSION_H

#include <cstdint>
#include <string>
#include <vector>

#include "JobLimits.h"
#include "ReceivedFiles.h"
#include "UpdateProtocol.h"

// Session error codes (0: none; a Winsock code or a structured exception's code otherwise).
enum EUpdateError {
  eUpdateOk = 0,
  eUpdateSetUp = 1234,       // no socket object, or a fault in the job's set-up
  eUpdateAborted = 1281,
  eUpdateTimeOut = 1287,     // a wait or a deadline ran out, or the header marker was wrong
  eUpdateRecvFault = 1288,   // another exception in the header or data states
  eUpdateNoMemory = 1289,
  eUpdateHeaderCrc = 1296,
  eUpdateConnectFault = 1297,
  eUpdateNoConnect = 1544,   // the connection cannot be made
  eUpdateNoSocket = 1545,
  eUpdateClosed = 10101,     // the server closed the stream mid-transfer (WSAEDISCON)
  eUpdateBadSize = 1300,     // a header announced a size beyond the file limit or the job's total
};

// The session's socket: Winsock on Windows, a script in the tests.
class IUpdateLink {
 public:
  enum EResult { eDone, eSocketError, eTimeOut, eClosed };
  virtual ~IUpdateLink() {}
  // 0, or the Winsock code of the failing step.
  virtual int32_t Create(uint32_t nSendTimeOut, uint32_t nRecvTimeOut) = 0;
  // 0, eUpdateNoConnect or eUpdateNoSocket.
  virtual int32_t Connect() = 0;
  // One posted piece and its wait: eDone with the bytes moved (at least 1), else the
  // failure (*pError the Winsock code for eSocketError).
  virtual EResult Send(const uint8_t* p, int32_t n, uint32_t nWaitMs, int32_t* pMoved, int32_t* pError) = 0;
  virtual EResult Recv(uint8_t* p, int32_t n, uint32_t nWaitMs, int32_t* pMoved, int32_t* pError) = 0;
  // SO_RCVBUF, or -1.
  virtual int32_t GetRecvBufferSize() = 0;
  virtual void Close() = 0;
};

// What the session needs of the update job and the system.
class IUpdateSessionHost {
 public:
  virtual ~IUpdateSessionHost() {}
  virtual void Message(const char* pText) = 0;
  virtual void Progress(int32_t nDone, int32_t nTotal) = 0;
  virtual void Pause(uint32_t nMs) = 0;
  virtual uint32_t GetTickCount() = 0;
  // A new link, or null when it cannot be allocated; the session deletes it.
  virtual IUpdateLink* NewLink() = 0;
  // Called inside a catch block: logs the exception in flight and returns its code (a
  // structured exception's or a user code), or nDefault for an exception of another kind.
  virtual int32_t CurrentExceptionCode(int32_t nDefault) = 0;
  // The zip a received file's data streams into, made afresh (replacing an old one) before
  // its first byte: 1; or 0 with the failing step's message formatted into *pText.
  virtual int OpenZip(const char* pPath, std::string* pText) = 0;
  // Appends to the open zip: 1; or 0 with the failing step's message (the zip is then
  // closed and deleted).
  virtual int AppendZip(const uint8_t* p, int32_t n, std::string* pText) = 0;
  // Closes the open zip (none open: nothing), keeping it or deleting it.
  virtual void CloseZip(bool bKeep) = 0;
  // Deletes a kept zip that will not be installed.
  virtual void DeleteZip(const char* pPath) = 0;
};

class CUpdateSession;

// The states' handler interface: slots that do nothing; each state overrides one.
class CUpdateStateHandler {
 public:
  virtual ~CUpdateStateHandler() {}
  virtual void OnConnect(CUpdateSession*) {}
  virtual void OnRecvHeader(CUpdateSession*) {}
  virtual void OnRecvData(CUpdateSession*) {}
  virtual void OnNextFile(CUpdateSession*) {}
  virtual void OnCountCheck(CUpdateSession*) {}
  virtual void OnVerify(CUpdateSession*) {}
  virtual void OnFileHeader(CUpdateSession*) {}
};

class CUpdateSession {
 public:
  // The states, one object each for the life of the program.
  static CUpdateStateHandler* StateConnect();
  static CUpdateStateHandler* StateFileHeader();
  static CUpdateStateHandler* StateRecvHeader();
  static CUpdateStateHandler* StateRecvData();
  static CUpdateStateHandler* StateNextFile();
  static CUpdateStateHandler* StateCountCheck();
  static CUpdateStateHandler* StateVerify();

  CUpdateSession(IUpdateSessionHost* pHost, CReceivedFiles* pFiles);
  ~CUpdateSession();

  void SetRequest(const std::vector<uint8_t>& vRequest) { m_vRequest = vRequest; }
  void SetTempDir(const std::string& strDir) { m_strTempDir = strDir; }
  // The waits of a piece: headers and the request (10 000 ms), file data (120 000 ms).
  void SetWaits(uint32_t nShortMs, uint32_t nLongMs) {
    m_nShortWait = nShortMs;
    m_nLongWait = nLongMs;
  }
  // Bytes of the job, a file's data and the whole job in time (JobLimits.h); the clock of
  // the deadlines starts at the first Step.
  void SetLimits(const SJobLimits& limits) { m_Limits = limits; }
  void SetState(CUpdateStateHandler* pState) { m_pState = pState; }
  CUpdateStateHandler* GetState() const { return m_pState; }
  // The slots 1, 7, 2, 3, 4, 5, 6 in turn, each on the state current at that moment.
  void Step();

  int32_t GetError() const { return m_nError; }
  void SetError(int32_t n) { m_nError = n; }
  int IsDone() const { return m_bDone; }
  int IsInstall() const { return m_bInstall; }
  int32_t GetReceived() const { return m_nReceived; }

 private:
  friend class CStateConnect;
  friend class CStateFileHeader;
  friend class CStateRecvHeader;
  friend class CStateRecvData;
  friend class CStateCountCheck;
  friend class CStateVerify;

  // A whole transfer in pieces; false after setting the error (socket code, 1287 or the
  // close) and showing pSocketText for a socket error.
  bool SendAll(const uint8_t* p, int32_t n, uint32_t nWaitMs, const char* pSocketText);
  bool RecvAll(uint8_t* p, int32_t n, int32_t nPiece, uint32_t nWaitMs, const char* pSocketText);
  bool Fail(IUpdateLink::EResult e, int32_t nError, const char* pSocketText);
  void CloseLink();
  // The wait of a piece cut to what the deadlines leave (0: one has passed).
  uint32_t WaitLeft(uint32_t nWaitMs);
  // The received file's data: into its zip while that works, counted and checked.
  void TakeData(SReceivedFile* f, const uint8_t* p, int32_t n);

  CUpdateStateHandler* m_pState;
  IUpdateLink* m_pSocket;
  IUpdateSessionHost* m_pHost;
  CReceivedFiles* m_pFiles;
  SReplyHeader m_Block;
  int32_t m_nError;
  std::vector<uint8_t> m_vRequest;
  std::string m_strTempDir;
  int m_bDone;
  int m_bInstall;
  int32_t m_nReceived;
  uint32_t m_nShortWait;
  uint32_t m_nLongWait;
  SJobLimits m_Limits;
  CByteBudget m_Received;  // bytes the job may still receive
  uint32_t m_nJobStart;    // the clock at the first Step
  uint32_t m_nFileStart;   // the clock at the start of the data being received
  int m_bStarted;
  int m_bInFile;           // the file deadline applies
  int m_bZipOpen;

  CUpdateSession(const CUpdateSession&) = delete;
  CUpdateSession& operator=(const CUpdateSession&) = delete;
};

#endif
