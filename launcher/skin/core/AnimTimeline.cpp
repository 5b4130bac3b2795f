/*
 * Works out which frame follows which from two small tables and a delay map, keeping no playback
 * position: the caller passes in state and frame and gets a step back.
 */
#include "AnimTimeline.h"

CAnimTimeline::CAnimTimeline() {
  for (int i = 0; i < eStates; ++i) {
    m_anLast[i] = 0;
    m_abLoop[i] = false;
  }
}

// States out of range fall to the nearest valid one, -1 to 0 and 7 to 3, so they can index the
// arrays.
int32_t CAnimTimeline::Clamp(int32_t nState) { return nState < 0 ? 0 : nState >= eStates ? eStates - 1 : nState; }

void CAnimTimeline::SetLastFrames(int32_t n0, int32_t n1, int32_t n2, int32_t n3) {
  const int32_t an[eStates] = {n0, n1, n2, n3};
  for (int i = 0; i < eStates; ++i) m_anLast[i] = an[i] < 0 ? 0 : an[i];
}

void CAnimTimeline::SetLoop(int32_t nState, bool bLoop) { m_abLoop[Clamp(nState)] = bLoop; }

void CAnimTimeline::AddDelay(int32_t nKey, uint32_t nMs) { m_mapDelay[nKey] = nMs; }

int32_t CAnimTimeline::Columns() const {
  int32_t n = 0;
  for (int i = 0; i < eStates; ++i)
    if (m_anLast[i] > n) n = m_anLast[i];
  return n + 1;
}

int32_t CAnimTimeline::LastFrame(int32_t nState) const { return m_anLast[Clamp(nState)]; }

uint32_t CAnimTimeline::Delay(int32_t nKey) const {
  std::map<int32_t, uint32_t>::const_iterator it = m_mapDelay.find(nKey);
  return it == m_mapDelay.end() ? 0 : it->second;
}

CAnimTimeline::SStep CAnimTimeline::Start(int32_t nState) const {
  SStep step = {0, true, Delay(Clamp(nState) * 100), false};
  return step;
}

CAnimTimeline::SStep CAnimTimeline::Tick(int32_t nState, int32_t nFrame) const {
  int32_t s = Clamp(nState), nLast = m_anLast[s];
  SStep step = {nFrame + 1, false, 0, false};
  // With a last frame of 3, a tick from 2 gives 3. A looping state also waits Delay(s * 100 + 3)
  // there, and the next tick reaches 4, which restarts it at 0. A state that does not loop gets no
  // timer at 3 and rests.
  if (step.s_nFrame < nLast || (step.s_nFrame == nLast && m_abLoop[s])) {
    step.s_bTimer = true;
    step.s_nDelay = Delay(s * 100 + step.s_nFrame);
  } else if (step.s_nFrame > nLast) {
    // Past the last frame: a looping state begins again; any other keeps its last frame
    // (a cell beyond it belongs to no animation).
    if (m_abLoop[s]) {
      step = Start(s);
      step.s_bRestart = true;
      return step;
    }
    step.s_nFrame = nLast;
  }
  return step;
}
