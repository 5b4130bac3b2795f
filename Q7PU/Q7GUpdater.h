// CPatchUpdater: one run of the patch library: reads the configuration text from the web
// server, compares every listed file's server version with its local copy's and downloads
// those missing or older into the current folder. Owns the download object and the lines;
// links the log and progress sinks. Made and destroyed by DoUpdate on the caller's thread.
#ifndef Q7_PU_Q7GUPDATER_H
#define Q7_PU_Q7GUPDATER_H

#include <cstdint>
#include <string>
#include <vector>

#include "Download.h"
#include "PatchSinks.h"

class CSilentLog : public IPatchLog {
 public:
  void Log(int32_t, const char*, ...) override {}
};

class CPatchUpdater {
 public:
  // pLog may be null (the silent log is used); pProgress is not owned.
  CPatchUpdater(IPatchLog* pLog, IPatchProgress* pProgress);

  // Prepare, then DownloadAll: 1, or 0 with the last-error value and a location set.
  int Run(const char* pHost, uint16_t nPort, const char* pConfigPath);
  int Prepare(const char* pHost, uint16_t nPort);
  int DownloadAll();
  size_t GetValues(const std::string& strKey, std::vector<std::string>* pOut) const;
  // The key's value: with bRandom one of several chosen at random, else the last. 1 or 0.
  int GetValue(const std::string& strKey, std::string* pOut, bool bRandom) const;
  const std::vector<std::string>& GetDownloads() const { return m_vDownloads; }

 private:
  IPatchLog* m_pLog;
  CSilentLog m_SilentLog;
  IPatchProgress* m_pProgress;
  std::string m_strConfigPath;
  CDownload m_Download;
  std::vector<std::string> m_vLines;
  std::vector<std::string> m_vDownloads;
};

// The run's bounds: the defaults, with HKLM "SOFTWARE\Q7DAVEDA\Q7PU" values "MaxFileBytes"
// (bytes) and "FileSeconds" (seconds) in their place where set.
SPatchLimits ReadPatchLimits();

// The packed file version of the file at pPath: 1, or 0 (no version information, a bad path
// with ERROR_INVALID_PARAMETER, no memory with ERROR_NOT_ENOUGH_MEMORY).
int GetFileVersionNumber(const char* pPath, uint32_t* pVersion);

#endif
