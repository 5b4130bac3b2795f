/*
 * Unpacks a zip archive's entries one by one into temporary files and loads each as a bitmap into
 * a memory context. LoadSkin builds the archive path, LoadSkinArchive opens and closes the
 * archive, LoadEntries walks it, and LoadEntryThroughTempFile does the copying. Because Load
 * releases the old bitmap first, each entry replaces the one before it, and a failed load leaves
 * the image empty.
 */
#include "SkinImage.h"

#include <stdio.h>
#include <string.h>

#include "minizip/unzip.h"

CSkinImage::CSkinImage() : m_hDC(0), m_hBitmap(0), m_hOldBitmap(0) {}

CSkinImage::~CSkinImage() { Release(); }

void CSkinImage::Release() {
  if (m_hDC && m_hOldBitmap) SelectObject(m_hDC, m_hOldBitmap);
  if (m_hDC) DeleteDC(m_hDC);
  if (m_hBitmap) DeleteObject(m_hBitmap);
  m_hDC = 0;
  m_hBitmap = 0;
  m_hOldBitmap = 0;
}

int CSkinImage::Load(const char* pPath) {
  Release();
  m_hBitmap = static_cast<HBITMAP>(LoadImageA(0, pPath, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  if (!m_hBitmap) return 1;
  m_hDC = CreateCompatibleDC(0);
  if (!m_hDC) {
    Release();
    return 1;
  }
  m_hOldBitmap = SelectObject(m_hDC, m_hBitmap);
  return 0;
}

CSkinImage& SkinAtlas() {
  static CSkinImage s_atlas;
  return s_atlas;
}

namespace {

// Copies the open entry into a new temporary "~xs" file, loads it and deletes the file;
// past nEntryMax bytes the copy stops and nothing is loaded.
int LoadEntryThroughTempFile(unzFile zip, CSkinImage& image, unsigned long nEntryMax) {
  char szTempDir[MAX_PATH], szTemp[MAX_PATH];
  // A result above MAX_PATH is the size needed, not the length of a path that was written.
  DWORD nDir = GetTempPathA(MAX_PATH, szTempDir);
  if (nDir == 0 || nDir >= MAX_PATH || !GetTempFileNameA(szTempDir, "~xs", 0, szTemp)) return eSkinLoadTempFile;
  // GetTempFileName has made the file: from here on it is deleted on every path.
  HANDLE hFile = CreateFileA(szTemp, GENERIC_WRITE, 0, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0);
  if (hFile == INVALID_HANDLE_VALUE) {
    DeleteFileA(szTemp);
    return eSkinLoadTempFile;
  }
  char buf[8192];
  unsigned long nTotal = 0;
  bool bTooLarge = false;
  for (;;) {
    int nRead = unzReadCurrentFile(zip, buf, sizeof(buf));
    if (nRead <= 0) break;  // end, or a read error: the loader judges what was written
    // The stated size was checked; what the data inflates to is counted too.
    if (static_cast<unsigned long>(nRead) > nEntryMax - nTotal) {
      bTooLarge = true;
      break;
    }
    // nTotal stays at or below nEntryMax, so the subtraction in the test above cannot wrap.
    nTotal += static_cast<unsigned long>(nRead);
    DWORD nWritten = 0;
    if (!WriteFile(hFile, buf, static_cast<DWORD>(nRead), &nWritten, 0) || nWritten != static_cast<DWORD>(nRead))
      break;
  }
  // The file was opened without sharing, so it must be closed before Load can read it.
  CloseHandle(hFile);
  if (bTooLarge) {
    DeleteFileA(szTemp);
    return eSkinLoadTooLarge;
  }
  int nLoad = image.Load(szTemp);
  DeleteFileA(szTemp);
  return nLoad == 0 ? eSkinLoadOk : eSkinLoadBitmap;
}

int LoadEntries(unzFile zip, CSkinImage& image, unsigned long nEntryMax) {
  unz_global_info info;
  if (unzGetGlobalInfo(zip, &info) != UNZ_OK) return eSkinLoadGlobalInfo;
  for (uLong i = 0; i < info.number_entry; ++i) {
    unz_file_info fi;
    if (unzGetCurrentFileInfo(zip, &fi, 0, 0, 0, 0, 0, 0) != UNZ_OK) return eSkinLoadEntryInfo;
    if (fi.uncompressed_size > nEntryMax) return eSkinLoadTooLarge;
    if (unzOpenCurrentFile(zip) != UNZ_OK) return eSkinLoadEntryOpen;
    int nResult = LoadEntryThroughTempFile(zip, image, nEntryMax);
    unzCloseCurrentFile(zip);
    if (nResult != eSkinLoadOk) return nResult;
    // Stepping past the last entry is an error in minizip, so it is tried only while another entry
    // is left.
    if (i + 1 < info.number_entry && unzGoToNextFile(zip) != UNZ_OK) return eSkinLoadNextEntry;
  }
  // An archive with no entries also ends here and leaves the image as it was.
  return eSkinLoadOk;
}

}  // namespace

int LoadSkinArchive(const char* pArchivePath, CSkinImage& image, unsigned long nEntryMax) {
  unzFile zip = unzOpen(pArchivePath);
  if (!zip) return eSkinLoadOpen;
  int nResult = LoadEntries(zip, image, nEntryMax);
  unzClose(zip);
  return nResult;
}

int LoadSkin() {
  char szExe[MAX_PATH], szArchive[MAX_PATH];
  DWORD n = GetModuleFileNameA(0, szExe, MAX_PATH);
  // A result of MAX_PATH means the name was cut off.
  if (n == 0 || n >= MAX_PATH) return eSkinLoadOpen;
  char* pSlash = strrchr(szExe, '\\');
  if (pSlash) *pSlash = 0;
  int nLen = _snprintf(szArchive, sizeof(szArchive), "%s\\skin\\default.zip", szExe);
  // _snprintf gives a negative value when the text does not fit, and exactly the buffer size when
  // there is no room for the final zero; both are refused.
  if (nLen < 0 || nLen >= static_cast<int>(sizeof(szArchive))) return eSkinLoadOpen;
  return LoadSkinArchive(szArchive, SkinAtlas());
}
