// CResultCache: raw procedure replies kept by request, answered while younger than a number
// of hours. Indexed by the MD5 key of the request text; each entry keeps the whole request,
// compared on lookup, so different requests never share an answer. Time comes from an
// IResultClock (local time, 100 ns units). One per module; callers serialise every call
// (the transport lock); the mode word may be read from any thread.
#ifndef Q7_EXT_RESULTCACHE_H
#define Q7_EXT_RESULTCACHE_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class IResultClock {
 public:
  virtual ~IResultClock() {}
  // The local time as a FILETIME count (100 ns since 1601); false when it cannot be read.
  virtual bool Now(int64_t* pTime) = 0;
};

class CResultCache {
 public:
  static const int32_t kModeActive = 99;
  static const int32_t kModeResetting = -1;
  static const int64_t kHour = 36000000000LL;  // in 100 ns units
  static const size_t kKeyTextSize = 256;

  explicit CResultCache(IResultClock* pClock);

  // The key: the XOR of the four little-endian words of MD5 over the cleared 256-byte
  // buffer holding "%s~%d~%d" (cut to 256 bytes without terminator when longer).
  static uint32_t Key(const char* pName, int32_t nSkip, int32_t nCount);
  // The whole request text the entry keeps.
  static std::string RequestText(const char* pName, int32_t nSkip, int32_t nCount);

  // Empties the index and makes the cache active.
  void Activate();
  // Makes it inactive and drops every entry.
  void Deactivate();
  bool IsActive() const { return m_nMode.load() == kModeActive; }

  // Keeps the reply when the cache is active and this request has none yet: the number of
  // entries then, else 0 (inactive, already kept, clock unreadable, no memory).
  size_t Store(const char* pName, int32_t nSkip, int32_t nCount, const uint8_t* pReply, size_t nLength);
  // A kept reply younger than a day whose whole hours are at most nPeriod; a stale entry
  // is dropped. False on a miss (also when the clock went back; the entry stays then).
  bool Lookup(const char* pName, int32_t nSkip, int32_t nCount, int32_t nPeriod, std::vector<uint8_t>* pReply);
  size_t GetEntryCount() const { return m_Index.size(); }

 private:
  struct SEntry {
    std::string s_strRequest;
    int64_t s_nStamp;
    std::vector<uint8_t> s_vReply;
  };
  typedef std::multimap<uint32_t, SEntry> TIndex;
  TIndex::iterator Find(uint32_t nKey, const std::string& strRequest);

  IResultClock* m_pClock;
  std::atomic<int32_t> m_nMode;
  TIndex m_Index;
};

#endif
