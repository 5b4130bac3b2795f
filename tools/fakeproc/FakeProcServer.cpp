/*
 * Plays the scripted servers: a listener passes its accepted socket to the owner's Serve, which
 * reads and parses the request, then under the lock records it and picks an answer by procedure
 * name. The reply goes out after the lock is released. Answers and recorded requests belong to the
 * owner, so the servers share them and they outlive Close.
 */
#include "FakeProcServer.h"

#include <cctype>
#include <cstring>

#include "ProcReplyWriter.h"

// Closes in its own destructor, while the Serve override and both fields still exist; by the time
// the base destructor runs, they are gone.
class CFakeProcServer::CListener : public CLoopbackListener {
 public:
  CListener(CFakeProcServer* pOwner, int nServer) : m_pOwner(pOwner), m_nServer(nServer) {}
  ~CListener() { Close(); }

 protected:
  void Serve(SOCKET s) override { m_pOwner->Serve(m_nServer, s); }

 private:
  CFakeProcServer* m_pOwner;
  int m_nServer;
};

CFakeProcServer::CFakeProcServer() { m_Default.s_strBytes = ProcReply::Empty(); }

CFakeProcServer::~CFakeProcServer() { Close(); }

bool CFakeProcServer::Open() {
  Close();
  for (int i = 0; i < kServers; ++i) {
    if (!Start(i)) {
      Close();
      return false;
    }
  }
  return true;
}

void CFakeProcServer::Close() {
  for (int i = 0; i < kServers; ++i) Stop(i);
}

void CFakeProcServer::Stop(int nServer) { m_apListeners[nServer].reset(); }

// Replacing the pointer destroys a running listener before OpenOn asks for the same address. After
// a failure the slot is null again, which Stop accepts.
bool CFakeProcServer::Start(int nServer) {
  m_apListeners[nServer].reset(new CListener(this, nServer));
  if (m_apListeners[nServer]->OpenOn(Address(nServer), kPort)) return true;
  m_apListeners[nServer].reset();
  return false;
}

void CFakeProcServer::SetAnswer(const std::string& strName, const SAnswer& answer) {
  std::lock_guard<std::mutex> lock(m_Lock);
  m_Answers[strName] = answer;
}

// Takes no lock itself: the other overload does, and a std::mutex must not be locked twice by one
// thread.
void CFakeProcServer::SetAnswer(const std::string& strName, const std::string& strBytes) {
  SAnswer a;
  a.s_strBytes = strBytes;
  SetAnswer(strName, a);
}

void CFakeProcServer::SetDefaultAnswer(const SAnswer& answer) {
  std::lock_guard<std::mutex> lock(m_Lock);
  m_Default = answer;
}

void CFakeProcServer::ClearAnswers() {
  std::lock_guard<std::mutex> lock(m_Lock);
  m_Answers.clear();
  m_Default = SAnswer();
  m_Default.s_strBytes = ProcReply::Empty();
}

std::vector<CFakeProcServer::SRequest> CFakeProcServer::GetRequests() {
  std::lock_guard<std::mutex> lock(m_Lock);
  return m_vRequests;
}

void CFakeProcServer::ClearRequests() {
  std::lock_guard<std::mutex> lock(m_Lock);
  m_vRequests.clear();
}

std::string CFakeProcServer::Unescape(const std::string& str) {
  std::string out;
  for (size_t i = 0; i < str.size(); ++i) {
    // "a%7Eb" becomes "a~b", while "%4" at the end stays. Both digits are checked first, so stoi
    // cannot throw.
    if (str[i] == '%' && i + 2 < str.size() && std::isxdigit(static_cast<unsigned char>(str[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(str[i + 2]))) {
      out.push_back(static_cast<char>(std::stoi(str.substr(i + 1, 2), nullptr, 16)));
      i += 2;
    } else {
      out.push_back(str[i]);
    }
  }
  return out;
}

namespace {
// Waits up to nMs for bytes; false on a time-out, an error or a close.
bool ReadSome(SOCKET s, std::string* pRaw, int nMs) {
  fd_set set;
  FD_ZERO(&set);
  FD_SET(s, &set);
  timeval tv = {nMs / 1000, (nMs % 1000) * 1000};
  if (select(0, &set, nullptr, nullptr, &tv) <= 0) return false;
  char aBuf[4096];
  int n = recv(s, aBuf, sizeof(aBuf), 0);
  if (n <= 0) return false;
  pRaw->append(aBuf, static_cast<size_t>(n));
  return true;
}

const char kPrefix[] = "POST /Q7Dv2.dll?";
const char kSuffix[] = " HTTP/1.0\r\n\r\n";
}  // namespace

void CFakeProcServer::Serve(int nServer, SOCKET s) {
  SRequest req;
  req.s_nServer = nServer;
  size_t nEnd = std::string::npos;
  while ((nEnd = req.s_strRaw.find("\r\n\r\n")) == std::string::npos && req.s_strRaw.size() < 400000)
    if (!ReadSome(s, &req.s_strRaw, 5000)) break;
  // The zero may come in a later packet. The wait is short and its result ignored, because s_bLine
  // records whether the zero came.
  if (nEnd != std::string::npos && req.s_strRaw.size() == nEnd + 4) ReadSome(s, &req.s_strRaw, 500);  // the zero
  const std::string& raw = req.s_strRaw;
  size_t nLine = nEnd == std::string::npos ? 0 : nEnd + 4;
  // The length test keeps prefix and suffix from overlapping, so the query length below cannot
  // wrap. With 16 and 13 bytes around "a~0~5", nLine is 34 and the query takes 34 - 13 - 16 = 5.
  if (nLine && raw.compare(0, sizeof(kPrefix) - 1, kPrefix) == 0 && nLine >= sizeof(kPrefix) - 1 + sizeof(kSuffix) - 1 &&
      raw.compare(nLine - (sizeof(kSuffix) - 1), sizeof(kSuffix) - 1, kSuffix) == 0) {
    req.s_bLine = raw.size() == nLine + 1 && raw[nLine] == '\0';
    std::string query = raw.substr(sizeof(kPrefix) - 1, nLine - (sizeof(kSuffix) - 1) - (sizeof(kPrefix) - 1));
    req.s_strText = Unescape(query);
    req.s_strName = req.s_strText.substr(0, req.s_strText.find('~'));
  }
  // A request that did not parse has an empty name and normally gets the default. The answer is
  // copied so that a long drip does not hold the lock.
  SAnswer answer;
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_vRequests.push_back(req);
    auto it = m_Answers.find(req.s_strName);
    answer = it != m_Answers.end() ? it->second : m_Default;
  }
  size_t nSend = answer.s_strBytes.size() < answer.s_nCloseAfter ? answer.s_strBytes.size() : answer.s_nCloseAfter;
  const char* p = answer.s_strBytes.data();
  while (nSend > 0) {
    if (answer.s_nDripMs != 0) {
      if (CLoopbackListener::PeerClosed(s)) break;
      Sleep(answer.s_nDripMs);
    }
    // send may take fewer bytes than offered, so the pointer and the remainder advance by what it
    // took.
    int n = send(s, p, answer.s_nDripMs != 0 ? 1 : static_cast<int>(nSend), 0);
    if (n <= 0) break;
    p += n;
    nSend -= static_cast<size_t>(n);
  }
  shutdown(s, SD_SEND);
}
