/*
 * Converts between bytes and Base64 text. CEncoder owns one buffer for each form: Encode and
 * Decode copy the input into one, size the other and then call EncodeAll or DecodeAll, which
 * CBase64 implements in groups of three bytes and four characters. Results stay in the object
 * until a later call replaces them or the destructor frees them.
 */
#include "Encoder.h"

#include <atomic>
#include <cstring>
#include <new>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const uint8_t kOutside = 254;  // a character outside the alphabet (used as it is, not refused)
const uint8_t kPad = 255;

// Shared by every decoder; filling it twice gives the same bytes, so no lock is taken.
uint8_t g_aDecode[256];
std::atomic<bool> g_bDecodeBuilt(false);

void BuildDecodeTable() {
  if (g_bDecodeBuilt.load(std::memory_order_acquire)) {
    return;
  }
  std::memset(g_aDecode, kOutside, sizeof(g_aDecode));
  for (int v = 0; v < 64; ++v) {
    uint8_t c = static_cast<uint8_t>(kAlphabet[v]);
    g_aDecode[c] = static_cast<uint8_t>(v);
    // The same character with its top bit set decodes alike: 0x41 and 0xC1 both give 0, the value
    // of 'A'.
    g_aDecode[c | 0x80] = static_cast<uint8_t>(v);
  }
  g_aDecode[static_cast<uint8_t>('=')] = kPad;
  g_aDecode['=' | 0x80] = kPad;
  g_bDecodeBuilt.store(true, std::memory_order_release);
}

}  // namespace

CEncoder::CEncoder()
    : m_pDecoded(0), m_pEncoded(0), m_nDecodedCap(0), m_nEncodedCap(0), m_nDecodedLen(0), m_nEncodedLen(0) {}

CEncoder::~CEncoder() {
  delete[] m_pDecoded;
  delete[] m_pEncoded;
}

// Makes room for n bytes, reusing the buffer when it is large enough. Old contents are lost either
// way, because the whole buffer is zeroed. On failure the pointer is null and the capacity 0, so
// the next call starts afresh.
int CEncoder::Alloc(uint8_t*& pBuf, uint32_t& nCap, uint32_t& nLen, uint32_t n) {
  nLen = 0;
  if (nCap < n || !pBuf) {
    delete[] pBuf;
    pBuf = 0;
    nCap = 0;
    // Rounds up to a block strictly above n: 0 gives 4096, 4095 gives 4096 and 4096 gives 8192. A
    // new buffer therefore has at least one zero after n bytes. The sum is done in 64 bits so that
    // a large n is caught and does not wrap.
    uint64_t nNew = (static_cast<uint64_t>(n) / 4096 + 1) * 4096;
    if (nNew > 0xFFFFFFFFu) {
      return 0;
    }
    pBuf = new (std::nothrow) uint8_t[nNew];
    if (!pBuf) {
      return 0;
    }
    nCap = static_cast<uint32_t>(nNew);
  }
  std::memset(pBuf, 0, nCap);
  return 1;
}

int CEncoder::AllocEncoded(uint32_t n) { return Alloc(m_pEncoded, m_nEncodedCap, m_nEncodedLen, n); }

int CEncoder::AllocDecoded(uint32_t n) { return Alloc(m_pDecoded, m_nDecodedCap, m_nDecodedLen, n); }

int CEncoder::SetDecoded(const uint8_t* pBytes, uint32_t nSize) {
  if (!AllocDecoded(nSize)) {
    return 0;
  }
  if (nSize) {
    std::memcpy(m_pDecoded, pBytes, nSize);
  }
  m_nDecodedLen = nSize;
  return 1;
}

int CEncoder::SetEncoded(const uint8_t* pBytes, uint32_t nSize) {
  if (!AllocEncoded(nSize)) {
    return 0;
  }
  for (uint32_t i = 0; i < nSize; ++i) {
    // White space is dropped here, so text broken into lines still falls into groups of four.
    if (!IsSpace(pBytes[i])) {
      m_pEncoded[m_nEncodedLen++] = pBytes[i];
    }
  }
  return 1;
}

int CEncoder::Encode(const char* pText) {
  // Null counts as success and leaves the buffers and lengths of an earlier call as they were.
  if (!pText) {
    return 1;
  }
  return Encode(reinterpret_cast<const uint8_t*>(pText), static_cast<uint32_t>(std::strlen(pText)));
}

// The size limit also keeps 2 * nSize within 32 bits: twice 0x7FFFFFF0 is 0xFFFFFFE0.
int CEncoder::Encode(const uint8_t* pBytes, uint32_t nSize) {
  // Twice the input holds the 4/3 growth with room for the terminator.
  if (nSize > 0x7FFFFFF0u || !SetDecoded(pBytes, nSize) || !AllocEncoded(2 * nSize)) {
    m_nDecodedLen = m_nEncodedLen = 0;
    return 0;
  }
  EncodeAll();
  return 1;
}

int CEncoder::Decode(const char* pText) {
  if (!pText) {
    return 1;
  }
  return Decode(reinterpret_cast<const uint8_t*>(pText), static_cast<uint32_t>(std::strlen(pText)));
}

int CEncoder::Decode(const uint8_t* pBytes, uint32_t nSize) {
  // DecodeAll reads the shared table without a check, so it has to be filled first.
  BuildDecodeTable();
  if (!SetEncoded(pBytes, nSize) || !AllocDecoded(nSize)) {
    m_nDecodedLen = m_nEncodedLen = 0;
    return 0;
  }
  DecodeAll();
  return 1;
}

// Cuts 24 bits into four values of 6 bits. The bytes of "Man", 77, 97 and 110, become 19, 22, 5
// and 46, which the alphabet turns into "TWFu".
void CBase64::SplitGroup(SGroup& out, const SGroup& in) {
  const uint8_t* b = in.s_aValue;
  out.s_aValue[0] = static_cast<uint8_t>(b[0] >> 2);
  out.s_aValue[1] = static_cast<uint8_t>(((b[0] & 3) << 4) | (b[1] >> 4));
  out.s_aValue[2] = static_cast<uint8_t>(((b[1] & 15) << 2) | (b[2] >> 6));
  out.s_aValue[3] = static_cast<uint8_t>(b[2] & 63);
  out.s_nCount = 4;
}

void CBase64::EncodeGroup(const SGroup& group, char* pOut) {
  SGroup values;
  SplitGroup(values, group);
  for (int i = 0; i < 4; ++i) {
    pOut[i] = kAlphabet[values.s_aValue[i]];
  }
  // Characters that carry no input bits become padding: "M" gives "TQ==" and "Ma" gives "TWE=".
  if (group.s_nCount == 1) {
    pOut[2] = pOut[3] = '=';
  } else if (group.s_nCount == 2) {
    pOut[3] = '=';
  }
}

// The inverse of SplitGroup. Only the low six bits of each value count, so the marker 254 acts as
// 62, the value of '+'.
void CBase64::JoinGroup(uint8_t* pOut, const SGroup& in) {
  const uint8_t* v = in.s_aValue;
  pOut[0] = static_cast<uint8_t>((v[0] << 2) | ((v[1] >> 4) & 3));
  pOut[1] = static_cast<uint8_t>((v[1] << 4) | ((v[2] >> 2) & 15));
  pOut[2] = static_cast<uint8_t>((v[2] << 6) | (v[3] & 63));
}

void CBase64::DecodeGroup(const SGroup& group, uint8_t* pOut) { JoinGroup(pOut, group); }

void CBase64::EncodeAll() {
  char* pOut = reinterpret_cast<char*>(m_pEncoded);
  uint32_t i = 0;
  for (; i + 3 <= m_nDecodedLen; i += 3) {
    SGroup g = {{m_pDecoded[i], m_pDecoded[i + 1], m_pDecoded[i + 2], 0}, 3};
    EncodeGroup(g, pOut + m_nEncodedLen);
    m_nEncodedLen += 4;
  }
  uint32_t nRest = m_nDecodedLen - i;
  if (nRest) {
    // One or two bytes are left over. The missing ones are passed as 0, so the last real character
    // has defined low bits.
    SGroup g = {{m_pDecoded[i], static_cast<uint8_t>(nRest > 1 ? m_pDecoded[i + 1] : 0), 0, 0},
                static_cast<uint8_t>(nRest)};
    EncodeGroup(g, pOut + m_nEncodedLen);
    m_nEncodedLen += 4;
  }
}

void CBase64::DecodeAll() {
  uint32_t i = 0;
  // The decoded buffer holds the encoded size, more than the 3/4 the groups write.
  for (; i + 4 <= m_nEncodedLen; i += 4) {
    SGroup g;
    for (int k = 0; k < 4; ++k) {
      g.s_aValue[k] = g_aDecode[m_pEncoded[i + k]];
    }
    for (int k = 2; k < 4; ++k) {
      // The marker 255 would otherwise set bits in the output; as 0, "TQ==" decodes to 'M'
      // followed by zero bytes.
      if (g.s_aValue[k] == kPad) {
        g.s_aValue[k] = 0;
      }
    }
    g.s_nCount = 4;
    DecodeGroup(g, m_pDecoded + m_nDecodedLen);
    m_nDecodedLen += 3;
  }
  uint32_t nRest = m_nEncodedLen - i;
  if (nRest) {
    SGroup g = {{0, 0, 0, 0}, static_cast<uint8_t>(nRest)};
    for (uint32_t k = 0; k < nRest; ++k) {
      uint8_t v = g_aDecode[m_pEncoded[i + k]];
      g.s_aValue[k] = v == kPad ? 0 : v;
    }
    DecodeGroup(g, m_pDecoded + m_nDecodedLen);
    m_nDecodedLen += nRest;
  }
}
