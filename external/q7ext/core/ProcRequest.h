// The procedure request of the external data object, platform-free: the request text
// "name~skip~count", its URL escaping, the HTTP/1.0 POST line, the server group a text
// goes to, the reply's 4-byte head (length or marker) and the fail-over state of the
// ranking group. Plain functions on caller buffers; CFailOver may be read and marked from
// any thread (atomic words).
#ifndef Q7_EXT_PROCREQUEST_H
#define Q7_EXT_PROCREQUEST_H

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace ProcRequest {

const uint32_t kBufferSize = 204800;    // each transport buffer and the whole-reply limit
const uint16_t kServerPort = 9657;      // every procedure server
const char kServerPath[] = "Q7Dv2.dll";
const uint32_t kMarkerError = 0x66666666;
const uint32_t kMarkerEmpty = 0x11111111;

enum EGroup {
  eGroupDefault = 0,  // one server
  eGroupRank = 1,     // "q7rsp"/"Q7RSP": two servers with fail-over
  eGroupList = 2,     // "q7esp_", "q7lsp_", ...: three servers picked by the clock
};
const int kGroupServers[3] = {1, 2, 3};

// The group of a request text (case-sensitive substrings anywhere; the ranking group first).
EGroup ChooseGroup(const char* pText);

// "%s~%d~%d" into pOut; false (pOut holds the cut text) when it does not fit with its zero.
bool FormatRequestText(const char* pName, int32_t nSkip, int32_t nCount, char* pOut, size_t nOut);

// Bytes 0-9, A-Z, a-z and 0x80-0xFF as they are, every other byte as "%XX"; the output ends
// with two zero bytes. Output that would not fit stops before the byte that does not fit;
// the result is then false (the caller must not send the cut text).
bool EscapeUrl(const char* pText, char* pOut, size_t nOut);

// "POST /Q7Dv2.dll?<query> HTTP/1.0\r\n\r\n" into pOut; *pLength gets the line's length
// without its zero (the zero is sent too). False when the line and its zero do not fit.
bool FormatRequestLine(const char* pEscaped, char* pOut, size_t nOut, size_t* pLength);

// The server (0-based) of a list-group request at this millisecond tick.
inline int ListServer(uint32_t nTickMs) { return static_cast<int>(nTickMs % 3); }

enum EReplyHead {
  eHeadLength = 0,  // *pLength is the whole reply's length, 5..kBufferSize; read the rest
  eHeadShort,       // a length of 4 or less: the reply is these bytes (nothing more is read)
  eHeadEmpty,       // the empty-reply marker
  eHeadError,       // the error marker
  eHeadTooLong,     // a length above the buffer
};
// Reads the little-endian first word of a reply.
EReplyHead ReadReplyHead(const uint8_t aHead[4], uint32_t* pLength);

// Both words 99 at start. First server (index 0) failing: A = 99, B = 0 (the second from
// now on); the second failing: A = 0, B = 99.
class CFailOver {
 public:
  CFailOver() : m_nA(kIdle), m_nB(kIdle) {}
  // The server index for the next ranking request at this tick.
  int Choose(uint32_t nTickMs) const;
  void MarkFailed(int nIndex);
  void Reset() {
    m_nA.store(kIdle);
    m_nB.store(kIdle);
  }

 private:
  static const int32_t kIdle = 99;
  std::atomic<int32_t> m_nA;
  std::atomic<int32_t> m_nB;
};

}  // namespace ProcRequest

#endif
