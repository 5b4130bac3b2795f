// The arithmetic of hits: the crash speed, impact and crash damage, the direct attack's
// split into swings and the last blow, the share of a record value an item or a status
// takes, and the action sets the reactions test. Products in 64 bits, results kept within
// i32. Pure functions; any thread.
#ifndef Q7_CHARACTER_CORE_HITRULES_H
#define Q7_CHARACTER_CORE_HITRULES_H

#include <cstdint>

struct SCharacterData;

namespace HitRules {

const int32_t kImpactStrengthMax = 4;
const int32_t kCrashCoefficient = 80;  // a character hit: the table's entry 0

// The whole square root of n (the largest r with r * r <= n).
uint32_t IntSqrt(uint64_t n);
// The speed of a move in pixels per tick: the whole root of dx² + dy², at most INT32_MAX.
int32_t CrashSpeed(int32_t dx, int32_t dy);
// The impact table's coefficient of a cell strength, the strength kept within 0..4.
int32_t ImpactCoefficient(int32_t nStrength);
// ((speed × s_CrashSpeed − s_Defence) × s_CrashScale × coefficient) / 10000 of the record
// rec, 0 when below 1.
int32_t ImpactDamage(const SCharacterData& rec, int32_t nSpeed, int32_t nCoefficient);
// The crash of a flier (its record scales) into another (its record's speed and defence).
int32_t CrashDamage(const SCharacterData& flier, const SCharacterData& other, int32_t nSpeed);
// T = ((damage − victim's defence) × power × scale) / 10000.
int32_t DAttackTotal(int32_t nDamage, int32_t nVictimDefence, int32_t nPower, int32_t nScale);
// One of n swings: T / (n + 1); the last blow: T − swing × n (together they deal T).
int32_t DAttackSwing(int32_t nTotal, int32_t nSwings);
int32_t DAttackLast(int32_t nTotal, int32_t nSwings);
// v × percent / 100, truncated.
int32_t Share(int32_t v, int32_t nPercent);
// a + b and a - b kept within i32.
int32_t AddKept(int32_t a, int32_t b);
int32_t SubKept(int32_t a, int32_t b);
// A count of turns one less, 0 once it falls below 1.
int32_t CountDown(int32_t n);
// HP after losing d: never below 0.
int32_t HpAfterLoss(int32_t nHp, int32_t d);
// The actions of a flying or falling damage motion (14..22, 27..29).
bool IsFlyingDamage(int32_t nAction);
// The actions a direct attack strikes (the last blow spares the air form's stand 102).
bool IsStrikable(int32_t nAction, bool bLast);

}  // namespace HitRules

#endif
