// The files an update received: one record per file, its data streamed to its zip in the
// job's temporary folder as it arrives, listed in arrival order, with the interlocked counters beside the list (received files, busy
// answers). Owned by the update module; outlives each session, which appends to it; the
// installer consumes it; the job's next set-up empties it. Worker thread, counters shared.
#ifndef Q7_UPDATE_CORE_RECEIVEDFILES_H
#define Q7_UPDATE_CORE_RECEIVEDFILES_H

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

enum { kZipPathChars = 260 };

struct SReceivedFile {
  int32_t s_nFileId;
  int32_t s_nAction;
  int32_t s_nReceived;           // bytes arrived so far, never beyond s_nSize
  int32_t s_nSize;
  uint16_t s_wDataCrc;
  uint16_t s_wCrcSoFar;          // of the bytes arrived
  uint16_t s_bWritten;           // every byte arrived went into the zip, which was kept
  uint16_t s_bVerified;          // the data passed its CRC and was written as a zip
  char s_szZipPath[kZipPathChars];
};

class CReceivedFiles {
 public:
  CReceivedFiles() : m_vFiles(), m_nCount(0), m_nBusy(0) {}

  // A new record at the end of the list (counted), or null when no memory is left.
  SReceivedFile* Add();
  void Clear();

  size_t Size() const { return m_vFiles.size(); }
  SReceivedFile* At(size_t i) const { return m_vFiles[i].get(); }
  int32_t GetCount() const { return m_nCount.load(); }
  // The installer's side: one file taken off the counter (the new count), a record gone.
  int32_t DecrementCount() { return --m_nCount; }
  void Remove(size_t i);
  // The index of the file with the smallest file number below 9999 (the first of equal
  // numbers), or -1.
  int PickNext() const;
  void AddBusy() { ++m_nBusy; }
  int32_t GetBusy() const { return m_nBusy.load(); }

 private:
  std::vector<std::unique_ptr<SReceivedFile>> m_vFiles;
  std::atomic<int32_t> m_nCount;
  std::atomic<int32_t> m_nBusy;
};

#endif
