/*
 * Joins a line's own data to the common character. Action lookups try the line's rows first and
 * fall back to the base table, and the handler installed for the action is kept here and run by
 * RunFrameHandler. CreateSprites must run before the sprites are used, since it hands the owned
 * set to the base's pointer.
 */
#include "LineCharacter.h"

#include "HitRules.h"
#include "ShotFactory.h"

CLineCharacter::CLineCharacter(int32_t nCase, const SCharacterAction* pRows, uint32_t nRows)
    : m_pLine(LineTable::Find(nCase)), m_pLineSprites(0), m_pRows(pRows), m_nRows(nRows), m_pfnFrameHandler(0) {}

CLineCharacter::~CLineCharacter() {
  Release();
  delete m_pLineSprites;
  m_pLineSprites = 0;
}

int CLineCharacter::CreateSprites() {
  // A second Init makes a fresh set; the old one's player went with Release.
  delete m_pLineSprites;
  m_pLineSprites = 0;
  m_pfnFrameHandler = 0;
  if (m_pScene != 0) m_pLineSprites = m_pScene->CreateLineSprites(m_pLine->s_nCase);
  // A refused load leaves before m_pSprites is set; the set stays owned here and is freed by the
  // next call or the destructor.
  if (m_pLineSprites != 0 && m_pLineSprites->Load() == 0) return 0;
  m_pSprites = m_pLineSprites;
  m_nEvoIdBase = m_nRace;
  m_nEvoId = m_nRace;
  return 1;
}

void CLineCharacter::RunFrameHandler() {
  if (m_pfnFrameHandler != 0) (this->*m_pfnFrameHandler)();
}

const SCharacterAction* CLineCharacter::LookupAction(int32_t nId) const {
  for (uint32_t i = 0; i < m_nRows; ++i)
    if (m_pRows[i].s_nId == nId) return &m_pRows[i];
  return CCharacter::LookupAction(nId);
}

void CLineCharacter::Fire() {
  m_dAngle = m_nAngle;
  IShotFactory* pShots = Shots();
  int32_t x = 0, y = 0, nSpeed = 0;
  if (pShots == 0 || !GetLaunch(&x, &y, &nSpeed)) return;
  // A scale of 1500 at power 800 gives 1200.0; fractions are kept.
  const double dPower = m_pForm->s_SpeedScale * m_dPower / 1000.0;
  pShots->CreateProjectileEx(m_pLine->s_nShotKind, GetShooterId(), m_pForm, x, y, m_bFacing, m_dAngle, dPower,
                             m_pForm->s_ShotGravity, Wind(), 0, 0, 0, 0, 0, 0);
}

void CLineCharacter::SpawnLaunchEffect() {
  if (IEffectSink* pEffects = Effects()) pEffects->SpawnLaunch(m_nX, HitRules::SubKept(m_nY, m_pLine->s_nLaunchRise), m_nTeam);
}

int32_t CLineCharacter::FirstShotInFlight() const {
  const IShotFactory* pShots = Shots();
  return pShots != 0 ? pShots->FirstShotInFlight() : 0;
}

int32_t CLineCharacter::Wind() const { return m_pScene != 0 ? m_pScene->GetWind() : 0; }

void CLineCharacter::StepAtWrap(int32_t nNext) {
  if (AdvanceAni()) SetAction(nNext);
}

uint64_t CLineCharacter::HashMore(uint64_t nHash, std::initializer_list<int32_t> values) {
  // FNV-1a, continued byte by byte as the base hash runs.
  for (int32_t v : values) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) {
      // The low byte goes first, so the hash does not depend on the machine's byte order.
      nHash ^= (u >> (8 * i)) & 0xFF;
      nHash *= 1099511628211ull;
    }
  }
  return nHash;
}
