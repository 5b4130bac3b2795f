// Fake DirectSound device and buffers: record what the player asks of them. A buffer's
// status is set by the test; a play sets it to playing (and looping when asked).
#ifndef Q7_TESTS_MEDIA_FAKESOUND_H
#define Q7_TESTS_MEDIA_FAKESOUND_H

#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <vector>

// Volume, status, position, play and stop work on plain fields; the unsupported calls answer
// E_NOTIMPL and leave their output arguments alone. Code under test that starts to depend on one
// of those calls needs it filled in here first.
class CFakeBuffer : public IDirectSoundBuffer {
 public:
  LONG m_nRefs = 1;
  // Holds DSBSTATUS_ flags. Nothing ends a play by itself, so a test that wants the sound to have
  // finished must set this back to 0.
  DWORD m_nStatus = 0;
  // DirectSound volumes end at 0, so 12345 shows that SetVolume was not called.
  LONG m_nVolume = 12345;
  // Starts away from 0 so that a rewind to the beginning can be seen.
  DWORD m_nPosition = 777;
  int m_nPlays = 0;
  DWORD m_nPlayFlags = 0;
  int m_nStops = 0;
  CFakeBuffer* m_pOriginal = nullptr;  // set on a duplicate
  virtual ~CFakeBuffer() {}

  STDMETHOD(QueryInterface)(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return ++m_nRefs; }
  // The count may reach zero without a delete, so buffers on the stack and those in a device's
  // m_vCopies stay readable afterwards.
  STDMETHOD_(ULONG, Release)() override { return --m_nRefs; }  // the test owns the object
  STDMETHOD(GetCaps)(LPDSBCAPS) override { return E_NOTIMPL; }
  STDMETHOD(GetCurrentPosition)(LPDWORD, LPDWORD) override { return E_NOTIMPL; }
  STDMETHOD(GetFormat)(LPWAVEFORMATEX, DWORD, LPDWORD) override { return E_NOTIMPL; }
  STDMETHOD(GetVolume)(LPLONG p) override {
    *p = m_nVolume;
    return S_OK;
  }
  STDMETHOD(GetPan)(LPLONG) override { return E_NOTIMPL; }
  STDMETHOD(GetFrequency)(LPDWORD) override { return E_NOTIMPL; }
  STDMETHOD(GetStatus)(LPDWORD p) override {
    *p = m_nStatus;
    return S_OK;
  }
  STDMETHOD(Initialize)(LPDIRECTSOUND, LPCDSBUFFERDESC) override { return E_NOTIMPL; }
  STDMETHOD(Lock)(DWORD, DWORD, LPVOID*, LPDWORD, LPVOID*, LPDWORD, DWORD) override { return E_NOTIMPL; }
  STDMETHOD(Play)(DWORD, DWORD, DWORD nFlags) override {
    ++m_nPlays;
    m_nPlayFlags = nFlags;
    // Replaces the whole status: a play with DSBPLAY_LOOPING sets both flags, and a later play
    // without it drops the looping flag again.
    m_nStatus = DSBSTATUS_PLAYING | ((nFlags & DSBPLAY_LOOPING) ? DSBSTATUS_LOOPING : 0);
    return S_OK;
  }
  STDMETHOD(SetCurrentPosition)(DWORD n) override {
    m_nPosition = n;
    return S_OK;
  }
  STDMETHOD(SetFormat)(LPCWAVEFORMATEX) override { return E_NOTIMPL; }
  STDMETHOD(SetVolume)(LONG n) override {
    m_nVolume = n;
    return S_OK;
  }
  STDMETHOD(SetPan)(LONG) override { return E_NOTIMPL; }
  STDMETHOD(SetFrequency)(DWORD) override { return E_NOTIMPL; }
  STDMETHOD(Stop)() override {
    ++m_nStops;
    // Clears looping together with playing; the position and the play count stay as they were.
    m_nStatus = 0;
    return S_OK;
  }
  STDMETHOD(Unlock)(LPVOID, DWORD, LPVOID, DWORD) override { return E_NOTIMPL; }
  STDMETHOD(Restore)() override { return E_NOTIMPL; }
};

class CFakeSoundDevice : public IDirectSound {
 public:
  LONG m_nRefs = 1;
  bool m_bFailDuplicate = false;
  // Copies live until the device is destroyed, whatever their reference counts say, so the device
  // must outlast whoever still uses them.
  std::vector<CFakeBuffer*> m_vCopies;  // every duplicate made, owned here

  ~CFakeSoundDevice() {
    for (CFakeBuffer* p : m_vCopies) delete p;
  }
  STDMETHOD(QueryInterface)(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return ++m_nRefs; }
  STDMETHOD_(ULONG, Release)() override { return --m_nRefs; }
  STDMETHOD(CreateSoundBuffer)(LPCDSBUFFERDESC, LPDIRECTSOUNDBUFFER*, LPUNKNOWN) override { return E_NOTIMPL; }
  STDMETHOD(GetCaps)(LPDSCAPS) override { return E_NOTIMPL; }
  STDMETHOD(DuplicateSoundBuffer)(LPDIRECTSOUNDBUFFER pOriginal, LPDIRECTSOUNDBUFFER* ppCopy) override {
    *ppCopy = nullptr;
    // The caller's pointer is already null here and nothing is added to m_vCopies, so its size
    // counts successful duplicates.
    if (m_bFailDuplicate) return DSERR_OUTOFMEMORY;
    CFakeBuffer* pCopy = new CFakeBuffer;
    // The cast is unchecked: the original has to be a CFakeBuffer. The copy starts with the
    // default field values and takes neither volume nor status from it.
    pCopy->m_pOriginal = static_cast<CFakeBuffer*>(pOriginal);
    m_vCopies.push_back(pCopy);
    *ppCopy = pCopy;
    return S_OK;
  }
  STDMETHOD(SetCooperativeLevel)(HWND, DWORD) override { return S_OK; }
  STDMETHOD(Compact)() override { return S_OK; }
  STDMETHOD(GetSpeakerConfig)(LPDWORD) override { return E_NOTIMPL; }
  STDMETHOD(SetSpeakerConfig)(DWORD) override { return E_NOTIMPL; }
  STDMETHOD(Initialize)(LPCGUID) override { return E_NOTIMPL; }
};

#endif
