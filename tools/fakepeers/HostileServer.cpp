/*
 * Plays a misbehaving game and list server to a client under test. The stream thread takes one
 * connection at a time: DrawPlan chooses an episode, SendPrefix sends its well-framed part, then
 * the server either waits for the client to hang up or lets SendEnding break the stream, and the
 * outcome is logged. The list thread answers server-list requests with a good reply, a bad one or
 * none, and SendForeign sends unwanted datagrams on the caller's thread. Plans, logs and list
 * counts cross threads under m_Lock, while each of the three paths draws from its own generator.
 */
#include "HostileServer.h"

#include <cstring>

#include "HostileBytes.h"

using FakePeers::Bytes;
using FakePeers::Loopback;
using HostileBytes::Draw;

namespace {

// Relative weights of the episodes drawn after the first round, in EEpisode order.
const uint32_t kWeights[CHostileServer::eEpCount] = {4, 1, 1, 1, 1, 1, 1, 1, 1, 1};
// A slice of every wait, so that Close is seen soon.
const DWORD kSliceMs = 20;

void CloseSocket(SOCKET& h) {
  if (h != INVALID_SOCKET) closesocket(h);
  h = INVALID_SOCKET;
}

using PeerCodec::Decipher;

// These kinds send nothing that breaks the stream, so RunEpisode waits for the client to leave;
// the other kinds go on to SendEnding.
bool IsPassive(uint32_t nKind) {
  return nKind == CHostileServer::eEpValid || nKind == CHostileServer::eEpSilent || nKind == CHostileServer::eEpFlood;
}

}  // namespace

// One accepted connection on the stream thread: whole writes, and reads that frame the
// client's requests and answer notice requests between whole frames.
class CHostileServer::CConn {
 public:
  CConn(SOCKET h, const std::atomic<bool>& bStop, std::mt19937& rng)
      : m_h(h), m_bStop(bStop), m_Rng(rng), m_Reader(PeerCodec::kGameSignature, PeerCodec::kGameMaxPayload),
        m_nRequests(0), m_bBad(false), m_bGone(false) {}

  // False (and gone) when the connection refused the bytes.
  bool Write(const Bytes& v) {
    // send may take part of the bytes, so the loop goes on from nSent. An empty v sends nothing
    // and succeeds while the connection stands.
    for (size_t nSent = 0; nSent < v.size() && !m_bGone;) {
      const int n = send(m_h, reinterpret_cast<const char*>(&v[nSent]), static_cast<int>(v.size() - nSent), 0);
      if (n <= 0) m_bGone = true;
      else nSent += static_cast<size_t>(n);
    }
    return !m_bGone;
  }
  // Reads what arrives within nMs (answering when bAnswer); false once the client hung up.
  bool Poll(DWORD nMs, bool bAnswer) {
    // The first select waits up to nMs, later ones wait 0 and just drain what has arrived. The
    // wait goes into the microsecond field alone, so nMs has to stay below 1000; callers pass 0 or
    // kSliceMs.
    for (bool bFirst = true; !m_bGone; bFirst = false) {
      fd_set set;
      FD_ZERO(&set);
      FD_SET(m_h, &set);
      timeval tv = {0, bFirst ? static_cast<long>(nMs) * 1000 : 0};
      if (select(0, &set, 0, 0, &tv) <= 0) break;
      char aBuf[4096];
      const int n = recv(m_h, aBuf, sizeof(aBuf), 0);
      if (n <= 0) {
        m_bGone = true;
        break;
      }
      m_Reader.Feed(reinterpret_cast<const uint8_t*>(aBuf), static_cast<size_t>(n));
      Bytes payload;
      PeerCodec::CPeerReader::EResult eResult;
      // One recv can hold several requests or part of one, so whole frames are taken until the
      // reader has no more.
      while ((eResult = m_Reader.Next(payload)) == PeerCodec::CPeerReader::eFrame) {
        ++m_nRequests;
        const Bytes plain = Decipher(payload);
        if (bAnswer && plain.size() >= 8 && plain[0] == 16) Write(HostileBytes::Seal(Notice(), m_Rng));
      }
      // The loop above ends on eNeedMore or on a broken stream; the latter is remembered for the
      // log and does not close the connection.
      if (eResult != PeerCodec::CPeerReader::eNeedMore) m_bBad = true;
    }
    return !m_bGone;
  }
  // True when the client hung up within nMs.
  bool WaitGone(DWORD nMs, bool bAnswer) {
    // Counts slices instead of reading a clock: nMs of 50 gives at most three polls, at 0, 20 and
    // 40. A false result can also mean that Close was called.
    for (DWORD nWaited = 0; nWaited < nMs && !m_bStop.load() && Poll(kSliceMs, bAnswer);) nWaited += kSliceMs;
    return m_bGone;
  }
  // Closes the sending side, waits for the client's close, then closes.
  void CloseGracefully(DWORD nMs) {
    // The client still gets everything sent so far, then the end of the stream. Reading on until
    // it closes matters, since closing a socket with unread input can turn into a reset.
    shutdown(m_h, SD_SEND);
    WaitGone(nMs, false);
    CloseSocket(m_h);
  }
  // Drops the connection with a reset.
  void Reset() {
    // Linger on with a time of 0 makes closesocket drop unsent data and send a reset instead of a
    // normal close.
    linger l = {1, 0};
    setsockopt(m_h, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&l), sizeof(l));
    CloseSocket(m_h);
  }

  SOCKET m_h;
  const std::atomic<bool>& m_bStop;
  std::mt19937& m_Rng;
  PeerCodec::CPeerReader m_Reader;
  // Counts whole frames of any id, answered or not.
  uint32_t m_nRequests;
  bool m_bBad;
  // Once set, Write sends nothing and Poll reads nothing, so callers may go on without checking
  // each result.
  bool m_bGone;

 private:
  static Bytes Notice() {
    Bytes reply = FakePeers::MakePayload(17, 8 + 16);
    // Copies the 15 characters without the terminator; the 16th byte stays as MakePayload left it.
    std::memcpy(&reply[8], "notice of today", 15);
    return reply;
  }
};

CHostileServer::CHostileServer()
    : m_hListen(INVALID_SOCKET), m_hList(INVALID_SOCKET), m_hForeign(INVALID_SOCKET), m_bStop(false),
      m_NextPlan(), m_bWaiting(false), m_ListCounts(), m_nPrefixSent(0) {}

// Destroying a std::thread that is still joinable ends the program, so Close has to join both
// first.
CHostileServer::~CHostileServer() { Close(); }

// Fails when already open. If any socket step fails, all three handles are closed and reset, so a
// later Open can try again.
bool CHostileServer::Open(uint16_t nPort, uint32_t nSeed) {
  if (m_hListen != INVALID_SOCKET) return false;
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
  m_hListen = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  m_hList = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  m_hForeign = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  // The list socket shares its port with the client's datagram socket bound to "any".
  BOOL bOn = TRUE;
  // Address reuse has to be set before bind to have an effect on it.
  setsockopt(m_hListen, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&bOn), sizeof(bOn));
  setsockopt(m_hList, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&bOn), sizeof(bOn));
  const sockaddr_in sa = Loopback(nPort), foreign = Loopback(static_cast<uint16_t>(nPort + 1));
  if (m_hListen == INVALID_SOCKET || m_hList == INVALID_SOCKET || m_hForeign == INVALID_SOCKET ||
      bind(m_hListen, reinterpret_cast<const sockaddr*>(&sa), sizeof(sa)) != 0 || listen(m_hListen, 4) != 0 ||
      bind(m_hList, reinterpret_cast<const sockaddr*>(&sa), sizeof(sa)) != 0 ||
      bind(m_hForeign, reinterpret_cast<const sockaddr*>(&foreign), sizeof(foreign)) != 0) {
    CloseSocket(m_hListen);
    CloseSocket(m_hList);
    CloseSocket(m_hForeign);
    return false;
  }
  // Separate generators keep the two threads and the caller of SendForeign from racing on one.
  // Seeds, first kinds and m_bStop must be set before the threads start, because these read them
  // without the lock.
  m_StreamRng.seed(nSeed);
  m_ListRng.seed(nSeed ^ 0x5A5A5A5Au);
  m_ForeignRng.seed(nSeed + 0x3C3C3C3Cu);
  m_vFirstKinds.clear();
  for (uint32_t i = 0; i < eEpCount; ++i) m_vFirstKinds.push_back(i);
  // Shuffles from the top down, swapping entry i with one of 0 to i, so the first round still
  // holds each kind exactly once.
  for (uint32_t i = eEpCount - 1; i > 0; --i) std::swap(m_vFirstKinds[i], m_vFirstKinds[Draw(m_StreamRng, 0, i)]);
  m_bStop = false;
  m_StreamThread = std::thread(&CHostileServer::ServeStream, this);
  m_ListThread = std::thread(&CHostileServer::ServeList, this);
  return true;
}

void CHostileServer::Close() {
  // Set before the sockets close, so that ServeList takes the failed receive as the end and a
  // waiting episode stops at its next slice.
  m_bStop = true;
  // Closing the listening sockets ends the blocking accept and receive.
  if (m_hListen != INVALID_SOCKET) closesocket(m_hListen);
  if (m_hList != INVALID_SOCKET) closesocket(m_hList);
  if (m_StreamThread.joinable()) m_StreamThread.join();
  if (m_ListThread.joinable()) m_ListThread.join();
  // The handles are reset after the joins, since both threads read them without the lock. A second
  // Close then finds nothing to do.
  m_hListen = m_hList = INVALID_SOCKET;
  CloseSocket(m_hForeign);
}

// True while the server waits in accept, when plan is the episode that the next connection will
// get. On false, plan may be the one now running.
bool CHostileServer::GetNextPlan(SPlan& plan) {
  std::lock_guard<std::mutex> guard(m_Lock);
  plan = m_NextPlan;
  return m_bWaiting;
}

std::vector<CHostileServer::SLog> CHostileServer::GetLogs() {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_vLogs;
}

CHostileServer::SListCounts CHostileServer::GetListCounts() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_ListCounts;
}

// The first eEpCount episodes follow the shuffled list, so each kind comes up early; later ones
// are drawn by weight.
CHostileServer::SPlan CHostileServer::DrawPlan(uint32_t nIndex) {
  SPlan plan = {nIndex, 0, 0, 0};
  if (nIndex < m_vFirstKinds.size()) {
    plan.s_nKind = m_vFirstKinds[nIndex];
  } else {
    uint32_t nTotal = 0;
    for (uint32_t w : kWeights) nTotal += w;
    // The weights add up to 13. A pick of 0 to 3 stays at kind 0; a pick of 5 loses 4, then 1, and
    // stops at kind 2. Since the pick is below the total, the loop ends inside the table.
    uint32_t nPick = Draw(m_StreamRng, 0, nTotal - 1);
    while (nPick >= kWeights[plan.s_nKind]) nPick -= kWeights[plan.s_nKind++];
  }
  switch (plan.s_nKind) {
    case eEpValid:
      plan.s_nMarked = Draw(m_StreamRng, 1, 12);
      plan.s_nRefused = Draw(m_StreamRng, 0, 3);
      break;
    case eEpSilent: break;
    case eEpFlood:
      // Gives 1088 to 1424 marked frames.
      plan.s_nMarked = 1024 + Draw(m_StreamRng, 64, 400);
      plan.s_nRefused = Draw(m_StreamRng, 0, 2);
      break;
    default:
      plan.s_nMarked = Draw(m_StreamRng, 0, 6);
      plan.s_nRefused = Draw(m_StreamRng, 0, 2);
      break;
  }
  return plan;
}

// The plan is published before accept, so a test can learn what awaits the client before it
// connects. The lock is not held during accept or the episode, which would block the getters.
// Closing the listening socket makes accept fail and ends the thread.
void CHostileServer::ServeStream() {
  for (uint32_t nIndex = 0; !m_bStop.load(); ++nIndex) {
    const SPlan plan = DrawPlan(nIndex);
    {
      std::lock_guard<std::mutex> guard(m_Lock);
      m_NextPlan = plan;
      m_bWaiting = true;
    }
    SOCKET hClient = accept(m_hListen, 0, 0);
    {
      std::lock_guard<std::mutex> guard(m_Lock);
      m_bWaiting = false;
    }
    if (hClient == INVALID_SOCKET) return;
    SLog log = {plan, 0, false, false, false};
    RunEpisode(hClient, plan, log);
    std::lock_guard<std::mutex> guard(m_Lock);
    m_vLogs.push_back(log);
  }
}

void CHostileServer::RunEpisode(SOCKET hClient, const SPlan& plan, SLog& log) {
  CConn conn(hClient, m_bStop, m_StreamRng);
  const bool bAnswer = plan.s_nKind != eEpSilent;
  // Stores the index plus one, so 0 means that no prefix has gone out yet. An episode whose client
  // left during the prefix does not update it.
  if (SendPrefix(conn, plan)) m_nPrefixSent = plan.s_nIndex + 1;
  if (IsPassive(plan.s_nKind)) {
    // The time running out and a call to Close both end here, and both are logged as closed by the
    // server.
    if (!conn.WaitGone(kIdleLimitMs, bAnswer)) {
      log.s_bServerClosed = true;
      conn.CloseGracefully(kHangUpMs);
    }
  } else {
    SendEnding(conn, plan, log);
  }
  log.s_nRequests = conn.m_nRequests;
  log.s_bClientBad = conn.m_bBad;
  // Needed where the client hung up first; after CloseGracefully or Reset the handle is already
  // invalid and this does nothing.
  CloseSocket(conn.m_h);
}

bool CHostileServer::SendPrefix(CConn& conn, const SPlan& plan) {
  // The refused frames go anywhere but last, so the last marked frame closes the prefix.
  std::vector<Bytes> vFrames;
  for (uint32_t i = 0; i < plan.s_nMarked; ++i)
    vFrames.push_back(HostileBytes::Seal(HostileBytes::MarkedPayload(plan.s_nIndex, i, m_StreamRng), m_StreamRng));
  for (uint32_t i = 0; i < plan.s_nRefused; ++i) {
    // Inserting at 0 to size - 1 puts the frame before an existing one: with 3 frames, position 2
    // is still ahead of the last. Without marked frames the first refused one goes in at 0.
    const size_t nAt = vFrames.empty() ? 0 : Draw(m_StreamRng, 0, static_cast<uint32_t>(vFrames.size()) - 1);
    vFrames.insert(vFrames.begin() + nAt, HostileBytes::RefusedFrame(m_StreamRng));
  }
  const bool bAnswer = plan.s_nKind != eEpSilent;
  if (plan.s_nKind == eEpFlood) {
    // Many frames per write: the client reads faster than the ring is drained.
    for (size_t i = 0; i < vFrames.size(); i += 64) {
      Bytes batch;
      for (size_t j = i; j < vFrames.size() && j < i + 64; ++j) batch.insert(batch.end(), vFrames[j].begin(), vFrames[j].end());
      if (!conn.Write(batch)) return false;
      // Takes in the client's requests between batches and answers them there, where no frame is
      // half sent.
      conn.Poll(0, bAnswer);
    }
    return !conn.m_bGone;
  }
  for (const Bytes& frame : vFrames) {
    // One to three writes per frame, so that frames arrive in pieces.
    const uint32_t nPieces = Draw(m_StreamRng, 1, 3);
    size_t nAt = 0;
    for (uint32_t p = 1; p <= nPieces; ++p) {
      // A cut may fall on the previous one, which makes an empty piece: ends of 30, 30 and 100 in
      // a 100-byte frame write 30, 0 and 70 bytes. The last piece always reaches the end.
      const size_t nEnd = p == nPieces ? frame.size() : Draw(m_StreamRng, static_cast<uint32_t>(nAt), static_cast<uint32_t>(frame.size()));
      if (!conn.Write(Bytes(frame.begin() + nAt, frame.begin() + nEnd))) return false;
      nAt = nEnd;
      if (p < nPieces) Sleep(Draw(m_StreamRng, 0, 1));
    }
    // Polling has to stay outside the piece loop: a notice answer written between two pieces would
    // land inside the frame and break the stream.
    if (!conn.Poll(0, bAnswer)) return false;
  }
  return true;
}

// Runs even when the client left during the prefix; s_bHostileSent then stays false. From here on
// requests are read but not answered, so no notice reply mixes with the breaking bytes.
void CHostileServer::SendEnding(CConn& conn, const SPlan& plan, SLog& log) {
  Bytes bytes;
  switch (plan.s_nKind) {
    case eEpOversize: bytes = HostileBytes::OversizeHeader(m_StreamRng); break;
    case eEpBadSignature: bytes = HostileBytes::BadSignature(m_StreamRng); break;
    case eEpBadCipher: bytes = HostileBytes::BadCipher(m_StreamRng); break;
    case eEpShortPayload: bytes = HostileBytes::ShortPayload(m_StreamRng); break;
    // The prefix used serials 0 to s_nMarked - 1, so the lying frame takes the next one. With 4
    // marked frames it carries 0x80000004 and the frames behind it start at 0x80000005.
    case eEpLyingLength: bytes = HostileBytes::LyingLength(plan.s_nIndex, plan.s_nMarked, m_StreamRng); break;
    default: bytes = HostileBytes::Truncated(plan.s_nIndex, plan.s_nMarked, m_StreamRng); break;
  }
  log.s_bHostileSent = !conn.m_bGone && conn.Write(bytes);
  if (plan.s_nKind == eEpLyingLength) {
    // Whole frames behind the lie, for the client to misread.
    for (uint32_t i = 1, n = Draw(m_StreamRng, 2, 5); i <= n && !conn.m_bGone; ++i) {
      const uint32_t nSerial = (plan.s_nMarked + i) | HostileBytes::kSerialAfterBreak;
      conn.Write(HostileBytes::Seal(HostileBytes::MarkedPayload(plan.s_nIndex, nSerial, m_StreamRng), m_StreamRng));
    }
  }
  if (plan.s_nKind == eEpTruncatedClose) {
    Sleep(Draw(m_StreamRng, 0, 20));
    log.s_bServerClosed = true;
    conn.CloseGracefully(kHangUpMs);
    return;
  }
  if (plan.s_nKind == eEpResetMidFrame) {
    // A reset can discard bytes the client has not read yet, so after this ending it may have seen
    // less than was sent.
    Sleep(Draw(m_StreamRng, 0, 10));
    log.s_bServerClosed = true;
    conn.Reset();
    return;
  }
  // For the remaining kinds s_bServerClosed stays false when the client drops the connection
  // itself within kHangUpMs.
  if (!conn.WaitGone(kHangUpMs, false)) {
    log.s_bServerClosed = true;
    conn.CloseGracefully(kHangUpMs);
  }
}

// Handles one datagram at a time with a new reader, so remains of a damaged one cannot affect the
// next. Datagrams that are not exactly one whole frame are ignored and not counted.
void CHostileServer::ServeList() {
  static uint8_t aBuf[PeerCodec::kGameMaxPayload + PeerCodec::kFrameOverhead];
  for (;;) {
    sockaddr_in from;
    int nFrom = sizeof(from);
    const int n =
        recvfrom(m_hList, reinterpret_cast<char*>(aBuf), sizeof(aBuf), 0, reinterpret_cast<sockaddr*>(&from), &nFrom);
    if (n < 0) {
      // A reply that found no client comes back as a reset on the next receive.
      if (!m_bStop.load() && (WSAGetLastError() == WSAECONNRESET || WSAGetLastError() == WSAEMSGSIZE)) continue;
      return;
    }
    PeerCodec::CPeerReader reader(PeerCodec::kGameSignature, PeerCodec::kGameMaxPayload);
    reader.Feed(aBuf, static_cast<size_t>(n));
    Bytes payload;
    if (reader.Next(payload) != PeerCodec::CPeerReader::eFrame || reader.Held() != 0) continue;
    const Bytes plain = Decipher(payload);
    // AnswerList reads a 16-byte address at +24, so a request needs at least 24 + 16 = 40 bytes.
    if (plain.size() >= 40 && plain[0] == 1) AnswerList(plain, from);
  }
}

void CHostileServer::AnswerList(const Bytes& request, const sockaddr_in& from) {
  // The request names the client's own address at +12: the answer goes there.
  sockaddr_in to = from;
  if (FakePeers::GetU32(&request[12]) == 2) std::memcpy(&to, &request[24], sizeof(to));
  // Picks 0 to 5 give a valid reply, 6 and 7 a damaged or refused one, and 8 and 9 leave the
  // datagram empty, which means no answer.
  const uint32_t nPick = Draw(m_ListRng, 0, 9);
  Bytes datagram;
  if (nPick < 6) {
    Bytes reply = FakePeers::MakePayload(2, 12);
    reply[8] = request[8];
    datagram = HostileBytes::Seal(reply, m_ListRng);
  } else if (nPick < 8) {
    datagram = Draw(m_ListRng, 0, 1) ? HostileBytes::DamagedDatagram(m_ListRng) : HostileBytes::RefusedListDatagram(m_ListRng);
  }
  {
    // Counted before sending, so a test whose client already has the reply finds it in the counts.
    std::lock_guard<std::mutex> guard(m_Lock);
    ++m_ListCounts.s_nRequests;
    if (datagram.empty()) ++m_ListCounts.s_nSilent;
    else if (nPick < 6) ++m_ListCounts.s_nValid;
    else ++m_ListCounts.s_nBad;
  }
  if (!datagram.empty())
    sendto(m_hList, reinterpret_cast<const char*>(datagram.data()), static_cast<int>(datagram.size()), 0,
           reinterpret_cast<const sockaddr*>(&to), sizeof(to));
}

// Sends from the foreign socket's port, one above the list server's, and returns how many
// datagrams were handed over whole. The generator and socket are used without the lock, so calls
// must not overlap each other or Close.
uint32_t CHostileServer::SendForeign(uint32_t nCount, const char* pIp, uint16_t nPort) {
  sockaddr_in to = Loopback(nPort);
  to.sin_addr.s_addr = inet_addr(pIp);
  uint32_t nSent = 0;
  for (uint32_t i = 0; i < nCount; ++i) {
    const Bytes v = Draw(m_ForeignRng, 0, 1) ? HostileBytes::DamagedDatagram(m_ForeignRng)
                                             : HostileBytes::ForgedDatagram(m_ForeignRng);
    if (sendto(m_hForeign, reinterpret_cast<const char*>(v.data()), static_cast<int>(v.size()), 0,
               reinterpret_cast<const sockaddr*>(&to), sizeof(to)) == static_cast<int>(v.size()))
      ++nSent;
  }
  return nSent;
}
