/*
 * Plays background music through a DirectMusic performance that sends its notes to one synthesizer
 * port. The loader turns a file name into a segment, Download sends its instruments to the
 * performance, and the caller puts the segment in a table entry; the play methods pass that entry
 * to PlayWith, which stores the state of the play in it for Stop. Init or Attach must come first,
 * since loading, playing, volume and tempo all need the performance. Release takes it apart in an
 * order that keeps the performance alive until the segments are unloaded.
 */
#include "DxMusic.h"

#include <new>

#include "AppSys.h"
#include "ComRelease.h"
#include "EchoTool.h"
#include "SoundLevels.h"

namespace {

// Every box of the music is captioned "Error"; only Init's have an owner.
void MusicBox(HWND hOwner, const char* pText) { AppMessageBox(hOwner, pText, "Error", MB_OK); }

// Narrow name to wide text in the ANSI code page, cut to the buffer.
void ToWide(const char* pText, WCHAR* pWide, int nChars) {
  pWide[0] = 0;
  if (pText == nullptr) return;
  // MultiByteToWideChar gives 0 when the name does not fit and then adds no terminator, so the
  // last place is set by hand: a MAX_PATH buffer of 260 keeps at most 259 characters.
  if (MultiByteToWideChar(CP_ACP, 0, pText, -1, pWide, nChars) == 0) pWide[nChars - 1] = 0;
}

}  // namespace

// Makes no COM call; until Init or Attach the null pointers make the other methods fail or do
// nothing. The reverb values set here reach a port only when one of the reverb setters runs.
CDxMusic::CDxMusic()
    : m_pMusic(nullptr),
      m_pPerformance(nullptr),
      m_pLoader(nullptr),
      m_pComposer(nullptr),
      m_pPort(nullptr),
      m_pSegments(nullptr),
      m_nSegmentCount(0),
      m_pEchoTool(nullptr),
      m_nReverbOn(0),
      m_fReverbGain(0.0f),
      m_fReverbMix(-10.0f),
      m_fReverbTime(1000.0f),
      m_fReverbRatio(0.001f),
      m_pKeptState(nullptr),
      m_pCurrent(nullptr),
      m_bOff(FALSE),
      m_nMasterVolume(0),
      m_hWnd(nullptr),
      m_bComStarted(FALSE) {}

CDxMusic::~CDxMusic() { Release(); }

// Starts from an empty object, so a second Init drops the earlier engine with its table and
// segments. The failed step has shown its own box, so the 0 comes without another.
int CDxMusic::Init(HWND hWnd) {
  Release();
  m_hWnd = hWnd;
  if (CreateEngine()) return 1;
  // A failed step leaves nothing half made.
  Release();
  return 0;
}

// The order matters: COM before any CoCreateInstance, and the performance before the port, because
// its Init supplies the m_pMusic that creates ports. A failed step just returns 0 and leaves what
// was made so far to the Release in Init.
int CDxMusic::CreateEngine() {
  if (FAILED(CoInitialize(nullptr))) {
    MusicBox(m_hWnd, "CoInitialize Error!");
    return 0;
  }
  // CoInitialize also succeeds, with S_FALSE, on a thread that already has COM, and that call
  // needs its own CoUninitialize too, so the flag is set for either result.
  m_bComStarted = TRUE;
  if (FAILED(CoCreateInstance(CLSID_DirectMusicComposer, nullptr, CLSCTX_INPROC_SERVER, IID_IDirectMusicComposer,
                              reinterpret_cast<void**>(&m_pComposer)))) {
    m_pComposer = nullptr;
    MusicBox(m_hWnd, "Composer not Create!");
    return 0;
  }
  if (FAILED(CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IDirectMusicPerformance, reinterpret_cast<void**>(&m_pPerformance)))) {
    m_pPerformance = nullptr;
    MusicBox(m_hWnd, "Performance not Create!");
    return 0;
  }
  // The null IDirectMusic pointer is filled by the performance, and the reference it hands back is
  // ours to release. The null DirectSound pointer lets DirectMusic use its own object.
  if (FAILED(m_pPerformance->Init(&m_pMusic, nullptr, nullptr)) || m_pMusic == nullptr) {
    MusicBox(m_hWnd, "Performance not Init!");
    return 0;
  }
  if (!CreateOutputPort()) return 0;
  m_pPort->Activate(TRUE);
  m_pPerformance->AddPort(m_pPort);
  // Block 0 is performance channels 0 to 15; they go to the 16 MIDI channels of the port's channel
  // group 1, as groups count from 1.
  m_pPerformance->AssignPChannelBlock(0, m_pPort, 1);
  if (FAILED(CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC_SERVER, IID_IDirectMusicLoader,
                              reinterpret_cast<void**>(&m_pLoader)))) {
    m_pLoader = nullptr;
    MusicBox(m_hWnd, "Loader Create Error!");
    return 0;
  }
  return 1;
}

int CDxMusic::CreateOutputPort() {
  GUID portId;
  if (FAILED(m_pMusic->GetDefaultPort(&portId))) {
    MusicBox(m_hWnd, "GetDefaultPort Error!");
    return 0;
  }
  DMUS_PORTPARAMS8 params;
  ZeroMemory(&params, sizeof(params));
  params.dwSize = sizeof(DMUS_PORTPARAMS8);
  // DirectMusic reads only the fields named in dwValidParams. The effect flags are named with a
  // value of 0, so the port starts without reverb until ApplyReverb switches it on.
  params.dwValidParams = DMUS_PORTPARAMS_CHANNELGROUPS | DMUS_PORTPARAMS_AUDIOCHANNELS | DMUS_PORTPARAMS_EFFECTS;
  params.dwChannelGroups = 16;
  params.dwAudioChannels = 16;
  params.dwEffectFlags = 0;
  if (FAILED(m_pMusic->CreatePort(portId, reinterpret_cast<DMUS_PORTPARAMS*>(&params), &m_pPort, nullptr))) {
    m_pPort = nullptr;
    MusicBox(m_hWnd, "CreatePort Error!");
    return 0;
  }
  DMUS_PORTCAPS caps;
  ZeroMemory(&caps, sizeof(caps));
  caps.dwSize = sizeof(caps);
  if (FAILED(m_pPort->GetCaps(&caps))) {
    ReleaseCom(m_pPort);
    MusicBox(m_hWnd, "Port->GetCaps() Error!");
    return 0;
  }
  // Both tests are needed: a plain MIDI output is of the output class too, but cannot take the
  // instruments that Download sends.
  if (caps.dwClass == DMUS_PC_OUTPUTCLASS && (caps.dwFlags & DMUS_PC_DLS)) return 1;

  // The default port cannot play DLS instruments: take the first output port that can.
  ReleaseCom(m_pPort);
  // The loop must test for S_OK itself: S_FALSE counts as a success, so a FAILED test would never
  // see the end of the list.
  for (DWORD i = 0;; ++i) {
    ZeroMemory(&caps, sizeof(caps));
    caps.dwSize = sizeof(caps);
    HRESULT hr = m_pMusic->EnumPort(i, &caps);
    if (hr != S_OK) break;  // S_FALSE: no more ports
    if (caps.dwClass != DMUS_PC_OUTPUTCLASS || !(caps.dwFlags & DMUS_PC_DLS)) continue;
    ZeroMemory(&params, sizeof(params));
    params.dwSize = sizeof(DMUS_PORTPARAMS8);
    params.dwValidParams = DMUS_PORTPARAMS_CHANNELGROUPS | DMUS_PORTPARAMS_AUDIOCHANNELS |
                           DMUS_PORTPARAMS_SAMPLERATE | DMUS_PORTPARAMS_EFFECTS;
    params.dwChannelGroups = 16;
    if (SUCCEEDED(m_pMusic->CreatePort(caps.guidPort, reinterpret_cast<DMUS_PORTPARAMS*>(&params), &m_pPort,
                                       nullptr))) {
      return 1;
    }
    m_pPort = nullptr;
    // One failed creation ends the search; ports further down the list are not tried.
    break;
  }
  MusicBox(m_hWnd, "CreatePort Error!");
  return 0;
}

// Without a loader, Load and SetSearchDirectory fail with a box, and without a composer Play skips
// its transition. The added references pair with those that Release drops, but Release also calls
// CloseDown on the attached performance.
void CDxMusic::Attach(IDirectMusicPerformance* pPerformance, IDirectMusicPort* pPort) {
  Release();
  m_pPerformance = pPerformance;
  m_pPort = pPort;
  if (m_pPerformance != nullptr) m_pPerformance->AddRef();
  if (m_pPort != nullptr) m_pPort->AddRef();
}

// Must run while the performance still exists, since Unload passes it along. m_pCurrent is cleared
// because it points into the array deleted here.
void CDxMusic::FreeTable() {
  for (int32_t i = 0; i < m_nSegmentCount; ++i) {
    SegmentEntry& entry = m_pSegments[i];
    if (entry.s_pSegment != nullptr) {
      // Null segment and state stop everything that plays, so no instruments are unloaded from
      // under a sounding segment.
      if (m_pPerformance != nullptr) m_pPerformance->Stop(nullptr, nullptr, 0, 0);
      Unload(&entry);
      ReleaseCom(entry.s_pSegment);
    }
    ReleaseCom(entry.s_pState);
  }
  delete[] m_pSegments;
  m_pSegments = nullptr;
  m_nSegmentCount = 0;
  m_pCurrent = nullptr;
}

// FreeTable comes first because unloading needs the performance, CloseDown comes before our
// reference to the performance goes, and CoUninitialize waits until the interfaces are released.
// After Attach the flag is FALSE, so the caller's COM is left alone.
void CDxMusic::Release() {
  FreeTable();
  ReleaseCom(m_pKeptState);
  ReleaseCom(m_pComposer);
  if (m_pPerformance != nullptr) {
    m_pPerformance->CloseDown();
    ReleaseCom(m_pPerformance);
  }
  ReleaseCom(m_pLoader);
  ReleaseCom(m_pPort);
  ReleaseCom(m_pMusic);
  // A graph may still hold the tool: drop our reference, never delete it outright.
  ReleaseCom(m_pEchoTool);
  if (m_bComStarted) {
    CoUninitialize();
    m_bComStarted = FALSE;
  }
}

// Entry pointers handed out earlier become invalid with the old table. The trailing parentheses
// zero the new entries; if memory runs out the count stays 0 and GetSegment gives null for every
// id.
void CDxMusic::CreateSegmentTable(int32_t nCount) {
  FreeTable();
  if (nCount <= 0) return;
  m_pSegments = new (std::nothrow) SegmentEntry[nCount]();
  if (m_pSegments != nullptr) m_nSegmentCount = nCount;
}

// Ids 3 and 0x0103 both give entry 3, and -1 gives index 255. The mask rules out a negative index,
// so only the upper bound is tested.
SegmentEntry* CDxMusic::GetSegment(int32_t nId) {
  int32_t nIndex = nId & 0xFF;
  return nIndex < m_nSegmentCount ? &m_pSegments[nIndex] : nullptr;
}

IDirectMusicSegment* CDxMusic::GetSegmentObject(int32_t nId) {
  SegmentEntry* pEntry = GetSegment(nId);
  return pEntry != nullptr ? pEntry->s_pSegment : nullptr;
}

int CDxMusic::SetSearchDirectory(const char* pFolder) {
  WCHAR wszFolder[MAX_PATH];
  ToWide(pFolder, wszFolder, MAX_PATH);
  // FALSE keeps what the loader already knows from earlier folders.
  if (m_pLoader == nullptr || FAILED(m_pLoader->SetSearchDirectory(GUID_DirectMusicAllTypes, wszFolder, FALSE))) {
    MusicBox(nullptr, "Working MusicPath Search Error!");
    return 0;
  }
  return 1;
}

// The returned segment carries one reference. Storing it in an entry's s_pSegment hands that
// reference to the table, and FreeTable then unloads and releases it.
IDirectMusicSegment* CDxMusic::Load(const char* pFile, BOOL bFullPath) {
  DMUS_OBJECTDESC desc;
  ZeroMemory(&desc, sizeof(desc));
  desc.dwSize = sizeof(desc);
  desc.guidClass = CLSID_DirectMusicSegment;
  // Without DMUS_OBJ_FULLPATH the loader looks for the name in the folder from SetSearchDirectory.
  desc.dwValidData = DMUS_OBJ_CLASS | DMUS_OBJ_FILENAME | (bFullPath ? DMUS_OBJ_FULLPATH : 0);
  ToWide(pFile, desc.wszFileName, DMUS_MAX_FILENAME);
  IDirectMusicSegment* pSegment = nullptr;
  if (m_pLoader == nullptr || FAILED(m_pLoader->GetObject(&desc, IID_IDirectMusicSegment,
                                                          reinterpret_cast<void**>(&pSegment)))) {
    MusicBox(nullptr, "DMusic GetObject Error!");
    return nullptr;
  }
  if (!Download(pSegment)) {
    pSegment->Release();
    return nullptr;
  }
  return pSegment;
}

// The group mask 0xFFFFFFFF addresses all track groups of the segment, and the performance travels
// as the parameter's data so that the instruments reach its port.
int CDxMusic::Download(IDirectMusicSegment* pSegment) {
  if (pSegment == nullptr || m_pPerformance == nullptr ||
      FAILED(pSegment->SetParam(GUID_Download, 0xFFFFFFFF, 0, 0, m_pPerformance))) {
    MusicBox(nullptr, "DMusic Download Error!");
    return 0;
  }
  return 1;
}

// Undoes Download but leaves the segment in its entry, still referenced. An empty entry gives 0
// without a box.
int CDxMusic::Unload(SegmentEntry* pEntry) {
  if (pEntry == nullptr || pEntry->s_pSegment == nullptr) return 0;
  if (m_pPerformance == nullptr ||
      FAILED(pEntry->s_pSegment->SetParam(GUID_Unload, 0xFFFFFFFF, 0, 0, m_pPerformance))) {
    MusicBox(nullptr, "DMusic Unload Error!");
    return 0;
  }
  return 1;
}

// The tempo goes back to 1 first, so a factor set for the previous piece does not carry over.
// m_pCurrent is set here ahead of PlayWith; the other play methods change it only on success.
BOOL CDxMusic::Play(SegmentEntry* pEntry) {
  if (pEntry == nullptr) return FALSE;
  ResetTempo();
  if (m_pComposer != nullptr && m_pPerformance != nullptr && pEntry->s_pSegment != nullptr) {
    // The transition is only a courtesy: its result and segments are not kept.
    m_pComposer->AutoTransition(m_pPerformance, pEntry->s_pSegment, DMUS_COMMANDT_FILL,
                                DMUS_COMPOSEF_MEASURE | DMUS_COMPOSEF_MODULATE, nullptr, nullptr, nullptr, nullptr);
  }
  m_pCurrent = pEntry;
  return PlayWith(pEntry, 0, 0, "PlaySegment_Default Error!");
}

// The entry becomes current as soon as the performance accepts it, not when it starts to sound.
BOOL CDxMusic::Queue(SegmentEntry* pEntry) {
  if (pEntry == nullptr) return FALSE;
  ResetTempo();
  return PlayWith(pEntry, DMUS_SEGF_QUEUE, 0, "PlaySegment_Queue Error!");
}

// DMUS_SEGF_REFTIME makes the performance read the time as reference time and not as music time in
// ticks.
BOOL CDxMusic::PlayAtTime(SegmentEntry* pEntry, int32_t nTime) {
  if (pEntry == nullptr) return FALSE;
  ResetTempo();
  return PlayWith(pEntry, DMUS_SEGF_REFTIME, int64_t(nTime), "PlaySegment_RefTime Error!");
}

BOOL CDxMusic::PlayAfterPrepareTime(SegmentEntry* pEntry) {
  if (pEntry == nullptr) return FALSE;
  ResetTempo();
  return PlayWith(pEntry, DMUS_SEGF_AFTERPREPARETIME, 0, "PlaySegment_AfterPrepareTime Error!");
}

BOOL CDxMusic::PlayOnBeat(SegmentEntry* pEntry) {
  if (pEntry == nullptr) return FALSE;
  ResetTempo();
  return PlayWith(pEntry, DMUS_SEGF_BEAT, 0, "PlaySegment_Beat Error!");
}

// Common end of the play methods, which have already ruled out a null entry. PlaySegment returns
// the new state with a reference that the entry takes over; the old state is released only after
// success, so a failed play keeps it.
BOOL CDxMusic::PlayWith(SegmentEntry* pEntry, DWORD nFlags, int64_t nTime, const char* pError) {
  IDirectMusicSegmentState* pState = nullptr;
  // A segment that did not load is a failure of its own, not a call with null.
  if (pEntry->s_pSegment == nullptr || m_pPerformance == nullptr ||
      FAILED(m_pPerformance->PlaySegment(pEntry->s_pSegment, nFlags, nTime, &pState))) {
    MusicBox(nullptr, pError);
    return FALSE;
  }
  ReleaseCom(pEntry->s_pState);
  pEntry->s_pState = pState;
  m_pCurrent = pEntry;
  return TRUE;
}

void CDxMusic::Stop(SegmentEntry* pEntry) {
  if (m_pPerformance == nullptr) return;
  if (pEntry == nullptr) {
    m_pPerformance->Stop(nullptr, nullptr, 0, 0);
  } else {
    m_pPerformance->Stop(pEntry->s_pSegment, pEntry->s_pState, 0, 0);
  }
}

void CDxMusic::SetRepeats(SegmentEntry* pEntry, DWORD nCount) {
  if (pEntry != nullptr && pEntry->s_pSegment != nullptr) pEntry->s_pSegment->SetRepeats(nCount);
}

int CDxMusic::IsCurrent(SegmentEntry* pEntry) const { return pEntry == nullptr || pEntry == m_pCurrent; }

// AddRef comes before the release, so keeping the same state twice cannot free it in between. An
// entry without a state empties the kept one.
void CDxMusic::KeepSegmentState(SegmentEntry* pEntry) {
  if (pEntry == nullptr) return;
  // Both places hold their own reference, so each release is matched.
  if (pEntry->s_pState != nullptr) pEntry->s_pState->AddRef();
  ReleaseCom(m_pKeptState);
  m_pKeptState = pEntry->s_pState;
}

// The kept state stays kept and can be put into further entries; with nothing kept, the entry's
// state becomes null.
void CDxMusic::PutSegmentState(SegmentEntry* pEntry) {
  if (pEntry == nullptr) return;
  if (m_pKeptState != nullptr) m_pKeptState->AddRef();
  ReleaseCom(pEntry->s_pState);
  pEntry->s_pState = m_pKeptState;
}

BOOL CDxMusic::SetMasterVolume(int32_t nVolume) {
  LONG nValue = nVolume;
  if (m_pPerformance == nullptr ||
      FAILED(m_pPerformance->SetGlobalParam(GUID_PerfMasterVolume, &nValue, sizeof(nValue)))) {
    MusicBox(nullptr, "SetParam Volume Error!");
    return FALSE;
  }
  m_nMasterVolume = nVolume;
  return TRUE;
}

// The step of 100 is one decibel, counted from the last volume the performance accepted.
void CDxMusic::VolumeUp() { SetMasterVolume(MusicVolumeStep(m_nMasterVolume, 100)); }

void CDxMusic::VolumeDown() { SetMasterVolume(MusicVolumeStep(m_nMasterVolume, -100)); }

// Writes kMusicMuted directly, because SetMasterVolume would record it and lose the volume to
// return to. With -600 recorded, the first call leaves -600 in m_nMasterVolume and the second
// sends it again.
void CDxMusic::ToggleMute() {
  if (!m_bOff) {
    LONG nSilent = kMusicMuted;
    if (m_pPerformance != nullptr) m_pPerformance->SetGlobalParam(GUID_PerfMasterVolume, &nSilent, sizeof(nSilent));
    m_bOff = TRUE;
  } else {
    SetMasterVolume(m_nMasterVolume);
    m_bOff = FALSE;
  }
}

BOOL CDxMusic::SetTempo(float fFactor) {
  if (m_pPerformance == nullptr ||
      FAILED(m_pPerformance->SetGlobalParam(GUID_PerfMasterTempo, &fFactor, sizeof(fFactor)))) {
    MusicBox(nullptr, "SetParam Tempo Error!");
    return FALSE;
  }
  return TRUE;
}

float CDxMusic::GetTempo() {
  float fFactor = 0.0f;
  if (m_pPerformance == nullptr ||
      FAILED(m_pPerformance->GetGlobalParam(GUID_PerfMasterTempo, &fFactor, sizeof(fFactor)))) {
    return 0.0f;
  }
  return fFactor;
}

// GetTempo gives 0 when it fails, and 0 differs from 1, so the normal tempo is then written as
// well.
void CDxMusic::ResetTempo() {
  if (m_pPerformance != nullptr && GetTempo() != 1.0f) SetTempo(1.0f);
}

// The parameter is one signed byte: -5 is masked to 0xFB, which as a char is -5 again.
void CDxMusic::SetGrooveLevel(int32_t nLevel) {
  char nGroove = char(nLevel & 0xFF);
  if (m_pPerformance != nullptr) m_pPerformance->SetGlobalParam(GUID_PerfMasterGrooveLevel, &nGroove, 1);
}

BOOL CDxMusic::SetAutoDownload(BOOL bOn) {
  BOOL bValue = bOn;
  if (m_pPerformance == nullptr ||
      FAILED(m_pPerformance->SetGlobalParam(GUID_PerfAutoDownload, &bValue, sizeof(bValue)))) {
    MusicBox(nullptr, "SetParam AutoDownload Error!");
    return FALSE;
  }
  return TRUE;
}

int CDxMusic::InsertEchoTool() {
  IDirectMusicGraph* pGraph = nullptr;
  if (m_pPerformance == nullptr ||
      FAILED(CoCreateInstance(CLSID_DirectMusicGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IDirectMusicGraph,
                              reinterpret_cast<void**>(&pGraph)))) {
    MusicBox(nullptr, "Add EchoTool to Performance Error!");
    return 0;
  }
  if (m_pEchoTool == nullptr) m_pEchoTool = new CEchoTool;
  // A null channel list with count 0 means all channels, and index 0 is the front of the graph.
  if (FAILED(pGraph->InsertTool(m_pEchoTool, nullptr, 0, 0))) {
    pGraph->Release();
    MusicBox(nullptr, "Graph InsertTool Error!");
    return 0;
  }
  m_pPerformance->SetGraph(pGraph);
  // The performance holds its own reference to the graph, so the one from CoCreateInstance is
  // given back.
  pGraph->Release();
  return 1;
}

// Has no effect before InsertEchoTool has made the tool. DirectMusic counts 768 ticks to a quarter
// note, so divisor 4 gives 192 ticks, a sixteenth, and divisor 5 gives 153, the fraction dropped.
void CDxMusic::SetEcho(int32_t nDivisor) {
  if (m_pEchoTool == nullptr || nDivisor == 0) return;
  m_pEchoTool->SetEchoCount(3);
  m_pEchoTool->SetEchoDelay(768 / nDivisor);
}
