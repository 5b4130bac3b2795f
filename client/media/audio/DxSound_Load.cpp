// Loading RIFF WAVE files into static DirectSound buffers: the layout comes from the
// platform-free parser, the file is read through the multimedia file I/O.
#include "DxSound.h"

#include "AppSys.h"
#include "WaveFile.h"

namespace {

// Where a load stopped; each has the text LoadSlot shows.
enum EWaveLoadStep {
  eLoadDone = 0,
  eLoadOpen,
  eLoadNotRiff,
  eLoadNoFmt,
  eLoadShortFmt,
  eLoadNoData,
  eLoadCreate,
  eLoadLock,
  eLoadGetInfo,
  eLoadAdvance,
  eLoadSetInfo,
  eLoadUnlock
};

const char* const kSlotTexts[] = {
    "",                                  "mmioOpen Error!",     "this File is not RIFF WAVE File!",
    "this File is not fmt Chunk!",       "File Read Failure1!", "Data Chunk is not!",
    "SoundBuffer Create Error!",         "Failure3!",           "Failure4!",
    "Failure5!",                         "Failure6!",           "Failure6!"};

// Reads the open file at given offsets.
class CMmioWaveSource : public CWaveSource {
 public:
  explicit CMmioWaveSource(HMMIO hFile) : m_hFile(hFile) {}
  uint32_t Size() override {
    LONG nSize = mmioSeek(m_hFile, 0, SEEK_END);
    return nSize < 0 ? 0 : uint32_t(nSize);
  }
  uint32_t ReadAt(uint32_t nOffset, void* pDst, uint32_t nBytes) override {
    if (nOffset > 0x7FFFFFFFu || nBytes > 0x7FFFFFFFu) return 0;
    if (mmioSeek(m_hFile, LONG(nOffset), SEEK_SET) != LONG(nOffset)) return 0;
    LONG nRead = mmioRead(m_hFile, static_cast<HPSTR>(pDst), LONG(nBytes));
    return nRead < 0 ? 0 : uint32_t(nRead);
  }

 private:
  HMMIO m_hFile;
};

EWaveLoadStep StepOf(EWaveResult eResult) {
  switch (eResult) {
    case eWaveOk: return eLoadDone;
    case eWaveNotRiffWave: return eLoadNotRiff;
    case eWaveNoFmt: return eLoadNoFmt;
    case eWaveShortFmt: return eLoadShortFmt;
    case eWaveNoData:
    case eWaveDataBeyondFile: return eLoadNoData;
  }
  return eLoadNoData;
}

// Copies nBytes of the file from its current position through the I/O buffer.
EWaveLoadStep CopySamples(HMMIO hFile, uint8_t* pDst, DWORD nBytes) {
  MMIOINFO info;
  if (mmioGetInfo(hFile, &info, 0) != MMSYSERR_NOERROR) return eLoadGetInfo;
  for (DWORD i = 0; i < nBytes; ++i) {
    if (info.pchNext == info.pchEndRead) {
      // A read-ahead that brings nothing would spin forever: the file ended early.
      if (mmioAdvance(hFile, &info, MMIO_READ) != MMSYSERR_NOERROR || info.pchNext == info.pchEndRead) {
        mmioSetInfo(hFile, &info, 0);
        return eLoadAdvance;
      }
    }
    pDst[i] = static_cast<uint8_t>(*info.pchNext++);
  }
  if (mmioSetInfo(hFile, &info, 0) != MMSYSERR_NOERROR) return eLoadSetInfo;
  return eLoadDone;
}

const char* UnlockText(HRESULT hr) {
  switch (hr) {
    case DSERR_INVALIDCALL: return "Invalid Call!";
    case E_INVALIDARG: return "Invalid Param!";
    case DSERR_PRIOLEVELNEEDED: return "Invalid Level!";
  }
  return nullptr;
}

// The whole load; boxes of its own only when bLateBoxes (the free loader's read-ahead
// and unlock failures). Returns the buffer or null with the step that failed.
IDirectSoundBuffer* LoadWave(IDirectSound* pDevice, HWND hOwner, const char* pPath, bool bLateBoxes,
                             EWaveLoadStep* pStep) {
  *pStep = eLoadOpen;
  if (pDevice == nullptr || pPath == nullptr) return nullptr;
  HMMIO hFile = mmioOpenA(const_cast<char*>(pPath), nullptr, MMIO_READ | MMIO_ALLOCBUF);
  if (hFile == nullptr) return nullptr;

  IDirectSoundBuffer* pBuffer = nullptr;
  CMmioWaveSource source(hFile);
  SWaveLayout layout;
  *pStep = StepOf(ParseWave(source, &layout));
  if (*pStep == eLoadDone) {
    DSBUFFERDESC desc;
    ZeroMemory(&desc, sizeof(desc));
    desc.dwSize = sizeof(DSBUFFERDESC);
    desc.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
    desc.dwBufferBytes = layout.s_nDataSize;
    desc.lpwfxFormat = reinterpret_cast<WAVEFORMATEX*>(layout.s_vFormat.data());
    if (FAILED(pDevice->CreateSoundBuffer(&desc, &pBuffer, nullptr)) || pBuffer == nullptr) {
      pBuffer = nullptr;
      *pStep = eLoadCreate;
    }
  }
  if (*pStep == eLoadDone) {
    void* pPart1 = nullptr;
    void* pPart2 = nullptr;
    DWORD nPart1 = 0, nPart2 = 0;
    if (FAILED(pBuffer->Lock(0, layout.s_nDataSize, &pPart1, &nPart1, &pPart2, &nPart2, DSBLOCK_ENTIREBUFFER))) {
      *pStep = eLoadLock;
    } else {
      DWORD nCopy = nPart1 < layout.s_nDataSize ? nPart1 : layout.s_nDataSize;
      if (mmioSeek(hFile, LONG(layout.s_nDataOffset), SEEK_SET) != LONG(layout.s_nDataOffset)) {
        *pStep = eLoadAdvance;
      } else {
        *pStep = CopySamples(hFile, static_cast<uint8_t*>(pPart1), nCopy);
      }
      if (*pStep == eLoadAdvance && bLateBoxes) {
        AppMessageBox(hOwner, "Failure5!", "DirectSound Error", MB_OK);
      }
      HRESULT hr = pBuffer->Unlock(pPart1, nPart1, pPart2, nPart2);
      if (FAILED(hr) && *pStep == eLoadDone) {
        *pStep = eLoadUnlock;
        const char* pText = UnlockText(hr);
        if (pText != nullptr && bLateBoxes) AppMessageBox(hOwner, pText, "Sound Load Error", MB_OK);
      }
    }
  }
  mmioClose(hFile, 0);
  if (*pStep != eLoadDone && pBuffer != nullptr) {
    pBuffer->Release();
    pBuffer = nullptr;
  }
  return pBuffer;
}

}  // namespace

IDirectSoundBuffer* LoadWaveBuffer(const char* pPath) {
  if (SoundDevice == nullptr || SoundDevice->GetDevice() == nullptr) return nullptr;
  EWaveLoadStep eStep;
  return LoadWave(SoundDevice->GetDevice(), SoundDevice->GetWindow(), pPath, true, &eStep);
}

BOOL CDxSound::LoadSlot(const char* pPath, int32_t nId) {
  if (!IsValidSlot(nId) || m_pDevice == nullptr) return FALSE;
  EWaveLoadStep eStep;
  IDirectSoundBuffer* pBuffer = LoadWave(m_pDevice, m_hWnd, pPath, false, &eStep);
  if (pBuffer == nullptr) {
    Fail(kSlotTexts[eStep]);
    return FALSE;
  }
  if (m_ppSlots[nId] != nullptr) m_ppSlots[nId]->Release();
  m_ppSlots[nId] = pBuffer;
  return TRUE;
}
