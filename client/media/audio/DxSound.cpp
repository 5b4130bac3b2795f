/*
 * Plays DirectSound buffers, passed in by the caller or held in a table of numbered slots, and
 * keeps a ring queue of buffers to play in turn. One-shot plays go through PlayOnce, which rewinds
 * an idle buffer or plays a duplicate of a busy one. The volume is applied to a buffer when it is
 * played, so changing or muting it leaves sounding buffers as they are. A device must be created
 * or attached before anything plays, and the buffers are released before the device.
 */
#include "DxSound.h"

#include <new>

#include "AppSys.h"
#include "ComRelease.h"
#include "SoundLevels.h"

CDxSound* SoundDevice = nullptr;

namespace {

const char kSoundCaption[] = "Sound Error!";

// Status exactly "playing a one-shot": playing and not looping.
bool IsPlayingOnce(IDirectSoundBuffer* pBuffer) {
  DWORD nStatus = 0;
  if (FAILED(pBuffer->GetStatus(&nStatus))) return false;
  // A looping buffer has both bits set and gives false, so Play rewinds it and does not duplicate
  // it.
  return (nStatus & (DSBSTATUS_PLAYING | DSBSTATUS_LOOPING)) == DSBSTATUS_PLAYING;
}

}  // namespace

// The head is the place last popped and the tail the place last filled; equal means empty, as at
// the start with both at -1.
CSoundQueue::CSoundQueue() : m_ppStore(nullptr), m_nHead(-1), m_nTail(-1), m_nCapacity(0) {}

CSoundQueue::~CSoundQueue() { Free(); }

// One place always stays free to tell full from empty, so a capacity of 10 holds 9 buffers and a
// capacity of 1 holds none.
bool CSoundQueue::Init(int32_t nCapacity) {
  Free();
  if (nCapacity < 1) return false;
  m_ppStore = new (std::nothrow) IDirectSoundBuffer*[nCapacity]();
  if (m_ppStore == nullptr) return false;
  m_nCapacity = nCapacity;
  return true;
}

// Deletes the array only; the queue holds no references to the buffers.
void CSoundQueue::Free() {
  delete[] m_ppStore;
  m_ppStore = nullptr;
  m_nHead = -1;
  m_nTail = -1;
  m_nCapacity = 0;
}

bool CSoundQueue::Push(IDirectSoundBuffer* pBuffer) {
  if (m_ppStore == nullptr) return false;
  // With capacity 10 the first push fills place 0 and the ninth place 8. If nothing was popped,
  // the tenth finds place 9 equal to the head, since -1 counts as 9 here, and is refused.
  int32_t nNext = (m_nTail + 1) % m_nCapacity;
  // A full ring would make the tail meet the head and read as empty.
  int32_t nHead = m_nHead < 0 ? m_nCapacity - 1 : m_nHead;
  if (nNext == nHead) return false;
  m_nTail = nNext;
  m_ppStore[m_nTail] = pBuffer;
  return true;
}

// The head moves before the read because it marks a place already taken.
IDirectSoundBuffer* CSoundQueue::Pop() {
  if (m_ppStore == nullptr || m_nHead == m_nTail) return nullptr;
  m_nHead = (m_nHead + 1) % m_nCapacity;
  return m_ppStore[m_nHead];
}

CDxSound::CDxSound()
    : m_queue(),
      m_ppSlots(nullptr),
      m_pDuplicate(nullptr),
      m_nSlotCount(0),
      m_nVolume(0),
      m_nSavedVolume(0),
      m_bMuted(FALSE),
      m_pDevice(nullptr),
      m_hWnd(nullptr) {}

// Only stores the window, which CreateDevice without arguments then uses.
CDxSound::CDxSound(HWND hWnd) : CDxSound() { m_hWnd = hWnd; }

CDxSound::~CDxSound() {
  ShutDown();
  m_queue.Free();
  // Another object may have become SoundDevice since, and its entry must stay.
  if (SoundDevice == this) SoundDevice = nullptr;
}

BOOL CDxSound::Init(HWND hWnd) {
  if (!CreateDevice(hWnd)) {
    m_hWnd = nullptr;
    return FALSE;
  }
  SoundDevice = this;
  return TRUE;
}

int CDxSound::CreateDevice(HWND hWnd) {
  m_hWnd = hWnd;
  return CreateDevice();
}

// An existing device is shut down first, and its slots go with it. m_pDevice is set only after
// both steps succeed, so a non-null device is ready to play.
int CDxSound::CreateDevice() {
  if (m_pDevice != nullptr) ShutDown();
  IDirectSound* pDevice = nullptr;
  if (FAILED(DirectSoundCreate(nullptr, &pDevice, nullptr)) || pDevice == nullptr) {
    AppMessageBox(m_hWnd, "DirectSound Object Make Failure!", kSoundCaption, MB_OK);
    return 0;
  }
  if (FAILED(pDevice->SetCooperativeLevel(m_hWnd, DSSCL_NORMAL))) {
    pDevice->Release();
    AppMessageBox(m_hWnd, "DirectSound SetCooperative Error!", kSoundCaption, MB_OK);
    return 0;
  }
  m_pDevice = pDevice;
  return 1;
}

// Sets no cooperative level; that is up to whoever made the device. The added reference is the one
// ShutDown releases.
void CDxSound::AttachDevice(IDirectSound* pDevice, HWND hWnd) {
  if (m_pDevice != nullptr) ShutDown();
  m_hWnd = hWnd;
  m_pDevice = pDevice;
  if (m_pDevice != nullptr) m_pDevice->AddRef();
}

// The callers must have checked m_pDevice. The copy shares the original's sample data but has its
// own position and volume.
IDirectSoundBuffer* CDxSound::Duplicate(IDirectSoundBuffer* pBuffer) {
  // One copy for all buffers: a new overlap cuts the previous copy off.
  ReleaseCom(m_pDuplicate);
  IDirectSoundBuffer* pCopy = nullptr;
  if (FAILED(m_pDevice->DuplicateSoundBuffer(pBuffer, &pCopy)) || pCopy == nullptr) {
    Fail("Duplicate Error!");
    return nullptr;
  }
  m_pDuplicate = pCopy;
  return pCopy;
}

void CDxSound::PlayOnce(IDirectSoundBuffer* pBuffer, bool bBusy) {
  if (bBusy) {
    IDirectSoundBuffer* pCopy = Duplicate(pBuffer);
    // A failed duplicate has shut the device down and released the slots, so pBuffer may be gone
    // and must not be touched.
    if (pCopy == nullptr) return;
    pCopy->SetVolume(m_nVolume);
    pCopy->Play(0, 0, 0);
    return;
  }
  pBuffer->SetVolume(m_nVolume);
  pBuffer->SetCurrentPosition(0);
  pBuffer->Play(0, 0, 0);
}

void CDxSound::Play(IDirectSoundBuffer* pBuffer) {
  if (pBuffer == nullptr || m_bMuted || m_pDevice == nullptr) return;
  PlayOnce(pBuffer, IsPlayingOnce(pBuffer));
}

// Does not rewind, so a buffer stopped part way goes on from there. While muted it still plays,
// but at kSoundSilent.
void CDxSound::PlayIfIdle(IDirectSoundBuffer* pBuffer) {
  if (pBuffer == nullptr || m_pDevice == nullptr || IsPlayingOnce(pBuffer)) return;
  pBuffer->SetVolume(m_nVolume);
  pBuffer->Play(0, 0, 0);
}

void CDxSound::PlayLoop(IDirectSoundBuffer* pBuffer) {
  if (pBuffer == nullptr || m_pDevice == nullptr) return;
  pBuffer->SetVolume(m_nVolume);
  pBuffer->SetCurrentPosition(0);
  pBuffer->Play(0, 0, DSBPLAY_LOOPING);
}

// A buffer that is already looping passes the test too: it gets the current volume and loops on
// without a restart.
void CDxSound::PlayLoopIfIdle(IDirectSoundBuffer* pBuffer) {
  if (pBuffer == nullptr || m_pDevice == nullptr || IsPlayingOnce(pBuffer)) return;
  pBuffer->SetVolume(m_nVolume);
  pBuffer->Play(0, 0, DSBPLAY_LOOPING);
}

void CDxSound::StopBuffer(IDirectSoundBuffer* pBuffer) {
  if (pBuffer != nullptr) pBuffer->Stop();
}

void CDxSound::StopAll() {
  for (int32_t i = 0; i < m_nSlotCount; ++i) StopBuffer(m_ppSlots[i]);
}

void CDxSound::SetVolume(int32_t nVolume) {
  m_nSavedVolume = nVolume;
  // While muted every play stays silent; the new volume sounds once unmuted.
  if (!m_bMuted) m_nVolume = nVolume;
}

// The tests on m_bMuted keep a repeated mute from saving kSoundSilent as the volume to return to.
// At -500, muting saves -500 and unmuting brings it back.
void CDxSound::SetMute(BOOL bOn) {
  if (bOn && !m_bMuted) {
    m_nSavedVolume = m_nVolume;
    m_nVolume = kSoundSilent;
  } else if (!bOn && m_bMuted) {
    m_nVolume = m_nSavedVolume;
  }
  m_bMuted = bOn ? TRUE : FALSE;
}

void CDxSound::ToggleMute() { SetMute(!m_bMuted); }

// While muted the step goes to the saved volume, so it is heard only after unmuting.
void CDxSound::VolumeUp() {
  if (m_bMuted) {
    m_nSavedVolume = SoundVolumeUp(m_nSavedVolume);
  } else {
    m_nVolume = SoundVolumeUp(m_nVolume);
  }
}

void CDxSound::VolumeDown() {
  if (m_bMuted) {
    m_nSavedVolume = SoundVolumeDown(m_nSavedVolume);
  } else {
    m_nVolume = SoundVolumeDown(m_nVolume);
  }
}

// The old slots and the shared duplicate are released even for a count of 0 or less. New slots
// start null.
void CDxSound::SetSlotCount(int32_t nCount) {
  ReleaseBuffers();
  if (nCount <= 0) return;
  m_ppSlots = new (std::nothrow) IDirectSoundBuffer*[nCount]();
  if (m_ppSlots != nullptr) m_nSlotCount = nCount;
}

BOOL CDxSound::IsValidSlot(int32_t nId) const { return nId >= 0 && nId < m_nSlotCount; }

IDirectSoundBuffer* CDxSound::GetSlot(int32_t nId) const { return IsValidSlot(nId) ? m_ppSlots[nId] : nullptr; }

void CDxSound::PlaySlot(int32_t nId) {
  IDirectSoundBuffer* pBuffer = GetSlot(nId);
  if (pBuffer == nullptr || m_bMuted || m_pDevice == nullptr) return;
  // Stays 0 if GetStatus fails, and the buffer then counts as idle. Unlike in Play, a looping
  // buffer counts as busy here, so its loop goes on under the duplicate.
  DWORD nStatus = 0;
  pBuffer->GetStatus(&nStatus);
  // A copy is the shared duplicate, released by the next overlap or the shut-down.
  PlayOnce(pBuffer, (nStatus & DSBSTATUS_PLAYING) != 0);
}

void CDxSound::PlayLoopSlot(int32_t nId) { PlayLoop(GetSlot(nId)); }

void CDxSound::StopSlot(int32_t nId) { StopBuffer(GetSlot(nId)); }

// True for a looping buffer as well as for a one-shot.
BOOL CDxSound::IsSlotPlaying(int32_t nId) {
  IDirectSoundBuffer* pBuffer = GetSlot(nId);
  DWORD nStatus = 0;
  if (pBuffer == nullptr || FAILED(pBuffer->GetStatus(&nStatus))) return FALSE;
  return (nStatus & DSBSTATUS_PLAYING) ? TRUE : FALSE;
}

BOOL CDxSound::IsSlotLooping(int32_t nId) {
  IDirectSoundBuffer* pBuffer = GetSlot(nId);
  DWORD nStatus = 0;
  if (pBuffer == nullptr || FAILED(pBuffer->GetStatus(&nStatus))) return FALSE;
  return (nStatus & DSBSTATUS_LOOPING) ? TRUE : FALSE;
}

HRESULT CDxSound::SetSlotPan(int32_t nId, LONG nPan) { return SetBufferPan(GetSlot(nId), nPan); }
HRESULT CDxSound::GetSlotPan(int32_t nId, LONG* pPan) { return GetBufferPan(GetSlot(nId), pPan); }
HRESULT CDxSound::SetSlotVolume(int32_t nId, LONG nVolume) { return SetBufferVolume(GetSlot(nId), nVolume); }
HRESULT CDxSound::GetSlotVolume(int32_t nId, LONG* pVolume) { return GetBufferVolume(GetSlot(nId), pVolume); }
HRESULT CDxSound::SetSlotFrequency(int32_t nId, DWORD nFrequency) {
  return SetBufferFrequency(GetSlot(nId), nFrequency);
}
HRESULT CDxSound::GetSlotFrequency(int32_t nId, DWORD* pFrequency) {
  return GetBufferFrequency(GetSlot(nId), pFrequency);
}

// E_POINTER for a null buffer is also how the slot versions above report an id out of range or an
// empty slot.
HRESULT CDxSound::SetBufferPan(IDirectSoundBuffer* pBuffer, LONG nPan) {
  return pBuffer ? pBuffer->SetPan(nPan) : E_POINTER;
}
HRESULT CDxSound::GetBufferPan(IDirectSoundBuffer* pBuffer, LONG* pPan) {
  return pBuffer ? pBuffer->GetPan(pPan) : E_POINTER;
}
HRESULT CDxSound::SetBufferVolume(IDirectSoundBuffer* pBuffer, LONG nVolume) {
  return pBuffer ? pBuffer->SetVolume(nVolume) : E_POINTER;
}
HRESULT CDxSound::GetBufferVolume(IDirectSoundBuffer* pBuffer, LONG* pVolume) {
  return pBuffer ? pBuffer->GetVolume(pVolume) : E_POINTER;
}
HRESULT CDxSound::SetBufferFrequency(IDirectSoundBuffer* pBuffer, DWORD nFrequency) {
  return pBuffer ? pBuffer->SetFrequency(nFrequency) : E_POINTER;
}
HRESULT CDxSound::GetBufferFrequency(IDirectSoundBuffer* pBuffer, DWORD* pFrequency) {
  return pBuffer ? pBuffer->GetFrequency(pFrequency) : E_POINTER;
}

// Leaves room for 9 waiting buffers. Until this has run, pushes are dropped without a message.
void CDxSound::InitQueue() { m_queue.Init(10); }

void CDxSound::QueueBuffer(IDirectSoundBuffer* pBuffer) { m_queue.Push(pBuffer); }

void CDxSound::QueueSlot(int32_t nId) {
  if (IsValidSlot(nId)) m_queue.Push(m_ppSlots[nId]);
}

// Starts one buffer per call and does not wait for the one before to end; the caller decides when
// the next is due.
void CDxSound::PlayNextQueued() {
  IDirectSoundBuffer* pBuffer = m_queue.Pop();
  if (pBuffer != nullptr && m_pDevice != nullptr) pBuffer->Play(0, 0, 0);
}

// Ends all sound, not just the failed play: the slots are released, and the play methods do
// nothing until there is a new device.
void CDxSound::Fail(const char* pText) {
  if (m_pDevice != nullptr) ShutDown();
  AppMessageBox(m_hWnd, pText, kSoundCaption, MB_OK);
}

// Buffers go before the device that made them. Volume and mute stay as they are for the next
// device.
void CDxSound::ShutDown() {
  ReleaseBuffers();
  ReleaseCom(m_pDevice);
}

void CDxSound::ReleaseBuffers() {
  // StopAll walks the slot table, so it must run before the table is released and deleted.
  StopAll();
  ReleaseCom(m_pDuplicate);
  for (int32_t i = 0; i < m_nSlotCount; ++i) ReleaseCom(m_ppSlots[i]);
  delete[] m_ppSlots;
  m_ppSlots = nullptr;
  m_nSlotCount = 0;
}
