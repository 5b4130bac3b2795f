/*
 * Judges a transfer from numbers and text passed in, and leaves acting on the verdict to the
 * caller. A meter serves one response: Start before the body, Add for each block, End after the
 * last, with ErrorOf turning the state into an error code. The deadline reads no clock itself, and
 * the redirect check compares a Location with the host and port in use.
 */
#include "TransferRules.h"

#include <cstdlib>

SPatchLimits DefaultPatchLimits() {
  SPatchLimits l;
  l.s_nMaxFileBytes = 256ull * 1024 * 1024;  // the update tools' bound on one file
  l.s_nMaxConfigBytes = 1024u * 1024;        // a configuration is a few lines
  l.s_nFileDeadlineMs = 10u * 60 * 1000;     // 256 MB at about 450 kB/s
  l.s_nMaxRedirects = 5;
  return l;
}

uint64_t ChooseLimit(uint64_t nSetting, uint64_t nDefault) { return nSetting != 0 ? nSetting : nDefault; }

CBodyMeter::CBodyMeter(int64_t nAnnounced, uint64_t nCap)
    : m_nAnnounced(nAnnounced), m_nCap(nCap), m_nReceived(0) {}

CBodyMeter::EState CBodyMeter::Start() const {
  // The sign is tested before the cast, since -1 as unsigned would exceed the cap. A size equal to
  // the cap passes.
  return m_nAnnounced >= 0 && uint64_t(m_nAnnounced) > m_nCap ? eTooLarge : eGood;
}

CBodyMeter::EState CBodyMeter::Add(uint64_t nBytes) {
  m_nReceived += nBytes;
  // The cap is tested first, so a body past both bounds reports eTooLarge. With 100 announced and
  // a cap of 150, byte 101 gives eLong, while a single block of 151 gives eTooLarge.
  if (m_nReceived > m_nCap) return eTooLarge;
  if (m_nAnnounced >= 0 && m_nReceived > uint64_t(m_nAnnounced)) return eLong;
  return eGood;
}

CBodyMeter::EState CBodyMeter::End() const {
  // Without an announced length there is nothing to fall short of, so the end is good wherever it
  // comes.
  return m_nAnnounced >= 0 && m_nReceived < uint64_t(m_nAnnounced) ? eShort : eGood;
}

uint32_t CBodyMeter::ErrorOf(EState e) {
  switch (e) {
    case eShort: return PATCH_E_SHORT_BODY;
    case eLong: return PATCH_E_LONG_BODY;
    case eTooLarge: return PATCH_E_TOO_LARGE;
    default: return 0;
  }
}

uint32_t CDeadline::Remaining(uint32_t nNowMs) const {
  // Unsigned subtraction stays right across the wrap: from 0xFFFFFF00 to 0x00000100 is 512 ms.
  // This holds for spans below 2^32 ms, about 49 days.
  const uint32_t nSpent = nNowMs - m_nStart;  // wraps with the clock
  return nSpent >= m_nLimit ? 0 : m_nLimit - nSpent;
}

namespace {
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool SameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}
}  // namespace

int SameHostRedirect(const std::string& strLocation, const std::string& strHost, uint16_t nPort,
                     std::string* pPath) {
  const std::string& s = strLocation;
  if (s.empty()) return 0;
  // Read as unsigned so that bytes from 0x80 up are refused as well, not taken for negative
  // values.
  for (unsigned char c : s)
    if (c <= ' ' || c >= 0x7F) return 0;  // no blanks or controls: nothing to read twice
  if (s[0] == '/') {
    if (s.size() > 1 && s[1] == '/') return 0;  // "//host/x" names a host
    *pPath = s;
    return 1;
  }
  const char kScheme[] = "http://";
  if (s.size() < sizeof(kScheme) - 1 || !SameNoCase(s.substr(0, sizeof(kScheme) - 1), kScheme)) return 0;
  const size_t nAuth = sizeof(kScheme) - 1;
  const size_t nSlash = s.find('/', nAuth);
  if (nSlash == std::string::npos) return 0;
  const std::string strAuthority = s.substr(nAuth, nSlash - nAuth);
  if (strAuthority.find('@') != std::string::npos) return 0;
  std::string strName = strAuthority;
  uint32_t nAsked = 80;
  const size_t nColon = strAuthority.find(':');
  if (nColon != std::string::npos) {
    strName = strAuthority.substr(0, nColon);
    const std::string strPort = strAuthority.substr(nColon + 1);
    // Five digits at most keep strtoul in range. A number such as 99999 still fails below, as
    // nPort holds no more than 65535.
    if (strPort.empty() || strPort.size() > 5 || strPort[0] == '0' ||
        strPort.find_first_not_of("0123456789") != std::string::npos) {
      return 0;  // one spelling of a port only
    }
    nAsked = uint32_t(std::strtoul(strPort.c_str(), nullptr, 10));
  }
  // Without a port in the address nAsked is 80, so a transfer on port 8080 needs ":8080" spelled
  // out.
  if (strName.empty() || !SameNoCase(strName, strHost) || nAsked != nPort) return 0;
  if (s.compare(nSlash, 2, "//") == 0) return 0;  // a path that reads as a host elsewhere
  *pPath = s.substr(nSlash);
  return 1;
}
