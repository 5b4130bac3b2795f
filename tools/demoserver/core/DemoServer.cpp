/*
 * Serves the rules over loopback sockets: stream links for the game servers and one datagram
 * socket for the list server. Init() binds the sockets, Start() launches the serving thread, and
 * Stop() joins it before closing them. Each turn of the thread handles drop requests and clock
 * ticks, waits on the sockets, then reads, answers, records and routes. The link table belongs to
 * that thread while it runs. Other threads reach it only through the stop flag, the drop request
 * and the log, which has its own lock.
 */
#include "DemoServer.h"

#include <chrono>
#include <cstring>

using PeerCodec::Bytes;
using PeerCodec::CPeerReader;

namespace {

// How long the serving thread waits before it looks at the stop flag again.
const uint32_t kTurnMs = 20;
// Stream links served at once; more are closed at once.
const size_t kMaxLinks = 64;
// Tries at a port free on every address when the caller leaves the choice.
const int kPortTries = 20;
// Zero already means that no drop is pending, so dropping all links needs a value of its own.
const uint32_t kDropAll = 0xFFFFFFFFu;
// The password fields of the login and the create-room requests, zeroed wherever the
// server keeps a payload.
struct SSecret {
  // The message id that selects the entry, then the start and width of the field in the payload.
  uint8_t s_nId;
  size_t s_nAt, s_nWidth;
};
// The login's entry must match the password offset and width that DemoRules.cpp reads: 21 and 13.
const SSecret kSecrets[] = {{3, 21, 13}, {59, 33, 13}};

// v is plain itself or its enciphered copy, whose first byte does not tell the message.
void WipePassword(Bytes& v, const Bytes& plain) {
  // The message id below is read from plain[0], which an empty payload does not have.
  if (plain.empty()) return;
  for (const SSecret& k : kSecrets) {
    if (plain[0] != k.s_nId) continue;
    // The second bound covers a truncated payload, which is wiped as far as it reaches.
    for (size_t i = k.s_nAt; i < k.s_nAt + k.s_nWidth && i < v.size(); ++i) {
      // Writing through a volatile pointer keeps the compiler from removing stores that nothing
      // reads afterwards.
      volatile uint8_t* p = &v[i];
      *p = 0;
    }
  }
}

}  // namespace

// Link numbers start at 1 because 0 stands for a datagram or for no asking link.
CDemoServer::CDemoServer()
    : m_Rules(), m_hDatagram(DemoSocket::kInvalid), m_nListServer(0), m_vListeners(), m_vLinks(), m_nNextLink(1),
      m_vFailed(), m_Clock(), m_nPort(0),
      m_strError(), m_Thread(), m_bStop(false), m_nDrop(0), m_pSink(0), m_pSinkContext(0), m_Lock(), m_Changed(),
      m_vLog() {}

CDemoServer::~CDemoServer() { Stop(); }

// The rules are initialised twice: first so that Bind() can read the server list, then with the
// bound port, which goes into friends' addresses.
int CDemoServer::Init(const SDemoWorld& world, uint16_t nPort) {
  Stop();
  m_strError.clear();
  if (!DemoSocket::Startup()) {
    m_strError = "CDemoServer::Init: no sockets on this system";
    return 0;
  }
  if (!m_Rules.Init(world, nPort)) return 0;
  // A port named by the caller gets one try. With 0, each try lets the system pick a new port,
  // because the one it picked may be taken on another server's address.
  for (int nTry = 0; nTry < (nPort ? 1 : kPortTries); ++nTry)
    if (Bind(nPort)) return m_Rules.Init(world, m_nPort);
  Release();
  return 0;
}

// Every server shares one port number on its own address. A failure at any socket releases those
// already opened.
int CDemoServer::Bind(uint16_t nPort) {
  Release();
  const std::vector<SDemoServer>& v = m_Rules.GetWorld().s_vServers;
  uint16_t nAt = nPort;
  // The first listener picks the port when the caller did not; every other socket takes it.
  for (size_t i = 0; i < v.size(); ++i) {
    // A server without capacity gets no listener, so connections to it are not accepted.
    if (v[i].s_nType != eDemoGame || v[i].s_nCapacity == 0) continue;
    uint16_t nBound = 0;
    SListener l = {DemoSocket::Listen(DemoWorld::LoopbackAddress(v[i].s_strHost), nAt, &nBound), i};
    if (l.s_hSocket == DemoSocket::kInvalid) {
      m_strError = "CDemoServer::Init: listen on " + v[i].s_strHost + " failed";
      Release();
      return 0;
    }
    // If the first listener was given 40001, the remaining listeners and the datagram socket must
    // all bind 40001.
    nAt = nBound;
    m_vListeners.push_back(l);
  }
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i].s_nType != eDemoList) continue;
    m_hDatagram = DemoSocket::Bind(DemoWorld::LoopbackAddress(v[i].s_strHost), nAt);
    m_nListServer = i;
    // A port of 0 here means that no listener was opened and the caller named none, so there is no
    // shared port to use.
    if (m_hDatagram == DemoSocket::kInvalid || nAt == 0) {
      m_strError = "CDemoServer::Init: bind of the list server on " + v[i].s_strHost + " failed";
      Release();
      return 0;
    }
    break;
  }
  // A nonzero port marks the server as bound; Start() tests it and Release() clears it.
  m_nPort = nAt;
  return 1;
}

// Returns 0 when the thread already runs or nothing is bound, which includes the time after Stop()
// until the next Init().
int CDemoServer::Start() {
  if (m_Thread.joinable() || m_nPort == 0) return 0;
  m_bStop = false;
  m_Thread = std::thread(&CDemoServer::Serve, this);
  return 1;
}

// The thread must be joined before Release(), since it uses the sockets and the link table without
// a lock. Calling this again does no harm.
void CDemoServer::Stop() {
  m_bStop = true;
  if (m_Thread.joinable()) m_Thread.join();
  Release();
}

void CDemoServer::Release() {
  m_vFailed.clear();
  DemoSocket::Close(&m_hDatagram);
  for (SListener& l : m_vListeners) DemoSocket::Close(&l.s_hSocket);
  m_vListeners.clear();
  for (SLink& link : m_vLinks) CloseLink(link);
  m_vLinks.clear();
  m_nPort = 0;
}

// Record() calls the sink on the serving thread and reads these fields without a lock, so set them
// before Start().
void CDemoServer::SetLogSink(FLogSink pSink, void* pContext) {
  m_pSink = pSink;
  m_pSinkContext = pContext;
}

std::vector<SDemoLogEntry> CDemoServer::GetLog() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_vLog;
}

// nCount is the log's total length, not the number of new entries. False means that the time ran
// out first.
bool CDemoServer::WaitLog(size_t nCount, uint32_t nMs) const {
  std::unique_lock<std::mutex> lock(m_Lock);
  return m_Changed.wait_for(lock, std::chrono::milliseconds(nMs), [&] { return m_vLog.size() >= nCount; });
}

// Returns the entry's index, or -1 on timeout. Entries without a payload, such as opened links and
// ticks, are passed over. To wait for the next such message, pass the index plus one as nFrom.
int CDemoServer::WaitMessage(uint8_t nId, uint32_t nMs, size_t nFrom) const {
  std::unique_lock<std::mutex> lock(m_Lock);
  int nFound = -1;
  m_Changed.wait_for(lock, std::chrono::milliseconds(nMs), [&] {
    for (size_t i = nFrom; i < m_vLog.size(); ++i)
      if (m_vLog[i].s_nId == nId && !m_vLog[i].s_vPayload.empty()) {
        nFound = static_cast<int>(i);
        return true;
      }
    return false;
  });
  return nFound;
}

// Only leaves a request that the serving thread picks up in its next turn; a second call before
// then replaces the first.
void CDemoServer::DropLinks(uint32_t nServerId) { m_nDrop = nServerId ? nServerId : kDropAll; }

namespace {
// The steady clock does not jump when the system time is changed, so ticks keep their pace.
uint64_t NowMs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch()).count());
}
}  // namespace

// The handles are gathered as datagram, listeners, links, and k walks vReady in the same order
// below. Changing one order without the other would serve the wrong socket.
void CDemoServer::Serve() {
  std::vector<DemoSocket::Handle> vHandles;
  std::vector<bool> vReady;
  m_Clock.Start(NowMs());
  while (!m_bStop.load()) {
    DropRequested();
    Ticks();
    vHandles.clear();
    if (m_hDatagram != DemoSocket::kInvalid) vHandles.push_back(m_hDatagram);
    for (const SListener& l : m_vListeners) vHandles.push_back(l.s_hSocket);
    for (const SLink& link : m_vLinks) vHandles.push_back(link.s_hSocket);
    if (!DemoSocket::Wait(vHandles, kTurnMs, &vReady)) {
      // Without this pause a wait that fails at once would turn the loop into a busy one.
      std::this_thread::sleep_for(std::chrono::milliseconds(kTurnMs));
      continue;
    }
    size_t k = 0;
    if (m_hDatagram != DemoSocket::kInvalid && vReady[k++]) ServeDatagram();
    for (size_t i = 0; i < m_vListeners.size(); ++i)
      if (vReady[k++]) ServeAccept(i);
    // Links accepted in this turn come after the handles that were waited on.
    const size_t nWaited = vHandles.size() - k;
    // nLink counts the waited handles and i the table's places. If B of A, B, C ends, i stays at
    // 1, where C now is, while nLink moves on to C's flag at 2.
    for (size_t i = 0, nLink = 0; nLink < nWaited; ++nLink) {
      if (vReady[k + nLink] && !ServeLink(m_vLinks[i])) EndLink(i, 0);
      else ++i;
    }
    // Links that a send to them failed on, in this turn or an earlier answer.
    while (!m_vFailed.empty()) {
      // Ending a link tells other members, and those sends can fail too, hence the loop until the
      // list is empty. A number listed twice finds no link the second time.
      const uint32_t nFailed = m_vFailed.back();
      m_vFailed.pop_back();
      for (size_t i = 0; i < m_vLinks.size(); ++i)
        if (m_vLinks[i].s_nLink == nFailed) EndLink(i, "send failed");
    }
  }
}

// Plays every tick that has come due, so a slow turn is caught up instead of losing steps. The
// asking link is 0, as no client asked.
void CDemoServer::Ticks() {
  std::vector<CDemoRules::SAnswer> vAnswers;
  for (uint32_t n = m_Clock.Due(NowMs()); n > 0; --n) {
    m_Rules.Tick(m_Clock.Next(), &vAnswers);
    for (const CDemoRules::SAnswer& a : vAnswers) {
      Bytes none;
      Record(m_nListServer, none, a);
      Route(a, 0);
    }
  }
}

void CDemoServer::EndLink(size_t i, const char* pWhy) {
  // The number and server are copied because the entry is erased before the rules are told; their
  // answers then no longer go to this link. The copy's reader is already deleted and must not be
  // used.
  const SLink link = m_vLinks[i];
  CloseLink(m_vLinks[i]);
  m_vLinks.erase(m_vLinks.begin() + static_cast<std::ptrdiff_t>(i));
  CDemoRules::SAnswer answer;
  m_Rules.Closed(link.s_nLink, &answer);
  if (answer.s_strLog.empty()) return;
  if (pWhy) answer.s_strLog += std::string(" (") + pWhy + ")";
  Bytes none;
  Record(link.s_nServer, none, answer);
  Route(answer, 0);
}

// Destinations are resolved at sending time, one payload after another, so a receiver may have
// gone since the answer was made.
void CDemoServer::Route(const CDemoRules::SAnswer& answer, uint32_t nAsker) {
  std::vector<uint32_t> vTo;
  for (const SDemoRouted& r : answer.s_vOut) {
    if (!m_Rules.Resolve(r.s_Dest, nAsker, &vTo)) {
      CDemoRules::SAnswer gone;
      gone.s_strLog = DemoRules::Format("%u to %s %u has gone: skipped", r.s_vPayload.empty() ? 0u : r.s_vPayload[0],
                                        DemoRoute::Name(r.s_Dest.s_nRoute), r.s_Dest.s_nId);
      Bytes none;
      Record(m_nListServer, none, gone);
      continue;
    }
    // Framed once, as every receiver gets the same bytes. A failed send only notes the link's
    // number: erasing it here would upset callers that are walking the table.
    const Bytes frame = PeerCodec::Frame(r.s_vPayload);
    for (uint32_t nTo : vTo)
      for (SLink& link : m_vLinks)
        if (link.s_nLink == nTo && link.s_hSocket != DemoSocket::kInvalid &&
            !DemoSocket::SendAll(link.s_hSocket, frame.data(), frame.size()))
          m_vFailed.push_back(nTo);
  }
}

void CDemoServer::ServeAccept(size_t nListener) {
  SLink link = {m_nNextLink, DemoSocket::Accept(m_vListeners[nListener].s_hSocket), m_vListeners[nListener].s_nServer, 0};
  if (link.s_hSocket == DemoSocket::kInvalid) return;
  // Accepted first and then closed, so the client sees an end at once instead of waiting in the
  // queue.
  if (m_vLinks.size() >= kMaxLinks) {
    DemoSocket::Close(&link.s_hSocket);
    return;
  }
  ++m_nNextLink;
  // The link owns its reader through a plain pointer, and copies of SLink share it; CloseLink()
  // deletes it.
  link.s_pReader = new CPeerReader(PeerCodec::kGameSignature, PeerCodec::kGameMaxPayload);
  m_vLinks.push_back(link);
  // The run command's script waits for this line before the login box opens.
  CDemoRules::SAnswer opened;
  opened.s_strLog = std::to_string(m_Rules.GetWorld().s_vServers[link.s_nServer].s_nId) + " link opened";
  Bytes none;
  Record(link.s_nServer, none, opened);
}

// False asks the caller to end the link; this method does not remove it from the table itself.
bool CDemoServer::ServeLink(SLink& link) {
  uint8_t aBuf[4096];
  const int n = DemoSocket::Receive(link.s_hSocket, aBuf, sizeof(aBuf));
  if (n <= 0) return false;
  link.s_pReader->Feed(aBuf, static_cast<size_t>(n));
  const SDemoServer& server = m_Rules.GetWorld().s_vServers[link.s_nServer];
  Bytes payload;
  CPeerReader::EResult eResult;
  // One receive may bring several frames or only part of one. Complete frames are answered in
  // order, and the rest stays in the reader for the next turn.
  while ((eResult = link.s_pReader->Next(payload)) == CPeerReader::eFrame) {
    Bytes plain = PeerCodec::Decipher(payload);
    WipePassword(payload, plain);
    CDemoRules::SAnswer answer;
    m_Rules.Answer(link.s_nLink, server, plain, &answer);
    // Record() wipes the password in plain, so it has to follow Answer(), which still compares it.
    Record(link.s_nServer, plain, answer);
    const uint32_t nLink = link.s_nLink;  // Route may not touch the link table, but reads it
    Route(answer, nLink);
    for (uint32_t nFailed : m_vFailed)
      if (nFailed == nLink) return false;
  }
  if (eResult == CPeerReader::eNeedMore) return true;
  CDemoRules::SAnswer broken;
  broken.s_strLog = std::to_string(server.s_nId) + " stream broken (bad frame), link closed";
  Bytes none;
  Record(link.s_nServer, none, broken);
  return false;
}

void CDemoServer::ServeDatagram() {
  std::vector<uint8_t> vBuf(PeerCodec::kGameMaxPayload + PeerCodec::kFrameOverhead);
  uint32_t nFrom = 0;
  uint16_t nFromPort = 0;
  const int n = DemoSocket::ReceiveFrom(m_hDatagram, vBuf.data(), vBuf.size(), &nFrom, &nFromPort);
  if (n < 0) return;
  const SDemoServer& server = m_Rules.GetWorld().s_vServers[m_nListServer];
  CPeerReader reader(PeerCodec::kGameSignature, PeerCodec::kGameMaxPayload);
  reader.Feed(vBuf.data(), static_cast<size_t>(n));
  Bytes payload;
  CDemoRules::SAnswer answer;
  // Exactly one frame is accepted: an incomplete one, or bytes held after it, discard the
  // datagram.
  if (reader.Next(payload) != CPeerReader::eFrame || reader.Held() != 0) {
    answer.s_strLog = std::to_string(server.s_nId) + " datagram of " + std::to_string(n) + " bytes is not one frame";
    Bytes none;
    Record(m_nListServer, none, answer);
    return;
  }
  Bytes plain = PeerCodec::Decipher(payload);
  m_Rules.Answer(0, server, plain, &answer);
  // The sender's address stands unless the request names a usable one, because ReplyAddress()
  // leaves its outputs alone on failure.
  uint32_t nTo = nFrom;
  uint16_t nToPort = nFromPort;
  CDemoRules::ReplyAddress(plain, &nTo, &nToPort);
  Record(m_nListServer, plain, answer);
  if ((nTo >> 24) != 127) return;
  for (const SDemoRouted& r : answer.s_vOut) {
    // The list server answers only the asker, at the address its request names.
    if (r.s_Dest.s_nRoute != eRouteAsker) continue;
    const Bytes frame = PeerCodec::Frame(r.s_vPayload);
    DemoSocket::SendTo(m_hDatagram, frame.data(), frame.size(), nTo, nToPort);
  }
}

// nServer is an index into the world's server list, not the server's number. The caller's payload
// is wiped in place before the sink or the log gets anything.
void CDemoServer::Record(size_t nServer, Bytes& plain, const CDemoRules::SAnswer& answer) {
  WipePassword(plain, plain);
  if (m_pSink) m_pSink(answer.s_strLog, m_pSinkContext);
  SDemoLogEntry e;
  e.s_nServer = m_Rules.GetWorld().s_vServers[nServer].s_nId;
  e.s_nId = plain.size() >= 8 ? plain[0] : 0;
  e.s_vPayload = plain;
  e.s_strText = answer.s_strLog;
  {
    // The lock covers only the append; the sink has run before it, so a sink may read the log
    // without blocking itself.
    std::lock_guard<std::mutex> guard(m_Lock);
    m_vLog.push_back(e);
  }
  m_Changed.notify_all();
}

// Clears the pointer after deleting, so closing the same entry twice is harmless.
void CDemoServer::CloseLink(SLink& link) {
  DemoSocket::Close(&link.s_hSocket);
  delete link.s_pReader;
  link.s_pReader = 0;
}

void CDemoServer::DropRequested() {
  // Reads and clears in one step, so a request made at the same moment is either taken now or kept
  // for the next turn.
  const uint32_t nDrop = m_nDrop.exchange(0);
  if (nDrop == 0) return;
  for (size_t i = 0; i < m_vLinks.size();) {
    const SDemoServer& s = m_Rules.GetWorld().s_vServers[m_vLinks[i].s_nServer];
    if (nDrop != kDropAll && s.s_nId != nDrop) {
      ++i;
      continue;
    }
    CDemoRules::SAnswer dropped;
    dropped.s_strLog = std::to_string(s.s_nId) + " link dropped";
    Bytes none;
    Record(m_vLinks[i].s_nServer, none, dropped);
    // Erases entry i, so the index does not advance. The drop is recorded first and comes before
    // the session's departure in the log.
    EndLink(i, 0);
  }
}
