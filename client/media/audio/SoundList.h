// The client's 18 system and battle sounds: CSoundTable owns their buffers, CSoundList
// loads the table through LoadWaveBuffer and plays its entries through the application's
// CDxSound. Main thread: Init after CDxSound::Init, plays, Release before the player goes.
#ifndef Q7_MEDIA_AUDIO_SOUNDLIST_H
#define Q7_MEDIA_AUDIO_SOUNDLIST_H

#include "DxSound.h"

// name, file (working folder), play kind: 0 play, 1 play if idle.
#define Q7_SYSTEM_SOUNDS(X)                               \
  X(Sys01, "kor\\data\\etc_wav\\sys01.wav", 0)            \
  X(Sys02, "kor\\data\\etc_wav\\sys02.wav", 0)            \
  X(Sys03, "kor\\data\\etc_wav\\sys03.wav", 0)            \
  X(Sys04, "kor\\data\\etc_wav\\sys04.wav", 0)            \
  X(Sys05, "kor\\data\\etc_wav\\sys05.wav", 0)            \
  X(Cns01, "kor\\data\\console\\cns01.wav", 0)            \
  X(Cns02, "kor\\data\\console\\cns02.wav", 0)            \
  X(Cns03, "kor\\data\\console\\cns03.wav", 1)            \
  X(Cns04, "kor\\data\\console\\cns04.wav", 0)            \
  X(Cns05a, "kor\\data\\console\\cns05a.wav", 0)          \
  X(Cns05b, "kor\\data\\console\\cns05b.wav", 0)          \
  X(Cns12, "kor\\data\\etc_wav\\cns12.wav", 0)            \
  X(Ply01, "kor\\data\\etc_wav\\ply01.wav", 0)            \
  X(Ply02, "kor\\data\\etc_wav\\ply02.wav", 0)            \
  X(Ply03, "kor\\data\\etc_wav\\ply03.wav", 0)            \
  X(Ply04, "kor\\data\\etc_wav\\ply04.wav", 0)            \
  X(Ply05, "kor\\data\\etc_wav\\ply05.wav", 1)            \
  X(Ply10, "kor\\data\\etc_wav\\ply10.wav", 0)

enum ESystemSound {
#define Q7_SOUND_ID(name, file, kind) eSound##name,
  Q7_SYSTEM_SOUNDS(Q7_SOUND_ID)
#undef Q7_SOUND_ID
  eSoundCount
};

class CSoundTable {
 public:
  CSoundTable();
  ~CSoundTable();
  // Each handle = LoadWaveBuffer of its file, in index order; a file that fails stays null.
  int Load();
  // Releases and clears every loaded handle; idempotent.
  void Release();
  // File of an entry, or null out of range.
  static const char* FileOf(int nIndex);

  IDirectSoundBuffer* m_pSounds[eSoundCount];
};

class CSoundList {
 public:
  CSoundList();
  ~CSoundList();
  // Keeps the player (not owned) and loads a new table; always TRUE, missing files stay silent.
  BOOL Init(CDxSound* pPlayer);
  // Frees the table and its buffers; idempotent.
  void Release();
  // The table whose entries screens give their buttons; null before Init.
  CSoundTable* GetTable() const { return m_pSounds; }

#define Q7_SOUND_PLAY(name, file, kind) void Play##name();
  Q7_SYSTEM_SOUNDS(Q7_SOUND_PLAY)
#undef Q7_SOUND_PLAY

 private:
  void PlayEntry(int nIndex, int nKind);

  CDxSound* m_pPlayer;
  CSoundTable* m_pSounds;
};

#endif
