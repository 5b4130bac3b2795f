// CTextFile: whole-file text reader that hands the file out line by line. Owns the
// file's bytes (one heap block) until Close or the next Open; a local object or a
// member of its reader, main thread. Open, then ReadLine until none, then Close.
// Platform-free.
#ifndef Q7_UI_TEXTFILE_H
#define Q7_UI_TEXTFILE_H

#include <cstdint>

class CTextFile {
 public:
  static const uint32_t kLineSize = 256;  // longest line kept: 255 bytes and the terminator

  CTextFile();
  // Opens pPath at once; IsOpen tells whether it was read.
  explicit CTextFile(const char* pPath);
  ~CTextFile();

  // Reads the whole file; 1 read, 0 not found or unreadable (no buffer is left then).
  int Open(const char* pPath);
  // The next line without its line end (cut to 255 bytes), or null at the end or with no
  // file. The text stays valid until the next call; the reader owns it.
  const char* ReadLine();
  // Frees the file's bytes; safe to call twice.
  void Close();

  int IsOpen() const { return m_pBuffer != 0; }
  uint32_t GetLinesRead() const { return m_nLinesRead; }

 private:
  uint32_t m_nSize;
  uint32_t m_nPos;
  uint32_t m_nLinesRead;
  char* m_pBuffer;
  char m_szLine[kLineSize];
};

#endif
