/*
 * Builds at compile time the table that says how each thrown, bouncing or falling action answers
 * its trace. A row's cells are indexed by the contact code: 0 free, 1..4 a character, 5..8
 * terrain. Row sets the defaults, With replaces one cell, As reuses a whole row and Bounce fills
 * in the pattern of the rebounds; each returns a copy, so rows derive from one another without
 * changing their source. Find and GetRows hand out pointers into the finished constant table.
 */
#include "TraceMotions.h"

#include "CharacterActions.h"

namespace {

constexpr STraceCell kNone{};
constexpr STraceCell kMove = kNone.Pos(eTraceMove);
constexpr STraceCell kStop = kNone.Pos(eTraceStop);
constexpr STraceCell kStopCrash = kStop.Crash();
constexpr STraceCell kWall = kStop.Vx(eTraceVxReverse);

constexpr STraceMotion Row(int32_t nAction, int32_t nAnimEnd, uint8_t bCharacters, uint8_t bVertical, uint32_t nTail,
                           int32_t nTailNext) {
  STraceMotion r{};
  r.s_nAction = nAction;
  r.s_nAnimEnd = nAnimEnd;
  r.s_bCharacters = bCharacters;
  r.s_bVertical = bVertical;
  r.s_nTail = nTail;
  r.s_nTailNext = nTailNext;
  for (STraceCell& c : r.s_aCell) c = kNone;
  // A free step moves and the two walls reverse the horizontal speed. Cells 1..4, 7 and 8 stay
  // kNone until filled, so a new row has to state its own ceiling and floor.
  r.s_aCell[0] = kMove;
  r.s_aCell[5] = r.s_aCell[6] = kWall;
  return r;
}

// The row is taken by value: in nested calls the innermost applies first, and the outermost wins
// for a repeated code. In these constexpr rows an index outside the array fails to compile.
constexpr STraceMotion With(STraceMotion r, int32_t nCode, STraceCell c) {
  r.s_aCell[nCode] = c;
  return r;
}

// Another action's row under its own id, animation end and tail.
constexpr STraceMotion As(STraceMotion r, int32_t nAction, int32_t nAnimEnd, uint32_t nTail) {
  // The tail's next action, the character and vertical flags and the cells stay those of the
  // source row.
  r.s_nAction = nAction;
  r.s_nAnimEnd = nAnimEnd;
  r.s_nTail = nTail;
  return r;
}

// The bounces meeting a character: a rebound away from it, a new bounce for the rest.
constexpr STraceMotion Bounce(int32_t nAction, int32_t nAnimEnd, int32_t nSideUp, int32_t nSideDown, int32_t nAbove,
                              int32_t nCeiling, int32_t nFloorNext, uint8_t bFloorEnds) {
  // A character on the left (1) sends it right, one on the right (2) sends it left. The walls keep
  // Row's reversal, and the tail's next action starts as eActBound2Up for every bounce.
  STraceMotion r = Row(nAction, nAnimEnd, 1, 0, eTailGravity | eTailNextDown, eActBound2Up);
  r.s_aCell[1] = kStopCrash.Vx(eTraceVxRight).NextBy(nSideUp, nSideDown).End();
  r.s_aCell[2] = kStopCrash.Vx(eTraceVxLeft).NextBy(nSideUp, nSideDown).End();
  r.s_aCell[3] = kStopCrash.Next(nAbove).End();
  r.s_aCell[4] = kStopCrash.Next(eActBound1Soft).End();
  r.s_aCell[7] = kStop.Next(nCeiling).End();
  r.s_aCell[8] = bFloorEnds ? kStop.Next(nFloorNext).End() : kStop.Next(nFloorNext);
  return r;
}

constexpr STraceMotion kThrown1 =
    With(With(With(With(With(Row(eActThrown1, eActThrown2, 1, 0, eTailGravity, kTraceNone), 1,
                             kStopCrash.Vx(eTraceVxRight).NextBy(eActBound2, eActBound2Up).End()),
                         2, kStopCrash.Vx(eTraceVxLeft).Next(eActBound2Up).End()),
                    3, kStopCrash.Next(eActBound2Up)),
               4, kStopCrash.Next(eActBeaten).End()),
         7, kStop.VyZero().Next(eActBound1).End());
constexpr STraceMotion kThrown1Full = With(kThrown1, 8, kStop.Impact().Next(eActBeaten).End());

// Built from the full row, so the ceiling and floor cells carry over; the animation end becomes
// kTraceNone and the tail gains eTailFellOut.
constexpr STraceMotion kThrown2 =
    With(As(kThrown1Full, eActThrown2, kTraceNone, eTailGravity | eTailFellOut), 2,
         kStopCrash.Vx(eTraceVxLeft).NextBy(eActBound2, eActBound2Up).End());

constexpr STraceMotion kBeaten = Bounce(eActBeaten, eActBound1, eActBound2, eActBound2Up, eActBound2Up, eActBound2Up,
                                        eActBound1Soft, 1);
constexpr STraceMotion kBound1 = Bounce(eActBound1, eActBound2, eActBound2Soft, eActBound2Last, eActBound2Last,
                                        eActBound2Last, eActBound1Soft, 0);
constexpr STraceMotion kBound2 = Bounce(eActBound2, kTraceNone, eActBound2Soft, eActBound2Soft, eActBound2Last,
                                        eActBound2Up, eActBound1Soft, 0);
// Rising again: a wall of characters ends it, the floor hurts.
constexpr STraceMotion kBound2Up =
    With(With(As(Bounce(eActBound2Up, kTraceNone, eActBound2Last, eActBound2Last, eActBound2Last, eActBound2Up,
                        eActBound1Soft, 1),
                 eActBound2Up, kTraceNone, eTailGravity | eTailFellOut),
              7, kStop.Next(eActBound2Up).End()),
         8, kStop.Impact().Next(eActBound1Soft).End());

// The soft bounces meet no character.
constexpr STraceMotion kBound1Soft =
    With(With(Row(eActBound1Soft, eActBound2Soft, 0, 0, eTailGravity | eTailNextDown | eTailPushApart, eActBound2Last),
              7, kStop.Next(eActBound2Last).End()),
         8, kStop);
// As leaves the tail's next action alone, so eActBound2Last carries over together with the cells.
constexpr STraceMotion kBound2Soft =
    As(kBound1Soft, eActBound2Soft, kTraceNone, eTailGravity | eTailNextDown | eTailPushApart);
constexpr STraceMotion kBound2Last =
    With(With(Row(eActBound2Last, kTraceNone, 0, 0, eTailGravity | eTailPushApart | eTailFellOut, kTraceNone), 7,
              kStop.Next(eActBound2Last).End()),
         8, kStop.Impact().Next(eActBound3).End());

// Straight down: the character falls without horizontal speed.
constexpr STraceMotion kDamageFall1 =
    With(With(With(With(With(With(With(Row(eActDamageFall1, eActDamageFall2, 1, 1, eTailGravity | eTailFellOut,
                                           kTraceNone),
                                       1, kStopCrash.Next(eActBeaten).End()),
                                  2, kStopCrash.Next(eActBeaten).End()),
                             3, kStopCrash.Next(eActBeaten).End()),
                        4, kStopCrash.Next(eActBeaten).End()),
                   5, kStop),
              6, kStop),
         8, kStop.Impact().Next(eActBeaten).Dust().End());
// The ceiling only stops the fall, with no next action and no End; the walls were already reduced
// to a plain stop, as there is no horizontal speed to reverse.
constexpr STraceMotion kDamageFall1Full = With(kDamageFall1, 7, kStop);
constexpr STraceMotion kDamageFall2 = As(kDamageFall1Full, eActDamageFall2, kTraceNone, eTailGravity | eTailFellOut);

constexpr STraceMotion kHitDrop =
    With(With(With(With(Row(eActHitDrop, kTraceNone, 0, 1, eTailFallDist | eTailGravity | eTailFellOut, kTraceNone),
                        5, kNone),
                   6, kStop),
              7, kStop),
         8, kStop.Next(eActHitSlide).Dust().End());
// Keeps the ceiling cell of kHitDrop, but the floor leads to eActLand instead of eActHitSlide, and
// the tail also pushes apart.
constexpr STraceMotion kHitDrop2 =
    With(With(As(kHitDrop, eActHitDrop2, kTraceNone, eTailFallDist | eTailGravity | eTailPushApart | eTailFellOut), 5,
              kStop),
         8, kStop.Next(eActLand).Dust().End());

// The order does not matter to Find, which compares ids, but an action listed twice would answer
// with its first row.
constexpr STraceMotion kRows[] = {kHitDrop,    kThrown1Full, kThrown2,  kBound1,      kBound2,      kBound2Up,
                                  kBound1Soft, kBound2Soft,  kBound2Last, kHitDrop2, kDamageFall1Full, kDamageFall2,
                                  kBeaten};

}  // namespace

namespace TraceMotions {

const STraceMotion* GetRows(uint32_t* pCount) {
  if (pCount != 0) *pCount = sizeof(kRows) / sizeof(kRows[0]);
  return kRows;
}

const STraceMotion* Find(int32_t nAction) {
  for (const STraceMotion& r : kRows)
    if (r.s_nAction == nAction) return &r;
  // Reached for an action without a row, so callers have to test for null.
  return 0;
}

}  // namespace TraceMotions
