// CSkinImage: a bitmap loaded from a .bmp file as a device-independent section, selected
// into a memory device context compatible with the screen; owns both. LoadSkin fills the
// process-wide atlas (SkinAtlas) from "skin\default.zip" beside the program, once at
// start-up on the window thread, before any window; the entry point releases it at the end.
#ifndef Q7_LAUNCHER_SKINIMAGE_H
#define Q7_LAUNCHER_SKINIMAGE_H

#include <windows.h>

class CSkinImage {
 public:
  CSkinImage();
  virtual ~CSkinImage();
  // 0 when the bitmap was loaded, 1 when it was not (the image is then empty).
  int Load(const char* pPath);
  // Frees the context and the bitmap; idempotent.
  void Release();

  HDC m_hDC;
  HBITMAP m_hBitmap;

 private:
  HGDIOBJ m_hOldBitmap;
  CSkinImage(const CSkinImage&);
  CSkinImage& operator=(const CSkinImage&);
};

// The steps of LoadSkin that can fail, as its negative results.
enum ESkinLoad {
  eSkinLoadOk = 0,
  eSkinLoadOpen = -1,        // the archive cannot be opened
  eSkinLoadGlobalInfo = -2,  // its global information cannot be read
  eSkinLoadEntryInfo = -3,   // an entry's information cannot be read
  eSkinLoadEntryOpen = -4,   // an entry cannot be opened
  eSkinLoadTempFile = -5,    // a temporary file cannot be created
  eSkinLoadBitmap = -6,      // a written entry does not load as a bitmap
  eSkinLoadNextEntry = -7,   // the archive cannot step to the next entry
  eSkinLoadTooLarge = -8     // an entry is larger than any skin picture (nothing kept of it)
};

// The most bytes one entry may hold: a 24-bit picture of about 3,300 x 3,300 pixels, four
// times the generated atlas. A crafted skin cannot fill the temporary folder.
const unsigned long kSkinEntryMax = 32ul << 20;

// The launcher's one skin atlas.
CSkinImage& SkinAtlas();

// Loads "<program folder>\skin\default.zip" into the atlas: an ESkinLoad value.
int LoadSkin();
// Loads every entry of the archive in order into the image (the last one stays), each
// through a temporary "~xs" file in the user's temporary folder that is always deleted;
// entry names are never used; an entry above nEntryMax bytes (stated or read) stops the
// load. An ESkinLoad value; the archive is closed on every path.
int LoadSkinArchive(const char* pArchivePath, CSkinImage& image, unsigned long nEntryMax = kSkinEntryMax);

#endif
