// CCharacter: the evolved forms' shots and volleys (over the volley table) and the armed
// item's shot.
#include "Character.h"
#include "HitRules.h"
#include "ShotFactory.h"
#include "VolleyTable.h"

namespace {

// Turns an evolved form's volley or an armed item into calls on the scene's shot factory.
// FireVolley finds the volley by stage and line, takes the start and speed from GetLaunch, then
// works out place, angle, power and damage for each entry before calling its creator. FireItemShot
// uses the same launch but spends its armed flag. The damage goes through m_nIAttackDamage, which
// is set before the creator runs and keeps its value afterwards.
int32_t FormDamage(const SCharacterForm& f, int32_t n) {
  switch (n) {
    case 1:
      return f.s_ShotDamage1;
    case 2:
      return f.s_ShotDamage2;
    case 3:
      return f.s_ShotDamage3;
    default:
      return f.s_IAttackDamage;
  }
}

// The shot's start: the launch point and the form's speed of the shot power.
struct SLaunch {
  int32_t s_nX, s_nY, s_nSpeed, s_nGravity, s_nWind;
};

}  // namespace

IShotFactory* CCharacter::Shots() const { return m_pScene != 0 ? m_pScene->GetShots() : 0; }

void CCharacter::FireEvo1() { FireVolley(1); }
void CCharacter::FireEvo2() { FireVolley(2); }
void CCharacter::FireEvo3() { FireVolley(3); }

// Returns 0 without a form and leaves the outputs unwritten, so callers must test the result. The
// speed is the form's scale times the power in thousandths: 400 at power 500 gives 200. The
// product is formed in 64 bits.
int CCharacter::GetLaunch(int32_t* pX, int32_t* pY, int32_t* pSpeed) const {
  if (m_pForm == 0) return 0;
  const SStagePoint c = GetAimCenter();
  *pX = HitRules::AddKept(m_nX, c.s_nX);
  *pY = HitRules::AddKept(m_nY, c.s_nY);
  *pSpeed = static_cast<int32_t>(static_cast<int64_t>(m_pForm->s_SpeedScale) * m_nPower / 1000);
  return 1;
}

void CCharacter::FireVolley(int32_t nStage) {
  const SVolley* pVolley = VolleyTable::Find(nStage, m_nEvoId);
  IShotFactory* pShots = Shots();
  int32_t x0 = 0, y0 = 0, nSpeed = 0;
  if (pVolley == 0 || pShots == 0 || !GetLaunch(&x0, &y0, &nSpeed)) return;
  const SCharacterForm* pForm = m_pForm;
  const int32_t nGravity = pForm->s_ShotGravity;
  // Shots() found a factory, so m_pScene is not null here, and GetLaunch has already ruled out a
  // null m_pForm.
  const int32_t nWind = m_pScene->GetWind();
  const int32_t nShooter = GetShooterId();
  // Only lines 0..2 have black shots.
  const bool bBlack = m_bBlackForm != 0 && m_nEvoId < static_cast<int32_t>(CharacterRecord::kBlackFormLines);
  int32_t nFirst = 0, nCount = pVolley->s_nShots;
  if (pVolley->s_bByCounter) {
    // One shot a call; a counter outside the entries fires nothing.
    if (m_nBurstCount < 0 || m_nBurstCount >= pVolley->s_nShots) return;
    // The counter is raised by the caller after the shot, so successive calls walk through the
    // entries from 0.
    nFirst = m_nBurstCount;
    nCount = 1;
  }
  for (int32_t i = nFirst; i < nFirst + nCount; ++i) {
    const SVolleyShot& s = pVolley->s_pShots[i];
    // The sideways offset changes sign only when the volley asks for it and m_bFacing is set: 12
    // then becomes -12.
    int32_t x = x0 + (pVolley->s_bMirrorDx && m_bFacing ? -s.s_nDx : s.s_nDx);
    int32_t y = y0 + s.s_nDy;
    if (s.s_nMuzzle) {
      // The muzzle point starts at the aim centre already, and the aim centre is added again.
      const SStagePoint m = GetMuzzlePoint(s.s_nMuzzleAngle);
      const SStagePoint b = m_pScene->GetBulletOffset(i + 1);
      // Replaces the position worked out above, so s_nDx and s_nDy do not count for a muzzle shot.
      x = x0 + m.s_nX + b.s_nX;
      y = y0 + m.s_nY + b.s_nY;
    }
    // Number 0 takes the form's ordinary damage and 1 to 3 its shot damages. A negative number
    // keeps what is already set, possibly by an earlier entry.
    if (s.s_nDamage >= 0) m_nIAttackDamage = FormDamage(*pForm, s.s_nDamage);
    const int32_t nAngle = m_nAngle + s.s_nAngle;
    const int32_t nPower = nSpeed + s.s_nSpeed;
    switch (bBlack ? s.s_nBlackCreator : s.s_nCreator) {
      case eCreateEx:
        pShots->CreateProjectileEx(bBlack ? pVolley->s_nBlackKind : pVolley->s_nKind, nShooter, pForm, x, y, m_bFacing,
                                   nAngle, nPower, nGravity, nWind, 0, pVolley->s_bTeam ? m_nTeam : 0, 0, s.s_nVx,
                                   s.s_nVy, s.s_nVariant);
        break;
#define Q7_FINAL(Creator, Name)                                                                            \
  case Creator:                                                                                            \
    pShots->CreateFinalShot##Name(nShooter, pForm, x, y, m_bFacing, nAngle, nPower, nGravity, nWind); \
    break;
        Q7_FINAL(eCreate2A, Line2A)
        Q7_FINAL(eCreate2B, Line2B)
        Q7_FINAL(eCreate2C, Line2C)
        Q7_FINAL(eCreate2D, Line2D)
        Q7_FINAL(eCreate2E, Line2E)
        Q7_FINAL(eCreate2F, Line2F)
        Q7_FINAL(eCreate2G, Line2G)
        Q7_FINAL(eCreate2H, Line2H)
        Q7_FINAL(eCreate4, Line4)
#undef Q7_FINAL
      case eCreate5:
        pShots->CreateFinalShotLine5(nShooter, pForm, x, y, m_bFacing, nAngle, nPower, nGravity, nWind, i);
        break;
      case eCreate7:
        pShots->CreateFinalShotLine7(nShooter, pForm, x, y, m_bFacing, nAngle, nPower, nGravity, nWind, i);
        break;
      default:
        break;
    }
  }
}

void CCharacter::FireItemShot() {
  IShotFactory* pShots = Shots();
  int32_t x = 0, y = 0, nSpeed = 0;
  // Armed once: a second call fires nothing.
  if (!m_bItemShot || pShots == 0 || !GetLaunch(&x, &y, &nSpeed)) return;
  pShots->CreateSpecialShotA(GetShooterId(), m_pForm, x, y, m_bFacing, m_nAngle, nSpeed, m_pForm->s_ShotGravity,
                             m_pScene->GetWind(), m_nItemId, 0);
  // Cleared after the shot is made; a call that returned early for want of a factory or form
  // leaves the item armed.
  m_bItemShot = 0;
}
