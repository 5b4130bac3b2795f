/*
 * Runs one ambient sprite: the motion object decides position, look and frame, and the sprite
 * animation shows them. Init must succeed before anything moves or is drawn. The animation is
 * owned here, while sprite set, camera and settings are borrowed and must outlive this object.
 */
#include "AmbientAni.h"

#include <new>

#include "AmbientSpriteSet.h"
#include "DmsFile.h"
#include "FixedSettings.h"
#include "SpriteAni.h"

namespace {

const uint32_t kSettingFogWindmark = 13, kSettingDarkWindmark = 18;

// Each draw reads the performance counter anew: choices only this client sees.
uint32_t CounterDraw(void*) {
  LARGE_INTEGER n;
  QueryPerformanceCounter(&n);
  return uint32_t(n.LowPart);
}

}  // namespace

CAmbientAni::CAmbientAni()
    : m_pAni(nullptr), m_pSprites(nullptr), m_pCamera(nullptr), m_Services(), m_Motion(), m_nKind(0), m_nMode(0),
      m_pLevel(&m_nFull), m_bFrozen(false), m_nFull(32) {}

CAmbientAni::~CAmbientAni() { delete m_pAni; }

int32_t CAmbientAni::FrameCount() const {
  return m_pAni != nullptr && m_pAni->GetDms() != nullptr ? m_pAni->GetFrameCount() : 0;
}

void CAmbientAni::AttachLook() {
  const SAmbientLook& look = m_Motion.GetLook();
  // With no matching sprite the one attached before stays.
  CDmsFile* p = m_pSprites != nullptr ? m_pSprites->GetLookSprite(m_nKind, look.s_nChoice, look.s_bSide) : nullptr;
  if (p != nullptr) m_pAni->Attach(p);
}

int CAmbientAni::Init(const SStageServices& services, const POINT* pCamera, const int32_t* pWind,
                      int32_t nMapHeight, CAmbientSpriteSet* pSprites, int32_t nSlot, int32_t nKind) {
  // Init may be called again; the old animation goes first.
  delete m_pAni;
  m_pAni = new (std::nothrow) CSpriteAni;
  if (m_pAni == nullptr) return 0;
  m_Services = services;
  m_pCamera = pCamera;
  m_pSprites = pSprites;
  m_nKind = nKind;
  if (services.s_pSettings != nullptr) m_pLevel = services.s_pSettings->GetValueLink(kSettingFogWindmark);
  m_Motion.Init(nKind, nSlot, pWind, nMapHeight, &CounterDraw, nullptr);
  m_pAni->Share(services.s_pBlitter, nullptr);
  // The look must be attached before Respawn, because the frame count passed to it comes from the
  // attached sprite.
  AttachLook();
  const int32_t nFrame = m_Motion.Respawn(FrameCount());
  if (FrameCount() > 0) m_pAni->SetFrame(nFrame);
  return 1;
}

void CAmbientAni::Update() {
  if (m_pAni == nullptr) return;
  int32_t nFrame = -1;
  // A true result means a new look, attached before the frame count is read again.
  if (m_Motion.Step(FrameCount(), &nFrame)) AttachLook();
  // An animation without frames is inert.
  if (FrameCount() == 0) return;
  m_pAni->Advance();
  // Set after Advance, so a frame chosen by the motion is the one shown.
  if (nFrame >= 0) m_pAni->SetFrame(nFrame);
}

void CAmbientAni::Draw() {
  if (FrameCount() == 0 || m_pCamera == nullptr || m_Services.s_pBlitter == nullptr) return;
  m_pAni->DrawFlipBlend(m_Motion.GetX() - m_pCamera->x, m_Motion.GetY() - m_pCamera->y, m_Motion.GetLook().s_bMirror,
                        m_nMode, *m_pLevel);
}

void CAmbientAni::Freeze() {
  m_nMode = 4;
  m_bFrozen = true;
  if (m_Services.s_pSettings != nullptr) m_pLevel = m_Services.s_pSettings->GetValueLink(kSettingDarkWindmark);
}

void CAmbientAni::Thaw() {
  m_nMode = 0;
  m_bFrozen = false;
}
