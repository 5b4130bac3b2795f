// Fuzz target of the server-list parser: the input is the text of svr.info, read by
// CServerList::ReadServerText, and its first line alone by ParseServerLine. Asserts: no
// sanitizer report; the list is sorted by id; every entry has a numeric stream address
// and a non-empty one-line name; the entries written again as plain lines read back the
// same, without any refused line.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ServerList.h"

namespace {

const uint16_t kPort = 9874;

bool SameEntry(const CServerInfo& a, const CServerInfo& b) {
  return a.m_nId == b.m_nId && a.m_nType == b.m_nType && a.m_nValue == b.m_nValue && a.m_strName == b.m_strName &&
         std::memcmp(&a.m_Adr, &b.m_Adr, sizeof(a.m_Adr)) == 0;
}

void CheckEntry(const CServerInfo& s) {
  if (s.m_Adr.s_nFamily != 2 || s.m_Adr.s_nType != 1 || s.m_Adr.s_nProtocol != 6) std::abort();
  if (s.m_Adr.s_aSockAddr[2] != (kPort >> 8) || s.m_Adr.s_aSockAddr[3] != (kPort & 0xFF)) std::abort();
  const std::string& n = s.m_strName;
  if (n.empty() || n.size() > CServerList::kMaxLine) std::abort();
  if (n.find_first_of(std::string("\n\0", 2)) != std::string::npos) std::abort();
  if (n.back() == '\r' || n.front() == ' ' || n.front() == '\t') std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const char* pText = reinterpret_cast<const char*>(pData);
  CServerList list;
  const uint32_t nResult = list.ReadServerText(pText, nSize, kPort);
  if (nResult > 1) std::abort();
  const std::vector<CServerInfo>& v = list.GetList();
  std::string strAgain;
  for (size_t i = 0; i < v.size(); ++i) {
    CheckEntry(v[i]);
    if (i > 0 && v[i - 1].m_nId > v[i].m_nId) std::abort();
    if (list.FindServer(v[i].m_nId) == 0 || list.FindServer(v[i].m_nId)->m_nId != v[i].m_nId) std::abort();
    const uint8_t* a = v[i].m_Adr.s_aSockAddr + 4;
    char szLine[96];
    std::snprintf(szLine, sizeof(szLine), "%d %d %d %u.%u.%u.%u ", static_cast<int32_t>(v[i].m_nId),
                  static_cast<int32_t>(v[i].m_nType), v[i].m_nValue, a[0], a[1], a[2], a[3]);
    strAgain += szLine + v[i].m_strName + "\n";
  }
  CServerList again;
  if (again.ReadServerText(strAgain.data(), strAgain.size(), kPort) != 0) std::abort();
  if (again.GetList().size() != v.size()) std::abort();
  for (size_t i = 0; i < v.size(); ++i)
    if (!SameEntry(again.GetList()[i], v[i])) std::abort();

  // One line as the parser sees it: up to the first zero byte.
  const std::string strFirst(pText, strnlen(pText, nSize));
  SServerLine line;
  if (CServerList::ParseServerLine(strFirst.c_str(), line)) {
    if (std::strlen(line.s_szHost) == 0 || std::strlen(line.s_szHost) >= sizeof(line.s_szHost)) std::abort();
    if (line.s_strName.empty()) std::abort();
  }
  return 0;
}
