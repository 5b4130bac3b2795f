// CFakeProcServer: the fake procedure servers: one listener thread per address 127.0.0.1,
// .2 and .3 on the fixed port 9657, so a test sees which server a call reached and can stop
// one. Reads a request to "\r\n\r\n" and its zero, unescapes the query and answers the
// bytes set for the procedure (a reply, a marker, or the first bytes and a close), at
// once or dripped. The
// test's thread scripts it and reads the requests. Open, use, Close (the destructor closes).
#ifndef Q7_TOOLS_FAKEPROCSERVER_H
#define Q7_TOOLS_FAKEPROCSERVER_H

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackListener.h"

class CFakeProcServer {
 public:
  static const int kServers = 3;
  static const uint16_t kPort = 9657;

  struct SAnswer {
    std::string s_strBytes;              // sent as they are
    size_t s_nCloseAfter = std::string::npos;  // send only this many bytes, then close
    uint32_t s_nDripMs = 0;  // one byte at a time, this far apart, while the client stays
  };
  struct SRequest {
    int s_nServer = -1;       // 0..2: 127.0.0.1, .2, .3
    std::string s_strRaw;     // every byte received, the line's zero included
    bool s_bLine = false;     // "POST /Q7Dv2.dll?<query> HTTP/1.0\r\n\r\n" followed by a zero
    std::string s_strText;    // the unescaped query: "name~skip~count"
    std::string s_strName;    // the text before its first "~"
  };

  CFakeProcServer();
  ~CFakeProcServer();

  // Listens on all three addresses; false when any cannot be opened (none stays open).
  bool Open();
  void Close();
  // Stops or starts one server (its address then refuses connections).
  void Stop(int nServer);
  bool Start(int nServer);

  // The answer to requests for a procedure name; other names get the default answer
  // (at first the empty-reply marker).
  void SetAnswer(const std::string& strName, const SAnswer& answer);
  void SetAnswer(const std::string& strName, const std::string& strBytes);
  void SetDefaultAnswer(const SAnswer& answer);
  void ClearAnswers();

  std::vector<SRequest> GetRequests();
  void ClearRequests();
  // The address of a server in host order (127.0.0.1 + nServer).
  static uint32_t Address(int nServer) { return 0x7F000001u + static_cast<uint32_t>(nServer); }
  // "%XX" decoded; a "%" without two hexadecimal digits stays as it is.
  static std::string Unescape(const std::string& str);

 private:
  class CListener;
  void Serve(int nServer, SOCKET s);

  std::unique_ptr<CListener> m_apListeners[kServers];
  std::mutex m_Lock;  // the answers and the requests
  std::map<std::string, SAnswer> m_Answers;
  SAnswer m_Default;
  std::vector<SRequest> m_vRequests;
};

#endif
