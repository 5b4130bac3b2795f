// DirectMusic tool that adds delayed copies of note, MIDI and patch messages on channels
// 16 apart, each echoed note softer. COM object with its own reference count; the graph
// that holds it adds its own. ProcessPMsg runs on the performance's thread, the setters on
// the main thread; the lock keeps the pair (count, delay) consistent.
#ifndef Q7_MEDIA_AUDIO_ECHOTOOL_H
#define Q7_MEDIA_AUDIO_ECHOTOOL_H

#include <windows.h>
#include <dmusici.h>
#include <dmplugin.h>

class CEchoTool : public IDirectMusicTool {
 public:
  // One reference, 3 echoes 384 ticks apart.
  CEchoTool();
  virtual ~CEchoTool();

  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
  STDMETHOD_(ULONG, AddRef)() override;
  // Destroys the object when the last reference goes; returns the references left.
  STDMETHOD_(ULONG, Release)() override;
  STDMETHOD(Init)(IDirectMusicGraph* pGraph) override;
  STDMETHOD(GetMsgDeliveryType)(DWORD* pnType) override;
  STDMETHOD(GetMediaTypeArraySize)(DWORD* pnCount) override;
  // E_FAIL unless asked for exactly 3 types.
  STDMETHOD(GetMediaTypes)(DWORD** ppTypes, DWORD nCount) override;
  // Sends the copies; DMUS_S_FREE for a message it cannot stamp, else DMUS_S_REQUEUE.
  STDMETHOD(ProcessPMsg)(IDirectMusicPerformance* pPerformance, DMUS_PMSG* pMsg) override;
  STDMETHOD(Flush)(IDirectMusicPerformance* pPerformance, DMUS_PMSG* pMsg, REFERENCE_TIME rtTime) override;

  // Copies per note or MIDI message, 0..4; other values are ignored.
  void SetEchoCount(DWORD nCount);
  // Music time between copies.
  void SetEchoDelay(MUSIC_TIME nDelay);

 private:
  LONG m_nRefs;
  DWORD m_nEchoCount;
  MUSIC_TIME m_nEchoDelay;
  CRITICAL_SECTION m_lock;
};

#endif
