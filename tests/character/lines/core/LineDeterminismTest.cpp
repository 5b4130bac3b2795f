// Every line's extra chain run twice from the same start gives the same state hashes tick
// by tick, its own and its neighbour's.
#include <gtest/gtest.h>

#include <functional>

#include "LineWorld.h"

namespace {

// Inputs of a tick (before the characters' updates), by tick number.
typedef std::function<void(CLineWorld&, CLineCharacter&, int)> FnScript;

struct SScriptCase {
  const char* s_pName;
  int32_t s_nLine;
  int s_nTicks;
  FnScript s_fn;
};

// Each script acts only on the ticks it names and leaves the others to the world. Inputs joined by
// commas under one if run from left to right, so a mode is armed before the attack that uses it
// starts.
const SScriptCase kScripts[] = {
    {"gorrox power-up", eLineGorrox, 30,
     [](CLineWorld&, CLineCharacter& c, int t) {
       if (t == 0) c.SetTurn(1), c.SetExtraAction(1, 0);
       if (t == 25) c.SetTurn(0);
     }},
    {"halvinder shot and glide", eLineHalvinder, 80,
     [](CLineWorld&, CLineCharacter& c, int t) {
       if (t == 0) c.StartIAttack(), c.SetPower(400);
       if (t == 40) c.SetPosition(100, 60), c.SetExtraAction(1, 0), c.StartDamageFall2();
     }},
    {"zeppik direct attack", eLineZeppik, 60, [](CLineWorld&, CLineCharacter& c, int t) {
       if (t == 0) c.StartDAttack(60);
     }},
    {"juxlan extra shot", eLineJuxlan, 40,
     [](CLineWorld&, CLineCharacter& c, int t) {
       if (t == 0) c.SetExtraAction(1, 1), c.StartIAttack();
       // The charge holds until it gets a power, so without this input the chain would never reach
       // its shot.
       if (t == 8) c.SetPower(700);
     }},
    {"ozzrik chain", eLineOzzrik, 40,
     [](CLineWorld&, CLineCharacter& c, int t) {
       if (t == 0) c.SetExtraAction(1, 0), c.StartDAttack(20);
     }},
    {"fennox guard", eLineFennox, 40,
     [](CLineWorld& w, CLineCharacter& c, int t) {
       if (t == 0) c.SetExtraAction(1, 0), w.m_Scene.m_Raw.m_nInFlight = 9;
       if (t == 12) c.HitNormal(20, 0, 2);
       if (t == 20) w.m_Scene.m_Raw.m_nInFlight = 0;
     }},
};

// Builds a new world for each run, so nothing carries over from the run before. The result holds
// two hashes a tick, the line's at even places and the neighbour's at odd ones.
std::vector<uint64_t> RunScript(const SScriptCase& s) {
  CLineWorld w;
  CLineCharacter& c = w.Add(s.s_nLine, 100);
  CTestLine& other = w.AddPlain(82);
  // Gives the frames of slot 40, the first direct attack pose, a hit box from 30 to 5 pixels to
  // the left. From x 100 that spans 70..95 and takes in the neighbour at 82.
  for (SFakeFrame& f : w.Set(0).Edit(40).s_vFrames) f.s_BoxB = SStageRect{-30, -30, -5, -5};
  std::vector<uint64_t> v;
  for (int t = 0; t < s.s_nTicks; ++t) {
    // Inputs come before the tick, so they take effect in the hashes of the same tick.
    s.s_fn(w, c, t);
    w.Tick();
    v.push_back(c.HashState());
    v.push_back(other.HashState());
  }
  return v;
}

TEST(LineDeterminism, EachChainRunTwiceGivesEqualHashes) {
  for (const SScriptCase& s : kScripts) {
    SCOPED_TRACE(s.s_pName);
    const std::vector<uint64_t> v1 = RunScript(s), v2 = RunScript(s);
    EXPECT_EQ(v1, v2);
    // The chain moves the state.
    EXPECT_NE(v1.front(), v1[v1.size() - 2]);
  }
}

}  // namespace
