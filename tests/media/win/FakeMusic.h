// Fake DirectMusic performance, port (with its property interface) and graph: they
// record the calls the music object and the echo tool make.
#ifndef Q7_TESTS_MEDIA_FAKEMUSIC_H
#define Q7_TESTS_MEDIA_FAKEMUSIC_H

#include <windows.h>
#include <dmusici.h>
#include <dmksctrl.h>

#include <cstdlib>
#include <cstring>
#include <vector>

// Stubs out an interface method so that the fake can be instantiated. A call to a stub is not
// recorded and just returns E_NOTIMPL. The argument list comes in its own parentheses, so its
// commas do not split the macro's arguments.
#define Q7_FAKE_NOTIMPL(name, args) \
  STDMETHOD(name) args override { return E_NOTIMPL; }

// One recorded SetGlobalParam call. Both values are filled from the same four bytes, and the GUID
// decides which of them means something.
struct SGlobalParam {
  GUID s_guid;
  LONG s_nValue;
  float s_fValue;
};

class CFakePerformance : public IDirectMusicPerformance {
 public:
  // The 1 stands for the test's own reference. The count never deletes the object, so a fake can
  // live on the stack or inside a fixture.
  LONG m_nRefs = 1;
  std::vector<SGlobalParam> m_vParams;
  std::vector<DMUS_PMSG*> m_vSent;  // copies of sent messages, owned here
  int m_nFreed = 0;
  int m_nPlays = 0;
  int m_nStops = 0;
  bool m_bFailAlloc = false;
  float m_fTempo = 1.0f;

  // Pairs with the calloc in AllocPMsg. Graph references held by the copies are not released here,
  // so a test can still read them from the graph's count.
  ~CFakePerformance() {
    for (DMUS_PMSG* p : m_vSent) std::free(p);
  }
  STDMETHOD(QueryInterface)(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return ++m_nRefs; }
  STDMETHOD_(ULONG, Release)() override { return --m_nRefs; }
  Q7_FAKE_NOTIMPL(Init, (IDirectMusic**, LPDIRECTSOUND, HWND))
  STDMETHOD(PlaySegment)(IDirectMusicSegment*, DWORD, __int64, IDirectMusicSegmentState**) override {
    // Only counted. The segment state pointer is not written, so a caller must not rely on getting
    // one.
    ++m_nPlays;
    return S_OK;
  }
  STDMETHOD(Stop)(IDirectMusicSegment*, IDirectMusicSegmentState*, MUSIC_TIME, DWORD) override {
    ++m_nStops;
    return S_OK;
  }
  Q7_FAKE_NOTIMPL(GetSegmentState, (IDirectMusicSegmentState**, MUSIC_TIME))
  Q7_FAKE_NOTIMPL(SetPrepareTime, (DWORD))
  Q7_FAKE_NOTIMPL(GetPrepareTime, (DWORD*))
  Q7_FAKE_NOTIMPL(SetBumperLength, (DWORD))
  Q7_FAKE_NOTIMPL(GetBumperLength, (DWORD*))
  STDMETHOD(SendPMsg)(DMUS_PMSG* p) override {
    // Takes the message over, as the real call does, but delivers it nowhere: it stays readable
    // until the fake is destroyed. It has to come from AllocPMsg, because the destructor frees it.
    m_vSent.push_back(p);
    return S_OK;
  }
  Q7_FAKE_NOTIMPL(MusicToReferenceTime, (MUSIC_TIME, REFERENCE_TIME*))
  Q7_FAKE_NOTIMPL(ReferenceToMusicTime, (REFERENCE_TIME, MUSIC_TIME*))
  Q7_FAKE_NOTIMPL(IsPlaying, (IDirectMusicSegment*, IDirectMusicSegmentState*))
  Q7_FAKE_NOTIMPL(GetTime, (REFERENCE_TIME*, MUSIC_TIME*))
  STDMETHOD(AllocPMsg)(ULONG cb, DMUS_PMSG** pp) override {
    *pp = nullptr;
    // The output is already null at this point, so a failed call leaves no stale pointer. A
    // successful one gives zeroed memory with the size filled in.
    if (m_bFailAlloc) return E_OUTOFMEMORY;
    *pp = static_cast<DMUS_PMSG*>(std::calloc(1, cb));
    (*pp)->dwSize = cb;
    return S_OK;
  }
  STDMETHOD(FreePMsg)(DMUS_PMSG* p) override {
    ++m_nFreed;
    // A message that was already sent must not come here, or the destructor would free it a second
    // time.
    std::free(p);
    return S_OK;
  }
  Q7_FAKE_NOTIMPL(GetGraph, (IDirectMusicGraph**))
  Q7_FAKE_NOTIMPL(SetGraph, (IDirectMusicGraph*))
  Q7_FAKE_NOTIMPL(SetNotificationHandle, (HANDLE, REFERENCE_TIME))
  Q7_FAKE_NOTIMPL(GetNotificationPMsg, (DMUS_NOTIFICATION_PMSG**))
  Q7_FAKE_NOTIMPL(AddNotificationType, (REFGUID))
  Q7_FAKE_NOTIMPL(RemoveNotificationType, (REFGUID))
  Q7_FAKE_NOTIMPL(AddPort, (IDirectMusicPort*))
  Q7_FAKE_NOTIMPL(RemovePort, (IDirectMusicPort*))
  Q7_FAKE_NOTIMPL(AssignPChannelBlock, (DWORD, IDirectMusicPort*, DWORD))
  Q7_FAKE_NOTIMPL(AssignPChannel, (DWORD, IDirectMusicPort*, DWORD, DWORD))
  Q7_FAKE_NOTIMPL(PChannelInfo, (DWORD, IDirectMusicPort**, DWORD*, DWORD*))
  Q7_FAKE_NOTIMPL(DownloadInstrument, (IDirectMusicInstrument*, DWORD, IDirectMusicDownloadedInstrument**,
                                       DMUS_NOTERANGE*, DWORD, IDirectMusicPort**, DWORD*, DWORD*))
  Q7_FAKE_NOTIMPL(Invalidate, (MUSIC_TIME, DWORD))
  Q7_FAKE_NOTIMPL(GetParam, (REFGUID, DWORD, DWORD, MUSIC_TIME, MUSIC_TIME*, void*))
  Q7_FAKE_NOTIMPL(SetParam, (REFGUID, DWORD, DWORD, MUSIC_TIME, void*))
  STDMETHOD(GetGlobalParam)(REFGUID guid, void* p, DWORD n) override {
    // Only the master tempo can be read back, and only as a float; other requests are refused.
    if (!IsEqualGUID(guid, GUID_PerfMasterTempo) || n != sizeof(float)) return E_NOTIMPL;
    std::memcpy(p, &m_fTempo, sizeof(float));
    return S_OK;
  }
  STDMETHOD(SetGlobalParam)(REFGUID guid, void* p, DWORD n) override {
    SGlobalParam param = {guid, 0, 0.0f};
    // LONG and float are both 4 bytes on Windows, so a normal call passes both tests. A volume of
    // -1430 is right in s_nValue, while s_fValue holds the same bits read as a float.
    if (n == sizeof(LONG)) std::memcpy(&param.s_nValue, p, n);
    if (n == sizeof(float)) std::memcpy(&param.s_fValue, p, n);
    if (IsEqualGUID(guid, GUID_PerfMasterTempo)) m_fTempo = param.s_fValue;
    // Each call is kept, repeated values too, which lets tests compare the full sequence and not
    // just the final state.
    m_vParams.push_back(param);
    return S_OK;
  }
  Q7_FAKE_NOTIMPL(GetLatencyTime, (REFERENCE_TIME*))
  Q7_FAKE_NOTIMPL(GetQueueTime, (REFERENCE_TIME*))
  Q7_FAKE_NOTIMPL(AdjustTime, (REFERENCE_TIME))
  STDMETHOD(CloseDown)() override { return S_OK; }
  Q7_FAKE_NOTIMPL(GetResolvedTime, (REFERENCE_TIME, REFERENCE_TIME*, DWORD))
  Q7_FAKE_NOTIMPL(MIDIToMusic, (BYTE, DMUS_CHORD_KEY*, BYTE, BYTE, WORD*))
  Q7_FAKE_NOTIMPL(MusicToMIDI, (WORD, DMUS_CHORD_KEY*, BYTE, BYTE, BYTE*))
  Q7_FAKE_NOTIMPL(TimeToRhythm, (MUSIC_TIME, DMUS_TIMESIGNATURE*, WORD*, BYTE*, BYTE*, short*))
  Q7_FAKE_NOTIMPL(RhythmToTime, (WORD, BYTE, BYTE, short, DMUS_TIMESIGNATURE*, MUSIC_TIME*))

  // Master-volume values set, in order.
  std::vector<LONG> Volumes() const {
    std::vector<LONG> v;
    for (const SGlobalParam& p : m_vParams) {
      // Other parameters, such as the tempo that Play resets, are left out, so they do not disturb
      // the comparison.
      if (IsEqualGUID(p.s_guid, GUID_PerfMasterVolume)) v.push_back(p.s_nValue);
    }
    return v;
  }
};

// One property written to the port. The data is a copy, because the caller's buffer need not
// outlive the call.
struct SKsSet {
  GUID s_guid;
  std::vector<uint8_t> s_vData;
};

// Both bases derive from IUnknown, and the single AddRef and Release below override both, so
// references taken through either interface land in one count.
class CFakePort : public IDirectMusicPort, public IKsControl {
 public:
  LONG m_nRefs = 1;
  std::vector<SKsSet> m_vSets;

  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override {
    *ppv = nullptr;
    // Answers for IKsControl alone; even IUnknown is refused.
    if (!IsEqualIID(riid, IID_IKsControl)) return E_NOINTERFACE;
    *ppv = static_cast<IKsControl*>(this);
    // The reference goes with the pointer handed out, so a caller that forgets to release it shows
    // up in m_nRefs. The cast before it matters: IKsControl is the second base and has its own
    // address within the object.
    ++m_nRefs;
    return S_OK;
  }
  STDMETHOD_(ULONG, AddRef)() override { return ++m_nRefs; }
  STDMETHOD_(ULONG, Release)() override { return --m_nRefs; }
  Q7_FAKE_NOTIMPL(PlayBuffer, (LPDIRECTMUSICBUFFER))
  Q7_FAKE_NOTIMPL(SetReadNotificationHandle, (HANDLE))
  Q7_FAKE_NOTIMPL(Read, (LPDIRECTMUSICBUFFER))
  Q7_FAKE_NOTIMPL(DownloadInstrument, (IDirectMusicInstrument*, IDirectMusicDownloadedInstrument**,
                                       DMUS_NOTERANGE*, DWORD))
  Q7_FAKE_NOTIMPL(UnloadInstrument, (IDirectMusicDownloadedInstrument*))
  Q7_FAKE_NOTIMPL(GetLatencyClock, (IReferenceClock**))
  Q7_FAKE_NOTIMPL(GetRunningStats, (LPDMUS_SYNTHSTATS))
  Q7_FAKE_NOTIMPL(Compact, ())
  Q7_FAKE_NOTIMPL(GetCaps, (LPDMUS_PORTCAPS))
  Q7_FAKE_NOTIMPL(DeviceIoControl, (DWORD, LPVOID, DWORD, LPVOID, DWORD, LPDWORD, LPOVERLAPPED))
  Q7_FAKE_NOTIMPL(SetNumChannelGroups, (DWORD))
  Q7_FAKE_NOTIMPL(GetNumChannelGroups, (LPDWORD))
  Q7_FAKE_NOTIMPL(Activate, (WINBOOL))
  Q7_FAKE_NOTIMPL(SetChannelPriority, (DWORD, DWORD, DWORD))
  Q7_FAKE_NOTIMPL(GetChannelPriority, (DWORD, DWORD, LPDWORD))
  Q7_FAKE_NOTIMPL(SetDirectSound, (LPDIRECTSOUND, LPDIRECTSOUNDBUFFER))
  Q7_FAKE_NOTIMPL(GetFormat, (LPWAVEFORMATEX, LPDWORD, LPDWORD))
  STDMETHOD(KsProperty)(PKSPROPERTY pProperty, ULONG, LPVOID pData, ULONG nData, ULONG*) override {
    const uint8_t* p = static_cast<const uint8_t*>(pData);
    // Keeps the property set's GUID and the bytes, but not the property id or the flags. The data
    // must be readable for nData bytes, and the count of returned bytes is not written.
    m_vSets.push_back(SKsSet{pProperty->Set, std::vector<uint8_t>(p, p + nData)});
    return S_OK;
  }
  Q7_FAKE_NOTIMPL(KsMethod, (PKSMETHOD, ULONG, LPVOID, ULONG, ULONG*))
  Q7_FAKE_NOTIMPL(KsEvent, (PKSEVENT, ULONG, LPVOID, ULONG, ULONG*))
};

class CFakeGraph : public IDirectMusicGraph {
 public:
  LONG m_nRefs = 1;
  // Makes StampPMsg fail, to drive the path on which the tool drops a message.
  bool m_bFailStamp = false;
  STDMETHOD(QueryInterface)(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  // Only counted, so a test can see how many message copies hold the graph.
  STDMETHOD_(ULONG, AddRef)() override { return ++m_nRefs; }
  STDMETHOD_(ULONG, Release)() override { return --m_nRefs; }
  // Leaves the message untouched even on success, so the channel and time a test reads are those
  // the tool wrote.
  STDMETHOD(StampPMsg)(DMUS_PMSG*) override { return m_bFailStamp ? E_FAIL : S_OK; }
  Q7_FAKE_NOTIMPL(InsertTool, (IDirectMusicTool*, DWORD*, DWORD, LONG))
  Q7_FAKE_NOTIMPL(GetTool, (DWORD, IDirectMusicTool**))
  Q7_FAKE_NOTIMPL(RemoveTool, (IDirectMusicTool*))
};

#endif
