// CFrameClock: the frame timing of a sprite animation, one Advance per 33 ms game tick.
// A frame of T ticks per frame stays for T + 1 calls once a switching call entered it, and
// frame 0 after a wrap for T + 2; with a frame sound, the sound is due sound-delay + 1
// calls after each start of the loop (Start, and every wrap). Platform-free: CSpriteAni
// owns one and hands in its frame records' values. Main thread only.
#ifndef Q7_MEDIA_SPRITE_CORE_FRAMECLOCK_H
#define Q7_MEDIA_SPRITE_CORE_FRAMECLOCK_H

#include <cstdint>

class CFrameClock {
 public:
  // What one Advance brought, as bits.
  enum EEvent { eEventNone = 0, eEventWrapped = 1, eEventSound = 2 };

  CFrameClock();

  // Frame 0 and every counter 0; with a frame sound, its play waits for the delay.
  void Start(bool bWithSound);
  // As constructed: frame 0, counters 0, no frame sound.
  void Clear();
  // One tick. nTicks: ticks per frame of the current frame; nFrames: the set's frame
  // count (1 or more); nSoundDelay: the set's sound delay. Returns EEvent bits.
  uint32_t Advance(uint32_t nTicks, int32_t nFrames, uint32_t nSoundDelay);
  // Frame n (the caller keeps it within the frames), tick and sound-delay counters 0.
  void SetFrame(int32_t n);
  // Frame 0, tick 0; the sound-delay counter runs on.
  void Rewind();

  int32_t GetFrame() const { return m_nFrame; }
  uint32_t GetTick() const { return m_nTick; }

 private:
  uint32_t m_nTick;
  int32_t m_nFrame;
  uint32_t m_nSoundDelay;
  bool m_bSoundPending;
  bool m_bWithSound;
};

#endif
