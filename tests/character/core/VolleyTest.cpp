// The evolved attack of every line and stage: the chain of actions from StartIAttack to
// the base form's stand, and every factory call of its volley with its arguments. The
// character stands at (100, 119); the fake frames' aim centre is (4, -20), mirrored when
// facing right; power 99 at speed scale 750 gives speed 74; gravity 5, wind 7, shooter 1.
#include <gtest/gtest.h>

#include <cstring>

#include "EvolveWorld.h"

namespace {

int32_t& F(CCharacter& c, const char* p) { return CHandlerWorld::F(c, p); }

// The log callback is a plain function with no context argument, so the actions it notes go into
// this global. Whoever installs the callback clears the list first.
std::vector<int32_t> g_vActions;
// Takes the number after the last opening bracket of a log line that mentions SetAction, so
// "SetAction(1001)" adds 1001. Other log lines are passed over.
void NoteAction(const char* p) {
  const char* q = std::strrchr(p, '(');
  if (std::strstr(p, "SetAction") != nullptr && q != nullptr) g_vActions.push_back(std::atoi(q + 1));
}

// Called at each factory call, so it catches the shot damage in force at that moment, which a look
// after the volley would miss when the damage changes from shot to shot.
int32_t ShotDamage(void* p, int32_t) { return F(*static_cast<CCharacter*>(p), "m_nIAttackDamage"); }

// Builds the line that the fake factory is expected to log. The parameters are ordered for short
// calls, not as printed: y and the facing come before the angle in the text. Ex(10, 104, 45) gives
// "Ex 10 1 104 99 0 45 74 5 7 0 0 0 0 0 0". The defaults suit a character facing left at (100,
// 119): y is 119 - 20 = 99, while x is passed by each caller, 104 facing left and 96 facing right.
std::string Ex(int nKind, int x, int nAngle, int nFacing = 0, int y = 99, int nPower = 74, int a12 = 0, int vx = 0,
               int vy = 0, int a16 = 0) {
  char sz[160];
  std::snprintf(sz, sizeof(sz), "Ex %d 1 %d %d %d %d %d 5 7 0 %d 0 %d %d %d", nKind, x, y, nFacing, nAngle, nPower, a12,
                vx, vy, a16);
  return sz;
}

// The same for the named factories, with the facing fixed at 0. An index is printed only when it
// is 0 or more: Fin("Line5", 104, 99, 45, 74, 3) gives "Line5 1 104 99 0 45 74 5 7 3".
std::string Fin(const char* pName, int x, int y, int nAngle, int nPower = 74, int nIndex = -1) {
  char sz[160];
  std::snprintf(sz, sizeof(sz), "%s 1 %d %d 0 %d %d 5 7", pName, x, y, nAngle, nPower);
  return nIndex >= 0 ? std::string(sz) + " " + std::to_string(nIndex) : sz;
}

std::vector<int32_t> Join(std::initializer_list<std::vector<int32_t>> l) {
  std::vector<int32_t> v;
  for (const std::vector<int32_t>& p : l) v.insert(v.end(), p.begin(), p.end());
  return v;
}
// Repeats a stretch of a chain: a burst of seven shots that swings between two actions is
// Rep({1004, 1005}, 7), 14 entries.
std::vector<int32_t> Rep(const std::vector<int32_t>& p, int n) {
  std::vector<int32_t> v;
  for (int i = 0; i < n; ++i) v.insert(v.end(), p.begin(), p.end());
  return v;
}
std::vector<std::string> Times(const std::string& s, int n) { return std::vector<std::string>(size_t(n), s); }

// The ends of every chain: the evoend, the base form's end, the stand.
const std::vector<int32_t> kOut1{1017, 698, 0}, kOut2{1117, 698, 0}, kOut3{1217, 698, 0};

// One run of the chain test. s_vActions starts with the first action after StartIAttack and ends
// with the stand; s_vShots is in firing order, and an empty s_vDamage means the damage is not
// checked.
struct SChainCase {
  const char* s_pName;
  int32_t s_nStage, s_nLine, s_nBlack, s_nAngle;
  uint8_t s_bFacing;
  std::vector<int32_t> s_vActions;
  std::vector<std::string> s_vShots;
  std::vector<int32_t> s_vDamage;  // the shot damage at each call, when checked
};

// Nine shots from one point with vx and vy each running over -1, 0, 1, vx in the outer loop. The
// last argument alternates 0, 1, 0 and so on, and is 0 again for the middle shot with no offset.
std::vector<std::string> Grid(int nKind) {
  std::vector<std::string> v;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) v.push_back(Ex(nKind, 104, 45, 0, 99, 74, 0, i - 1, j - 1, (i + j) % 2));
  return v;
}

// Shots that differ only in height, in firing order, so the order of dy matters. An offset of -32
// starts at y 67, above the aim centre.
std::vector<std::string> Lines(int nKind, int nAngle, std::initializer_list<int> dy) {
  std::vector<std::string> v;
  for (int d : dy) v.push_back(Ex(nKind, 104, nAngle, 0, 99 + d));
  return v;
}

std::vector<std::string> Indexed(const char* pName, int n) {
  std::vector<std::string> v;
  for (int i = 0; i < n; ++i) v.push_back(Fin(pName, 104, 99, 45, 74, i));
  return v;
}

// Angles 45 and 46 lie on either side of the half, 33 and 34 on either side of the third. Where a
// line chooses between two poses, the boundary itself belongs to pose A: halvinder's stage 1 goes
// from 1001 to 1002 at 45 and to 1007 at 46, its stage 3 from 1203 to 1204 at 33 and to 1209 at
// 34. A pose may rejoin the other's chain, as gorrox's stage-1 pose B does at 1006.
const std::vector<SChainCase>& Cases() {
  static const std::vector<SChainCase> v = {
      {"gorrox 1 A", 1, 0, 0, 45, 0, Join({{1001, 1002, 1003, 1004, 1005, 1006}, kOut1}), {Ex(10, 104, 45)}, {1}},
      {"gorrox 1 B", 1, 0, 0, 46, 0, Join({{1001, 1002, 1003, 1009, 1010, 1006}, kOut1}), {Ex(10, 104, 46)}, {}},
      {"halvinder 1 A", 1, 1, 0, 45, 0, Join({{1001, 1002, 1003}, Rep({1004, 1005}, 7), {1006}, kOut1}),
       {Ex(13, 104, 45), Ex(13, 104, 46), Ex(13, 104, 44), Ex(13, 104, 45), Ex(13, 104, 46), Ex(13, 104, 44),
        Ex(13, 104, 45)},
       {}},
      {"halvinder 1 B", 1, 1, 0, 46, 0, Join({{1001, 1007, 1008}, Rep({1009, 1010}, 7), {1011}, kOut1}),
       {Ex(13, 104, 46), Ex(13, 104, 47), Ex(13, 104, 45), Ex(13, 104, 46), Ex(13, 104, 47), Ex(13, 104, 45),
        Ex(13, 104, 46)},
       {}},
      {"black halvinder 1", 1, 1, 1, 45, 0, Join({{1001, 1002, 1003}, Rep({1004, 1005}, 7), {1006}, kOut1}),
       {Ex(37, 104, 45), Ex(37, 104, 46), Ex(37, 104, 44), Ex(37, 104, 45), Ex(37, 104, 46), Ex(37, 104, 44),
        Ex(37, 104, 45)},
       {}},
      {"wistra 1", 1, 2, 0, 45, 0, Join({{1001, 1002, 1003, 1004, 1005, 1006}, kOut1}), Grid(12), {}},
      {"black wistra 1", 1, 2, 1, 45, 0, Join({{1001, 1002, 1003, 1004, 1005, 1006}, kOut1}), Grid(36), {}},
      {"juxlan 1 B", 1, 4, 0, 46, 0, Join({{1001, 1007, 1008, 1009, 1010, 1011}, kOut1}), {Ex(49, 104, 46)}, {}},
      {"lumsey 1", 1, 5, 0, 45, 0, Join({{1001, 1002, 1003, 1004, 1005, 1006}, kOut1}),
       {Ex(11, 104, 45, 0, 99, 74, 3)}, {}},
      {"ozzrik 1 B", 1, 6, 0, 46, 0, Join({{1001, 1007, 1008, 1009, 1010, 1006}, kOut1}), {Ex(8, 104, 46)}, {}},
      {"fennox 1 B facing right", 1, 7, 0, 46, 1, Join({{1001, 1002, 1003, 1009, 1010, 1006}, kOut1}),
       {Ex(9, 96, 46, 1)}, {}},
      {"gorrox 2 A", 2, 0, 0, 45, 0, Join({{1101, 1102, 1103, 1104, 1105, 1106}, kOut2}), Times(Ex(18, 104, 45), 2), {}},
      {"black gorrox 2 B", 2, 0, 1, 46, 0, Join({{1101, 1107, 1108, 1109, 1110, 1106}, kOut2}),
       Times(Ex(38, 104, 46), 2), {}},
      {"halvinder 2", 2, 1, 0, 46, 0, Join({{1101, 1102, 1103, 1104, 1105, 1106}, kOut2}),
       Lines(22, 46, {-32, -16, 0, 16, 32}), {}},
      {"black halvinder 2", 2, 1, 1, 45, 0, Join({{1101, 1102, 1103, 1104, 1105, 1106}, kOut2}),
       Lines(39, 45, {-32, -16, 0, 16, 32}), {}},
      {"black wistra 2", 2, 2, 1, 45, 0, Join({{1101, 1102, 1103, 1104, 1105, 1106}, kOut2}), {Ex(21, 104, 45)}, {}},
      {"zeppik 2 B", 2, 3, 0, 46, 0, Join({{1101, 1107, 1108}, Rep({1109, 1110}, 4), {1111}, kOut2}),
       Times(Ex(14, 104, 46), 4), {}},
      {"zeppik 2 A", 2, 3, 0, 45, 0, Join({{1101, 1102, 1103}, Rep({1104, 1105}, 4), {1106}, kOut2}),
       Times(Ex(14, 104, 45), 4), {}},
      {"juxlan 2 A", 2, 4, 0, 45, 0, Join({{1101, 1102, 1103}, Rep({1104, 1105}, 7), {1106}, kOut2}),
       {Ex(16, 104, 42), Ex(16, 104, 43), Ex(16, 104, 44), Ex(16, 104, 45), Ex(16, 104, 46), Ex(16, 104, 47),
        Ex(16, 104, 48)},
       {}},
      {"juxlan 2 B", 2, 4, 0, 46, 0, Join({{1101, 1107, 1108}, Rep({1109, 1110}, 7), {1111}, kOut2}),
       {Ex(16, 104, 43), Ex(16, 104, 44), Ex(16, 104, 45), Ex(16, 104, 46), Ex(16, 104, 47), Ex(16, 104, 48),
        Ex(16, 104, 49)},
       {}},
      {"lumsey 2", 2, 5, 0, 46, 0, Join({{1101, 1102, 1103, 1104, 1105, 1106}, kOut2}), {Ex(19, 104, 46)}, {}},
      {"ozzrik 2 A", 2, 6, 0, 45, 0, Join({{1101, 1102, 1103, 1104, 1104, 1104, 1105, 1106}, kOut2}),
       {Ex(15, 104, 43), Ex(15, 104, 47)}, {}},
      {"ozzrik 2 B", 2, 6, 0, 46, 0, Join({{1101, 1107, 1108, 1109, 1109, 1109, 1110, 1111}, kOut2}),
       {Ex(15, 104, 44), Ex(15, 104, 48)}, {}},
      {"fennox 2", 2, 7, 0, 46, 0, Join({{1101, 1102, 1103, 1104, 1105, 1106}, kOut2}),
       Lines(17, 46, {0, -15, -30, 15, 30}), {}},
      {"gorrox 3 above the half", 3, 0, 0, 46, 0, Join({{1201, 1202, 1203, 1204, 1210, 1211}, kOut3}),
       {Ex(25, 104, 46)}, {}},
      {"black gorrox 3", 3, 0, 1, 45, 0, Join({{1201, 1202, 1203, 1204, 1205, 1206}, kOut3}), {Ex(35, 104, 45)}, {}},
      {"halvinder 3 third A facing right", 3, 1, 0, 33, 1, Join({{1201, 1202, 1203, 1204, 1205, 1206}, kOut3}),
       {Ex(24, 96, 33, 1), Ex(24, 66, 28, 1)}, {}},
      {"black halvinder 3 third B", 3, 1, 1, 34, 0, Join({{1201, 1202, 1203, 1209, 1210, 1211}, kOut3}),
       {Ex(40, 104, 34), Ex(40, 134, 29)}, {}},
      {"wistra 3 above the half", 3, 2, 0, 46, 0, Join({{1201, 1202, 1203, 1204, 1210, 1206}, kOut3}),
       {Fin("Line2A", 0, 0, 48, 78), Fin("Line2C", 0, 0, 47, 76), Fin("Line2D", 0, 0, 46, 74),
        Fin("Line2B", 0, 0, 45, 72)},
       {203, 213, 223, 233}},
      {"black wistra 3", 3, 2, 1, 45, 0, Join({{1201, 1202, 1203, 1204, 1205, 1206}, kOut3}),
       {Fin("Line2E", 0, 0, 47, 78), Fin("Line2G", 0, 0, 46, 76), Fin("Line2H", 0, 0, 45, 74),
        Fin("Line2F", 0, 0, 44, 72)},
       {203, 213, 223, 233}},
      {"zeppik 3", 3, 3, 0, 45, 0, Join({{1220, 1221, 1202, 1203, 1204, 1205, 1206}, kOut3}), {Ex(34, 104, 45)}, {}},
      {"juxlan 3 B", 3, 4, 0, 46, 0, Join({{1201, 1202, 1203, 1209, 1210, 1211}, kOut3}),
       {Fin("Line4", 104, 99, 46)}, {}},
      {"lumsey 3 A", 3, 5, 0, 45, 0, Join({{1201, 1202, 1203, 1204, 1205, 1206}, kOut3}), Indexed("Line5", 7), {}},
      {"ozzrik 3", 3, 6, 0, 46, 0, Join({{1201, 1202, 1203, 1204, 1205, 1206}, kOut3}), {Ex(23, 104, 46)}, {}},
      {"fennox 3", 3, 7, 0, 45, 0, Join({{1201, 1202, 1203, 1204, 1205, 1206}, kOut3}), Indexed("Line7", 9),
       {713, 703, 713, 713, 713, 713, 713, 713, 713}},
  };
  // The table is static and built once, so the reference a test keeps to its row stays good, and
  // the row count used for the suite matches the rows.
  return v;
}

// The parameter is an index into Cases(), not the row itself, so a failing test is named by number
// and the trace adds the row's name.
class VolleyChain : public ::testing::TestWithParam<size_t> {};

TEST_P(VolleyChain, RunsItsActionsAndFiresItsVolley) {
  const SChainCase& c = Cases()[GetParam()];
  SCOPED_TRACE(c.s_pName);
  CEvolveWorld w;
  CTestLine& ch = w.AddLine(c.s_nLine, 100, c.s_bFacing, c.s_nLine == 5 ? 3 : 0);
  // A counter left over: reset at the evolution start where a line counts from there.
  F(ch, "m_nBurstCount") = 5;
  ASSERT_TRUE(w.ToReady(ch, c.s_nStage, c.s_nBlack));
  ch.SetAngleInt(c.s_nAngle);
  CFakeShots& shots = w.m_Scene.m_Shots;
  // Getting ready is not part of the case, so the shots are cleared and the action log is
  // installed only afterwards.
  shots.m_vShots.clear();
  shots.m_pfnDamage = &ShotDamage;
  shots.m_pCtx = &ch;
  g_vActions.clear();
  SetCharacterLog(&NoteAction);
  ch.StartIAttack();
  // The limit of 1000 ticks turns a chain that never reaches the stand into a failed comparison
  // instead of an endless loop.
  for (int i = 0; i < 1000 && ch.GetAction() != eActStand; ++i) {
    // The test plays the part of the player's power input. The offset drops the stage: 1002, 1107
    // and 1212 become 2, 7 and 12, the poses at which the power is given. It is given once, as
    // m_bPowerSet stops a second call.
    const int32_t nOffset = ch.GetAction() % 100;
    if (ch.GetAction() >= 1000 && (nOffset == 2 || nOffset == 7 || nOffset == 12) && !F(ch, "m_bPowerSet"))
      ch.SetPower(CEvolveWorld::kPower);
    ch.Update();
  }
  // The callback is shared by all characters, so it is taken out before the checks and the next
  // test starts without it.
  SetCharacterLog(nullptr);
  EXPECT_EQ(c.s_vActions, g_vActions);
  std::vector<std::string> vShots = shots.Lines();
  if (c.s_nStage == 3 && c.s_nLine == 2) {
    // The launch points of wistra's final volley are pinned by their own test.
    for (std::string& s : vShots) {
      // p is the space before x and q the one after y, so "Line2A 1 104 110 0 48" becomes "Line2A
      // 1 0 0 0 48". Angle, power and order are still compared with the row.
      size_t p = s.find(' ', s.find(' ') + 1);
      size_t q = s.find(' ', s.find(' ', p + 1) + 1);
      s.replace(p, q - p, " 0 0");
    }
  }
  EXPECT_EQ(c.s_vShots, vShots);
  if (!c.s_vDamage.empty()) {
    std::vector<int32_t> v;
    for (const CFakeShots::SShot& s : shots.m_vShots) v.push_back(s.s_nDamage);
    EXPECT_EQ(c.s_vDamage, v);
  }
  // Compared by address: each recorded form must be the table's own entry for this line and stage,
  // not an equal one from elsewhere.
  for (const SCharacterForm* p : shots.m_vForms) EXPECT_EQ(&w.m_Scene.m_Table.s_aRecord[c.s_nLine].s_aForm[c.s_nStage], p);
}

INSTANTIATE_TEST_SUITE_P(Lines, VolleyChain, ::testing::Range(size_t(0), Cases().size()));

TEST(Volley, WistrasFinalVolleyAddsTheAimCentreToTheMuzzlePointAndTheBullets) {
  CEvolveWorld w;
  CTestLine& ch = w.AddLine(2, 100);
  ASSERT_TRUE(w.ToReady(ch, 3));
  ch.SetAngleInt(46);
  // FireEvo3 is called without running the chain, so the angle and power that the chain would need
  // are set here.
  ch.SetPower(CEvolveWorld::kPower);
  // The offsets 96, 71, 46 and 21 lie 50, 25, 0 and -25 from the aim angle 46. Traced for the
  // first shot: 30 x cos(96) is -5.4 and 30 x sin(96) is 29.5, cut to -5 and 29. So x is 100 + 4 +
  // 4 - 5 + 1 = 104 and y is 119 - 20 - 20 + 29 + 2 = 110. Using degrees, or adding the centre
  // only once, would give other points.
  ch.FireEvo3();
  // Muzzle offsets 96, 71, 46, 21 taken as radians on the radius 30 from the aim centre
  // (4, -20), the aim centre added again, then bullets (1, 2) .. (7, 8).
  EXPECT_EQ((std::vector<std::string>{Fin("Line2A", 104, 110, 48, 78), Fin("Line2C", 102, 111, 47, 76),
                                      Fin("Line2D", 101, 112, 46, 74), Fin("Line2B", 99, 112, 45, 72)}),
            w.m_Scene.m_Shots.Lines());
}

TEST(Volley, GorroxsSecondStageTwoShotsOneTickApart) {
  CEvolveWorld w;
  CTestLine& ch = w.AddLine(0, 100);
  ASSERT_TRUE(w.ToReady(ch, 2));
  ch.SetAngleInt(45);
  ch.StartIAttack();
  std::vector<int> vTicks;
  for (int i = 0; i < 100 && ch.GetAction() != 1106; ++i) {
    if (ch.GetAction() == 1102) ch.SetPower(CEvolveWorld::kPower);
    const size_t n = w.m_Scene.m_Shots.m_vShots.size();
    ch.Update();
    // Notes the tick, not the number of shots: two shots in one tick would leave a single entry
    // and fail the size check below.
    if (w.m_Scene.m_Shots.m_vShots.size() != n) vTicks.push_back(i);
  }
  // An assertion that stops the test, because the next line reads both entries.
  ASSERT_EQ(2u, vTicks.size());
  EXPECT_EQ(vTicks[0] + 1, vTicks[1]);
}

TEST(Volley, StageEffectsOfHalvinderAndZeppik) {
  CEvolveWorld w;
  CTestLine& h = w.AddLine(1, 100);
  ASSERT_TRUE(w.ToReady(h, 3));
  // Drops what getting ready logged, so that the shake seen next comes from the start of the
  // attack.
  w.m_Scene.m_vLog.clear();
  h.StartIAttack();
  EXPECT_EQ(std::vector<std::string>{"shake 1 5"}, w.m_Scene.m_vLog);
  // Given before the run, since the chain passes 1202, where the power is needed, on its way to
  // 1209.
  h.SetPower(CEvolveWorld::kPower);
  // Angle 45 lies above the third: pose B.
  ASSERT_TRUE(CEvolveWorld::Until(h, 1209));
  std::vector<std::string> vShakes;
  // The scene logs other things during the run, so only the entries that begin with "shake" are
  // kept.
  for (const std::string& l : w.m_Scene.m_vLog)
    if (l.compare(0, 5, "shake") == 0) vShakes.push_back(l);
  EXPECT_EQ((std::vector<std::string>{"shake 1 5", "shake 0 10"}), vShakes);

  // Facing right mirrors the aim centre, so the effect appears at 200 - 4 = 196. No power is set
  // here: 1220 and 1221 come before the pose that needs it.
  CTestLine& z = w.AddLine(3, 200, 1);
  ASSERT_TRUE(w.ToReady(z, 3));
  w.m_Scene.m_Effects.m_vLog.clear();
  z.StartIAttack();
  ASSERT_TRUE(CEvolveWorld::Until(z, 1221));
  EXPECT_EQ(std::vector<std::string>{"form 196 99 1"}, w.m_Scene.m_Effects.m_vLog);
}

TEST(Volley, LinesWithoutAFormOrAVolleyFireNothing) {
  struct {
    int32_t s_nLine, s_nStage;
  } aCases[] = {{3, 1}, {8, 1}, {8, 2}, {8, 3}, {-1, 2}};
  for (const auto& c : aCases) {
    CEvolveWorld w;
    CTestLine& ch = w.AddLine(0, 100);
    F(ch, "m_nEvoId") = c.s_nLine;
    ch.SetPower(CEvolveWorld::kPower);
    if (c.s_nStage == 1) ch.FireEvo1();
    else if (c.s_nStage == 2) ch.FireEvo2();
    else ch.FireEvo3();
    EXPECT_TRUE(w.m_Scene.m_Shots.m_vShots.empty()) << c.s_nLine << " " << c.s_nStage;
  }
  // Zeppik's stage-1 start chains nowhere.
  CEvolveWorld w;
  CTestLine& z = w.AddLine(3, 100);
  z.SetAction(1001);
  // Ten ticks with no change of action: 1001 has no follower for this line.
  for (int i = 0; i < 10; ++i) z.Update();
  EXPECT_EQ(1001, z.GetAction());
}

// The case table gives no row that enters these poses from StartIAttack, so the test sets the
// first one itself and checks the chain from there.
TEST(Volley, TheUnenteredCPoseRunsAsListed) {
  struct {
    int32_t s_nStage, s_nLine;
    std::vector<int32_t> s_vActions;
    size_t s_nShots;
  } aCases[] = {{1, 1, Join({{1013}, Rep({1014, 1015}, 7), {1016}, kOut1}), 7},
                {2, 4, Join({{1113}, Rep({1114, 1115}, 7), {1116}, kOut2}), 7},
                {3, 6, Join({{1213, 1214, 1215, 1216}, kOut3}), 1}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_nStage);
    CEvolveWorld w;
    CTestLine& ch = w.AddLine(c.s_nLine, 100);
    ASSERT_TRUE(w.ToReady(ch, c.s_nStage));
    // The start that resets the counter is bypassed, so it is zeroed by hand; a leftover would
    // upset the bursts of seven.
    F(ch, "m_nBurstCount") = 0;
    // 912 plus a hundred for each stage gives 1012, 1112 and 1212.
    ch.SetAction(c.s_nStage * 100 + 912);
    ch.Update();
    // Without power the pose holds over an update. The log is installed after this, so the
    // recorded list begins with the next action, such as 1013.
    EXPECT_EQ(c.s_nStage * 100 + 912, ch.GetAction());
    g_vActions.clear();
    SetCharacterLog(&NoteAction);
    ch.SetPower(CEvolveWorld::kPower);
    for (int i = 0; i < 1000 && ch.GetAction() != eActStand; ++i) ch.Update();
    SetCharacterLog(nullptr);
    EXPECT_EQ(c.s_vActions, g_vActions);
    EXPECT_EQ(c.s_nShots, w.m_Scene.m_Shots.m_vShots.size());
  }
}

}  // namespace
