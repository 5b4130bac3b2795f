// CDmsFile: one sprite set read from "kor\" + folder + name, checked whole, its 16-bit
// pixels in the display's format (a file in the other one is rewritten once, or converted
// in memory when its folder cannot be written), its palette in 8 slots and its frame sound.
// Owns all of it. Made by animations, sprite libraries and the load queue on the main
// thread, after the display's maker called SetTarget: Load, read, Release.
#ifndef Q7_MEDIA_SPRITE_DMSFILE_H
#define Q7_MEDIA_SPRITE_DMSFILE_H

#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include "DmsData.h"

enum { kPaletteSlots = 8 };

class CDisplay;

// The file calls of a rewrite, in order; a test makes one of them fail (InjectRewriteFault).
enum EDmsRewriteStep { eRewriteNone = 0, eRewriteCreate, eRewriteWrite, eRewriteFlush, eRewriteMove };

class CDmsFile {
 public:
  CDmsFile();
  ~CDmsFile();

  // The owner of the boxes and the display's pixel format for every later load: the
  // display's maker calls it once the display is made. Until then every load fails after
  // an assertion box (no format is guessed).
  static void SetTarget(const CDisplay& display);
  // The same from the parts (b565 1: RGB565, 0: RGB555, -1: none again), for callers
  // without a display.
  static void SetTarget(HWND hOwner, int b565);
  // 1 RGB565, 0 RGB555, -1 not set yet.
  static int TargetIs565();
  static HWND Owner();

  // 1, or 0 after a box: open failure, damaged file, stored name not the requested one.
  // A 16-bit file in the other format is rewritten in the display's (ConvertTo555/565);
  // when that fails the set is converted in memory, still loads, and one [env] line is
  // logged (the first such failure of the process).
  int Load(const char* pName, const char* pFolder);
  // A sprite set built in memory, pixels already in the display's format; 0 when damaged.
  int LoadMemory(const uint8_t* pData, size_t nSize);
  // Frees frames, palette slots and the frame sound; idempotent.
  void Release();
  // Each 16-bit frame's runs become a plain image, once (not used by the running client).
  void Unpack() { m_Data.Unpack(); }
  // New palette of 256 display colours from "kor\" + name, owned by the caller; null after
  // the "Palette File Read Error" box.
  static uint16_t* LoadPalette(const char* pName);
  // Rewrite the 16-bit set at pPath on disk in that pixel format: a temporary file in the
  // same folder, written and flushed, then moved over the original, so an interrupted
  // rewrite leaves the original whole. 1 when the file is in that format (also when it
  // already was); 0, the original untouched, when it is damaged or 8-bit (logged [input])
  // or a file call failed (logged [env], only the process's first such failure: a folder
  // that cannot be written fails for every set in it).
  static int ConvertTo555(const char* pPath);
  static int ConvertTo565(const char* pPath);

  // Failure lines go to the hook (null: the debugger's output); setting it also lets the
  // next [env] failure log again.
  typedef void (*LogHook)(void* pCtx, const char* pLine);
  static void SetLogHook(LogHook pHook, void* pCtx);
  // Makes that step of every later rewrite fail with nErr as if the system refused it
  // (eRewriteNone: none); for tests of a folder that cannot be written.
  static void InjectRewriteFault(EDmsRewriteStep eStep, uint32_t nErr);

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
  static int Convert(const char* pPath, int b565, const char* pWhere);

  CDmsData m_Data;
  uint16_t* m_apSlots[kPaletteSlots];
  IDirectSoundBuffer* m_pSound;

  CDmsFile(const CDmsFile&) = delete;
  CDmsFile& operator=(const CDmsFile&) = delete;
};

#endif
