#include "TextFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

CTextFile::CTextFile() : m_nSize(0), m_nPos(0), m_nLinesRead(0), m_pBuffer(0) { m_szLine[0] = 0; }

CTextFile::CTextFile(const char* pPath) : CTextFile() { Open(pPath); }

CTextFile::~CTextFile() { Close(); }

int CTextFile::Open(const char* pPath) {
  Close();
  if (!pPath) return 0;
  FILE* pFile = fopen(pPath, "rb");
  if (!pFile) return 0;
  long nSize = -1;
  if (fseek(pFile, 0, SEEK_END) == 0) nSize = ftell(pFile);
  // Text files of the client are small; anything past 64 MB is not one of them.
  if (nSize < 0 || nSize > 64L * 1024 * 1024 || fseek(pFile, 0, SEEK_SET) != 0) {
    fclose(pFile);
    return 0;
  }
  char* pBuffer = static_cast<char*>(calloc(static_cast<size_t>(nSize) + 1, 1));
  if (!pBuffer) {
    fclose(pFile);
    return 0;
  }
  size_t nRead = fread(pBuffer, 1, static_cast<size_t>(nSize), pFile);
  fclose(pFile);
  if (nRead != static_cast<size_t>(nSize)) {
    free(pBuffer);
    return 0;
  }
  m_pBuffer = pBuffer;
  m_nSize = static_cast<uint32_t>(nSize);
  m_nPos = 0;
  m_nLinesRead = 0;
  return 1;
}

const char* CTextFile::ReadLine() {
  if (!m_pBuffer || m_nPos >= m_nSize) return 0;
  uint32_t nLen = 0;
  while (m_nPos < m_nSize && m_pBuffer[m_nPos] != '\r' && m_pBuffer[m_nPos] != '\n') {
    if (nLen < kLineSize - 1) m_szLine[nLen++] = m_pBuffer[m_nPos];
    ++m_nPos;
  }
  m_szLine[nLen] = 0;
  // One line end: CR LF, or a lone CR or LF, so files with bare line feeds read whole.
  if (m_nPos < m_nSize && m_pBuffer[m_nPos] == '\r') ++m_nPos;
  if (m_nPos < m_nSize && m_pBuffer[m_nPos] == '\n') ++m_nPos;
  ++m_nLinesRead;
  return m_szLine;
}

void CTextFile::Close() {
  free(m_pBuffer);
  m_pBuffer = 0;
  m_nSize = 0;
  m_nPos = 0;
  m_nLinesRead = 0;
}
