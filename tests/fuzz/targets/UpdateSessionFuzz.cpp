// Fuzz target of the update session: the server's whole reply stream, handed over in the
// piece sizes the input's first bytes pick, through every state until the session is done.
// With bit 0 of the first byte set, each header block received gets the reply marker and
// its own header CRC, so the fuzzer reaches the data, count and verify states. Asserts:
// no sanitizer report; the session ends within a bounded number of steps.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "UpdateProtocol.h"
#include "UpdateSession.h"

namespace {

struct SStream {
  const uint8_t* s_p;
  size_t s_nLeft;
  uint8_t s_nPiece;
  bool s_bFixHeaders;
};

class CFuzzLink : public IUpdateLink {
 public:
  explicit CFuzzLink(SStream* pStream) : m_pStream(pStream) {}
  int32_t Create(uint32_t, uint32_t) override { return 0; }
  int32_t Connect() override { return 0; }
  EResult Send(const uint8_t*, int32_t n, uint32_t, int32_t* pMoved, int32_t*) override {
    *pMoved = n;
    return eDone;
  }
  EResult Recv(uint8_t* p, int32_t n, uint32_t, int32_t* pMoved, int32_t*) override {
    if (m_pStream->s_nLeft == 0) return eClosed;
    size_t nTake = size_t(n) < m_pStream->s_nLeft ? size_t(n) : m_pStream->s_nLeft;
    if (m_pStream->s_nPiece && nTake > m_pStream->s_nPiece) nTake = m_pStream->s_nPiece;
    std::memcpy(p, m_pStream->s_p, nTake);
    m_pStream->s_p += nTake;
    m_pStream->s_nLeft -= nTake;
    if (m_pStream->s_bFixHeaders && n == kReplyHeaderBytes && nTake == size_t(n)) {
      SReplyHeader h;
      ReadReplyHeader(p, &h);
      h.s_dwMarker = kReplyMarker;
      WriteReplyHeader(h, p);
      h.s_wHeaderCrc = ReplyHeaderCrc(p);
      WriteReplyHeader(h, p);
    }
    *pMoved = int32_t(nTake);
    return eDone;
  }
  int32_t GetRecvBufferSize() override { return 8192; }
  void Close() override {}

 private:
  SStream* m_pStream;
};

class CFuzzHost : public IUpdateSessionHost {
 public:
  explicit CFuzzHost(SStream* pStream) : m_pStream(pStream), m_nTick(0) {}
  void Message(const char*) override {}
  void Progress(int32_t, int32_t) override {}
  void Pause(uint32_t nMs) override { m_nTick += nMs; }
  uint32_t GetTickCount() override { return m_nTick += 16; }
  IUpdateLink* NewLink() override { return new CFuzzLink(m_pStream); }
  int32_t CurrentExceptionCode(int32_t nDefault) override { return nDefault; }
  int OpenZip(const char*, std::string*) override { return 1; }
  int AppendZip(const uint8_t*, int32_t, std::string*) override { return 1; }
  void CloseZip(bool) override {}
  void DeleteZip(const char*) override {}

 private:
  SStream* m_pStream;
  uint32_t m_nTick;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize < 2) return 0;
  SStream stream = {pData + 2, nSize - 2, pData[1], (pData[0] & 1) != 0};
  CFuzzHost host(&stream);
  CReceivedFiles files;
  {
    CUpdateSession session(&host, &files);
    session.SetRequest(std::vector<uint8_t>(40, 0));
    session.SetTempDir("tmp\\");
    session.SetWaits(10, 20);
    session.SetState(CUpdateSession::StateConnect());
    int nSteps = 0;
    while (!session.IsDone()) {
      session.Step();
      if (++nSteps > 100000) std::abort();
    }
  }
  return 0;
}
