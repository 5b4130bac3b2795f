// CDmsFile: one sprite set read from "kor\" + folder + name, checked whole, its 16-bit
// pixels in the display's format (converted in memory; files are never rewritten), its
// palette in 8 slots and its frame sound. Owns all of it. Made by animations, libraries of
// sprite sets and the load queue on the main thread: Load, read, Release.
#ifndef Q7_MEDIA_SPRITE_DMSFILE_H
#define Q7_MEDIA_SPRITE_DMSFILE_H

#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include "DmsData.h"

enum { kPaletteSlots = 8 };

class CDmsFile {
 public:
  CDmsFile();
  ~CDmsFile();

  // The owner of the boxes and the display's format (1 RGB565, 0 RGB555) for every load.
  static void SetTarget(HWND hOwner, int b565);
  static int TargetIs565();
  static HWND Owner();

  // 1, or 0 after a box: open failure, damaged file, stored name not the requested one.
  int Load(const char* pName, const char* pFolder);
  // A sprite set built in memory, pixels already in the display's format; 0 when damaged.
  int LoadMemory(const uint8_t* pData, size_t nSize);
  // Frees frames, palette slots and the frame sound; idempotent.
  void Release();
  // Each 16-bit frame's runs become a plain image (not used by the running client).
  void Unpack() { m_Data.Unpack(); }
  // New palette of 256 display colours from "kor\" + name, owned by the caller; null after
  // the "Palette File Read Error" box.
  static uint16_t* LoadPalette(const char* pName);

  const SDmsHeader& Header() const { return m_Data.Header(); }
  int32_t Format() const { return m_Data.Header().s_nFormat; }
  uint32_t FrameCount() const { return m_Data.FrameCount(); }
  SDmsFrame* Frames() { return m_Data.Frames(); }
  const SDmsFrame& Frame(uint32_t n) const { return m_Data.Frame(n); }
  uint16_t* Palette() const { return m_apSlots[0]; }
  // Slot i's palette (null when empty); Put frees what the slot held and takes ownership.
  uint16_t* GetSlot(int i) const { return i >= 0 && i < kPaletteSlots ? m_apSlots[i] : nullptr; }
  void PutSlot(int i, uint16_t* pPalette);
  IDirectSoundBuffer* Sound() const { return m_pSound; }
  // Takes a frame sound buffer made elsewhere (released with the file).
  void AdoptSound(IDirectSoundBuffer* pSound) {
    if (m_pSound) m_pSound->Release();
    m_pSound = pSound;
  }

 private:
  int Fail(const char* pText, const char* pCaption);

  CDmsData m_Data;
  uint16_t* m_apSlots[kPaletteSlots];
  IDirectSoundBuffer* m_pSound;

  CDmsFile(const CDmsFile&) = delete;
  CDmsFile& operator=(const CDmsFile&) = delete;
};

#endif
