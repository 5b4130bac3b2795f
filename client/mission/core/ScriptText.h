// Text helpers of the mission scripts: bounded copies that never split a double-byte
// (CP949) character, the one decimal reader of every number a script holds, decimal
// writing and 32-bit arithmetic that wraps. Platform-free, stateless.
#ifndef Q7_MISSION_SCRIPTTEXT_H
#define Q7_MISSION_SCRIPTTEXT_H

#include <cstdint>

// Word buffers hold 255 bytes and a NUL; names and values 79 and a NUL.
constexpr int kScriptWordSize = 256;
constexpr int kScriptNameSize = 80;

// True for the four blanks of the script format (CR, LF, TAB, SPACE).
inline bool IsScriptBlank(int c) { return c == 13 || c == 10 || c == 9 || c == 32; }
// True for a CP949 lead byte (0x81..0xFE): it and the byte after it are one character.
inline bool IsScriptLead(int c) { return (c & 0xFF) >= 0x81 && (c & 0xFF) <= 0xFE; }

// Collects bytes into a caller's buffer of nSize bytes: keeps whole characters while they
// fit in nSize - 1 bytes, drops the rest; the buffer is always NUL-terminated.
class CScriptCut {
 public:
  CScriptCut(char* pOut, int nSize);
  void Put(char c);
  void Put(const char* p, int n);
  int Length() const { return m_nLen; }
  const char* Text() const { return m_pOut; }
  // Drops everything from byte nLen on (nLen at a character boundary).
  void Truncate(int nLen);

 private:
  char* m_pOut;
  int m_nSize;
  int m_nLen;
  bool m_bTrail;  // the next byte is the second half of a kept character
  bool m_bFull;   // a character did not fit: nothing more is kept
};

// Copies the text, cut to nSize - 1 bytes at a character boundary.
void ScriptCopy(char* pOut, int nSize, const char* pText);
// A decimal number: leading blanks, one '+' or '-', figures up to the first other byte;
// 0 without figures; saturates at the 32-bit limits.
int32_t ScriptToInt(const char* pText);
// Writes n in decimal ("-" when negative) into a buffer of at least 12 bytes.
void ScriptFromInt(int32_t n, char* pOut);
// Wrapping arithmetic; ScriptDiv and ScriptMod need b != 0 (INT_MIN / -1 gives INT_MIN, % gives 0).
int32_t ScriptAdd(int32_t a, int32_t b);
int32_t ScriptSub(int32_t a, int32_t b);
int32_t ScriptMul(int32_t a, int32_t b);
int32_t ScriptDiv(int32_t a, int32_t b);
int32_t ScriptMod(int32_t a, int32_t b);

#endif
