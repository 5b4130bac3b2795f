// Soak of the receive ring under ThreadSanitizer: a network-thread writer floods the
// ring while the main thread reads it and now and then writes a close event of its own.
// Every message is read exactly once with its own data, or dropped (and freed) when full.
#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

#include "RecvRing.h"

namespace {

const uint32_t kMessages = 200000;

uint8_t* Block(uint32_t nSeq) {
  uint8_t* p = new uint8_t[8];
  std::memcpy(p, &nSeq, 4);
  std::memcpy(p + 4, &nSeq, 4);
  return p;
}

}  // namespace

int main() {
  CRecvRing ring;
  std::atomic<uint32_t> nDroppedNet(0);
  std::atomic<bool> bDone(false);
  std::thread writer([&] {
    for (uint32_t i = 0; i < kMessages; ++i)
      if (ring.Push(17, Block(i), 8) == CRecvRing::ePushDropped) ++nDroppedNet;
    bDone = true;
  });
  uint32_t nRead = 0, nOwn = 0, nOwnDropped = 0, nLast = 0, nBad = 0;
  bool bFirst = true;
  for (uint32_t nTurn = 0;; ++nTurn) {
    if (nTurn % 97 == 0) {
      if (ring.Push(110, 0, 3) == CRecvRing::ePushDropped) ++nOwnDropped;
      ++nOwn;
    }
    // Read the writer's end before draining: a drain that then finds nothing has seen
    // every message it pushed.
    const bool bWriterDone = bDone.load();
    bool bIdle = true;
    while (ring.IsMsg()) {
      bIdle = false;
      const uint32_t nId = ring.GetId();
      const uint8_t* p = ring.GetData();
      if (nId == 17) {
        uint32_t a, b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + 4, 4);
        if (a != b || ring.GetLen() != 8 || (!bFirst && a <= nLast)) ++nBad;
        nLast = a;
        bFirst = false;
        ++nRead;
      } else if (nId == 110) {
        if (p != 0 || ring.GetLen() != 3) ++nBad;
      } else {
        ++nBad;
      }
      ring.Pop();
    }
    if (bIdle && bWriterDone) break;
  }
  writer.join();
  std::printf("read %u, dropped %u, own %u (dropped %u), bad %u\n", nRead, nDroppedNet.load(), nOwn, nOwnDropped, nBad);
  if (nBad != 0 || nRead + nDroppedNet.load() != kMessages) return 1;
  return 0;
}
