/*
 * Converts the settings between integers and stored bytes, and applies text lines to the same kind
 * of value array. WriteFile puts the version byte in front of Scramble's output; Unscramble
 * expects the bytes after it. For text, SplitLine cuts a line into an SLine, and ApplyLine looks
 * up its section and first word in kKeys to learn which values to set.
 */
#include "FixedSettingsData.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace FixedSettings {

namespace {

struct SKey {
  const char* s_pSection;
  const char* s_pKey;
  int s_nFirst;   // value set from word 1
  int s_nSecond;  // value set from word 2, -1 for none
};

const SKey kKeys[] = {
    {"singlemode", "map", 0, -1},      {"tovrinesk", "bullet1", 1, 2},  {"tovrinesk", "bullet2", 3, 4},
    {"tovrinesk", "bullet3", 5, 6},    {"tovrinesk", "bullet4", 7, 8},  {"fog", "map", 9, -1},
    {"fog", "tile", 10, -1},           {"fog", "mapani", 11, -1},       {"fog", "structure", 12, -1},
    {"fog", "windmark", 13, -1},       {"dark", "map", 14, -1},         {"dark", "tile", 15, -1},
    {"dark", "mapani", 16, -1},        {"dark", "structure", 17, -1},   {"dark", "windmark", 18, -1},
    {"scene", "scenechangetime", 19, -1}, {"banner", "opentime", 20, -1}, {"banner", "closetime", 21, -1},
};

bool IsSeparator(char c) { return c == ' ' || c == '\r' || c == '\n' || c == 0; }

// Copies the word at p (up to its separator, cut to 255 bytes) into pOut; returns its length.
size_t TakeWord(const char* p, char* pOut) {
  size_t n = 0;
  while (!IsSeparator(p[n])) ++n;
  size_t nKeep = n < kWordSize - 1 ? n : kWordSize - 1;
  memcpy(pOut, p, nKeep);
  pOut[nKeep] = 0;
  // The uncut length, so the caller steps over the whole word even when only 255 bytes were kept.
  return n;
}

// ASCII only: a locale's lower-casing could turn trail bytes of double-byte text.
void ToLower(char* p) {
  for (; *p; ++p)
    if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
}

// Text without a leading number gives 0. The range checks matter where long has 64 bits; a 32-bit
// long is already limited by strtol.
int32_t ToValue(const char* p) {
  long n = strtol(p, 0, 10);
  if (n > INT32_MAX) return INT32_MAX;
  if (n < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(n);
}

}  // namespace

void Scramble(const int32_t* pValues, uint8_t* pOut) {
  uint8_t plain[kValueBytes];
  for (uint32_t i = 0; i < kValueCount; ++i) {
    uint32_t v = static_cast<uint32_t>(pValues[i]);
    for (uint32_t b = 0; b < 4; ++b) plain[i * 4 + b] = static_cast<uint8_t>(v >> (8 * b));
  }
  // The subtraction wraps within a byte. If value 0 is 1, its low byte 0x01 lands in the last
  // stored byte as 0x01 - 0x3D = 0xC4, and Unscramble's addition wraps it back to 0x01.
  for (uint32_t i = 0; i < kValueBytes; ++i)
    pOut[i] = static_cast<uint8_t>(plain[kValueBytes - 1 - i] - kScramble);
}

void Unscramble(const uint8_t* pIn, int32_t* pValues) {
  uint8_t plain[kValueBytes];
  for (uint32_t i = 0; i < kValueBytes; ++i)
    plain[i] = static_cast<uint8_t>(pIn[kValueBytes - 1 - i] + kScramble);
  for (uint32_t i = 0; i < kValueCount; ++i) {
    uint32_t v = 0;
    for (uint32_t b = 0; b < 4; ++b) v |= static_cast<uint32_t>(plain[i * 4 + b]) << (8 * b);
    pValues[i] = static_cast<int32_t>(v);
  }
}

void WriteFile(const int32_t* pValues, uint8_t* pOut) {
  pOut[0] = kVersion;
  Scramble(pValues, pOut + 1);
}

int SplitLine(const char* pLine, SLine* pOut) {
  memset(pOut, 0, sizeof(*pOut));
  if (!pLine || pLine[0] != '#') return 0;
  // "#", one separator, then the section: the section starts at the third byte.
  if (pLine[1] == 0 || pLine[2] == 0) return 0;
  const char* p = pLine + 2;
  size_t nLen = TakeWord(p, pOut->s_szSection);
  if (nLen == 0) return 0;
  p += nLen;
  while (*p && pOut->s_nWords < kMaxWords) {
    ++p;  // the separator that ended the previous word
    nLen = TakeWord(p, pOut->s_szWords[pOut->s_nWords]);
    // Two separators in a row end the split, as does the LF of a closing CR LF; later words stay
    // empty.
    if (nLen == 0) break;
    ++pOut->s_nWords;
    p += nLen;
  }
  ToLower(pOut->s_szSection);
  ToLower(pOut->s_szWords[0]);
  return 1;
}

// "# Tovrinesk Bullet2 10 20" sets value 3 to 10 and value 4 to 20. A missing number is an empty
// word and sets 0.
uint32_t ApplyLine(const SLine& line, int32_t* pValues) {
  for (const SKey& key : kKeys) {
    if (strcmp(line.s_szSection, key.s_pSection) != 0 || strcmp(line.s_szWords[0], key.s_pKey) != 0) continue;
    pValues[key.s_nFirst] = ToValue(line.s_szWords[1]);
    if (key.s_nSecond < 0) return 1;
    pValues[key.s_nSecond] = ToValue(line.s_szWords[2]);
    return 2;
  }
  return 0;
}

}  // namespace FixedSettings
