// The client's sound-effect player on DirectSound: plays, loops and stops buffers that
// other objects own (made by LoadWaveBuffer), at one volume with one mute switch, and
// lets a busy buffer sound again through one shared duplicate. Owns the device, the
// duplicate, the slot buffers and the queue storage. Main thread only: construct (clears),
// Init, plays, then ShutDown or delete.
#ifndef Q7_MEDIA_AUDIO_DXSOUND_H
#define Q7_MEDIA_AUDIO_DXSOUND_H

#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <cstdint>

#include "WaveFile.h"

// Ring of buffers waiting to be played; the player's own, not used by the client.
class CSoundQueue {
 public:
  CSoundQueue();
  virtual ~CSoundQueue();
  // Storage of n handles, head and tail -1; false when n < 1 or out of memory.
  bool Init(int32_t nCapacity);
  // Frees the storage; idempotent.
  void Free();
  // Stores the handle behind the tail; false (nothing stored) when empty storage or full.
  bool Push(IDirectSoundBuffer* pBuffer);
  // Next handle from the head, or null when empty.
  IDirectSoundBuffer* Pop();

  IDirectSoundBuffer** m_ppStore;
  int32_t m_nHead;
  int32_t m_nTail;
  int32_t m_nCapacity;
};

class CDxSound {
 public:
  CDxSound();
  // Keeps the owner window only; CreateDevice() or Init makes the device.
  explicit CDxSound(HWND hWnd);
  // ShutDown, then the queue storage is freed.
  virtual ~CDxSound();

  // Creates the device for the window; on success SoundDevice becomes this object. FALSE
  // after the device's box, with no device and no window kept (SoundDevice as it was).
  BOOL Init(HWND hWnd);
  // Stores the window, then DirectSoundCreate and the normal cooperative level; 0 (with a
  // box, no device) on failure. A device made earlier is shut down first.
  int CreateDevice(HWND hWnd);
  // CreateDevice with the stored window.
  int CreateDevice();
  // Takes a device made elsewhere (adds a reference); the object then plays through it.
  void AttachDevice(IDirectSound* pDevice, HWND hWnd);

  // One-shot play at the current volume; a busy buffer sounds again through the duplicate.
  void Play(IDirectSoundBuffer* pBuffer);
  // Plays once from where the buffer stands unless it is playing a one-shot.
  void PlayIfIdle(IDirectSoundBuffer* pBuffer);
  // Rewinds and plays looping at the current volume.
  void PlayLoop(IDirectSoundBuffer* pBuffer);
  // Plays looping without rewind unless it is playing a one-shot.
  void PlayLoopIfIdle(IDirectSoundBuffer* pBuffer);
  void StopBuffer(IDirectSoundBuffer* pBuffer);
  // Stops every slot buffer.
  void StopAll();

  // Volume in hundredths of a decibel; while muted it waits for the unmuting.
  void SetVolume(int32_t nVolume);
  void SetMute(BOOL bOn);
  void ToggleMute();
  void VolumeUp();
  void VolumeDown();
  int32_t GetVolume() const { return m_nVolume; }
  BOOL IsMuted() const { return m_bMuted; }
  IDirectSound* GetDevice() const { return m_pDevice; }
  HWND GetWindow() const { return m_hWnd; }
  IDirectSoundBuffer* GetDuplicate() const { return m_pDuplicate; }

  // Slot table: n null slots (n < 0 gives none).
  void SetSlotCount(int32_t nCount);
  int32_t GetSlotCount() const { return m_nSlotCount; }
  BOOL IsValidSlot(int32_t nId) const;
  // Loads a WAVE file into the slot; FALSE after the failing step's text went through Fail
  // (WaveStepText; the unlock's code picks its own text, an unknown code only shuts down).
  BOOL LoadSlot(const char* pPath, int32_t nId);
  IDirectSoundBuffer* GetSlot(int32_t nId) const;
  // Plays the slot once; a busy slot is heard through a copy that the object keeps until
  // the next busy slot play.
  void PlaySlot(int32_t nId);
  void PlayLoopSlot(int32_t nId);
  void StopSlot(int32_t nId);
  BOOL IsSlotPlaying(int32_t nId);
  BOOL IsSlotLooping(int32_t nId);
  HRESULT SetSlotPan(int32_t nId, LONG nPan);
  HRESULT GetSlotPan(int32_t nId, LONG* pPan);
  HRESULT SetSlotVolume(int32_t nId, LONG nVolume);
  HRESULT GetSlotVolume(int32_t nId, LONG* pVolume);
  HRESULT SetSlotFrequency(int32_t nId, DWORD nFrequency);
  HRESULT GetSlotFrequency(int32_t nId, DWORD* pFrequency);
  HRESULT SetBufferPan(IDirectSoundBuffer* pBuffer, LONG nPan);
  HRESULT GetBufferPan(IDirectSoundBuffer* pBuffer, LONG* pPan);
  HRESULT SetBufferVolume(IDirectSoundBuffer* pBuffer, LONG nVolume);
  HRESULT GetBufferVolume(IDirectSoundBuffer* pBuffer, LONG* pVolume);
  HRESULT SetBufferFrequency(IDirectSoundBuffer* pBuffer, DWORD nFrequency);
  HRESULT GetBufferFrequency(IDirectSoundBuffer* pBuffer, DWORD* pFrequency);

  // Pending-play ring of 10 handles; a push onto a full ring is refused.
  void InitQueue();
  void QueueBuffer(IDirectSoundBuffer* pBuffer);
  void QueueSlot(int32_t nId);
  // Plays the next waiting handle once (no volume, no rewind).
  void PlayNextQueued();

  // Test seam (process-wide): makes one of the loader's own steps fail (Open, Seek and
  // Create to Unlock; the parse steps fail with damaged files); eWaveStepDone for none.
  static void InjectLoadFault(EWaveStep eStep);

  // Shuts the device down, then shows the text captioned "Sound Error!".
  void Fail(const char* pText);
  // Releases exactly what the object holds: the slot buffers and their table, the
  // duplicate and the device; idempotent.
  void ShutDown();
  void ReleaseBuffers();

 private:
  // Replaces the shared duplicate with a copy of the buffer; Fail on error.
  IDirectSoundBuffer* Duplicate(IDirectSoundBuffer* pBuffer);
  // Plays a busy buffer through the duplicate, an idle one rewound; both at the volume.
  void PlayOnce(IDirectSoundBuffer* pBuffer, bool bBusy);

  CSoundQueue m_queue;
  IDirectSoundBuffer** m_ppSlots;
  IDirectSoundBuffer* m_pDuplicate;
  int32_t m_nSlotCount;
  int32_t m_nVolume;
  int32_t m_nSavedVolume;
  BOOL m_bMuted;
  IDirectSound* m_pDevice;
  HWND m_hWnd;
};

// The player whose Init last succeeded; LoadWaveBuffer loads through its device.
extern CDxSound* SoundDevice;

// Static buffer (flags 0xE2) of a RIFF WAVE file; null on failure, with a box only for a
// failed read-ahead ("Failure5!") or unlock. The caller owns the buffer.
IDirectSoundBuffer* LoadWaveBuffer(const char* pPath);

#endif
