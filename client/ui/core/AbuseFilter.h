// CAbuseFilter: the client's front for the profanity library: loads its dictionary at
// start-up, checks a chat line and replaces an offending one by a harmless phrase. The
// dictionary lives inside the library; the filter reaches its four calls through a
// function table (the library's imports in the client, a double in tests). Owned by the
// application, main thread: SetApi, Load, then Check / Filter. Platform-free.
#ifndef Q7_UI_CORE_ABUSEFILTER_H
#define Q7_UI_CORE_ABUSEFILTER_H

#include <cstdint>

// The library's four calls (plain C calling convention).
struct SAbuseApi {
  int (*s_pfnLoadDic)(const char* pPath);  // loads the file; result not used
  int (*s_pfnDecodeDic)();                 // non-zero: the loaded dictionary is usable
  int (*s_pfnInitDic)();                   // prepares the checks; result not used
  int (*s_pfnCheckAbuse)(const char* pLine);  // non-zero: the line holds a listed word
};

class CAbuseFilter {
 public:
  static constexpr int32_t kPhrases = 7;
  static constexpr uint32_t kLineMin = 30;  // Filter's buffer holds at least this many bytes
  static const char* const kDicPath;    // "kor\public\cryp.dat", below the data root

  CAbuseFilter();
  virtual ~CAbuseFilter() {}

  // The table the filter calls (not owned; null: every call fails or checks nothing).
  void SetApi(const SAbuseApi* pApi) { m_pApi = pApi; }

  // LoadDic(the dictionary's path below the data root), then DecodeDic; 0 when that gives
  // 0 (or no table), else InitDic and 1.
  int Load();
  // 0 for an empty line (the library is not called), else CheckAbuse's result.
  int Check(const char* pLine) const;
  // 0 for an empty line (the library is not called), else 1: a flagged line is replaced
  // by phrase rand() % 7 (pLine must hold kLineMin bytes), another is left as it is.
  int Filter(char* pLine) const;

  // Replacement phrase i (CP949), or null outside 0..6.
  static const char* Phrase(int32_t i);

 private:
  const SAbuseApi* m_pApi;
};

#endif
