// Loading RIFF WAVE files into static DirectSound buffers: the layout comes from the
// platform-free parser, the file is read through the multimedia file I/O.
#include "DxSound.h"

#include "AppSys.h"
#include "ComRelease.h"
#include "WaveFile.h"

namespace {

// The load's own step that a test makes fail (eWaveStepDone: none).
EWaveStep g_eLoadFault = eWaveStepDone;

// True when the step failed, really or by the test seam.
bool StepFails(EWaveStep eStep, bool bFailed) { return bFailed || g_eLoadFault == eStep; }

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

// Copies nBytes of the file from its current position through the I/O buffer.
EWaveStep CopySamples(HMMIO hFile, uint8_t* pDst, DWORD nBytes) {
  MMIOINFO info;
  if (StepFails(eWaveStepGetInfo, mmioGetInfo(hFile, &info, 0) != MMSYSERR_NOERROR)) return eWaveStepGetInfo;
  for (DWORD i = 0; i < nBytes; ++i) {
    // The test seam stands for a read-ahead that fails at the first byte.
    if (info.pchNext == info.pchEndRead || g_eLoadFault == eWaveStepAdvance) {
      // A read-ahead that brings nothing would spin forever: the file ended early.
      if (StepFails(eWaveStepAdvance, mmioAdvance(hFile, &info, MMIO_READ) != MMSYSERR_NOERROR ||
                                          info.pchNext == info.pchEndRead)) {
        mmioSetInfo(hFile, &info, 0);
        return eWaveStepAdvance;
      }
    }
    pDst[i] = static_cast<uint8_t>(*info.pchNext++);
  }
  if (StepFails(eWaveStepSetInfo, mmioSetInfo(hFile, &info, 0) != MMSYSERR_NOERROR)) return eWaveStepSetInfo;
  return eWaveStepDone;
}

const char* UnlockText(HRESULT hr) {
  switch (hr) {
    case DSERR_INVALIDCALL: return "Invalid Call!";
    case E_INVALIDARG: return "Invalid Param!";
    case DSERR_PRIOLEVELNEEDED: return "Invalid Level!";
  }
  return nullptr;
}

// The whole load, each step in the order of EWaveStep; boxes of its own only when
// bLateBoxes (the free loader's read-ahead and unlock failures). Returns the buffer, or
// null with the step that failed (and the unlock's code when that step was the unlock).
IDirectSoundBuffer* LoadWave(IDirectSound* pDevice, HWND hOwner, const char* pPath, bool bLateBoxes,
                             EWaveStep* pStep, HRESULT* pUnlock) {
  *pStep = eWaveStepOpen;
  *pUnlock = S_OK;
  if (pDevice == nullptr || pPath == nullptr) return nullptr;
  HMMIO hFile = mmioOpenA(const_cast<char*>(pPath), nullptr, MMIO_READ | MMIO_ALLOCBUF);
  if (StepFails(eWaveStepOpen, hFile == nullptr)) {
    if (hFile != nullptr) mmioClose(hFile, 0);
    return nullptr;
  }

  IDirectSoundBuffer* pBuffer = nullptr;
  CMmioWaveSource source(hFile);
  SWaveLayout layout;
  ParseWave(source, &layout, pStep);
  if (*pStep == eWaveStepDone &&
      StepFails(eWaveStepSeek, mmioSeek(hFile, LONG(layout.s_nDataOffset), SEEK_SET) != LONG(layout.s_nDataOffset))) {
    *pStep = eWaveStepSeek;
  }
  if (*pStep == eWaveStepDone) {
    DSBUFFERDESC desc;
    ZeroMemory(&desc, sizeof(desc));
    desc.dwSize = sizeof(DSBUFFERDESC);
    desc.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
    desc.dwBufferBytes = layout.s_nDataSize;
    desc.lpwfxFormat = reinterpret_cast<WAVEFORMATEX*>(layout.s_vFormat.data());
    if (FAILED(pDevice->CreateSoundBuffer(&desc, &pBuffer, nullptr))) pBuffer = nullptr;
    if (StepFails(eWaveStepCreate, pBuffer == nullptr)) *pStep = eWaveStepCreate;
  }
  if (*pStep == eWaveStepDone) {
    void* pPart1 = nullptr;
    void* pPart2 = nullptr;
    DWORD nPart1 = 0, nPart2 = 0;
    HRESULT hr = pBuffer->Lock(0, layout.s_nDataSize, &pPart1, &nPart1, &pPart2, &nPart2, DSBLOCK_ENTIREBUFFER);
    if (SUCCEEDED(hr) && g_eLoadFault == eWaveStepLock) {
      pBuffer->Unlock(pPart1, nPart1, pPart2, nPart2);
      hr = DSERR_INVALIDCALL;
    }
    if (FAILED(hr)) {
      *pStep = eWaveStepLock;
    } else {
      DWORD nCopy = nPart1 < layout.s_nDataSize ? nPart1 : layout.s_nDataSize;
      *pStep = CopySamples(hFile, static_cast<uint8_t*>(pPart1), nCopy);
      if (*pStep == eWaveStepAdvance && bLateBoxes) AppMessageBox(hOwner, "Failure5!", "DirectSound Error", MB_OK);
      hr = pBuffer->Unlock(pPart1, nPart1, pPart2, nPart2);
      if (SUCCEEDED(hr) && g_eLoadFault == eWaveStepUnlock) hr = DSERR_INVALIDCALL;
      if (FAILED(hr) && *pStep == eWaveStepDone) {
        *pStep = eWaveStepUnlock;
        *pUnlock = hr;
        const char* pText = UnlockText(hr);
        if (pText != nullptr && bLateBoxes) AppMessageBox(hOwner, pText, "Sound Load Error", MB_OK);
      }
    }
  }
  mmioClose(hFile, 0);
  if (*pStep != eWaveStepDone) ReleaseCom(pBuffer);
  return pBuffer;
}

}  // namespace

void CDxSound::InjectLoadFault(EWaveStep eStep) { g_eLoadFault = eStep; }

IDirectSoundBuffer* LoadWaveBuffer(const char* pPath) {
  if (SoundDevice == nullptr || SoundDevice->GetDevice() == nullptr) return nullptr;
  EWaveStep eStep;
  HRESULT hrUnlock;
  return LoadWave(SoundDevice->GetDevice(), SoundDevice->GetWindow(), pPath, true, &eStep, &hrUnlock);
}

BOOL CDxSound::LoadSlot(const char* pPath, int32_t nId) {
  if (!IsValidSlot(nId) || m_pDevice == nullptr) return FALSE;
  EWaveStep eStep;
  HRESULT hrUnlock;
  IDirectSoundBuffer* pBuffer = LoadWave(m_pDevice, m_hWnd, pPath, false, &eStep, &hrUnlock);
  if (pBuffer == nullptr) {
    // Every failure shuts the player down; an unlock code without a text shows no box.
    const char* pText = eStep == eWaveStepUnlock ? UnlockText(hrUnlock) : WaveStepText(eStep);
    if (pText != nullptr) {
      Fail(pText);
    } else {
      ShutDown();
    }
    return FALSE;
  }
  ReleaseCom(m_ppSlots[nId]);
  m_ppSlots[nId] = pBuffer;
  return TRUE;
}
