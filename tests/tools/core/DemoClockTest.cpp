// The serving clock and the scripted players' timetable: ticks counted with the remainder
// carried, a slow turn owing every tick it passed, steps played once, in order, two a
// second at most, also after a slow tick or a skip; and the steps played through the
// rules as a client's messages would be.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoClock.h"
#include "DemoRules.h"

namespace {

TEST(DemoClock, CountsTicksOfThirtyThreeMillisecondsWithTheRemainderCarried) {
  CDemoClock c;
  c.Start(1000);
  EXPECT_EQ(0u, c.Due(1032));
  EXPECT_EQ(1u, c.Due(1033));
  EXPECT_EQ(1u, c.Next());
  EXPECT_EQ(0u, c.Due(1065));
  EXPECT_EQ(1u, c.Due(1066));
  EXPECT_EQ(2u, c.Next());
  // A slow turn: every tick it passed, once.
  EXPECT_EQ(4u, c.Due(1000 + 33 * 6 + 20));
  for (uint32_t n = 3; n <= 6; ++n) EXPECT_EQ(n, c.Next());
  EXPECT_EQ(6u * 33, DemoClock::TickHook(&c));
  // A stall is made up to ten seconds; the rest is skipped and counted.
  EXPECT_EQ(CDemoClock::kMaxOwed, c.Due(1000 + 33 * (6 + CDemoClock::kMaxOwed + 50)));
  EXPECT_EQ(50u, c.Skipped());
  EXPECT_EQ(0u, c.Due(999)) << "a clock read going back owes nothing";
}

SDemoWorld BotWorld() {
  SDemoWorld w;
  const std::string strText = DemoWorld::BuiltInText() +
                              "bot b1 10 login\nbot b1 25 lobby\nbot b1 40 chat one\nbot b1 55 chat two\n"
                              "bot b2 10 login\nbot b2 30 lobby\nbot b2 45 join 1 demo\nbot b2 60 leave\n";
  uint32_t nLine = 0;
  EXPECT_EQ(eWorldOk, DemoWorld::Read(strText, &w, &nLine)) << nLine;
  w.s_vBots.erase(w.s_vBots.begin(), w.s_vBots.end() - 2);  // only the two above
  return w;
}

TEST(DemoBots, StepsFireOnceInOrderAndAtMostTwoASecondAlsoAfterASlowTick) {
  const SDemoWorld w = BotWorld();
  CDemoBots bots;
  bots.Init(w);
  std::vector<std::string> vPlayed;
  std::vector<CDemoBots::SDue> vDue;
  auto Play = [&](uint32_t nTick) {
    bots.Due(nTick, &vDue);
    for (const CDemoBots::SDue& d : vDue)
      vPlayed.push_back(bots.Bot(d.s_nBot).s_strId + "@" + std::to_string(nTick) + ":" + std::to_string(d.s_pStep->s_nAction));
  };
  for (uint32_t n = 1; n <= 26; ++n) Play(n);
  // A turn that lasted from tick 27 to 80 hands over its ticks at once: the clock still
  // gives them one by one, so nothing is lost or doubled.
  for (uint32_t n = 27; n <= 80; ++n) Play(n);
  EXPECT_EQ((std::vector<std::string>{"b1@10:0", "b2@10:0", "b1@25:1", "b2@30:1", "b1@40:2", "b2@45:4", "b1@55:2",
                                      "b2@60:6"}),
            vPlayed);
  // Skipped ticks: the overdue steps come one a tick per bot, 15 ticks apart.
  bots.Init(w);
  vPlayed.clear();
  Play(100);
  Play(101);
  Play(115);
  Play(116);
  Play(130);
  EXPECT_EQ((std::vector<std::string>{"b1@100:0", "b2@100:0", "b1@115:1", "b2@115:1", "b1@130:2", "b2@130:4"}), vPlayed);
}

TEST(DemoBots, ScriptedPlayersActThroughTheSessionsOperations) {
  CDemoRules rules;
  ASSERT_EQ(1, rules.Init(BotWorld(), 1));
  // A client in the lobby sees what the players do.
  const uint32_t nClient = rules.Lobby().Open(7, 11, "watcher", "watcher");
  ASSERT_EQ(eRoomOk, rules.Lobby().EnterLobby(nClient));
  std::vector<std::string> vSeen;
  std::vector<CDemoRules::SAnswer> vAnswers;
  std::vector<uint32_t> vLinks;
  for (uint32_t n = 1; n <= 200; ++n) {
    rules.Tick(n, &vAnswers);
    for (const CDemoRules::SAnswer& t : vAnswers)
      for (const SDemoRouted& r : t.s_vOut)
        if (rules.Resolve(r.s_Dest, 0, &vLinks) && !vLinks.empty()) vSeen.push_back(std::to_string(r.s_vPayload[0]));
    ASSERT_TRUE(rules.GetLobby().Check()) << n;
  }
  // b2's join told the lobby (65), two chat lines of b1 (34), b2's leave closed room 1 (97).
  EXPECT_EQ((std::vector<std::string>{"34", "65", "34", "97"}), vSeen);
  const SDemoSession* b1 = rules.GetLobby().SessionNamed("b1");
  ASSERT_NE(nullptr, b1);
  EXPECT_EQ(0u, b1->s_nLink);
  EXPECT_EQ(static_cast<uint32_t>(ePlaceLobby), b1->s_nPlace);
  EXPECT_EQ(nullptr, rules.GetLobby().Room(1)) << "left empty by b2";
}

}  // namespace
