// The synthesizer's waves reverb: clamped parameters, their file, and the port properties.
#include "DxMusic.h"

#include <dmksctrl.h>
#include <dmusicc.h>

#include <cstdio>

#include "AppSys.h"
#include "ReverbFile.h"
#include "SoundLevels.h"

// The switch is set first because every setter applies all the parameters at once. The port is
// therefore written four times, and only the last write carries all four new values.
void CDxMusic::SetReverb(float fGain, float fMix, float fTime, float fRatio) {
  m_nReverbOn = 1;
  SetReverbGain(fGain);
  SetReverbMix(fMix);
  SetReverbTime(fTime);
  SetReverbRatio(fRatio);
}

void CDxMusic::SetReverbGain(float f) {
  m_fReverbGain = ClampReverbGain(f);
  ApplyReverb();
}

void CDxMusic::SetReverbMix(float f) {
  m_fReverbMix = ClampReverbMix(f);
  ApplyReverb();
}

void CDxMusic::SetReverbTime(float f) {
  m_fReverbTime = ClampReverbTime(f);
  ApplyReverb();
}

void CDxMusic::SetReverbRatio(float f) {
  m_fReverbRatio = ClampReverbRatio(f);
  ApplyReverb();
}

// The stepping methods go through the setters, so a step past either end of a range is clamped and
// the result is applied at once.
void CDxMusic::ReverbGainUp() { SetReverbGain(m_fReverbGain + 1.0f); }
void CDxMusic::ReverbGainDown() { SetReverbGain(m_fReverbGain - 1.0f); }
void CDxMusic::ReverbMixUp() { SetReverbMix(m_fReverbMix + 1.0f); }
void CDxMusic::ReverbMixDown() { SetReverbMix(m_fReverbMix - 1.0f); }
void CDxMusic::ReverbTimeUp() { SetReverbTime(m_fReverbTime + 1.0f); }
void CDxMusic::ReverbTimeDown() { SetReverbTime(m_fReverbTime - 1.0f); }
void CDxMusic::ReverbRatioUp() { SetReverbRatio(m_fReverbRatio + 0.001f); }
void CDxMusic::ReverbRatioDown() { SetReverbRatio(m_fReverbRatio - 0.001f); }

// Sends the effect switch and then the whole parameter block to the port through its property
// interface. Without a performance it returns quietly, so values set before Init are only stored;
// without a port it shows a box.
void CDxMusic::ApplyReverb() {
  if (m_pPerformance == nullptr) return;
  IKsControl* pControl = nullptr;
  if (m_pPort == nullptr ||
      FAILED(m_pPort->QueryInterface(IID_IKsControl, reinterpret_cast<void**>(&pControl))) || pControl == nullptr) {
    AppMessageBox(nullptr, "Port's QueryInterface Error!", "Error", MB_OK);
    return;
  }
  KSPROPERTY property;
  ULONG nReturned = 0;
  property.Set = GUID_DMUS_PROP_Effects;
  property.Id = 0;
  property.Flags = KSPROPERTY_TYPE_SET;
  // Only the value 1 turns reverb on; any other switch value clears the port's effects.
  DWORD nEffects = m_nReverbOn == 1 ? DMUS_EFFECT_REVERB : 0;
  pControl->KsProperty(&property, sizeof(property), &nEffects, sizeof(nEffects), &nReturned);

  property.Set = GUID_DMUS_PROP_WavesReverb;
  DMUS_WAVES_REVERB_PARAMS params;
  params.fInGain = m_fReverbGain;
  params.fReverbMix = m_fReverbMix;
  params.fReverbTime = m_fReverbTime;
  params.fHighFreqRTRatio = m_fReverbRatio;
  pControl->KsProperty(&property, sizeof(property), &params, sizeof(params), &nReturned);
  // QueryInterface added a reference, which is given back here; the port itself stays with
  // m_pPort.
  pControl->Release();
}

BOOL CDxMusic::SaveReverb(const char* pFile) {
  SReverbParams params = {m_fReverbGain, m_fReverbMix, m_fReverbTime, m_fReverbRatio};
  uint8_t bytes[kReverbFileSize];
  EncodeReverbFile(params, bytes);
  FILE* pOut = pFile != nullptr ? std::fopen(pFile, "wb") : nullptr;
  if (pOut == nullptr) return FALSE;
  size_t nDone = std::fwrite(bytes, 1, sizeof(bytes), pOut);
  // Buffered bytes may reach the disk only in fclose, so a failed close counts as a failed save
  // even if fwrite took everything.
  bool bClosed = std::fclose(pOut) == 0;
  return bClosed && nDone == sizeof(bytes);
}

// Reads just the first kReverbValuesSize bytes and lets DecodeReverbFile judge them by the count
// really read. The fields change only after that succeeds; a later setter call is needed to make
// them heard.
BOOL CDxMusic::LoadReverb(const char* pFile) {
  FILE* pIn = pFile != nullptr ? std::fopen(pFile, "rb") : nullptr;
  if (pIn == nullptr) return FALSE;
  uint8_t bytes[kReverbValuesSize];
  size_t nRead = std::fread(bytes, 1, sizeof(bytes), pIn);
  std::fclose(pIn);
  SReverbParams params;
  if (!DecodeReverbFile(bytes, nRead, &params)) return FALSE;
  // A file is outside input: its values get the setters' ranges.
  m_fReverbGain = ClampReverbGain(params.s_fGain);
  m_fReverbMix = ClampReverbMix(params.s_fMix);
  m_fReverbTime = ClampReverbTime(params.s_fTime);
  m_fReverbRatio = ClampReverbRatio(params.s_fRatio);
  return TRUE;
}
