// The patch library's two sinks: the caller's log object (IPatchLog, a printf-style line
// with a level) and the progress display (IPatchProgress: the dialog, or CNullProgress).
// Neither is owned by the download class that uses it. Caller's thread.
#ifndef Q7_COMMON_DOWNLOAD_PATCHSINKS_H
#define Q7_COMMON_DOWNLOAD_PATCHSINKS_H

#include <cstdint>

class IPatchLog {
 public:
  // Level 0: the run's lines; 6: download results. The format is CP949.
  virtual void Log(int32_t nLevel, const char* pFormat, ...) = 0;
};

class IPatchProgress {
 public:
  virtual ~IPatchProgress() {}
  virtual void SetProgress(int32_t nPerMille) = 0;
  // Slot 0 .. 3; the text may be released when the call returns.
  virtual void SetText(int32_t nSlot, const char* pText) = 0;
  virtual void Show(int32_t bShow) = 0;
  virtual void Close() = 0;
};

class CNullProgress : public IPatchProgress {
 public:
  void SetProgress(int32_t) override {}
  void SetText(int32_t, const char*) override {}
  void Show(int32_t) override {}
  void Close() override {}
};

#endif
