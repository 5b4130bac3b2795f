// The patch library's bounds on a transfer, without the platform: the body meter (what
// arrived against the announced Content-Length and the size cap), the deadline of one
// file, and the redirect rule (followed only to the same host and port). No state beyond
// the meter's counts; the download class drives them on the caller's thread.
#ifndef Q7_PU_CORE_TRANSFERRULES_H
#define Q7_PU_CORE_TRANSFERRULES_H

#include <cstdint>
#include <string>

// Failures of a transfer that keeps within its bounds (set as the last-error value).
const uint32_t PATCH_E_SHORT_BODY = 0xE0030001u;  // the body ended before its Content-Length
const uint32_t PATCH_E_LONG_BODY = 0xE0030002u;   // more bytes than the Content-Length announced
const uint32_t PATCH_E_TOO_LARGE = 0xE0030003u;   // announced or received past the size cap
const uint32_t PATCH_E_TIMEOUT = 0xE0030004u;     // the file's deadline passed
const uint32_t PATCH_E_REDIRECT = 0xE0030005u;    // a redirect to another host, or too many

// The bounds of one run, read from HKLM "SOFTWARE\Q7DAVEDA\Q7PU" where set.
struct SPatchLimits {
  uint64_t s_nMaxFileBytes;   // "MaxFileBytes": one downloaded file
  uint32_t s_nMaxConfigBytes;  // the configuration text (fixed)
  uint32_t s_nFileDeadlineMs;  // "FileSeconds": one request, from its opening to its last byte
  uint32_t s_nMaxRedirects;    // hops followed on the same host
};
SPatchLimits DefaultPatchLimits();
// A setting's value in its unit, or the default when it is missing or 0.
uint64_t ChooseLimit(uint64_t nSetting, uint64_t nDefault);

// Counts the body of one response against what was announced (-1: nothing announced) and
// the cap. Add each block as it arrives; End once the server said there is no more.
class CBodyMeter {
 public:
  enum EState { eGood = 0, eShort, eLong, eTooLarge };
  CBodyMeter(int64_t nAnnounced, uint64_t nCap);
  // eTooLarge before a byte is read when the announced size is over the cap.
  EState Start() const;
  EState Add(uint64_t nBytes);
  // The state once the server sent no more: eShort when fewer bytes than announced.
  EState End() const;
  uint64_t Received() const { return m_nReceived; }
  static uint32_t ErrorOf(EState e);

 private:
  int64_t m_nAnnounced;
  uint64_t m_nCap;
  uint64_t m_nReceived;
};

// A deadline on a millisecond clock that wraps at 2^32.
class CDeadline {
 public:
  CDeadline(uint32_t nStartMs, uint32_t nLimitMs) : m_nStart(nStartMs), m_nLimit(nLimitMs) {}
  // The milliseconds left at nNowMs (0 when passed).
  uint32_t Remaining(uint32_t nNowMs) const;
  bool Passed(uint32_t nNowMs) const { return Remaining(nNowMs) == 0; }

 private:
  uint32_t m_nStart;
  uint32_t m_nLimit;
};

// A redirect's Location against the host and port asked: 1 with the path to ask next when
// it stays on them ("/x", or "http://host[:port]/x" with the host compared without case),
// else 0 (another host or port, another scheme, user information, a relative or no path).
int SameHostRedirect(const std::string& strLocation, const std::string& strHost, uint16_t nPort,
                     std::string* pPath);

#endif
