/*
 * Expands one macro list into the file table and the play methods, so an entry's index, file and
 * method stay in step. Init builds a table whose buffers come from the global SoundDevice, not
 * from the player passed in; without a device there, every entry stays null.
 */
#include "SoundList.h"

namespace {

const char* const kSoundFiles[eSoundCount] = {
#define Q7_SOUND_FILE(name, file, kind) file,
    Q7_SYSTEM_SOUNDS(Q7_SOUND_FILE)
#undef Q7_SOUND_FILE
};

}  // namespace

CSoundTable::CSoundTable() {
  for (int i = 0; i < eSoundCount; ++i) m_pSounds[i] = nullptr;
}

CSoundTable::~CSoundTable() { Release(); }

int CSoundTable::Load() {
  for (int i = 0; i < eSoundCount; ++i) {
    // Loaded entries are kept, so a second call retries just the failed files and leaks nothing.
    if (m_pSounds[i] == nullptr) m_pSounds[i] = LoadWaveBuffer(kSoundFiles[i]);
  }
  return 1;
}

void CSoundTable::Release() {
  for (int i = 0; i < eSoundCount; ++i) {
    if (m_pSounds[i] != nullptr) {
      m_pSounds[i]->Release();
      m_pSounds[i] = nullptr;
    }
  }
}

const char* CSoundTable::FileOf(int nIndex) {
  return nIndex >= 0 && nIndex < eSoundCount ? kSoundFiles[nIndex] : nullptr;
}

CSoundList::CSoundList() : m_pPlayer(nullptr), m_pSounds(nullptr) {}

CSoundList::~CSoundList() { Release(); }

BOOL CSoundList::Init(CDxSound* pPlayer) {
  Release();
  m_pPlayer = pPlayer;
  m_pSounds = new CSoundTable;
  m_pSounds->Load();
  return TRUE;
}

void CSoundList::Release() {
  if (m_pSounds != nullptr) {
    m_pSounds->Release();
    delete m_pSounds;
    m_pSounds = nullptr;
  }
}

void CSoundList::PlayEntry(int nIndex, int nKind) {
  if (m_pPlayer == nullptr || m_pSounds == nullptr) return;
  if (nKind == 1) {
    m_pPlayer->PlayIfIdle(m_pSounds->m_pSounds[nIndex]);
  } else {
    m_pPlayer->Play(m_pSounds->m_pSounds[nIndex]);
  }
}

// The entry Cns03 with kind 1, for example, becomes PlayCns03, which calls PlayEntry(eSoundCns03,
// 1).
#define Q7_SOUND_PLAY(name, file, kind) \
  void CSoundList::Play##name() { PlayEntry(eSound##name, kind); }
Q7_SYSTEM_SOUNDS(Q7_SOUND_PLAY)
#undef Q7_SOUND_PLAY
