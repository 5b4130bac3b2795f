/*
 * Builds checksummed file blocks and serves a scripted reply to each connection. SetReply and
 * SetDrip store the script; Serve reads one request, checks it, then in a single locked step
 * publishes the request and copies the script. It sends from that copy, so a change made during a
 * reply counts from the next connection. Crc16 serves both the blocks and the request check.
 */
#include "FakeUpdateServer.h"

namespace FakeUpdate {

uint16_t Crc16(const uint8_t* p, size_t n) {
  // Table-driven, built from the polynomial at first use.
  static uint16_t s_aTable[256];
  static bool s_bMade = false;
  if (!s_bMade) {
    for (int i = 0; i < 256; ++i) {
      uint16_t r = uint16_t(i << 8);
      // Works from the top bit down. For i = 1 the bit reaches 0x8000 after seven shifts, and the
      // eighth turns it into 0x8005.
      for (int b = 0; b < 8; ++b) r = uint16_t((r & 0x8000) ? (r << 1) ^ 0x8005 : (r << 1));
      s_aTable[i] = r;
    }
    s_bMade = true;
  }
  if (n == 0) return 0xFFFF;
  uint16_t nCrc = 0xFFFF;
  for (size_t i = 0; i < n; ++i) nCrc = uint16_t((nCrc << 8) ^ s_aTable[((nCrc >> 8) ^ p[i]) & 0xFF]);
  return nCrc;
}

namespace {
void Put(Bytes& v, size_t nAt, uint32_t n, int nBytes) {
  for (int i = 0; i < nBytes; ++i) v[nAt + i] = uint8_t(n >> (8 * i));
}
}  // namespace

// A negative nSize writes the true data size; any other value is written as given, so a block of
// 10 bytes can claim 500.
Bytes FileBlock(int32_t nId, int32_t nAction, const Bytes& vData, int32_t nCount, uint32_t nStatus, int32_t nSize,
                bool bBadHeaderCrc, bool bBadDataCrc) {
  Bytes v(32 + vData.size(), 0);
  Put(v, 0, 0xFFA1A2A3u, 4);
  Put(v, 4, uint32_t(nSize >= 0 ? nSize : int32_t(vData.size())), 4);
  Put(v, 8, uint32_t(nAction), 4);
  Put(v, 12, uint32_t(nId), 4);
  Put(v, 16, uint32_t(nCount), 4);
  // Must run before the later fields are written: the header checksum counts bytes 20..31 as zero
  // and so does not cover the data checksum or the status.
  const uint16_t nHeader = Crc16(v.data(), 32);  // bytes 20..31 still zero
  // Flipping bits with XOR makes the stored value differ from the right one whatever that is.
  Put(v, 20, uint16_t(nHeader ^ (bBadHeaderCrc ? 0x0101 : 0)), 2);
  Put(v, 22, uint16_t(Crc16(vData.data(), vData.size()) ^ (bBadDataCrc ? 0x8000 : 0)), 2);
  Put(v, 24, nStatus, 4);
  for (size_t i = 0; i < vData.size(); ++i) v[32 + i] = vData[i];
  return v;
}

}  // namespace FakeUpdate

CFakeUpdateServer::CFakeUpdateServer()
    : m_nConnections(0), m_Lock(), m_vReply(), m_eEnd(eClose), m_nCut(-1), m_nDripFrom(0), m_nDripMs(0), m_vRequest(),
      m_bValid(false) {}

CFakeUpdateServer::~CFakeUpdateServer() { Close(); }

void CFakeUpdateServer::SetReply(const FakeUpdate::Bytes& v, EEnd eEnd, int64_t nCut) {
  std::lock_guard<std::mutex> g(m_Lock);
  m_vReply = v;
  m_eEnd = eEnd;
  m_nCut = nCut;
}

void CFakeUpdateServer::SetDrip(size_t nFrom, uint32_t nMs) {
  std::lock_guard<std::mutex> g(m_Lock);
  m_nDripFrom = nFrom;
  m_nDripMs = nMs;
}

FakeUpdate::Bytes CFakeUpdateServer::GetRequest() {
  std::lock_guard<std::mutex> g(m_Lock);
  return m_vRequest;
}

bool CFakeUpdateServer::RequestValid() {
  std::lock_guard<std::mutex> g(m_Lock);
  return m_bValid;
}

namespace {
// Reads exactly n bytes, false when the client closed or stalls for a few seconds.
bool ReadExactly(SOCKET s, uint8_t* p, size_t n) {
  for (size_t nDone = 0; nDone < n;) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    // The five seconds start again with each piece received, so they limit a pause and not the
    // whole read.
    timeval tv = {5, 0};
    if (select(0, &set, nullptr, nullptr, &tv) <= 0) return false;
    const int k = recv(s, reinterpret_cast<char*>(p + nDone), int(n - nDone), 0);
    if (k <= 0) return false;
    nDone += size_t(k);
  }
  return true;
}
}  // namespace

void CFakeUpdateServer::Serve(SOCKET s) {
  ++m_nConnections;
  uint8_t aHead[8];
  FakeUpdate::Bytes vRequest;
  bool bValid = false;
  if (ReadExactly(s, aHead, 8)) {
    const size_t nCount = size_t(aHead[4] | (aHead[5] << 8));
    vRequest.assign(aHead, aHead + 8);
    // A count of 2 makes a request of 8 + 8 = 16 bytes. If the entries do not all arrive, the
    // record keeps this length, with zeros for what is missing.
    vRequest.resize(8 + 4 * nCount);
    if (nCount == 0 || ReadExactly(s, vRequest.data() + 8, 4 * nCount)) {
      // The checksum is taken with its own field zeroed, on a copy, so GetRequest still returns
      // the bytes as they came.
      FakeUpdate::Bytes v = vRequest;
      const uint16_t nStored = uint16_t(v[6] | (v[7] << 8));
      v[6] = v[7] = 0;
      bValid = v[0] == 3 && v[1] == 0xFF && FakeUpdate::Crc16(v.data(), v.size()) == nStored;
    }
  }
  FakeUpdate::Bytes vReply;
  EEnd eEnd;
  int64_t nCut;
  size_t nDripFrom;
  uint32_t nDripMs;
  {
    std::lock_guard<std::mutex> g(m_Lock);
    m_vRequest = vRequest;
    m_bValid = bValid;
    vReply = m_vReply;
    eEnd = m_eEnd;
    nCut = m_nCut;
    nDripFrom = m_nDripFrom;
    nDripMs = m_nDripMs;
  }
  size_t nSend = vReply.size();
  if (nCut >= 0 && size_t(nCut) < nSend) nSend = size_t(nCut);
  for (size_t nDone = 0; nDone < nSend;) {
    const bool bDrip = nDripMs > 0 && nDone >= nDripFrom;
    if (bDrip) {
      if (IsStopping()) return;
      Sleep(nDripMs);
    }
    // With 100 bytes to send and a drip from 40, the first 40 are offered together and the rest go
    // singly. A drip start at or past the end sends everything at once.
    const size_t nPiece = bDrip ? 1 : (nDripMs > 0 && nDripFrom < nSend ? nDripFrom : nSend) - nDone;
    const int k = send(s, reinterpret_cast<const char*>(vReply.data() + nDone), int(nPiece), 0);
    if (k <= 0) return;
    nDone += size_t(k);
  }
  if (eEnd == eStall) {
    // Hold the line until the client gives up or the fake closes.
    uint8_t b;
    while (!IsStopping()) {
      fd_set set;
      FD_ZERO(&set);
      FD_SET(s, &set);
      timeval tv = {0, 50000};
      const int n = select(0, &set, nullptr, nullptr, &tv);
      // Bytes from the client are read and dropped; zero or less means it has gone. The short
      // select timeout lets the loop notice a closing fake.
      if (n > 0 && recv(s, reinterpret_cast<char*>(&b), 1, 0) <= 0) break;
    }
  } else {
    shutdown(s, SD_SEND);
  }
}
