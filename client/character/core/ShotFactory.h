// IShotFactory: the battle object manager as the characters see it: every shot a character
// fires (the creature lines' base-form shots, the evolved forms' shots and volleys, the
// item shots, the stage-3 special shots) and the first shot in flight. Implemented by the
// projectiles subsystem; the tests record the calls. Main thread, inside a logic tick.
// A shooter is named by its id (CCharacter::GetShooterId, never 0); each creator launches
// its projectile at once, which takes the shooter's shot damage of that moment.
#ifndef Q7_CHARACTER_CORE_SHOTFACTORY_H
#define Q7_CHARACTER_CORE_SHOTFACTORY_H

#include <cstdint>

struct SCharacterForm;

class IShotFactory {
 public:
  virtual ~IShotFactory() {}
  // A projectile of the factory kind. Angle in degrees, power as the shot's speed; the
  // six trailing values: stage flag, companion value (lumsey's team), a further value, the
  // extra speeds in pixels per tick, the variant (wistra's edge shots).
  virtual void CreateProjectileEx(int32_t nKind, int32_t nShooter, const SCharacterForm* pForm, int32_t x, int32_t y,
                                  uint8_t bFacing, double dAngle, double dPower, int32_t nGravity, int32_t nWind,
                                  int32_t nStage, int32_t nCompanion, int32_t nFurther, int32_t nExtraVx,
                                  int32_t nExtraVy, int32_t nVariant) = 0;
  // The armed item's shot: the item id selects what it does.
  virtual void CreateSpecialShotA(int32_t nShooter, const SCharacterForm* pForm, int32_t x, int32_t y,
                                  uint8_t bFacing, int32_t nAngle, int32_t nPower, int32_t nGravity, int32_t nWind,
                                  int32_t nItemId, int32_t nStage) = 0;
  // The shooter id of the first projectile of the list; 0 when none flies.
  virtual int32_t FirstShotInFlight() const = 0;

  // Firing and items: the stage-3 special shots (wistra's eight, juxlan's, lumsey's and
  // fennox's with the shot's index in its volley).
  virtual void CreateFinalShotLine2A(int32_t nShooter, const SCharacterForm* pForm, int32_t x, int32_t y,
                                     uint8_t bFacing, int32_t nAngle, int32_t nPower, int32_t nGravity,
                                     int32_t nWind) = 0;
  virtual void CreateFinalShotLine2B(int32_t nShooter, const SCharacterForm* pForm, int32_t x, int32_t y,
                                     uint8_t bFacing, int32_t nAngle, int32_t nPower, int32_t nGravity,
                                     int32_t nWind) = 0;
  virtual void CreateFinalShotLine2C(int32_t nShooter, const SCharacterForm* pForm, int32_t x, int32_t y,
                                     uint8_t bFacing, int32_t nAngle, int32_t nPower, int32_t nGravity,
                                     int32_t nWind) = 0;
  virtual void CreateFinalShotLine2D(int32_t nShooter, const SCharacterForm* pForm, int32_t x, int32_t y,
                                     uint8_t bFacing, int32_t nAngle, int32_t nPower, int32_t nGravity,
                                     int32_t nWind) = 0;
  virtual void CreateFinalShotLine2E(int32_t nShooter, const SCharacterForm* pForm, int32_t x, int32_t y,
                                     uint8_t bFacing, int32_t nAngle, int32_t nPower, int32_t nGravity,
                                     int32_t nWind) = 0;
  virtual void CreateFinalShotLine2F(int32_t nShooter, const SCharacterForm* pForm, int32_t x, int32_t y,
                                     uint8_t bFacing, int32_t nAngle, int32_t nPower, int32_t nGravity,
                                     int32_t nWind) = 0;
  virtual void CreateFinalShotLine2G(int32_t nShooter, const SCharacterForm* pForm, int32_t x, int32_t y,
                                     uint8_t bFacing, int32_t nAngle, int32_t nPower, int32_t nGravity,
                                     int32_t nWind) = 0;
  virtual void CreateFinalShotLine2H(int32_t nShooter, const SCharacterForm* pForm, int32_t x, int32_t y,
                                     uint8_t bFacing, int32_t nAngle, int32_t nPower, int32_t nGravity,
                                     int32_t nWind) = 0;
  virtual void CreateFinalShotLine4(int32_t nShooter, const SCharacterForm* pForm, int32_t x, int32_t y,
                                    uint8_t bFacing, int32_t nAngle, int32_t nPower, int32_t nGravity,
                                    int32_t nWind) = 0;
  virtual void CreateFinalShotLine5(int32_t nShooter, const SCharacterForm* pForm, int32_t x, int32_t y,
                                    uint8_t bFacing, int32_t nAngle, int32_t nPower, int32_t nGravity, int32_t nWind,
                                    int32_t nIndex) = 0;
  virtual void CreateFinalShotLine7(int32_t nShooter, const SCharacterForm* pForm, int32_t x, int32_t y,
                                    uint8_t bFacing, int32_t nAngle, int32_t nPower, int32_t nGravity, int32_t nWind,
                                    int32_t nIndex) = 0;
};

#endif
