/*
 * Turns mouse input into a button's looks, sounds and click state. A kind's Update publishes the
 * pending state and tests the pointer against the sprite's box, then lets CButtonCore react if the
 * kind's own condition holds; Apply carries the answer to the sprite and the sound player. The
 * kinds differ in that condition and in the looks they ask for. Create must load a sprite before
 * anything is drawn or the box can be hit.
 */
#include "Button.h"

#include <dsound.h>

#include "DxSound.h"

CButton::CButton()
    : m_pEngine(0), m_pSprite(0), m_pInput(0), m_pSound(0), m_Core(), m_bEnabled(1), m_bVisible(1), m_bHasRegion(0),
      m_bPointerOver(0), m_nX(0), m_nY(0), m_pHoverSound(0), m_pClickSound(0) {}

CButton::~CButton() { delete m_pSprite; }

int CButton::Create(int32_t x, int32_t y, CSpeedEngineManager* pEngine, CInputMgr* pInput, CDxSound* pSound,
                    const char* pFile, const char* pFolder) {
  m_nX = x;
  m_nY = y;
  m_pEngine = pEngine;
  m_pInput = pInput;
  m_pSound = pSound;
  // A null file leaves an earlier sprite in place, though position and collaborators are already
  // replaced.
  if (!pFile) return 0;
  delete m_pSprite;
  m_pSprite = new CSpriteAni();
  if (!m_pSprite->Load(pFile, pFolder, pEngine, pSound)) {
    delete m_pSprite;  // the set logged why; no half-made sprite stays
    m_pSprite = 0;
    return 0;
  }
  return 1;
}

int CButton::CreateNoSound(int32_t x, int32_t y, CSpeedEngineManager* pEngine, CInputMgr* pInput, const char* pFile,
                           const char* pFolder) {
  return Create(x, y, pEngine, pInput, 0, pFile, pFolder);
}

void CButton::SetSounds(IDirectSoundBuffer* pHover, IDirectSoundBuffer* pClick) {
  m_pHoverSound = pHover;
  m_pClickSound = pClick;
}

void CButton::DrawAt(int32_t x, int32_t y, int32_t nMode, int32_t nLevel) {
  // Stored even while hidden, since HitBox measures from this position.
  m_nX = x;
  m_nY = y;
  if (m_bVisible && m_pSprite) m_pSprite->DrawBlend(x, y, nMode, nLevel);
}

void CButton::Draw() {
  if (m_bVisible && m_pSprite) m_pSprite->Draw(m_nX, m_nY);
}

void CButton::SetState(uint8_t s) {
  m_Core.SetPending(s);
  SetFrame(s);
}

void CButton::SetFrame(int32_t n) {
  if (m_pSprite) m_pSprite->SetFrame(n);  // frames the set lacks are ignored by the sprite
}

bool CButton::HitBox() const {
  if (!m_pSprite || !m_pSprite->GetDms() || m_pSprite->GetDms()->FrameCount() == 0 || !m_pInput) return false;
  SAniRect r;
  m_pSprite->GetBound(r, 0);
  SPoint pt;
  m_pInput->GetMousePos(&pt);
  return CButtonCore::InBox(SUiBox{r.left, r.top, r.right, r.bottom}, m_nX, m_nY, pt.s_nX, pt.s_nY);
}

void CButton::PublishAndHit() {
  m_Core.Publish();
  // Worked out for hidden and disabled buttons too, so IsPointerOver does not tell whether a click
  // would count.
  m_bPointerOver = HitBox() ? 1 : 0;
}

void CButton::StepBox(CButtonCore::ELooks eLooks, bool bReact) {
  if (!bReact || !m_pInput) return;
  Apply(m_Core.React(m_pInput, eLooks, CButtonCore::eHitBox, m_bPointerOver != 0));
}

void CButton::Apply(int32_t nLook) {
  if (nLook != CButtonCore::kLookSame) SetFrame(nLook);
  if (!m_pSound) return;
  // The bits are tested one by one, so a single answer can play both sounds.
  uint32_t n = m_Core.GetSounds();
  if ((n & CButtonCore::kSoundClick) && m_pClickSound) m_pSound->Play(m_pClickSound);
  if ((n & CButtonCore::kSoundHover) && m_pHoverSound) m_pSound->Play(m_pHoverSound);
}

// Changes the frame but not the pending state, which SetState would set as well.
void CButton::ResetTo(int32_t nFrame, int32_t bEnabled) {
  SetFrame(nFrame);
  m_Core.ResetPress();
  m_bEnabled = bEnabled;
}

void CClickButton::Update() {
  PublishAndHit();
  // m_bEnabled is not asked here, so Disable does not stop this kind; a published state other than
  // 0 does.
  StepBox(CButtonCore::eLooksNone, m_bVisible && m_Core.GetState() == 0);
}

void CPressButton::Update() {
  PublishAndHit();
  StepBox(CButtonCore::eLooksPress, m_bVisible && m_bEnabled);
}

void CHoverButton::Update() {
  PublishAndHit();
  StepBox(CButtonCore::eLooksHover, m_bVisible && m_bEnabled);
}

CRgnButton::~CRgnButton() {
  if (m_hRgn) DeleteObject(m_hRgn);
}

void CRgnButton::SetPolygon(const POINT* pPoints, int32_t nCount) {
  if (!pPoints || nCount < 3) return;
  HRGN hRgn = CreatePolygonRgn(pPoints, nCount, ALTERNATE);
  if (!hRgn) return;  // the earlier region stays
  if (m_hRgn) DeleteObject(m_hRgn);
  m_hRgn = hRgn;
  // Nothing here clears this flag, so from now on Update goes by the region.
  m_bHasRegion = 1;
}

void CRgnButton::Update() {
  PublishAndHit();
  if (!m_bVisible || !m_bEnabled) return;
  if (m_bHasRegion)
    UpdateRgn();
  else
    UpdateRect();
}

void CRgnButton::UpdateRgn() {
  if (!m_pInput || !m_hRgn) return;
  SPoint pt;
  m_pInput->GetMousePos(&pt);
  // m_bPointerOver still comes from the sprite's box, so it can differ from bOn.
  bool bOn = PtInRegion(m_hRgn, pt.s_nX, pt.s_nY) != 0;
  Apply(m_Core.React(m_pInput, CButtonCore::eLooksHover, CButtonCore::eHitRegion, bOn));
}
