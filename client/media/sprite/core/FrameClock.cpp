/*
 * Counts calls of Advance to pace the frames, while a second counter, independent of the frame,
 * delays the sound; the result bits can report both events in one call.
 */
#include "FrameClock.h"

CFrameClock::CFrameClock() : m_nTick(0), m_nFrame(0), m_nSoundDelay(0), m_bSoundPending(false), m_bWithSound(false) {}

void CFrameClock::Start(bool bWithSound) {
  m_nTick = 0;
  m_nFrame = 0;
  m_nSoundDelay = 0;
  m_bWithSound = bWithSound;
  m_bSoundPending = bWithSound;
}

void CFrameClock::Clear() { Start(false); }

uint32_t CFrameClock::Advance(uint32_t nTicks, int32_t nFrames, uint32_t nSoundDelay) {
  uint32_t nEvents = eEventNone;
  // The sound's delay counts while the frames keep running.
  if (m_bWithSound && m_bSoundPending) {
    if (m_nSoundDelay == nSoundDelay) {
      m_nSoundDelay = 0;
      m_bSoundPending = false;
      nEvents |= eEventSound;
    } else {
      ++m_nSoundDelay;
    }
  }
  // With nTicks 2, a switching call leaves the counter at 1, two more calls raise it to 3, and the
  // next one switches.
  if (m_nTick > nTicks) {
    m_nTick = 0;
    if (++m_nFrame >= nFrames) {
      // The wrapping call starts the next loop: its tick counter stays 0.
      m_nFrame = 0;
      if (m_bWithSound) m_bSoundPending = true;
      return nEvents | eEventWrapped;
    }
  }
  ++m_nTick;
  return nEvents;
}

void CFrameClock::SetFrame(int32_t n) {
  m_nFrame = n;
  m_nTick = 0;
  // The pending flag is left as it is: a sound already reported waits for the next wrap.
  m_nSoundDelay = 0;
}

void CFrameClock::Rewind() {
  m_nFrame = 0;
  m_nTick = 0;
}
