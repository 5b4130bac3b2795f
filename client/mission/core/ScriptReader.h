// Reader of a mission script text (CP949, stored with every byte complemented): words,
// numbers, bytes, the cursor and the IF/LOOP block skips. An owning reader holds the text
// (Open, LoadBytes) and frees it in Release; a borrowing reader views another reader's
// text and never frees it, and is read only while the owner lives. Main thread.
#ifndef Q7_MISSION_SCRIPTREADER_H
#define Q7_MISSION_SCRIPTREADER_H

#include <cstdint>

#include "ScriptText.h"

class CScriptReader {
 public:
  // Stored files above this size count as missing.
  static constexpr int32_t kMaxFileSize = 16 * 1024 * 1024;

  // An empty owning reader.
  CScriptReader();
  // A borrowing view of another reader's text, its start and cursor at nStart.
  CScriptReader(const char* pText, int32_t nLength, int32_t nStart);
  ~CScriptReader();

  // Loads pName + ".dat" (name cut to fit a 256-byte path); a missing, short or too large
  // file shows the loading box and leaves the reader empty.
  void Open(const char* pName);
  // Takes stored (complemented) bytes, the length their count; a stored 0xFF is a NUL,
  // where every read stops. Returns 1, or 0 (reader empty) without memory.
  int LoadBytes(const uint8_t* pStored, int32_t nSize);
  // Frees an owned text; every read then reports the end. Idempotent.
  void Release();

  const char* GetText() const { return m_pText; }
  int32_t GetLength() const { return m_nLength; }
  int32_t GetStart() const { return m_nStart; }

  // Origin 0: offset; 1: cursor + offset; 2: length - 1 + offset; other: unchanged. The
  // result is clamped to 0..length. Returns the cursor.
  int32_t Seek(int32_t nOffset, int nOrigin);
  int32_t Rewind();

  // The next word (comments skipped, quotes honoured) into pOut (nSize bytes, the word
  // cut at a character boundary, its rest consumed); false at the end before a word.
  bool ReadToken(char* pOut, int nSize = kScriptWordSize);
  // The next blank-separated word as a decimal number; false at the end (out unchanged).
  bool ReadInt(int32_t* pOut);
  // The next byte, or 0 at the end (the cursor stays).
  char ReadChar();
  void SkipLine();
  void SkipLoop();
  void SkipIfBranch(int32_t& nDepth);
  void SkipToEndIf(int32_t nDepth);

 private:
  int Next();   // next byte, or -1 at a NUL or the end (the cursor stays there)
  void Back();  // puts the byte just read back

  char* m_pText;
  int32_t m_bBorrowed;
  int32_t m_nLength;
  int32_t m_nStart;
  int32_t m_nPos;
};

#endif
