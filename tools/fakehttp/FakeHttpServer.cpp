#include "FakeHttpServer.h"

#include <cstdio>
#include <cstring>

CFakeHttpServer::CFakeHttpServer() : m_Lock(), m_Answers(), m_vAsked() {}

CFakeHttpServer::~CFakeHttpServer() { Close(); }

void CFakeHttpServer::SetAnswer(const std::string& strPath, const SAnswer& a) {
  std::lock_guard<std::mutex> g(m_Lock);
  m_Answers[strPath] = a;
}

std::vector<std::string> CFakeHttpServer::GetAsked() {
  std::lock_guard<std::mutex> g(m_Lock);
  return m_vAsked;
}

namespace {
bool SendAll(SOCKET s, const char* p, size_t n) {
  for (size_t nDone = 0; nDone < n;) {
    const int k = send(s, p + nDone, int(n - nDone), 0);
    if (k <= 0) return false;
    nDone += size_t(k);
  }
  return true;
}

const char* Reason(int n) {
  switch (n) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 304: return "Not Modified";
    case 404: return "Not Found";
    case 418: return "I'm a teapot";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}
}  // namespace

void CFakeHttpServer::Serve(SOCKET s) {
  std::string strHead;
  char a[1024];
  while (strHead.find("\r\n\r\n") == std::string::npos && strHead.size() < 16384) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    timeval tv = {5, 0};
    if (select(0, &set, nullptr, nullptr, &tv) <= 0) return;
    const int k = recv(s, a, sizeof(a), 0);
    if (k <= 0) return;
    strHead.append(a, size_t(k));
  }
  // "GET /path HTTP/1.1"
  const size_t nSp1 = strHead.find(' ');
  const size_t nSp2 = nSp1 == std::string::npos ? nSp1 : strHead.find(' ', nSp1 + 1);
  if (nSp2 == std::string::npos) return;
  std::string strPath = strHead.substr(nSp1 + 1, nSp2 - nSp1 - 1);
  while (!strPath.empty() && strPath[0] == '/') strPath.erase(0, 1);
  SAnswer ans;
  {
    std::lock_guard<std::mutex> g(m_Lock);
    m_vAsked.push_back(strPath);
    auto it = m_Answers.find(strPath);
    if (it != m_Answers.end()) ans = it->second;
    else ans.s_nStatus = 404;
  }
  char szHead[256];
  std::snprintf(szHead, sizeof(szHead),
                "HTTP/1.1 %d %s\r\nContent-Length: %u\r\nContent-Type: application/octet-stream\r\n"
                "Connection: close\r\n\r\n",
                ans.s_nStatus, Reason(ans.s_nStatus), unsigned(ans.s_strBody.size()));
  if (!SendAll(s, szHead, std::strlen(szHead))) return;
  const size_t nPiece = ans.s_nPiece == 0 ? ans.s_strBody.size() : ans.s_nPiece;
  for (size_t nDone = 0; nDone < ans.s_strBody.size(); nDone += nPiece) {
    const size_t n = ans.s_strBody.size() - nDone < nPiece ? ans.s_strBody.size() - nDone : nPiece;
    if (!SendAll(s, ans.s_strBody.data() + nDone, n)) return;
    if (ans.s_nPauseMs != 0) Sleep(ans.s_nPauseMs);
  }
  shutdown(s, SD_SEND);
  // Let the client read to the end before the socket goes.
  fd_set set;
  FD_ZERO(&set);
  FD_SET(s, &set);
  timeval tv = {2, 0};
  if (select(0, &set, nullptr, nullptr, &tv) > 0) recv(s, a, sizeof(a), 0);
}
