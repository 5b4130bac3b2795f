// CUpdateJob: one update on its worker thread (CWorkerThread): OnInit prepares the update
// session (server address, version request, temporary folder), Step drives it until it is
// done or aborted, OnExit hands its result to the installer. It is also the session's host
// (events, clock, the socket, the zips data streams into). One per module, started by StartUpdate.
#ifndef Q7_UPDATE_COM_UPDATEJOB_H
#define Q7_UPDATE_COM_UPDATEJOB_H

#include <windows.h>

#include "ReceivedZip.h"
#include "UpdateSession.h"
#include "UpdateSocket.h"
#include "WorkerThread.h"

class CUpdateModule;

class CUpdateJob : public CWorkerThread, public IUpdateSessionHost {
 public:
  explicit CUpdateJob(CUpdateModule* pModule);
  ~CUpdateJob() override;

  void OnInit() override;
  void Step() override;
  void OnExit() override;
  // The abort of a running job: session error 1281 and Stop; false without a session.
  bool Abort();

  // IUpdateSessionHost
  void Message(const char* pText) override;
  void Progress(int32_t nDone, int32_t nTotal) override;
  void Pause(uint32_t nMs) override;
  uint32_t GetTickCount() override;
  IUpdateLink* NewLink() override;
  int32_t CurrentExceptionCode(int32_t nDefault) override;
  int OpenZip(const char* pPath, std::string* pText) override;
  int AppendZip(const uint8_t* p, int32_t n, std::string* pText) override;
  void CloseZip(bool bKeep) override;
  void DeleteZip(const char* pPath) override;

  CUpdateSession* volatile m_pSession;
  char m_szTempDir[MAX_PATH];

 private:
  CUpdateModule* m_pModule;
  CInetAddr m_Addr;
  CReceivedZip m_Zip;  // the received file being written
  CRITICAL_SECTION m_csSession;  // the abort reaches the session while the job may delete it
};

#endif
