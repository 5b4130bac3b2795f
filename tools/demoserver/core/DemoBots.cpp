/*
 * Walks a bot's steps with one cursor per bot; Init has to run first, as it sizes the state that
 * Due indexes.
 */
#include "DemoBots.h"

CDemoBots::CDemoBots() : m_vBots(), m_vState() {}

void CDemoBots::Init(const SDemoWorld& world) {
  m_vBots = world.s_vBots;
  m_vState.assign(m_vBots.size(), SState{0, 0, 0});
}

void CDemoBots::Due(uint32_t nTick, std::vector<SDue>* pOut) {
  pOut->clear();
  for (size_t i = 0; i < m_vBots.size(); ++i) {
    SState& s = m_vState[i];
    if (s.s_nNext >= m_vBots[i].s_vSteps.size()) continue;
    const SDemoBotStep& step = m_vBots[i].s_vSteps[s.s_nNext];
    // The gap runs from the tick really played, and a first step has none before it.
    if (nTick < step.s_nTick || (s.s_nNext > 0 && nTick < s.s_nLastTick + DemoWorld::kBotStepTicks)) continue;
    // Points into m_vBots, so it holds until the next Init.
    pOut->push_back(SDue{i, &step});
    s.s_nLastTick = nTick;
    ++s.s_nNext;
  }
}
