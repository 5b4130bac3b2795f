// CUpdateModule: the state of the update object's module, one per loaded DLL: the
// settings, the current object (every event goes to its sinks), the two private heaps
// with the message buffer, the abort flag, the received files, the version list, the
// installer and the one update job. Set up by the first object, shut down by the last
// (after aborting and waiting for a running job). Events come from any thread.
#ifndef Q7_UPDATE_COM_UPDATEMODULE_H
#define Q7_UPDATE_COM_UPDATEMODULE_H

#include <windows.h>

#include <vector>

#include "Installer.h"
#include "ReceivedFiles.h"
#include "UpdateSettings.h"
#include "VersionList.h"

class CQ7OUpdater;
class CUpdateJob;

class CUpdateModule : public IInstallHost {
 public:
  static CUpdateModule& Get();

  // Module set-up by a new object: heaps, job and message buffer the first time; the
  // object becomes the current one. 0 when memory ran out (nothing kept).
  int InitModule(CQ7OUpdater* pObject);
  // The object goes: the last one aborts and waits for a running job, then frees all.
  void TermModule(CQ7OUpdater* pObject);
  // Whether the job's thread is at work.
  bool IsJobRunning() const;
  CUpdateJob* GetJob() const { return m_pJob; }

  // The events, raised on the current object's sinks on the calling thread.
  void Message(const char* pText) override;
  void Progress(int32_t nDone, int32_t nTotal) override;
  void End() override;

  SUpdateSettings m_Settings;
  volatile LONG m_nAbort;
  CReceivedFiles m_Files;  // with the busy counter
  std::vector<SVersionRecord> m_vVersionList;
  CInstaller m_Installer;
  HANDLE m_hHeap;       // the message buffer
  HANDLE m_hDataHeap;   // kept for the received data's share of memory
  wchar_t* m_pMessageBuffer;

 private:
  CUpdateModule();
  void Free();

  CRITICAL_SECTION m_csCurrent;  // the current object while an event is raised on it
  CQ7OUpdater* m_pCurrent;
  CUpdateJob* m_pJob;
  int m_nObjects;
};

#endif
