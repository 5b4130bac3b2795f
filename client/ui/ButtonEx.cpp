/*
 * Runs a button of up to four images, each a sprite with its own animation; the current one is
 * drawn, advanced and hit-tested. In a tick, a kind's Update first calls the base Update to clear
 * the state and advance the animation, then refreshes the pointer flag from HitCurrent, and
 * StepBox applies the mouse rules of m_Core, switches the image and plays sounds. The owner reads
 * the state after Update, since the next one clears it. Until Create has loaded images, drawing
 * does nothing.
 */
#include "ButtonEx.h"

#include <dsound.h>

#include "DxSound.h"

CButtonEx::CButtonEx()
    : m_pEngine(0), m_pCurrent(0), m_pImages{0, 0, 0, 0}, m_pInput(0), m_pSound(0), m_Core(), m_bEnabled(1),
      m_bVisible(1), m_nLook(0), m_bPointerOver(0), m_nX(0), m_nY(0), m_pHoverSound(0), m_pClickSound(0) {}

CButtonEx::~CButtonEx() { ReleaseImages(); }

void CButtonEx::ReleaseImages() {
  for (CSpriteAni*& p : m_pImages) {
    delete p;
    p = 0;
  }
  // m_pCurrent only points at one of the images just deleted, so it must be cleared with them or
  // the next Draw would use freed memory.
  m_pCurrent = 0;
}

int CButtonEx::Create(int32_t x, int32_t y, CSpeedEngineManager* pEngine, CInputMgr* pInput, CDxSound* pSound,
                      const char* pFile0, const char* pFile1, const char* pFile2, const char* pFile3,
                      const char* pFolder) {
  m_nX = x;
  m_nY = y;
  m_pEngine = pEngine;
  m_pInput = pInput;
  m_pSound = pSound;
  // Frees the images of an earlier Create and leaves every slot null for the loop below.
  ReleaseImages();
  const char* files[kImages] = {pFile0, pFile1, pFile2, pFile3};
  for (int i = 0; i < kImages; ++i) {
    // A skipped slot stays null, and HasImage then refuses that index, so SetState and SetImage
    // leave the button as it is.
    if (!files[i]) continue;
    m_pImages[i] = new CSpriteAni();
    if (!m_pImages[i]->Load(files[i], pFolder, pEngine, 0)) {  // images play no frame sounds
      ReleaseImages();
      return 0;
    }
  }
  m_pCurrent = m_pImages[0];
  m_nLook = 0;
  return 1;
}

int CButtonEx::CreateNoSound(int32_t x, int32_t y, CSpeedEngineManager* pEngine, CInputMgr* pInput,
                             const char* pFile0, const char* pFile1, const char* pFile2, const char* pFile3,
                             const char* pFolder) {
  if (!pFile0 || !pFile1 || !pFile2 || !pFile3) return 0;
  return Create(x, y, pEngine, pInput, 0, pFile0, pFile1, pFile2, pFile3, pFolder);
}

void CButtonEx::SetSounds(IDirectSoundBuffer* pHover, IDirectSoundBuffer* pClick) {
  m_pHoverSound = pHover;
  m_pClickSound = pClick;
}

void CButtonEx::Update() {
  m_Core.SetState(0);
  if (m_pCurrent && m_pCurrent->GetDms()) m_pCurrent->Advance();
}

void CButtonEx::DrawAt(int32_t x, int32_t y, int32_t nMode, int32_t nLevel) {
  m_nX = x;
  m_nY = y;
  if (m_bVisible && m_pCurrent) m_pCurrent->DrawBlend(x, y, nMode, nLevel);
}

void CButtonEx::Draw() {
  if (m_bVisible && m_pCurrent) m_pCurrent->Draw(m_nX, m_nY);
}

void CButtonEx::SetState(uint8_t k) {
  if (!HasImage(k)) return;
  m_Core.SetState(k);
  m_pCurrent = m_pImages[k];
}

void CButtonEx::SetImage(int32_t k) {
  if (HasImage(k)) m_pCurrent = m_pImages[k];
}

int32_t CButtonEx::GetImage() const {
  for (int i = 0; i < kImages; ++i)
    if (m_pCurrent && m_pCurrent == m_pImages[i]) return i;
  return -1;
}

bool CButtonEx::HitCurrent() const {
  if (!m_pCurrent || !m_pCurrent->GetDms() || m_pCurrent->GetDms()->FrameCount() == 0 || !m_pInput) return false;
  SAniRect r;
  m_pCurrent->GetBound(r, 0);
  SPoint pt;
  m_pInput->GetMousePos(&pt);
  return CButtonCore::InBox(SUiBox{r.left, r.top, r.right, r.bottom}, m_nX, m_nY, pt.s_nX, pt.s_nY);
}

void CButtonEx::StepBox(CButtonCore::ELooks eLooks, bool bReact, bool bKeepLook) {
  if (!bReact || !m_pInput) return;
  int32_t k = m_Core.React(m_pInput, eLooks, CButtonCore::eHitBox, m_bPointerOver != 0);
  if (k != CButtonCore::kLookSame) {
    SetImage(k);  // the image switched to keeps its own animation place
    if (bKeepLook) m_nLook = k;
  }
  if (!m_pSound) return;
  uint32_t n = m_Core.GetSounds();
  if ((n & CButtonCore::kSoundClick) && m_pClickSound) m_pSound->Play(m_pClickSound);
  if ((n & CButtonCore::kSoundHover) && m_pHoverSound) m_pSound->Play(m_pHoverSound);
}

void CButtonEx::ResetTo(int32_t k, int32_t bEnabled) {
  // With image 3 absent, Select(3) arrives with bEnabled 0 and returns with nothing changed.
  // Enable goes on even without image 0: the current image stays, but the press is cleared and the
  // button enabled.
  if (!HasImage(k) && !bEnabled) return;  // Select takes only images that exist
  if (HasImage(k)) m_pCurrent = m_pImages[k];
  m_Core.ResetPress();
  m_bEnabled = bEnabled;
}

void CClickButtonEx::Update() {
  CButtonEx::Update();
  // A hidden button of this kind keeps its last pointer flag, where the other kinds test the mouse
  // even while hidden.
  if (m_bVisible) m_bPointerOver = HitCurrent() ? 1 : 0;
  StepBox(CButtonCore::eLooksNone, m_bVisible != 0, false);
}

void CPressButtonEx::Update() {
  CButtonEx::Update();
  m_bPointerOver = HitCurrent() ? 1 : 0;
  StepBox(CButtonCore::eLooksPress, m_bVisible && m_bEnabled, false);
}

void CHoverButtonEx::Update() {
  CButtonEx::Update();
  m_bPointerOver = HitCurrent() ? 1 : 0;
  StepBox(CButtonCore::eLooksHover, m_bVisible && m_bEnabled, false);
}

void CStateButtonEx::Update() {
  CButtonEx::Update();
  m_bPointerOver = HitCurrent() ? 1 : 0;
  // The last argument makes GetLook follow the mouse for this kind; the others leave it at 0.
  StepBox(CButtonCore::eLooksHover, m_bVisible && m_bEnabled, true);
}
