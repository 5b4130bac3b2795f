/*
 * Writes and reads a word list as one checksummed byte block and finds its words in a line of
 * double-byte text. Write and Read mirror each other: the key stream starts once after the header
 * and runs on across the words, advancing for word bytes but not for length bytes, so both must
 * draw from it in the same order. The words go to CAbuseMatcher::Init, which puts them into
 * buckets by first byte for Check.
 */
#include "AbuseDic.h"

#include <cstring>

namespace {

// The obfuscation stream: one byte per position of the word area, from the file's key.
struct CKeyStream {
  explicit CKeyStream(uint16_t nKey) : m_nState(0x9E3779B9u ^ nKey) {}
  uint8_t Next() {
    m_nState = m_nState * 1103515245u + 12345u;
    // The low bits of such a generator repeat after short periods, so the byte comes from bits 16
    // to 23.
    return uint8_t(m_nState >> 16);
  }
  uint32_t m_nState;
};

bool IsLead(uint8_t b) { return b >= 0x81 && b <= 0xFE; }

void PutU16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(uint8_t(x));
  v.push_back(uint8_t(x >> 8));
}

void PutU32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
}

// p[3] is widened first because shifting an int of 128 or more left by 24 would reach the sign
// bit.
uint32_t GetU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

}  // namespace

namespace AbuseDic {

const char* ErrorName(EAbuseDicError e) {
  switch (e) {
    case eAbuseDicOk: return "eAbuseDicOk";
    case eAbuseDicShort: return "eAbuseDicShort";
    case eAbuseDicMagic: return "eAbuseDicMagic";
    case eAbuseDicVersion: return "eAbuseDicVersion";
    case eAbuseDicCount: return "eAbuseDicCount";
    case eAbuseDicWord: return "eAbuseDicWord";
    case eAbuseDicChecksum: return "eAbuseDicChecksum";
    case eAbuseDicTrailing: return "eAbuseDicTrailing";
  }
  return "?";
}

uint32_t Checksum(const uint8_t* p, size_t n) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
  return h;
}

bool IsWholeText(const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (IsLead(p[i])) {
      if (i + 1 >= n) return false;
      ++i;
    }
  }
  return true;
}

// One two-byte word gives 12 header bytes, 1 length byte, 2 word bytes and 4 checksum bytes, 19 in
// all.
std::vector<uint8_t> Write(const std::vector<std::string>& vWords, uint16_t nKey) {
  std::vector<uint8_t> v;
  if (vWords.empty() || vWords.size() > kMaxWords) return v;
  PutU32(v, kMagic);
  PutU16(v, kVersion);
  PutU16(v, nKey);
  PutU32(v, uint32_t(vWords.size()));
  CKeyStream key(nKey);
  for (const std::string& w : vWords) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(w.data());
    if (w.empty() || w.size() > kMaxWordLen || !IsWholeText(p, w.size())) return std::vector<uint8_t>();
    v.push_back(uint8_t(w.size()));
    for (size_t i = 0; i < w.size(); ++i) v.push_back(p[i] ^ key.Next());
  }
  PutU32(v, Checksum(v.data(), v.size()));
  return v;
}

EAbuseDicError Read(const uint8_t* p, size_t n, std::vector<std::string>& vWords) {
  vWords.clear();
  if (!p || n < 12 + 4) return eAbuseDicShort;
  if (GetU32(p) != kMagic) return eAbuseDicMagic;
  if ((p[4] | (p[5] << 8)) != kVersion) return eAbuseDicVersion;
  const uint16_t nKey = uint16_t(p[6] | (p[7] << 8));
  const uint32_t nCount = GetU32(p + 8);
  if (nCount == 0 || nCount > kMaxWords) return eAbuseDicCount;
  std::vector<std::string> v;
  CKeyStream key(nKey);
  size_t pos = 12;
  for (uint32_t k = 0; k < nCount; ++k) {
    if (pos + 1 > n) return eAbuseDicShort;
    const uint32_t nLen = p[pos++];
    if (nLen == 0 || nLen > kMaxWordLen) return eAbuseDicWord;
    if (pos + nLen > n) return eAbuseDicShort;
    std::string w(nLen, '\0');
    for (uint32_t i = 0; i < nLen; ++i) w[i] = char(p[pos + i] ^ key.Next());
    pos += nLen;
    // A word with a zero byte could never match, as Check measures the line with strlen.
    if (std::memchr(w.data(), 0, w.size()) ||
        !IsWholeText(reinterpret_cast<const uint8_t*>(w.data()), w.size()))
      return eAbuseDicWord;
    v.push_back(w);
  }
  if (pos + 4 > n) return eAbuseDicShort;
  // The checksum's place is known only once the words have been walked, so it is compared after
  // them; it covers the header and the length bytes too.
  if (GetU32(p + pos) != Checksum(p, pos)) return eAbuseDicChecksum;
  if (pos + 4 != n) return eAbuseDicTrailing;
  vWords.swap(v);
  return eAbuseDicOk;
}

}  // namespace AbuseDic

void CAbuseMatcher::Init(const std::vector<std::string>& vWords) {
  Clear();
  for (const std::string& w : vWords)
    if (!w.empty()) m_avBucket[uint8_t(w[0])].push_back(w);
}

void CAbuseMatcher::Clear() {
  // Swapping with a temporary gives the memory back, which clear() would keep as capacity.
  for (std::vector<std::string>& b : m_avBucket) std::vector<std::string>().swap(b);
}

bool CAbuseMatcher::Check(const char* pLine) const {
  if (!pLine) return false;
  const size_t n = std::strlen(pLine);
  const uint8_t* p = reinterpret_cast<const uint8_t*>(pLine);
  // The bytes B0 A1 41 have character starts at 0 and 2, so a word beginning with A1 is not tried
  // at 1. A lead byte at the line's end steps by 1, which keeps i from passing n.
  for (size_t i = 0; i < n; i += (IsLead(p[i]) && i + 1 < n) ? 2 : 1) {
    for (const std::string& w : m_avBucket[p[i]])
      if (w.size() <= n - i && std::memcmp(p + i, w.data(), w.size()) == 0) return true;
  }
  return false;
}

size_t CAbuseMatcher::WordCount() const {
  size_t n = 0;
  for (const std::vector<std::string>& b : m_avBucket) n += b.size();
  return n;
}
