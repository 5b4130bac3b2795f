// The profanity dictionary "cryp.dat" of the project's ABuse.dll and its matcher.
// File (little-endian): magic "Q7AB", u16 version 1, u16 key, u32 word count (1..4096),
// per word u8 length (1..64) and its CP949 bytes obfuscated by the key's stream, u32
// FNV-1a of every byte before it. Decode checks the whole file and keeps nothing of a bad
// one; the matcher flags a word only where a character starts. Platform-free; one thread.
#ifndef Q7_ABUSE_ABUSEDIC_H
#define Q7_ABUSE_ABUSEDIC_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum EAbuseDicError {
  eAbuseDicOk = 0,
  eAbuseDicShort,      // fewer bytes than the header, a word or the checksum need
  eAbuseDicMagic,      // not a dictionary
  eAbuseDicVersion,    // a version this reader does not know
  eAbuseDicCount,      // word count 0 or above the limit
  eAbuseDicWord,       // a word of length 0 or above the limit, or not whole CP949 characters
  eAbuseDicChecksum,   // the bytes were changed
  eAbuseDicTrailing,   // bytes after the checksum
};

namespace AbuseDic {

const uint32_t kMagic = 0x42413751;  // "Q7AB"
const uint16_t kVersion = 1;
const uint32_t kMaxWords = 4096;
const uint32_t kMaxWordLen = 64;
const uint32_t kMaxFile = 4 * 1024 * 1024;

// Name of an error value ("eAbuseDicOk" ...).
const char* ErrorName(EAbuseDicError e);
// 32-bit FNV-1a of the bytes.
uint32_t Checksum(const uint8_t* p, size_t n);
// True when the bytes are whole CP949 characters (a lead byte 0x81..0xFE takes the next
// byte with it; a lead byte at the end is a broken character).
bool IsWholeText(const uint8_t* p, size_t n);

// The file's bytes for the words (each 1..64 bytes of whole characters, 1..4096 words);
// empty when a word or the count is out of range.
std::vector<uint8_t> Write(const std::vector<std::string>& vWords, uint16_t nKey);
// The words of a file; on an error vWords is left empty.
EAbuseDicError Read(const uint8_t* p, size_t n, std::vector<std::string>& vWords);

}  // namespace AbuseDic

// The words in buckets by their first byte; Check walks the line's character starts.
class CAbuseMatcher {
 public:
  CAbuseMatcher() {}
  void Init(const std::vector<std::string>& vWords);
  void Clear();
  // True when a word's bytes stand at a character start of the line (zero-terminated);
  // a double-byte character is never split, so no match straddles a pair.
  bool Check(const char* pLine) const;
  size_t WordCount() const;

 private:
  std::vector<std::string> m_avBucket[256];
};

#endif
