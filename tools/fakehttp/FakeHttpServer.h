// A fake web server for the patch library's tests: HTTP/1.1 on 127.0.0.1, one connection at
// a time, "Connection: close" after each answer. Each path (without its leading "/") has a
// scripted answer: status, body, the Content-Length announced (the body's, none or another),
// a Location, the body in small pieces with pauses (short reads, a drip), and an endless
// tail. One thread of its own; the test's thread scripts it and reads the paths asked.
// Open, use, Close (the destructor closes; an answer still dripping stops then).
#ifndef Q7_TOOLS_FAKEHTTPSERVER_H
#define Q7_TOOLS_FAKEHTTPSERVER_H

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackListener.h"

class CFakeHttpServer : public CLoopbackListener {
 public:
  struct SAnswer {
    int s_nStatus = 200;
    std::string s_strBody;
    size_t s_nPiece = 0;    // 0: the body at once
    uint32_t s_nPauseMs = 0;  // between pieces
    int64_t s_nAnnounced = -2;  // Content-Length: -2 the body's size, -1 none, else this
    std::string s_strLocation;  // a Location header when not empty
    bool s_bEndless = false;    // after the body, pieces of filler until the client goes
  };

  CFakeHttpServer();
  ~CFakeHttpServer();

  void SetAnswer(const std::string& strPath, const SAnswer& a);
  void SetFile(const std::string& strPath, const std::string& strBody) {
    SAnswer a;
    a.s_strBody = strBody;
    SetAnswer(strPath, a);
  }
  // The paths asked so far, in order.
  std::vector<std::string> GetAsked();

 protected:
  void Serve(SOCKET s) override;

 private:
  std::mutex m_Lock;  // guards the answers and the asked paths
  std::map<std::string, SAnswer> m_Answers;
  std::vector<std::string> m_vAsked;
};

#endif
