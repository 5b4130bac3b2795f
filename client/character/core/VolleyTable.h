// The evolved forms' volleys by stage and line: the factory kind and its black kind, the
// creator, the shots of one call with their per-shot offsets, speeds, extra speeds,
// variant and damage. Constant data; any thread.
#ifndef Q7_CHARACTER_CORE_VOLLEYTABLE_H
#define Q7_CHARACTER_CORE_VOLLEYTABLE_H

#include <cstdint>

// The factory creator of a shot.
enum EVolleyCreator {
  eCreateEx = 0,  // CreateProjectileEx with the volley's kind
  eCreate2A, eCreate2B, eCreate2C, eCreate2D, eCreate2E, eCreate2F, eCreate2G, eCreate2H,
  eCreate4,
  eCreate5,  // with the shot's index
  eCreate7,  // with the shot's index
};

struct SVolleyShot {
  int16_t s_nDx, s_nDy;  // launch offset (dx negated when the volley mirrors and the body faces right)
  int16_t s_nAngle, s_nSpeed;
  int8_t s_nVx, s_nVy, s_nVariant;
  int8_t s_nDamage;     // the form value (0..3) the shot damage takes first; -1 keeps it
  int8_t s_nMuzzle;     // 1: launched from the muzzle point of s_nMuzzleAngle and the bullet offset
  int16_t s_nMuzzleAngle;
  uint8_t s_nCreator, s_nBlackCreator;
};

struct SVolley {
  int32_t s_nKind, s_nBlackKind;
  const SVolleyShot* s_pShots;
  uint8_t s_nShots;      // shots of one call, or the entries chosen by the shot counter
  uint8_t s_bByCounter;  // one shot a call: entry [shot counter]
  uint8_t s_bTeam;       // the companion value is the shooter's team
  uint8_t s_bMirrorDx;
};

namespace VolleyTable {

// The volley of line nLine (0..7) at stage nStage (1..3); null when it fires nothing.
const SVolley* Find(int32_t nStage, int32_t nLine);

}  // namespace VolleyTable

#endif
