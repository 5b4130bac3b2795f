/*
 * Plays a scripted web server: Serve reads one request head, looks its path up among the answers
 * and sends status line, headers and body. The listener's thread runs Serve while the test's
 * thread calls SetAnswer and GetAsked, and m_Lock guards what they share. An unknown path gets a
 * 404 with an empty body. Between pieces Serve checks for a stop or a departed client, so a slow
 * answer can be ended early.
 */
#include "FakeHttpServer.h"

#include <string>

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
// send may take only part of the buffer, so the rest is offered again until all is accepted or the
// connection fails.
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
    case 302: return "Found";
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
  // The blank line can arrive split over several reads, so the whole text is searched each time. A
  // client silent for 5 seconds is dropped.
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
    // The answer is copied out, so the lock is free during slow sends and a later SetAnswer
    // affects only later requests.
    std::lock_guard<std::mutex> g(m_Lock);
    m_vAsked.push_back(strPath);
    auto it = m_Answers.find(strPath);
    if (it != m_Answers.end()) ans = it->second;
    else ans.s_nStatus = 404;
  }
  std::string strAnswer = "HTTP/1.1 " + std::to_string(ans.s_nStatus) + " " + Reason(ans.s_nStatus) + "\r\n";
  const int64_t nAnnounced = ans.s_nAnnounced == -2 ? int64_t(ans.s_strBody.size()) : ans.s_nAnnounced;
  if (nAnnounced >= 0) strAnswer += "Content-Length: " + std::to_string(nAnnounced) + "\r\n";
  if (!ans.s_strLocation.empty()) strAnswer += "Location: " + ans.s_strLocation + "\r\n";
  strAnswer += "Content-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
  if (!SendAll(s, strAnswer.data(), strAnswer.size())) return;
  // An empty body makes nPiece 0, but then the loop below does not run; the endless filler falls
  // back to 65536 bytes.
  const size_t nPiece = ans.s_nPiece == 0 ? ans.s_strBody.size() : ans.s_nPiece;
  for (size_t nDone = 0; nDone < ans.s_strBody.size(); nDone += nPiece) {
    if (IsStopping() || PeerClosed(s)) return;
    const size_t n = ans.s_strBody.size() - nDone < nPiece ? ans.s_strBody.size() - nDone : nPiece;
    if (!SendAll(s, ans.s_strBody.data() + nDone, n)) return;
    if (ans.s_nPauseMs != 0) Sleep(ans.s_nPauseMs);
  }
  if (ans.s_bEndless) {
    const std::string strFill(nPiece != 0 && nPiece < 65536 ? nPiece : 65536, 'z');
    while (!IsStopping() && !PeerClosed(s) && SendAll(s, strFill.data(), strFill.size()))
      if (ans.s_nPauseMs != 0) Sleep(ans.s_nPauseMs);
    return;
  }
  // Ends only the sending side, which tells a client without a Content-Length that the body is
  // complete.
  shutdown(s, SD_SEND);
  // Let the client read to the end before the socket goes.
  fd_set set;
  FD_ZERO(&set);
  FD_SET(s, &set);
  timeval tv = {2, 0};
  if (select(0, &set, nullptr, nullptr, &tv) > 0) recv(s, a, sizeof(a), 0);
}
