// Frame and cipher of the game's wire for test peers (fake servers, cross-tests), kept
// apart from the base library's classes so that a misreading in one of them shows.
// Platform-free: MD5, RC4 with the Base provider's 40-bit key, the 12-byte frame.
// Objects are plain values owned by one thread; nothing here allocates but CPeerReader.
#ifndef Q7_PEERCODEC_H
#define Q7_PEERCODEC_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace PeerCodec {

// Signature of the game's frames: major 9, minor 8.
const uint32_t kGameSignature = 0x00090008u;
// Largest payload the game sends.
const uint32_t kGameMaxPayload = 11264;
// Bytes a frame adds around its payload.
const uint32_t kFrameOverhead = 12;

// MD5 digest of nLen bytes into aDigest.
void Md5(const uint8_t* pData, size_t nLen, uint8_t aDigest[16]);

// RC4 key stream state.
class CRc4 {
 public:
  CRc4() : m_nI(0), m_nJ(0) { for (int i = 0; i < 256; ++i) m_aS[i] = static_cast<uint8_t>(i); }
  // Schedules the key (nLen 1..256 bytes).
  void SetKey(const uint8_t* pKey, size_t nLen);
  // XORs the next nLen key-stream bytes into pData.
  void Apply(uint8_t* pData, size_t nLen);

 private:
  uint8_t m_aS[256];
  uint8_t m_nI;
  uint8_t m_nJ;
};

// The packet cipher as the peer sees it: the RC4 key is the first 5 bytes of the MD5
// digest of the shared key followed by 11 zero bytes (a 40-bit key with its zero salt),
// and the key stream starts afresh for every payload.
class CPeerCipher {
 public:
  CPeerCipher() : m_aKey() {}
  void SetKey(const uint8_t* pKey, size_t nLen);
  // Enciphers or deciphers nLen bytes in place (the same operation).
  void Apply(uint8_t* pData, size_t nLen) const;

 private:
  uint8_t m_aKey[16];
};

// Appends the frame of an nLen-byte payload to vOut: header (length, 0, signature)
// rotated right by nShift bits (2..7, else false and nothing appended), the shift, the
// payload, three zero bytes. False too when nLen is above 65535.
bool WriteFrame(const uint8_t* pPayload, size_t nLen, unsigned nShift, uint32_t nSignature,
                std::vector<uint8_t>& vOut);

// Reassembles frames from a byte stream. Feed bytes as they come, then call Next until
// it stops answering eFrame. A broken stream stays broken (peers close the connection).
class CPeerReader {
 public:
  enum EResult { eFrame, eNeedMore, eBadShift, eBadSignature, eTooLong };

  CPeerReader(uint32_t nSignature, uint32_t nMaxPayload)
      : m_nSignature(nSignature), m_nMaxPayload(nMaxPayload), m_vHeld(), m_eBroken(eNeedMore) {}
  // Appends received bytes; bytes fed after a break are dropped.
  void Feed(const uint8_t* pData, size_t nLen);
  // eFrame: vPayload holds the next payload (still enciphered), its frame consumed.
  EResult Next(std::vector<uint8_t>& vPayload);
  size_t Held() const { return m_vHeld.size(); }

 private:
  uint32_t m_nSignature;
  uint32_t m_nMaxPayload;
  std::vector<uint8_t> m_vHeld;
  EResult m_eBroken;
};

}  // namespace PeerCodec

#endif
