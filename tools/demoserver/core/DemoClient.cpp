/*
 * Plays a client against the demo server over a stream and a datagram socket. A DemoRequest
 * function lays out a plain payload, Send or SendDatagram frames it, and the receive calls take
 * frames apart and hand back deciphered payloads. Receive and WaitClosed share one reader and one
 * broken flag, so bytes read while waiting for a close are kept for a later Receive. Connect has
 * to come before stream traffic and BindDatagram before datagrams; without them the calls fail at
 * once.
 */
#include "DemoClient.h"

#include <chrono>
#include <cstring>

using PeerCodec::Bytes;
using PeerCodec::CPeerReader;

namespace {

// Milliseconds left of a wait that started at tStart.
uint32_t Left(std::chrono::steady_clock::time_point tStart, uint32_t nMs) {
  // A wait of 500 ms with 180 ms spent has 320 left; past the limit the result is 0, since the
  // unsigned difference would wrap to a huge wait.
  const auto nSpent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - tStart).count();
  return nSpent >= nMs ? 0 : static_cast<uint32_t>(nMs - nSpent);
}

// A failed wait and a socket that is not ready both give false, so callers cannot tell them apart.
bool Readable(DemoSocket::Handle h, uint32_t nMs) {
  std::vector<bool> vReady;
  return DemoSocket::Wait(std::vector<DemoSocket::Handle>(1, h), nMs, &vReady) && vReady[0];
}

// Writes no terminator: a 15-byte ID put at 8 with limit 12 fills bytes 8 to 19 and leaves byte 20
// as MakePayload made it.
void PutText(Bytes& v, size_t nAt, const std::string& s, size_t nMax) {
  std::memcpy(&v[nAt], s.data(), s.size() < nMax ? s.size() : nMax);
}

}  // namespace

CDemoClient::CDemoClient()
    : m_hStream(DemoSocket::kInvalid), m_hDatagram(DemoSocket::kInvalid), m_nDatagramAddress(0), m_nDatagramPort(0),
      m_Reader(PeerCodec::kGameSignature, PeerCodec::kGameMaxPayload), m_bBroken(false) {}

CDemoClient::~CDemoClient() { Close(); }

int CDemoClient::Connect(uint32_t nAddress, uint16_t nPort) {
  DemoSocket::Close(&m_hStream);
  if (!DemoSocket::Startup()) return 0;
  // A fresh reader, so half a frame from the previous stream cannot run into the first one of the
  // new stream.
  m_Reader = CPeerReader(PeerCodec::kGameSignature, PeerCodec::kGameMaxPayload);
  m_bBroken = false;
  m_hStream = DemoSocket::Connect(nAddress, nPort);
  return m_hStream != DemoSocket::kInvalid;
}

int CDemoClient::BindDatagram(uint32_t nAddress, uint16_t nPort) {
  DemoSocket::Close(&m_hDatagram);
  if (!DemoSocket::Startup()) return 0;
  // The port is read back through the pointer, because a request for port 0 lets the system choose
  // one.
  m_hDatagram = DemoSocket::Bind(nAddress, nPort, &m_nDatagramPort);
  m_nDatagramAddress = nAddress;
  return m_hDatagram != DemoSocket::kInvalid;
}

bool CDemoClient::Send(const Bytes& plain) {
  const Bytes frame = PeerCodec::Frame(plain);
  return m_hStream != DemoSocket::kInvalid && DemoSocket::SendAll(m_hStream, frame.data(), frame.size());
}

bool CDemoClient::SendDatagram(const Bytes& plain, uint32_t nAddress, uint16_t nPort) {
  const Bytes frame = PeerCodec::Frame(plain);
  return m_hDatagram != DemoSocket::kInvalid && DemoSocket::SendTo(m_hDatagram, frame.data(), frame.size(), nAddress, nPort);
}

bool CDemoClient::Receive(Bytes* pPlain, uint32_t nMs) {
  const auto tStart = std::chrono::steady_clock::now();
  Bytes payload;
  for (;;) {
    if (m_hStream == DemoSocket::kInvalid || m_bBroken) return false;
    // The reader is asked before the socket: one read may have brought several frames, and waiting
    // first would stall on data already here.
    const CPeerReader::EResult e = m_Reader.Next(payload);
    if (e == CPeerReader::eFrame) {
      *pPlain = PeerCodec::Decipher(payload);
      return true;
    }
    // The time left is worked out again on each turn, so a frame arriving in pieces shares one
    // limit of nMs instead of restarting it.
    if (e != CPeerReader::eNeedMore || !Readable(m_hStream, Left(tStart, nMs))) return false;
    uint8_t aBuf[4096];
    const int n = DemoSocket::Receive(m_hStream, aBuf, sizeof(aBuf));
    if (n <= 0) {
      m_bBroken = true;
      return false;
    }
    m_Reader.Feed(aBuf, static_cast<size_t>(n));
  }
}

bool CDemoClient::ReceiveDatagram(Bytes* pPlain, uint32_t nMs) {
  if (m_hDatagram == DemoSocket::kInvalid || !Readable(m_hDatagram, nMs)) return false;
  std::vector<uint8_t> vBuf(PeerCodec::kGameMaxPayload + PeerCodec::kFrameOverhead);
  uint32_t nFrom = 0;
  uint16_t nFromPort = 0;
  const int n = DemoSocket::ReceiveFrom(m_hDatagram, vBuf.data(), vBuf.size(), &nFrom, &nFromPort);
  // Zero is an empty datagram here, not a closed peer as on the stream, so only a negative count
  // is a failure.
  if (n < 0) return false;
  // A datagram has to hold a whole frame by itself; a local reader keeps its bytes apart from the
  // stream's and from other datagrams.
  CPeerReader reader(PeerCodec::kGameSignature, PeerCodec::kGameMaxPayload);
  reader.Feed(vBuf.data(), static_cast<size_t>(n));
  Bytes payload;
  if (reader.Next(payload) != CPeerReader::eFrame) return false;
  *pPlain = PeerCodec::Decipher(payload);
  return true;
}

// Reads on while waiting, because unread data would keep the socket readable and hide the close
// behind it. Without a stream, or with one already broken, it returns true at once.
bool CDemoClient::WaitClosed(uint32_t nMs) {
  const auto tStart = std::chrono::steady_clock::now();
  while (m_hStream != DemoSocket::kInvalid && !m_bBroken) {
    if (!Readable(m_hStream, Left(tStart, nMs))) return false;
    uint8_t aBuf[4096];
    const int n = DemoSocket::Receive(m_hStream, aBuf, sizeof(aBuf));
    if (n <= 0) m_bBroken = true;
    else m_Reader.Feed(aBuf, static_cast<size_t>(n));
  }
  return true;
}

// The destructor calls this again after an explicit Close, so it has to stay harmless on closed
// handles.
void CDemoClient::Close() {
  DemoSocket::Close(&m_hStream);
  DemoSocket::Close(&m_hDatagram);
}

namespace DemoRequest {

// Offsets in these builders count from the start of the payload, whose first 8 bytes are the head.
Bytes ServerList(uint8_t nSeq, uint32_t nAddress, uint16_t nPort) {
  Bytes v = PeerCodec::MakePayload(1, 40);
  v[8] = nSeq;
  PeerCodec::PutAdr(&v[12], nAddress, nPort);
  return v;
}

Bytes FriendList(uint8_t nSeq, uint32_t nAddress, uint16_t nPort, uint8_t nKind) {
  Bytes v = PeerCodec::MakePayload(46, 332);
  v[8] = nSeq;
  PeerCodec::PutAdr(&v[12], nAddress, nPort);
  v[68] = nKind;
  return v;
}

Bytes Login(const std::string& strId, const std::string& strPassword, uint32_t nVersion, uint8_t nKind) {
  Bytes v = PeerCodec::MakePayload(3, 44);
  PutText(v, 8, strId, 12);
  PutText(v, 21, strPassword, 12);
  PeerCodec::PutU32(&v[36], nVersion);
  v[40] = nKind;
  return v;
}

Bytes Plain(uint8_t nId) { return PeerCodec::MakePayload(nId, 8); }

Bytes Nickname(const std::string& strName) {
  Bytes v = PeerCodec::MakePayload(123, 24);
  PutText(v, 8, strName, 12);
  return v;
}

Bytes Quit(const std::string& strName, uint32_t nValue) {
  Bytes v = PeerCodec::MakePayload(125, 28);
  PutText(v, 8, strName, 12);
  PeerCodec::PutU32(&v[24], nValue);
  return v;
}

Bytes Move(uint8_t nFilter) {
  Bytes v = PeerCodec::MakePayload(57, 12);
  v[8] = nFilter;
  return v;
}

Bytes CreateRoom(const std::string& strTitle, const std::string& strPassword, uint8_t nCapacity) {
  Bytes v = PeerCodec::MakePayload(59, 52);
  // The title may fill 8 to 31 and the password 33 to 44, which leaves one unwritten byte after
  // each. Bytes 47 and 48, the rank limit, stay as MakePayload made them.
  PutText(v, 8, strTitle, 24);
  PutText(v, 33, strPassword, 12);
  v[46] = nCapacity;
  v[49] = 3;
  return v;
}

Bytes JoinRoom(uint16_t nRoom) {
  Bytes v = PeerCodec::MakePayload(62, 12);
  PeerCodec::PutU16(&v[8], nRoom);
  return v;
}

Bytes Chat(uint8_t nKind, const std::string& strText, const std::string& strTarget, uint8_t nByte) {
  Bytes v = PeerCodec::MakePayload(34, 280);
  v[9] = nKind;
  PutText(v, 10, strText, 192);
  PutText(v, 203, strTarget, 12);
  PeerCodec::PutU32(&v[216], 0xFFFFFFFFu);
  v[276] = nByte;
  return v;
}

Bytes Team(uint8_t nTeam) {
  Bytes v = PeerCodec::MakePayload(71, 12);
  v[8] = nTeam;
  return v;
}

Bytes Exit() { return PeerCodec::MakePayload(95, 8); }

}  // namespace DemoRequest
