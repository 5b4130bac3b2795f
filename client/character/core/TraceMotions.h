// The trace-driven motions of the battle character (hit drops, throws, bounces and damage
// falls): per action, what each result code of the tick's trace does (position, crash,
// impact, speeds, next action, dust, end of the tick), the action its animation's end
// starts and the tail run after a code that does not end the tick. One table read by
// CCharacter::StepTraceMotion; the rows written "as" another are copies made here. Constant
// data; any thread.
#ifndef Q7_CHARACTER_CORE_TRACEMOTIONS_H
#define Q7_CHARACTER_CORE_TRACEMOTIONS_H

#include <cstdint>

// Where a cell puts the character.
enum ETracePos : uint8_t {
  eTraceStay = 0,  // nothing
  eTraceMove,      // by the traced offset
  eTraceStop,      // on the trace's stop position
};

// What a cell does to the horizontal speed.
enum ETraceVx : uint8_t {
  eTraceVxKeep = 0,
  eTraceVxRight,    // +|vx|
  eTraceVxLeft,     // -|vx|
  eTraceVxReverse,  // -vx
};

// The tail's steps, run in this order.
enum ETraceTail : uint32_t {
  eTailFallDist = 1u << 0,   // fall distance += vy / 10; above 23 the long damage fall
  eTailGravity = 1u << 1,    // vy += fall gravity
  eTailNextDown = 1u << 2,   // the tail's next action once vy > 0
  eTailPushApart = 1u << 3,
  eTailFellOut = 1u << 4,
};

const int32_t kTraceNone = -1;
const int32_t kTraceCodes = 9;
const int32_t kTraceFallDistMax = 23;

// One result code of one action; steps in field order.
struct STraceCell {
  uint8_t s_nPos = eTraceStay;
  uint8_t s_bCrash = 0;   // the other character takes the collision, this one impact damage (strength 0)
  uint8_t s_bImpact = 0;  // impact damage with the terrain's strength
  uint8_t s_nVx = eTraceVxKeep;
  uint8_t s_bVyZero = 0;
  int32_t s_nNext = kTraceNone;    // the starter of this action (kTraceNone: none) ...
  int32_t s_nNextUp = kTraceNone;  // ... or of this one while vy < 0 (kTraceNone: s_nNext always)
  uint8_t s_bDust = 0;  // landing dust, after the next action
  uint8_t s_bEnd = 0;   // the tick ends here

  constexpr STraceCell Pos(uint8_t n) const { return Set(&STraceCell::s_nPos, n); }
  constexpr STraceCell Crash() const { return Set(&STraceCell::s_bCrash, 1); }
  constexpr STraceCell Impact() const { return Set(&STraceCell::s_bImpact, 1); }
  constexpr STraceCell Vx(uint8_t n) const { return Set(&STraceCell::s_nVx, n); }
  constexpr STraceCell VyZero() const { return Set(&STraceCell::s_bVyZero, 1); }
  constexpr STraceCell Dust() const { return Set(&STraceCell::s_bDust, 1); }
  constexpr STraceCell End() const { return Set(&STraceCell::s_bEnd, 1); }
  constexpr STraceCell Next(int32_t n) const {
    STraceCell c = *this;
    c.s_nNext = n;
    return c;
  }
  // nUp while rising (vy < 0), else nDown.
  constexpr STraceCell NextBy(int32_t nUp, int32_t nDown) const {
    STraceCell c = Next(nDown);
    c.s_nNextUp = nUp;
    return c;
  }
  constexpr STraceCell Set(uint8_t STraceCell::*p, uint8_t v) const {
    STraceCell c = *this;
    c.*p = v;
    return c;
  }
};

struct STraceMotion {
  int32_t s_nAction;
  int32_t s_nAnimEnd;     // the starter run when the animation ends (kTraceNone: none)
  uint8_t s_bCharacters;  // the trace meets characters
  uint8_t s_bVertical;    // the trace and the crash take no horizontal speed
  STraceCell s_aCell[kTraceCodes];
  uint32_t s_nTail;       // ETraceTail bits
  int32_t s_nTailNext;    // the tail's next action (eTailNextDown)
};

namespace TraceMotions {

// The row of a trace-driven action; null for any other id.
const STraceMotion* Find(int32_t nAction);
// The rows in id order.
const STraceMotion* GetRows(uint32_t* pCount);

}  // namespace TraceMotions

#endif
