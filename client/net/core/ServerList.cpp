/*
 * Turns server list text into entries sorted by id. ReadServerList loads the file and hands the
 * bytes to ReadServerText, which cuts them into lines; TakeLine then parses each line, resolves
 * its host and inserts the entry. A bad line does not stop the rest: a malformed one is skipped
 * silently, and a host that is not numeric only sets the result to 1.
 */
#include "ServerList.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

const char* SkipBlanks(const char* p) {
  while (*p != 0 && IsBlank(*p)) ++p;
  return p;
}

// One decimal number (optional sign) that fits 32 bits, followed by a blank or the end.
bool ReadInt(const char*& p, int32_t& nOut) {
  p = SkipBlanks(p);
  const char* q = p;
  if (*q == '+' || *q == '-') ++q;
  if (*q < '0' || *q > '9') return false;
  int64_t v = 0;
  bool bNeg = *p == '-';
  while (*q >= '0' && *q <= '9') {
    v = v * 10 + (*q - '0');
    // Checked after each digit, so the 64-bit sum cannot overflow on a long number. 2147483648
    // itself passes here because -2147483648 is valid; without the minus, the INT32_MAX test below
    // rejects it.
    if (v > 2147483648LL) return false;
    ++q;
  }
  if (*q != 0 && !IsBlank(*q)) return false;
  if (bNeg) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return false;
  nOut = static_cast<int32_t>(v);
  p = q;
  return true;
}

}  // namespace

bool CServerList::ParseServerLine(const char* pLine, SServerLine& out) {
  if (pLine == 0 || pLine[0] == '#') return false;
  const char* p = pLine;
  // Fields are written as they are parsed, so out may be half filled when this returns false.
  if (!ReadInt(p, out.s_nId) || !ReadInt(p, out.s_nType) || !ReadInt(p, out.s_nValue)) return false;
  p = SkipBlanks(p);
  size_t nHost = 0;
  while (p[nHost] != 0 && !IsBlank(p[nHost])) ++nHost;
  if (nHost == 0 || nHost >= sizeof(out.s_szHost)) return false;
  std::memcpy(out.s_szHost, p, nHost);
  out.s_szHost[nHost] = 0;
  p = SkipBlanks(p + nHost);
  // The name is the rest of the line, without its line end.
  size_t nName = std::strlen(p);
  while (nName > 0 && (p[nName - 1] == '\n' || p[nName - 1] == '\r')) --nName;
  if (nName == 0) return false;
  out.s_strName.assign(p, nName);
  return true;
}

bool CServerList::ResolveNumeric(const char* pHost, uint16_t nPort, SNetAdr& adr) {
  if (pHost == 0) return false;
  uint8_t aIp[4];
  const char* p = pHost;
  for (int i = 0; i < 4; ++i) {
    if (*p < '0' || *p > '9') return false;
    uint32_t v = 0;
    int nDigits = 0;
    while (*p >= '0' && *p <= '9') {
      v = v * 10 + static_cast<uint32_t>(*p - '0');
      // Three digits at most, leading zeros included: "007" reads as 7, "0007" and "256" fail.
      if (++nDigits > 3 || v > 255) return false;
      ++p;
    }
    aIp[i] = static_cast<uint8_t>(v);
    if (i < 3 && *p++ != '.') return false;
  }
  if (*p != 0) return false;
  std::memset(&adr, 0, sizeof(adr));
  adr.s_nFamily = 2;
  adr.s_nType = 1;
  adr.s_nProtocol = 6;
  adr.s_aSockAddr[0] = 2;  // AF_INET, little-endian 16 bits
  // The port goes in network order, high byte first: 8080 (0x1F90) is stored as 0x1F, 0x90.
  adr.s_aSockAddr[2] = static_cast<uint8_t>(nPort >> 8);
  adr.s_aSockAddr[3] = static_cast<uint8_t>(nPort);
  std::memcpy(adr.s_aSockAddr + 4, aIp, 4);
  return true;
}

uint32_t CServerList::TakeLine(const char* pLine, uint16_t nPort) {
  SServerLine line;
  // Comments and malformed lines count as success, so they never turn the list's result into 1.
  if (!ParseServerLine(pLine, line)) return 0;
  CServerInfo info;
  if (!ResolveNumeric(line.s_szHost, nPort, info.m_Adr)) return 1;
  // A negative id wraps to a large unsigned one and sorts towards the end: -1 becomes 4294967295.
  info.m_nId = static_cast<uint32_t>(line.s_nId);
  info.m_nType = static_cast<uint32_t>(line.s_nType);
  info.m_nValue = line.s_nValue;
  info.m_strName = line.s_strName;
  AddServer(info);
  return 0;
}

uint32_t CServerList::ReadServerText(const char* pText, size_t nLen, uint16_t nPort) {
  m_vServers.clear();
  uint32_t nResult = 0;
  std::string strLine;
  size_t i = 0;
  while (pText != 0 && i < nLen) {
    size_t nEnd = i;
    while (nEnd < nLen && pText[nEnd] != '\n') ++nEnd;
    size_t nTake = nEnd - i < kMaxLine ? nEnd - i : kMaxLine;
    strLine.assign(pText + i, nTake);
    // A zero byte ends the line's text, as it would for any C string.
    if (TakeLine(strLine.c_str(), nPort) != 0) nResult = 1;
    // Continues after the line end even when the line was cut, so the excess is dropped and not
    // parsed as another line.
    i = nEnd + 1;
  }
  return nResult;
}

uint32_t CServerList::ReadServerList(const char* pPath, uint16_t nPort) {
  // Emptied before the open, so a failure leaves no old entries behind.
  m_vServers.clear();
  if (pPath == 0) return 1;
  FILE* pFile = std::fopen(pPath, "rb");
  if (pFile == 0) return 1;
  std::string strText;
  char aBuf[4096];
  size_t n;
  while ((n = std::fread(aBuf, 1, sizeof(aBuf), pFile)) > 0) strText.append(aBuf, n);
  std::fclose(pFile);
  return ReadServerText(strText.data(), strText.size(), nPort);
}

void CServerList::AddServer(const CServerInfo& info) {
  // Passing equal ids puts a new entry after its duplicates, which keeps FindServer returning the
  // first added. The insert can move entries, so pointers from FindServer do not outlive it.
  std::vector<CServerInfo>::iterator it = m_vServers.begin();
  while (it != m_vServers.end() && it->m_nId <= info.m_nId) ++it;
  m_vServers.insert(it, info);
}

const CServerInfo* CServerList::FindServer(uint32_t nId) const {
  for (const CServerInfo& s : m_vServers) {
    if (s.m_nId == nId) return &s;
  }
  return 0;
}
