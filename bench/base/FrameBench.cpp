// Frames per second through the packet buffers and the cipher (framing + enciphering,
// deframing + deciphering), beside the peers' codec enciphering the same bytes with a
// plain RC4 (the limit: key schedule and key stream, per payload). Run under Wine.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "BenchTimer.h"
#include "Encryption.h"
#include "PeerCodec.h"
#include "WsaBuf.h"

namespace {

const double kSecondsPerCase = 0.7;
const BYTE kKey[4] = {0x11, 0x22, 0x33, 0x44};

// Calls per second of one case over the fixed time.
template <class F>
double Rate(F fnOne) {
  return BenchCallsPerSecond(kSecondsPerCase, fnOne);
}

void Report(const char* pCase, size_t nPayload, double fRate) {
  std::printf("%-34s %6u bytes %12.0f frames/s %9.1f MB/s\n", pCase, static_cast<unsigned>(nPayload), fRate,
              fRate * static_cast<double>(nPayload) / 1e6);
}

int RunSize(size_t n) {
  std::vector<uint8_t> vPlain(n);
  for (size_t i = 0; i < n; ++i) vPlain[i] = static_cast<uint8_t>(i * 7);
  Kestal::CEncryption enc;
  if (enc.Open(kKey, 4)) return 1;
  const DWORD nLen = static_cast<DWORD>(n);

  Kestal::CWsaBufPacket snd(9, 8);
  if (snd.Open(PeerCodec::kGameMaxPayload, 0)) return 1;
  DWORD nSink = 0;
  Report("frame + encipher (library)", n, Rate([&] {
           snd.Reset(0);
           std::memcpy(snd.GetData(), vPlain.data(), n);
           enc.Encrypt(snd.GetData(), nLen);
           snd.SetHeader(nLen, INVALID_HANDLE_VALUE);
           nSink += snd.GetWsaBuf()->len;
         }));

  // One frame as the peer sends it, received and consumed again and again.
  const std::vector<uint8_t> vFrame(snd.GetRawData(), snd.GetRawData() + snd.GetWsaBuf()->len);
  Kestal::CWsaBufPacket rcv(9, 8);
  if (rcv.Open(PeerCodec::kGameMaxPayload, 1)) return 1;
  Report("deframe + decipher (library)", n, Rate([&] {
           std::memcpy(rcv.GetWsaBuf()->buf, vFrame.data(), vFrame.size());
           rcv.PlusLng(static_cast<DWORD>(vFrame.size()));
           if (rcv.IsInvalid() == -1 && rcv.IsComplete()) {
             enc.Decrypt(rcv.GetData(), rcv.GetDataLng());
             nSink += rcv.GetData()[0];
             rcv.Remove(1, rcv.GetDataLng());
           }
         }));

  PeerCodec::CPeerCipher peer;
  peer.SetKey(kKey, 4);
  std::vector<uint8_t> vWork(vPlain);
  Report("plain RC4 per payload (codec)", n, Rate([&] {
           peer.Apply(vWork.data(), n);
           nSink += vWork.empty() ? 0 : vWork[0];
         }));
  return nSink == 0xFFFFFFFFu ? 2 : 0;  // keeps the work from being optimised away
}

}  // namespace

int main() {
  std::printf("frame_bench: %.1f s per case\n", kSecondsPerCase);
  for (size_t n : {size_t(44), size_t(PeerCodec::kGameMaxPayload)})
    if (RunSize(n)) {
      std::printf("frame_bench: set-up failed\n");
      return 1;
    }
  return 0;
}
