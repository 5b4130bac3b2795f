// The client's background music on DirectMusic: one performance on one DLS output port,
// a loader, a table of numbered segments, master volume and mute, tempo, and the port's
// waves reverb. Owns every interface, the table, its segments and an echo tool if one is
// inserted. Main thread: Init (or Attach), CreateSegmentTable, Load, plays, Release.
#ifndef Q7_MEDIA_AUDIO_DXMUSIC_H
#define Q7_MEDIA_AUDIO_DXMUSIC_H

#include <windows.h>
#include <dmusici.h>

#include <cstdint>

class CEchoTool;

// One numbered piece of music: its segment and the state of its last play, both owned.
struct SegmentEntry {
  IDirectMusicSegment* s_pSegment;
  IDirectMusicSegmentState* s_pState;
};

class CDxMusic {
 public:
  CDxMusic();
  virtual ~CDxMusic();

  // COM, composer, performance, a DLS output port, loader; 0 after a box on failure.
  int Init(HWND hWnd);
  // Takes a performance and port made elsewhere (adds references); no COM start of its own.
  void Attach(IDirectMusicPerformance* pPerformance, IDirectMusicPort* pPort);
  // Stops and unloads everything and releases every interface; idempotent.
  void Release();

  // Table of n empty entries (the old table released); n < 0 gives none.
  void CreateSegmentTable(int32_t nCount);
  int32_t GetSegmentCount() const { return m_nSegmentCount; }
  // Entry for the id's low 8 bits, or null beyond the table.
  SegmentEntry* GetSegment(int32_t nId);
  IDirectMusicSegment* GetSegmentObject(int32_t nId);
  // The loader searches this folder; 0 after a box on failure.
  int SetSearchDirectory(const char* pFolder);
  // Segment of a MIDI file with its instruments downloaded; null after a box. Caller stores it.
  IDirectMusicSegment* Load(const char* pFile, BOOL bFullPath);
  int Download(IDirectMusicSegment* pSegment);
  int Unload(SegmentEntry* pEntry);

  // Plays at once as primary segment; the entry becomes current even on failure.
  BOOL Play(SegmentEntry* pEntry);
  // Queued behind the primary segment now playing.
  BOOL Queue(SegmentEntry* pEntry);
  BOOL PlayAtTime(SegmentEntry* pEntry, int32_t nTime);
  BOOL PlayAfterPrepareTime(SegmentEntry* pEntry);
  BOOL PlayOnBeat(SegmentEntry* pEntry);
  // Null: everything stops at once; else that segment.
  void Stop(SegmentEntry* pEntry);
  void SetRepeats(SegmentEntry* pEntry, DWORD nCount);
  // 1 for null or the entry of the last play.
  int IsCurrent(SegmentEntry* pEntry) const;
  SegmentEntry* GetCurrent() const { return m_pCurrent; }
  void KeepSegmentState(SegmentEntry* pEntry);
  void PutSegmentState(SegmentEntry* pEntry);

  // Master volume in hundredths of a decibel; recorded only when the performance takes it.
  BOOL SetMasterVolume(int32_t nVolume);
  int32_t GetMasterVolume() const { return m_nMasterVolume; }
  void VolumeUp();
  void VolumeDown();
  // Silences without forgetting the volume, or brings the recorded volume back.
  void ToggleMute();
  void SetOff(BOOL bOff) { m_bOff = bOff ? TRUE : FALSE; }
  BOOL IsOff() const { return m_bOff; }

  BOOL SetTempo(float fFactor);
  // 0 when the performance cannot tell.
  float GetTempo();
  void ResetTempo();
  void SetGrooveLevel(int32_t nLevel);
  BOOL SetAutoDownload(BOOL bOn);

  // Reverb on, then the four clamping setters in order.
  void SetReverb(float fGain, float fMix, float fTime, float fRatio);
  // Takes hold at the next application of the parameters.
  void SetReverbOn(int32_t nSwitch) { m_nReverbOn = nSwitch; }
  void SetReverbGain(float f);
  void SetReverbMix(float f);
  void SetReverbTime(float f);
  void SetReverbRatio(float f);
  void ReverbGainUp();
  void ReverbGainDown();
  void ReverbMixUp();
  void ReverbMixDown();
  void ReverbTimeUp();
  void ReverbTimeDown();
  void ReverbRatioUp();
  void ReverbRatioDown();
  int32_t IsReverbOn() const { return m_nReverbOn; }
  float GetReverbGain() const { return m_fReverbGain; }
  float GetReverbMix() const { return m_fReverbMix; }
  float GetReverbTime() const { return m_fReverbTime; }
  float GetReverbRatio() const { return m_fReverbRatio; }
  // Writes the 316-byte reverb file; false when it cannot be written whole.
  BOOL SaveReverb(const char* pFile);
  // Reads the four values without applying them; false (values kept) for a missing or damaged file.
  BOOL LoadReverb(const char* pFile);

  // Inserts an echo tool (made here when none) at the head of a new graph of the performance.
  int InsertEchoTool();
  // 3 echoes, 768 / divisor ticks apart.
  void SetEcho(int32_t nDivisor);
  CEchoTool* GetEchoTool() const { return m_pEchoTool; }

 private:
  // Effects and waves-reverb properties of the port; nothing without a performance.
  void ApplyReverb();
  // Plays the entry's segment with the flags; on success current = entry.
  BOOL PlayWith(SegmentEntry* pEntry, DWORD nFlags, int64_t nTime, const char* pError);
  // The steps of Init; 0 after the box of the step that failed.
  int CreateEngine();
  // Creates the default port, or the first DLS output port; 0 after a box.
  int CreateOutputPort();
  void FreeTable();

  IDirectMusic* m_pMusic;
  IDirectMusicPerformance* m_pPerformance;
  IDirectMusicLoader* m_pLoader;
  IDirectMusicComposer* m_pComposer;
  IDirectMusicPort* m_pPort;
  SegmentEntry* m_pSegments;
  int32_t m_nSegmentCount;
  CEchoTool* m_pEchoTool;
  int32_t m_nReverbOn;
  float m_fReverbGain;
  float m_fReverbMix;
  float m_fReverbTime;
  float m_fReverbRatio;
  IDirectMusicSegmentState* m_pKeptState;
  SegmentEntry* m_pCurrent;
  BOOL m_bOff;
  int32_t m_nMasterVolume;
  HWND m_hWnd;
  BOOL m_bComStarted;
};

#endif
