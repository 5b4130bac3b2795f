// The scripted players' timetable: which bot plays which step at a tick. A step is due
// at the first tick at or after its own, each step once and in its bot's order, and a
// bot plays at most one step a tick and never two within kBotStepTicks (two a second),
// also when a slow turn hands over several ticks at once or the clock skipped some.
// The steps are played by CDemoRules through the sessions' own operations. Pure.
#ifndef Q7_DEMOSERVER_DEMOBOTS_H
#define Q7_DEMOSERVER_DEMOBOTS_H

#include <cstdint>
#include <vector>

#include "DemoWorld.h"

class CDemoBots {
 public:
  struct SDue {
    size_t s_nBot;             // index into the world's bots
    const SDemoBotStep* s_pStep;
  };

  CDemoBots();
  void Init(const SDemoWorld& world);
  // The steps due at this tick, in bot order. Ticks are given rising.
  void Due(uint32_t nTick, std::vector<SDue>* pOut);
  const SDemoBot& Bot(size_t nBot) const { return m_vBots[nBot]; }
  size_t Count() const { return m_vBots.size(); }
  // Session number a bot plays as (0 before its login or after its session ended).
  uint32_t GetSession(size_t nBot) const { return m_vState[nBot].s_nSession; }
  void SetSession(size_t nBot, uint32_t nSession) { m_vState[nBot].s_nSession = nSession; }

 private:
  struct SState {
    size_t s_nNext;           // the next step's index
    uint32_t s_nLastTick;     // the tick its previous step was played at
    uint32_t s_nSession;
  };
  std::vector<SDemoBot> m_vBots;
  std::vector<SState> m_vState;
};

#endif
