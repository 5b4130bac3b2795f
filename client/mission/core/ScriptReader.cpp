/*
 * Loads a stored script, complements it into a NUL-ended buffer and walks it with one cursor.
 * Reading goes through Next, which stops without moving at a NUL or at the length, so a finished
 * reader keeps reporting the end until the cursor is moved back or a new text is loaded. The block
 * skips are built on ReadToken, so keywords inside comments do not disturb their nesting counts.
 */
#include "ScriptReader.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <vector>

#include "KestalSys.h"

namespace {

// "미션 스크립트 로딩 실패" in CP949.
const char kLoadFailText[] =
    "\xB9\xCC\xBC\xC7 \xBD\xBA\xC5\xA9\xB8\xB3\xC6\xAE \xB7\xCE\xB5\xF9 \xBD\xC7\xC6\xD0";

}  // namespace

CScriptReader::CScriptReader() : m_pText(0), m_bBorrowed(0), m_nLength(0), m_nStart(0), m_nPos(0) {}

CScriptReader::CScriptReader(const char* pText, int32_t nLength, int32_t nStart)
    : m_pText(const_cast<char*>(pText)), m_bBorrowed(1), m_nLength(nLength), m_nStart(nStart),
      m_nPos(nStart) {
  // A null text gives an empty reader whatever length was passed, so Seek clamps to 0.
  if (!m_pText) m_nLength = m_nStart = m_nPos = 0;
}

CScriptReader::~CScriptReader() { Release(); }

void CScriptReader::Release() {
  if (m_pText && !m_bBorrowed) delete[] m_pText;
  m_pText = 0;
  m_nLength = 0;
  m_nStart = 0;
  m_nPos = 0;
}

void CScriptReader::Open(const char* pName) {
  char szPath[256];
  // The 4 bytes held back are for the suffix: at most 251 name bytes, 4 of ".dat" and the NUL fill
  // the 256.
  ScriptCopy(szPath, static_cast<int>(sizeof(szPath)) - 4, pName);
  std::strcat(szPath, ".dat");
  std::vector<uint8_t> vBytes;
  bool bRead = false;
  std::ifstream file(szPath, std::ios::binary);
  if (file) {
    file.seekg(0, std::ios::end);
    const std::streamoff nSize = file.tellg();
    file.seekg(0, std::ios::beg);
    if (nSize >= 0 && nSize <= kMaxFileSize) {
      vBytes.resize(static_cast<size_t>(nSize));
      // An empty file counts as read: it gives an empty text and no message box.
      if (nSize == 0 || file.read(reinterpret_cast<char*>(vBytes.data()), nSize)) bRead = true;
    }
  }
  if (!bRead || !LoadBytes(vBytes.data(), static_cast<int32_t>(vBytes.size()))) {
    Release();
    Kestal::Sys::ShowMessageBox(0, kLoadFailText, "Error", 0);
  }
}

int CScriptReader::LoadBytes(const uint8_t* pStored, int32_t nSize) {
  Release();
  // Release has to run while the flag still describes the old text; clearing it first would delete
  // another reader's buffer.
  m_bBorrowed = 0;
  if (nSize < 0 || nSize > kMaxFileSize || (nSize > 0 && !pStored)) return 0;
  char* pText = new (std::nothrow) char[static_cast<size_t>(nSize) + 1];
  if (!pText) return 0;
  for (int32_t i = 0; i < nSize; ++i) pText[i] = static_cast<char>(~pStored[i]);
  pText[nSize] = 0;
  // The length is the file's size, which seeks from the end count from; a stored 0xFF is
  // a NUL that ends every read reaching it (Next).
  m_pText = pText;
  m_nLength = nSize;
  return 1;
}

// The sum is made in 64 bits so that it cannot overflow before the clamp. With length 10, origin 2
// and offset 0 give 9, the last byte, and offset 1 gives 10, the end.
int32_t CScriptReader::Seek(int32_t nOffset, int nOrigin) {
  int64_t n = m_nPos;
  if (nOrigin == 0) n = nOffset;
  else if (nOrigin == 1) n = static_cast<int64_t>(m_nPos) + nOffset;
  else if (nOrigin == 2) n = static_cast<int64_t>(m_nLength) - 1 + nOffset;
  if (n < 0) n = 0;
  if (n > m_nLength) n = m_nLength;
  m_nPos = static_cast<int32_t>(n);
  return m_nPos;
}

int32_t CScriptReader::Rewind() {
  m_nPos = m_nStart;
  return m_nPos;
}

int CScriptReader::Next() {
  if (!m_pText || m_nPos >= m_nLength || m_pText[m_nPos] == 0) return -1;
  // The cast keeps bytes above 0x7F from coming back negative and passing for the end.
  return static_cast<unsigned char>(m_pText[m_nPos++]);
}

void CScriptReader::Back() {
  if (m_nPos > 0) --m_nPos;
}

// Comments are recognised only before a word: "a//b" is one word. A quoted word may hold blanks or
// be empty, and one left open runs to the end of the text and still counts as read.
bool CScriptReader::ReadToken(char* pOut, int nSize) {
  CScriptCut cut(pOut, nSize);
  int c;
  for (;;) {
    c = Next();
    if (c < 0) return false;
    if (IsScriptBlank(c)) continue;
    if (c != '/') break;
    const int d = Next();
    if (d == '/') {
      for (;;) {
        const int e = Next();
        if (e < 0) return false;
        if (e == 13 || e == 10) break;
      }
    } else if (d == '*') {
      int nPrev = '*';  // the opening star counts: "/*/" is a whole comment
      for (;;) {
        const int e = Next();
        if (e < 0) return false;
        if (nPrev == '*' && e == '/') break;
        nPrev = e;
      }
      Back();  // the closing '/' is looked at again like any byte of the skip
    } else if (d >= 0) {
      Back();  // a lone '/' is skipped; the byte after it is looked at again
    }
  }
  if (c == '"') {
    for (;;) {
      const int e = Next();
      if (e < 0 || e == '"') break;
      cut.Put(static_cast<char>(e));
    }
    return true;
  }
  cut.Put(static_cast<char>(c));
  for (;;) {
    const int e = Next();
    // The blank that ends the word is consumed with it; after a word before CR LF the cursor
    // stands on the LF.
    if (e < 0 || IsScriptBlank(e)) break;
    cut.Put(static_cast<char>(e));
  }
  return true;
}

// Knows neither comments nor quotes, and a word without figures still succeeds: "12ab" gives 12,
// "abc" gives 0.
bool CScriptReader::ReadInt(int32_t* pOut) {
  int c;
  do {
    c = Next();
    if (c < 0) return false;
  } while (IsScriptBlank(c));
  char szWord[kScriptWordSize];
  CScriptCut cut(szWord, kScriptWordSize);
  while (c >= 0 && !IsScriptBlank(c)) {
    cut.Put(static_cast<char>(c));
    c = Next();
  }
  *pOut = ScriptToInt(szWord);
  return true;
}

char CScriptReader::ReadChar() {
  const int c = Next();
  return c < 0 ? 0 : static_cast<char>(c);
}

void CScriptReader::SkipLine() {
  for (;;) {
    const int c = Next();
    if (c < 0 || c == 13 || c == 10) return;
  }
}

// Expects the cursor inside the loop body and leaves it after the matching ENDLOOP; each nested
// LOOP uses up one ENDLOOP first.
void CScriptReader::SkipLoop() {
  char szWord[kScriptWordSize];
  int32_t nLevel = 0;
  while (ReadToken(szWord)) {
    if (std::strcmp(szWord, "LOOP") == 0) {
      ++nLevel;
    } else if (std::strcmp(szWord, "ENDLOOP") == 0) {
      if (nLevel == 0) return;
      --nLevel;
    }
  }
}

// Stops after the ELSE of the current IF with nDepth unchanged, or after its ENDIF with nDepth one
// lower. From depth 1, "IF ELSE ENDIF ELSE" goes to level 2, ignores the inner ELSE, returns to 1
// and stops at the last ELSE.
void CScriptReader::SkipIfBranch(int32_t& nDepth) {
  char szWord[kScriptWordSize];
  int64_t nLevel = nDepth;
  while (ReadToken(szWord)) {
    if (std::strcmp(szWord, "IF") == 0) {
      ++nLevel;
    } else if (std::strcmp(szWord, "ENDIF") == 0) {
      if (nLevel == nDepth) {
        --nDepth;
        return;
      }
      --nLevel;
    } else if (std::strcmp(szWord, "ELSE") == 0 && nLevel == nDepth) {
      return;
    }
  }
}

// ELSE is not looked at, and nDepth is a copy, so unlike SkipIfBranch the caller's count is not
// lowered.
void CScriptReader::SkipToEndIf(int32_t nDepth) {
  char szWord[kScriptWordSize];
  int64_t nLevel = nDepth;
  while (ReadToken(szWord)) {
    if (std::strcmp(szWord, "IF") == 0) {
      ++nLevel;
    } else if (std::strcmp(szWord, "ENDIF") == 0) {
      if (nLevel == nDepth) return;
      --nLevel;
    }
  }
}
