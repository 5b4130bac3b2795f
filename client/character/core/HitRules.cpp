/*
 * Works out crash, impact and swing damage in whole numbers and classes action ids for hits.
 * ImpactDamage and CrashDamage share one formula in ScaledCrash, while DAttackTotal gives a sum
 * that DAttackSwing and DAttackLast divide. Products and sums are formed in 64 bits and cut back
 * to the int32_t range, so extreme values saturate instead of wrapping. The functions keep no
 * state, so the result depends on the arguments alone.
 */
#include "HitRules.h"

#include "CharacterRecord.h"

namespace {

const int32_t kImpactTable[HitRules::kImpactStrengthMax + 1] = {80, 80, 100, 120, 150};

int32_t Kept(int64_t v) { return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v)); }

}  // namespace

namespace HitRules {

uint32_t IntSqrt(uint64_t n) {
  // Bit by bit from the highest even power of two: exact for every 64-bit n.
  uint64_t r = 0;
  uint64_t b = 1ull << 62;
  while (b > n) b >>= 2;
  while (b != 0) {
    // For n = 10, b starts at 4: r becomes 4 and n 6. Then b is 1, r becomes 3 and the rest 1, so
    // the root is 3, rounded down.
    if (n >= r + b) {
      n -= r + b;
      r = (r >> 1) + b;
    } else {
      r >>= 1;
    }
    b >>= 2;
  }
  return static_cast<uint32_t>(r);
}

int32_t CrashSpeed(int32_t dx, int32_t dy) {
  const int64_t x = dx, y = dy;
  // The squares are added unsigned because two of 2^62 make 2^63, too much for int64_t. That root
  // also exceeds INT32_MAX, hence the cap below.
  const uint32_t r = IntSqrt(static_cast<uint64_t>(x * x) + static_cast<uint64_t>(y * y));
  return r > INT32_MAX ? INT32_MAX : static_cast<int32_t>(r);
}

int32_t ImpactCoefficient(int32_t nStrength) {
  // A strength outside the table takes the nearest end, so -1 gives 80.
  return kImpactTable[nStrength < 0 ? 0 : (nStrength > kImpactStrengthMax ? kImpactStrengthMax : nStrength)];
}

namespace {

// a × b / 10000 kept within i32; a product beyond 64 bits is far beyond i32 anyway.
int32_t ScaledKept(int64_t a, int64_t b) {
  const int64_t nAbsB = b < 0 ? -b : b;
  // Tested by division before multiplying, as the product itself could overflow; the signs then
  // decide which limit is returned.
  if (nAbsB != 0 && (a > INT64_MAX / nAbsB || a < -(INT64_MAX / nAbsB)))
    return (a < 0) != (b < 0) ? INT32_MIN : INT32_MAX;
  return Kept(a * b / 10000);
}

int32_t ScaledCrash(int32_t nSpeed, int32_t nCrashSpeed, int32_t nDefence, int32_t nScale, int32_t nCoefficient) {
  const int64_t nBase = static_cast<int64_t>(nSpeed) * nCrashSpeed - nDefence;
  // Speed 10, crash speed 20 and defence 50 make 150; scale 100 and coefficient 120 turn it into
  // 180.
  const int32_t v = ScaledKept(nBase, static_cast<int64_t>(nScale) * nCoefficient);
  return v < 1 ? 0 : v;
}

}  // namespace

int32_t ImpactDamage(const SCharacterData& rec, int32_t nSpeed, int32_t nCoefficient) {
  return ScaledCrash(nSpeed, rec.s_CrashSpeed, rec.s_Defence, rec.s_CrashScale, nCoefficient);
}

int32_t CrashDamage(const SCharacterData& flier, const SCharacterData& other, int32_t nSpeed) {
  // The scale comes from the flier, but crash speed and defence come from the other character.
  return ScaledCrash(nSpeed, other.s_CrashSpeed, other.s_Defence, flier.s_CrashScale, kCrashCoefficient);
}

int32_t DAttackTotal(int32_t nDamage, int32_t nVictimDefence, int32_t nPower, int32_t nScale) {
  return ScaledKept(static_cast<int64_t>(nDamage) - nVictimDefence, static_cast<int64_t>(nPower) * nScale);
}

int32_t DAttackSwing(int32_t nTotal, int32_t nSwings) {
  const int64_t nDiv = static_cast<int64_t>(nSwings) + 1;
  // The total is cut into one share more than nSwings; -1 swings would divide by zero and returns
  // the whole total.
  return nDiv == 0 ? nTotal : Kept(nTotal / nDiv);
}

int32_t DAttackLast(int32_t nTotal, int32_t nSwings) {
  // The last blow takes the rounding rest: 103 over 3 swings gives 25 each and 28 at the end.
  return Kept(nTotal - static_cast<int64_t>(DAttackSwing(nTotal, nSwings)) * nSwings);
}

int32_t Share(int32_t v, int32_t nPercent) { return Kept(static_cast<int64_t>(v) * nPercent / 100); }

int32_t AddKept(int32_t a, int32_t b) { return Kept(static_cast<int64_t>(a) + b); }

int32_t SubKept(int32_t a, int32_t b) { return Kept(static_cast<int64_t>(a) - b); }

int32_t CountDown(int32_t n) { return n > 1 ? n - 1 : 0; }

int32_t HpAfterLoss(int32_t nHp, int32_t d) {
  const int64_t v = static_cast<int64_t>(nHp) - d;
  return v < 0 ? 0 : Kept(v);
}

bool IsFlyingDamage(int32_t nAction) { return (nAction >= 14 && nAction <= 22) || (nAction >= 27 && nAction <= 29); }

bool IsStrikable(int32_t nAction, bool bLast) {
  switch (nAction) {
    case 0:
    case 99:
    case 2:
    case 3:
    case 12:
    case 200:
      return true;
    case 102:
      return !bLast;
    default:
      return false;
  }
}

}  // namespace HitRules
