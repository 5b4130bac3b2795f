// The client side of the demo server's wire for tests and the benchmark: one stream to a
// game server and one datagram socket of its own, the peer codec's frame and cipher,
// and the requests the login road sends, built from their byte layouts. Owns its two
// sockets (closed by Close and the destructor); one thread uses an object at a time.
#ifndef Q7_DEMOSERVER_DEMOCLIENT_H
#define Q7_DEMOSERVER_DEMOCLIENT_H

#include <cstdint>
#include <string>

#include "DemoSocket.h"
#include "PeerCodec.h"
#include "PeerPayload.h"

class CDemoClient {
 public:
  CDemoClient();
  ~CDemoClient();

  // A stream to a game server; 1 or 0.
  int Connect(uint32_t nAddress, uint16_t nPort);
  // The own datagram socket on the address (port 0: any free one); 1 or 0.
  int BindDatagram(uint32_t nAddress, uint16_t nPort);
  uint32_t GetDatagramAddress() const { return m_nDatagramAddress; }
  uint16_t GetDatagramPort() const { return m_nDatagramPort; }
  // Frames, enciphers and sends a plain payload; false when not sent.
  bool Send(const PeerCodec::Bytes& plain);
  bool SendDatagram(const PeerCodec::Bytes& plain, uint32_t nAddress, uint16_t nPort);
  // The next deciphered payload within nMs; false after that, or when the stream
  // closed or broke.
  bool Receive(PeerCodec::Bytes* pPlain, uint32_t nMs);
  bool ReceiveDatagram(PeerCodec::Bytes* pPlain, uint32_t nMs);
  // True when the server closed the stream within nMs.
  bool WaitClosed(uint32_t nMs);
  void Close();

 private:
  DemoSocket::Handle m_hStream;
  DemoSocket::Handle m_hDatagram;
  uint32_t m_nDatagramAddress;
  uint16_t m_nDatagramPort;
  PeerCodec::CPeerReader m_Reader;
  bool m_bBroken;
};

// Requests as the client lays them out (head, then the body's fields at their offsets).
namespace DemoRequest {
// Server list 1 and friend list 46 carry a sequence byte and the own datagram address.
PeerCodec::Bytes ServerList(uint8_t nSeq, uint32_t nAddress, uint16_t nPort);
PeerCodec::Bytes FriendList(uint8_t nSeq, uint32_t nAddress, uint16_t nPort, uint8_t nKind);
// Login 3: ID and password cut to 12 bytes, the version word, the login kind.
PeerCodec::Bytes Login(const std::string& strId, const std::string& strPassword, uint32_t nVersion, uint8_t nKind);
// A request without a body (16 notice, 20 ticker, ...), of the table's 8 bytes.
PeerCodec::Bytes Plain(uint8_t nId);
// Nickname change 123 and quit 125 (nickname cut to 12 bytes).
PeerCodec::Bytes Nickname(const std::string& strName);
PeerCodec::Bytes Quit(const std::string& strName, uint32_t nValue);
// The lobby and the rooms: 57 to the lobby (first page), 59 create (items and
// evolution on, no rank limit), 62 join, 34 chat (no emoticon; the last byte as given,
// which only an operator's may mark), 71 team, 95 exit.
PeerCodec::Bytes Move(uint8_t nFilter);
PeerCodec::Bytes CreateRoom(const std::string& strTitle, const std::string& strPassword, uint8_t nCapacity);
PeerCodec::Bytes JoinRoom(uint16_t nRoom);
PeerCodec::Bytes Chat(uint8_t nKind, const std::string& strText, const std::string& strTarget, uint8_t nByte);
PeerCodec::Bytes Team(uint8_t nTeam);
PeerCodec::Bytes Exit();
}  // namespace DemoRequest

#endif
