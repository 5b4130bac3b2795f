// The evolution's tables as data: the evolved attack's state table of each stage (one row
// per action: id, handler, step kind, the next step by line 0..7), the evolved sprites'
// index tables, which line has a set at which stage, and the volleys of the evolved shots
// (kind, black kind, shots and their per-shot values). Constant data; any thread.
#ifndef Q7_CHARACTER_CORE_EVOLVETABLES_H
#define Q7_CHARACTER_CORE_EVOLVETABLES_H

#include <cstdint>

// How a row's step ends.
enum EEvoStep {
  eEvoReady = 0,  // no ground: 699; else the input step, then the loop animation
  eEvoStart,
  eEvoWait,   // the power set chains at once (the rule's target)
  eEvoCharge,
  eEvoFire1,
  eEvoFire2,
  eEvoEnd,    // draw state 0, fade level 32, the stage's evoend
  eEvoOut,    // the fade to 698
  eEvoStartZ,
};

// What a line does on its row's animation end; offsets are from the stage's first id.
enum EEvoRule {
  eRuleNone = 0,    // chains nowhere
  eRuleGo,          // -> A
  eRuleHalf,        // pose by half: A or B
  eRuleHalfReset,   // shot counter 0, then by half
  eRuleHalfCount4,  // countdown 4, then by half
  eRuleThirdShake,  // the screen shake off, then pose by thirds: A or B
  eRuleThree,       // pose three ways: A, B or C
  eRuleBurst7,      // counter + 1: below 7 -> A, else -> B
  eRuleCountdown,   // countdown - 1: 0 -> B, else -> A
  eRuleShotGo,      // the stage's shot, -> A
  eRuleShotHalf,    // the stage's shot, then by half: A or B
  eRuleShotTwice,   // counter below 2: shot, counter + 1, -> A; else -> B
  eRuleTickShotGo,  // a shot on the action's first tick (frame 0, tick 0); -> A at the end
  eRuleGoForm,      // -> A, then the form effect at the new frame's aim centre
};

struct SEvoNext {
  uint8_t s_nRule;
  uint8_t s_nA, s_nB, s_nC;
};

namespace EvolveTables {

constexpr SEvoNext Nowhere() { return SEvoNext{eRuleNone, 0, 0, 0}; }
constexpr SEvoNext Go(uint8_t a) { return SEvoNext{eRuleGo, a, 0, 0}; }
constexpr SEvoNext Half(uint8_t a, uint8_t b) { return SEvoNext{eRuleHalf, a, b, 0}; }
constexpr SEvoNext HalfReset(uint8_t a, uint8_t b) { return SEvoNext{eRuleHalfReset, a, b, 0}; }
constexpr SEvoNext HalfCount4(uint8_t a, uint8_t b) { return SEvoNext{eRuleHalfCount4, a, b, 0}; }
constexpr SEvoNext ThirdShake(uint8_t a, uint8_t b) { return SEvoNext{eRuleThirdShake, a, b, 0}; }
constexpr SEvoNext Three(uint8_t a, uint8_t b, uint8_t c) { return SEvoNext{eRuleThree, a, b, c}; }
constexpr SEvoNext Burst7(uint8_t a, uint8_t b) { return SEvoNext{eRuleBurst7, a, b, 0}; }
constexpr SEvoNext Countdown(uint8_t a, uint8_t b) { return SEvoNext{eRuleCountdown, a, b, 0}; }
constexpr SEvoNext ShotGo(uint8_t a) { return SEvoNext{eRuleShotGo, a, 0, 0}; }
constexpr SEvoNext ShotHalf(uint8_t a, uint8_t b) { return SEvoNext{eRuleShotHalf, a, b, 0}; }
constexpr SEvoNext ShotTwice(uint8_t a, uint8_t b) { return SEvoNext{eRuleShotTwice, a, b, 0}; }
constexpr SEvoNext TickShotGo(uint8_t a) { return SEvoNext{eRuleTickShotGo, a, 0, 0}; }
constexpr SEvoNext GoForm(uint8_t a) { return SEvoNext{eRuleGoForm, a, 0, 0}; }

}  // namespace EvolveTables

// The evolved attack, one list: id, handler, step kind, the next step of lines 0..7.
#define Q7_EVO_ALL(r) r, r, r, r, r, r, r, r
#define Q7_EVOLVED_ACTIONS(X)                                                                                     \
  X(1000, DoEvo1Ready, eEvoReady, Q7_EVO_ALL(Nowhere()))                                                        \
  X(1001, DoEvo1Start, eEvoStart, Go(2), HalfReset(2, 7), Go(2), Nowhere(), Half(2, 7), Go(2), Half(2, 7), Go(2)) \
  X(1002, DoEvo1WaitA, eEvoWait, Q7_EVO_ALL(Go(3)))                                                             \
  X(1003, DoEvo1ChargeA, eEvoCharge, Half(4, 9), Go(4), Half(4, 9), Go(4), Go(4), Go(4), Go(4), Half(4, 9))       \
  X(1004, DoEvo1FireA1, eEvoFire1, Q7_EVO_ALL(ShotGo(5)))                                                       \
  X(1005, DoEvo1FireA2, eEvoFire2, Go(6), Burst7(4, 6), Go(6), Go(6), Go(6), Go(6), Go(6), Go(6))                 \
  X(1006, DoEvo1EndA, eEvoEnd, Q7_EVO_ALL(Go(17)))                                                              \
  X(1007, DoEvo1WaitB, eEvoWait, Q7_EVO_ALL(Go(8)))                                                             \
  X(1008, DoEvo1ChargeB, eEvoCharge, Q7_EVO_ALL(Go(9)))                                                         \
  X(1009, DoEvo1FireB1, eEvoFire1, Q7_EVO_ALL(ShotGo(10)))                                                      \
  X(1010, DoEvo1FireB2, eEvoFire2, Go(6), Burst7(9, 11), Go(6), Go(11), Go(11), Go(11), Go(6), Go(6))             \
  X(1011, DoEvo1EndB, eEvoEnd, Q7_EVO_ALL(Go(17)))                                                              \
  X(1012, DoEvo1WaitC, eEvoWait, Q7_EVO_ALL(Go(13)))                                                            \
  X(1013, DoEvo1ChargeC, eEvoCharge, Q7_EVO_ALL(Go(14)))                                                        \
  X(1014, DoEvo1FireC1, eEvoFire1, Q7_EVO_ALL(ShotGo(15)))                                                      \
  X(1015, DoEvo1FireC2, eEvoFire2, Go(16), Burst7(14, 16), Go(16), Go(16), Go(16), Go(16), Go(16), Go(16))        \
  X(1016, DoEvo1EndC, eEvoEnd, Q7_EVO_ALL(Go(17)))                                                              \
  X(1017, DoEvo1Out, eEvoOut, Q7_EVO_ALL(Nowhere()))                                                            \
  X(1100, DoEvo2Ready, eEvoReady, Q7_EVO_ALL(Nowhere()))                                                        \
  X(1101, DoEvo2Start, eEvoStart, Half(2, 7), Go(2), Go(2), HalfCount4(2, 7), HalfReset(2, 7), Go(2), Half(2, 7),  \
    Go(2))                                                                                                        \
  X(1102, DoEvo2WaitA, eEvoWait, Q7_EVO_ALL(Go(3)))                                                             \
  X(1103, DoEvo2ChargeA, eEvoCharge, Q7_EVO_ALL(Go(4)))                                                         \
  X(1104, DoEvo2FireA1, eEvoFire1, ShotGo(5), ShotGo(5), ShotGo(5), ShotGo(5), ShotGo(5), ShotGo(5),              \
    ShotTwice(4, 5), ShotGo(5))                                                                                   \
  X(1105, DoEvo2FireA2, eEvoFire2, TickShotGo(6), Go(6), Go(6), Countdown(4, 6), Burst7(4, 6), Go(6), Go(6), Go(6)) \
  X(1106, DoEvo2EndA, eEvoEnd, Q7_EVO_ALL(Go(17)))                                                              \
  X(1107, DoEvo2WaitB, eEvoWait, Q7_EVO_ALL(Go(8)))                                                             \
  X(1108, DoEvo2ChargeB, eEvoCharge, Q7_EVO_ALL(Go(9)))                                                         \
  X(1109, DoEvo2FireB1, eEvoFire1, ShotGo(10), ShotGo(10), ShotGo(10), ShotGo(10), ShotGo(10), ShotGo(10),        \
    ShotTwice(9, 10), ShotGo(10))                                                                                 \
  X(1110, DoEvo2FireB2, eEvoFire2, TickShotGo(6), Go(11), Go(11), Countdown(9, 11), Burst7(9, 11), Go(11), Go(11), \
    Go(11))                                                                                                       \
  X(1111, DoEvo2EndB, eEvoEnd, Q7_EVO_ALL(Go(17)))                                                              \
  X(1112, DoEvo2WaitC, eEvoWait, Q7_EVO_ALL(Go(13)))                                                            \
  X(1113, DoEvo2ChargeC, eEvoCharge, Q7_EVO_ALL(Go(14)))                                                        \
  X(1114, DoEvo2FireC1, eEvoFire1, Q7_EVO_ALL(ShotGo(15)))                                                      \
  X(1115, DoEvo2FireC2, eEvoFire2, Go(16), Go(16), Go(16), Go(16), Burst7(14, 16), Go(16), Go(16), Go(16))        \
  X(1116, DoEvo2EndC, eEvoEnd, Q7_EVO_ALL(Go(17)))                                                              \
  X(1117, DoEvo2Out, eEvoOut, Q7_EVO_ALL(Nowhere()))                                                            \
  X(1200, DoEvo3Ready, eEvoReady, Q7_EVO_ALL(Nowhere()))                                                        \
  X(1201, DoEvo3Start, eEvoStart, Go(2), Go(2), Go(2), Three(2, 7, 12), Go(2), Go(2), Go(2), Go(2))              \
  X(1202, DoEvo3WaitA, eEvoWait, Q7_EVO_ALL(Go(3)))                                                             \
  X(1203, DoEvo3ChargeA, eEvoCharge, Go(4), ThirdShake(4, 9), Go(4), Go(4), Half(4, 9), Half(4, 9), Go(4), Go(4)) \
  X(1204, DoEvo3FireA1, eEvoFire1, ShotHalf(5, 10), ShotGo(5), ShotHalf(5, 10), ShotGo(5), ShotGo(5), ShotGo(5),  \
    ShotGo(5), ShotGo(5))                                                                                         \
  X(1205, DoEvo3FireA2, eEvoFire2, Q7_EVO_ALL(Go(6)))                                                           \
  X(1206, DoEvo3EndA, eEvoEnd, Q7_EVO_ALL(Go(17)))                                                              \
  X(1207, DoEvo3WaitB, eEvoWait, Q7_EVO_ALL(Go(8)))                                                             \
  X(1208, DoEvo3ChargeB, eEvoCharge, Q7_EVO_ALL(Go(9)))                                                         \
  X(1209, DoEvo3FireB1, eEvoFire1, Q7_EVO_ALL(ShotGo(10)))                                                      \
  X(1210, DoEvo3FireB2, eEvoFire2, Go(11), Go(11), Go(6), Go(11), Go(11), Go(11), Go(11), Go(11))                 \
  X(1211, DoEvo3EndB, eEvoEnd, Q7_EVO_ALL(Go(17)))                                                              \
  X(1212, DoEvo3WaitC, eEvoWait, Q7_EVO_ALL(Go(13)))                                                            \
  X(1213, DoEvo3ChargeC, eEvoCharge, Q7_EVO_ALL(Go(14)))                                                        \
  X(1214, DoEvo3FireC1, eEvoFire1, Q7_EVO_ALL(ShotGo(15)))                                                      \
  X(1215, DoEvo3FireC2, eEvoFire2, Q7_EVO_ALL(Go(16)))                                                          \
  X(1216, DoEvo3EndC, eEvoEnd, Q7_EVO_ALL(Go(17)))                                                              \
  X(1217, DoEvo3Out, eEvoOut, Q7_EVO_ALL(Nowhere()))                                                            \
  X(1220, DoEvo3StartZ1, eEvoStartZ, Go(21), Go(21), Go(21), GoForm(21), Go(21), Go(21), Go(21), Go(21))          \
  X(1221, DoEvo3StartZ2, eEvoStartZ, Q7_EVO_ALL(Go(2)))

struct SEvoRow {
  int32_t s_nId;
  const char* s_pName;
  int32_t s_nStep;
  SEvoNext s_aNext[8];
};

namespace EvolveTables {

const int32_t kStageFirst[4] = {0, 1000, 1100, 1200};
// The row of an evolved action id (1000..1221), or null.
const SEvoRow* FindRow(int32_t nAction);
// The evolved rows in id order.
const SEvoRow* GetRows(uint32_t* pCount);
// 1 when line nLine (0..7) has a set in the stage's (1..3) library: zeppik has no stage 1.
int HasSet(int32_t nStage, int32_t nLine);
// The sprite index of an evolved action of the stage's range for the line; 0 when the
// action keeps the sprite (out of range, a dash of the table, no set).
int32_t SpriteIndex(int32_t nStage, int32_t nLine, int32_t nAction);

}  // namespace EvolveTables

#endif
