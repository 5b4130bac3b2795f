// The action table of the battle character: one row per action id of the base form and
// of the shot, direct attack and evolution steps (id, name, the sprite slot of the line's
// set, the frame handler, the set-up SetAction runs), generated from one list. Lines answer
// their own rows first (CCharacter::LookupAction). Constant data; any thread.
#ifndef Q7_CHARACTER_CORE_CHARACTERACTIONS_H
#define Q7_CHARACTER_CORE_CHARACTERACTIONS_H

#include <cstdint>

class CCharacter;

// What SetAction does besides choosing sprite and handler.
enum ECharacterSetup {
  eSetupNone = 0,
  eSetupJumpRise,  // jump speed = the jump power in force
  eSetupFall,      // jump speed = the fall gravity
  eSetupSink,      // sink speed 0
  eSetupGone,      // the handler of the gone action; the id stored is 206
  eSetupEvoShow,   // the ready sprite of the line's set in the library of stage id - 601
  eSetupEvoSprite, // the evolved sprite by the index tables (SetEvo1Sprite..SetEvo3Sprite)
  // Creature lines: rows a line answers before the base table's.
  eSetupWalkDust,    // the walk's dust cycle starts afresh
  eSetupWinPalette,  // the body's own palette back and its lock released first
  eSetupNoRow,       // the line has no row for the id: only the id is stored
  // Flying line and computer player.
  eSetupLandingDust,  // dust under the feet first (wistra's descending jump)
};

// Action ids the base operations name.
enum ECharacterAction {
  eActStand = 0,
  eActStandSlide = 1,
  eActIdleA = 2,
  eActWalk = 4,
  eActJumpTakeoff = 5,
  eActJumpRise = 6,
  eActJumpTop = 7,
  eActJumpDescend = 8,
  eActFall = 9,
  eActFallTracked = 10,
  eActLand = 11,
  eActHitSlide = 12,
  eActHitDrop = 13,
  eActThrown1 = 14,
  eActThrown2 = 15,
  eActBound1 = 16,
  eActBound2 = 17,
  eActBound2Up = 18,
  eActBound1Soft = 19,
  eActBound2Soft = 20,
  eActBound2Last = 21,
  eActDamageFall1 = 27,
  eActDamageFall2 = 28,
  eActBeaten = 29,
  eActGroggy = 30,
  eActGone = 35,
  eActReady = 99,
  eActAirStand = 102,
  eActAirReady = 113,
  eActBurning = 200,
  eActFreeze2 = 204,
  eActLose = 206,
  eActIAttackStart = 300,
  eActDAttack1 = 400,
  eActDAttack3 = 402,
  eActDAttack4 = 403,
  eActAirDAttack1 = 404,
  eActAirDAttack4 = 407,
  eActEvolveFirst = 600,
  eActEvolve2 = 601,
  eActEvolveShow1 = 602,
  eActEvoEnd = 698,
  eActEvoFade = 699,
  eActEvolvedLast = 1299,
  eActEvo1Fire = 1001,
  eActEvo2Fire = 1101,
  eActEvo3Fire = 1201,
  eActEvo3StartZ1 = 1220,
  // The base-form handlers' chains.
  eActIdleB = 3,
  eActBound3 = 22,
  eActDown = 24,
  eActGetup = 25,
  eActHitDrop2 = 26,
  eActPredead1 = 31,
  eActPredead2 = 32,
  eActPredead3 = 33,
  eActItem = 34,
  eActThunder = 201,
  eActCursed = 202,
  eActFreeze1 = 203,
  eActFreeze3 = 205,
  eActWin1 = 211,
  eActWin2 = 212,
  eActIAttackCharge = 301,
  eActIAttackAim = 302,
  eActFireA1 = 303,
  eActFireA2 = 304,
  eActFireB1 = 305,
  eActFireB2 = 306,
  eActFireC1 = 307,
  eActFireC2 = 308,
  eActIAttackEnd = 309,
  eActDAttack2 = 401,
  eActAirDAttack2 = 405,
  eActAirDAttack3 = 406,
};

// id, name, sprite slot (-1: the sprite stays), frame handler, set-up. The evolved attack's
// rows (1000..1221) come after them from the stage tables (EvolveTables.h).
#define Q7_CHARACTER_ACTIONS(X)                          \
  X(0, Stand, 0, DoStand, eSetupNone)                  \
  X(1, StandSlide, 0, DoStandSlide, eSetupNone)             \
  X(2, IdleA, 1, DoIdleA, eSetupNone)                  \
  X(3, IdleB, 2, DoIdleB, eSetupNone)                  \
  X(4, Walk, 3, DoWalk, eSetupNone)                   \
  X(5, JumpTakeoff, 4, DoJumpTakeoff, eSetupNone)            \
  X(6, JumpRise, 5, DoJumpRise, eSetupJumpRise)           \
  X(7, JumpTop, 6, DoJumpTop, eSetupNone)                \
  X(8, JumpDescend, 7, DoJumpDescend, eSetupNone)            \
  X(9, Fall, 8, DoFall, eSetupFall)                   \
  X(10, FallTracked, 8, DoFallTracked, eSetupFall)           \
  X(11, Land, 9, DoLand, eSetupNone)                  \
  X(12, HitSlide, 10, DoHitSlide, eSetupNone)             \
  X(13, HitDrop, 10, DoHitDrop, eSetupNone)              \
  X(14, Thrown1, 11, DoThrown1, eSetupNone)              \
  X(15, Thrown2, 12, DoThrown2, eSetupNone)              \
  X(16, Bound1, 13, DoBound1, eSetupNone)               \
  X(17, Bound2, 14, DoBound2, eSetupNone)               \
  X(18, Bound2Up, 14, DoBound2Up, eSetupNone)             \
  X(19, Bound1Soft, 13, DoBound1Soft, eSetupNone)           \
  X(20, Bound2Soft, 14, DoBound2Soft, eSetupNone)           \
  X(21, Bound2Last, 14, DoBound2Last, eSetupNone)           \
  X(22, Bound3, 15, DoBound3, eSetupNone)               \
  X(24, Down, 16, DoDown, eSetupNone)                 \
  X(25, Getup, 17, DoGetup, eSetupNone)                \
  X(26, HitDrop2, 10, DoHitDrop2, eSetupNone)             \
  X(27, DamageFall1, 18, DoDamageFall1, eSetupNone)          \
  X(28, DamageFall2, 19, DoDamageFall2, eSetupNone)          \
  X(29, Beaten, 20, DoBeaten, eSetupNone)               \
  X(30, Groggy, 27, DoGroggy, eSetupNone)               \
  X(31, Predead1, 28, DoPredead1, eSetupSink)             \
  X(32, Predead2, 29, DoPredead2, eSetupSink)             \
  X(33, Predead3, 30, DoPredead3, eSetupNone)             \
  X(34, Item, 32, DoItem, eSetupNone)                 \
  X(35, Gone, -1, DoGone, eSetupGone)                    \
  X(99, Ready, 39, DoReady, eSetupNone)                \
  X(200, Burning, 21, DoBurning, eSetupNone)             \
  X(201, Thunder, 22, DoThunder, eSetupNone)             \
  X(202, Cursed, 23, DoCursed, eSetupNone)              \
  X(203, Freeze1, 24, DoFreeze1, eSetupNone)             \
  X(204, Freeze2, 25, DoFreeze2, eSetupNone)             \
  X(205, Freeze3, 26, DoFreeze3, eSetupNone)             \
  X(206, Lose, 31, DoLose, eSetupNone)                \
  X(211, Win1, 36, DoWin1, eSetupNone)                \
  X(212, Win2, 37, DoWin2, eSetupNone)                \
  X(300, IAttackStart, 44, DoIAttackStart, eSetupNone)        \
  X(301, IAttackCharge, 45, DoIAttackCharge, eSetupNone)       \
  X(302, IAttackAim, 45, DoIAttackAim, eSetupNone)          \
  X(303, FireA1, 46, DoFireA1, eSetupNone)              \
  X(304, FireA2, 47, DoFireA2, eSetupNone)              \
  X(305, FireB1, 48, DoFireB1, eSetupNone)              \
  X(306, FireB2, 49, DoFireB2, eSetupNone)              \
  X(307, FireC1, 50, DoFireC1, eSetupNone)              \
  X(308, FireC2, 51, DoFireC2, eSetupNone)              \
  X(309, IAttackEnd, 52, DoIAttackEnd, eSetupNone)          \
  X(400, DAttack1, 40, DoDAttack1, eSetupNone)            \
  X(401, DAttack2, 41, DoDAttack2, eSetupNone)            \
  X(402, DAttack3, 42, DoDAttack3, eSetupNone)            \
  X(403, DAttack4, 43, DoDAttack4, eSetupNone)            \
  X(600, Evolve1, 33, DoEvolve1, eSetupNone)             \
  X(601, Evolve2, 34, DoEvolve2, eSetupNone)             \
  X(602, EvolveShow1, -1, DoEvolveShow1, eSetupEvoShow)  \
  X(603, EvolveShow2, -1, DoEvolveShow2, eSetupEvoShow)  \
  X(604, EvolveShow3, -1, DoEvolveShow3, eSetupEvoShow)  \
  X(698, EvoEnd, 35, DoEvoEnd, eSetupNone)              \
  X(699, EvoFade, -1, DoEvoFade, eSetupNone)

struct SCharacterAction {
  int32_t s_nId;
  const char* s_pName;
  int32_t s_nSlot;
  void (CCharacter::*s_pfnHandler)();
  int32_t s_nSetup;
};

namespace CharacterActions {

// The base table's row of an id; null for an id it has none for.
const SCharacterAction* FindBase(int32_t nId);
// The base table's rows in id order.
const SCharacterAction* GetRows(uint32_t* pCount);
// The name of an id of the base table ("Walk"), else "unknown".
const char* GetName(int32_t nId);

}  // namespace CharacterActions

#endif
