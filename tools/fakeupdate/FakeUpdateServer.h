// A fake update server for tests: accepts one connection at a time on 127.0.0.1, reads the
// version request (8 + 4 x count bytes), keeps it, then sends the scripted reply bytes and
// either closes or stalls (holds the connection without a byte); or drips the reply a
// byte at a time, as a server that would hold a client under its piece wait. Its CRC-16 and header
// blocks are written apart from the update object's. One thread of its own; the test's
// thread scripts it and reads what it kept. Open, use, Close (the destructor closes).
#ifndef Q7_TOOLS_FAKEUPDATESERVER_H
#define Q7_TOOLS_FAKEUPDATESERVER_H

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "LoopbackListener.h"

namespace FakeUpdate {

typedef std::vector<uint8_t> Bytes;

uint16_t Crc16(const uint8_t* p, size_t n);
// One file of a reply: the 32-byte block (marker, size, action, id, count, CRCs, status)
// then the data. nSize < 0: the data's length; the flags spoil the header or data CRC.
Bytes FileBlock(int32_t nId, int32_t nAction, const Bytes& vData, int32_t nCount, uint32_t nStatus = 0,
                int32_t nSize = -1, bool bBadHeaderCrc = false, bool bBadDataCrc = false);

}  // namespace FakeUpdate

class CFakeUpdateServer : public CLoopbackListener {
 public:
  enum EEnd { eClose, eStall };

  CFakeUpdateServer();
  ~CFakeUpdateServer();

  // The reply to the next request: these bytes (cut after nCut bytes when nCut is not -1),
  // then the end.
  void SetReply(const FakeUpdate::Bytes& v, EEnd eEnd = eClose, int64_t nCut = -1);
  // From byte nFrom of the reply on, one byte every nMs (0: all at once).
  void SetDrip(size_t nFrom, uint32_t nMs);
  // The last request as received, and whether its length and CRC were right.
  FakeUpdate::Bytes GetRequest();
  bool RequestValid();
  int GetConnections() const { return m_nConnections.load(); }

 protected:
  void Serve(SOCKET s) override;

 private:
  std::atomic<int> m_nConnections;
  std::mutex m_Lock;  // guards the script and the kept request
  FakeUpdate::Bytes m_vReply;
  EEnd m_eEnd;
  int64_t m_nCut;
  size_t m_nDripFrom;
  uint32_t m_nDripMs;
  FakeUpdate::Bytes m_vRequest;
  bool m_bValid;
};

#endif
