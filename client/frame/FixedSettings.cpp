/*
 * Fills the tuning values from the binary file, or line by line from a text reader the object
 * owns, and writes them back in binary form. Byte layout and line parsing are left to the
 * FixedSettings functions.
 */
#include "FixedSettings.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "AppSys.h"
#include "TextFile.h"

CFixedSettings::CFixedSettings() : m_pTextFile(0) {
  memset(&m_Line, 0, sizeof(m_Line));
  memset(m_nValues, 0, sizeof(m_nValues));
}

CFixedSettings::~CFixedSettings() { Release(); }

int CFixedSettings::Load() {
  FILE* pFile = fopen("quorfix.dat", "rb");
  if (!pFile) {
    AppMessageBox(NULL, "quorfix.dat Read Error!", "Error", MB_OK);
    return 0;
  }
  // The zero fill makes an empty file fail the version check below.
  uint8_t data[FixedSettings::kFileSize] = {};
  size_t nRead = fread(data, 1, sizeof(data), pFile);
  fclose(pFile);
  (void)nRead;  // a short file decodes its missing bytes as zeros
  if (data[0] != FixedSettings::kVersion) {
    AppMessageBox(NULL, "Version Error!", "Error", MB_OK);
    return 0;
  }
  FixedSettings::Unscramble(data + 1, m_nValues);
  return 1;
}

int CFixedSettings::Save(const char* pPath) {
  if (!pPath) return 0;
  uint8_t data[FixedSettings::kFileSize];
  FixedSettings::WriteFile(m_nValues, data);
  FILE* pFile = fopen(pPath, "wb");
  if (!pFile) return 0;
  size_t nWritten = fwrite(data, 1, sizeof(data), pFile);
  // fwrite may only have filled the stream's buffer, so a write error can first show when fclose
  // flushes it.
  int bClosed = fclose(pFile) == 0;
  return nWritten == sizeof(data) && bClosed ? 1 : 0;
}

int CFixedSettings::OpenText(const char* pPath) {
  // The old reader goes first, so after a failed open there is none and LoadText does nothing.
  Release();
  CTextFile* pText = new (std::nothrow) CTextFile();
  if (!pText) return 0;
  if (!pText->Open(pPath)) {
    delete pText;
    return 0;
  }
  m_pTextFile = pText;
  return 1;
}

void CFixedSettings::LoadText() {
  if (!m_pTextFile) return;
  while (const char* pLine = m_pTextFile->ReadLine()) ApplyLine(pLine);
}

void CFixedSettings::ApplyLine(const char* pLine) {
  if (FixedSettings::SplitLine(pLine, &m_Line)) FixedSettings::ApplyLine(m_Line, m_nValues);
}

void CFixedSettings::Release() {
  if (m_pTextFile) {
    m_pTextFile->Close();
    delete m_pTextFile;
    m_pTextFile = 0;
  }
}
