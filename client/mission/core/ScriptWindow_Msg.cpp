// The message queue and the frame step: pump, movement, children; and drawing.
#include <cmath>
#include <new>

#include "MissionRoomCore.h"
#include "ScriptWindow.h"

// The message records this window as its sender, while the queue limit and the drop count that
// apply are the target's.
bool CScriptWindow::PostMessage(CScriptWindow* pTarget, int32_t nId, int32_t nP1, int32_t nP2) {
  if (!pTarget) return false;
  return pTarget->QueueMessage(SScriptMsg{this, pTarget, nId, nP1, nP2});
}

bool CScriptWindow::PostToChildren(int32_t nId, int32_t nP1, int32_t nP2) {
  // A child whose queue refuses the message counts the loss itself; the result here stays true.
  for (size_t n = 0; n < m_Children.size(); ++n) PostMessage(m_Children[n], nId, nP1, nP2);
  return true;
}

bool CScriptWindow::QueueMessage(const SScriptMsg& msg) {
  if (m_Messages.size() >= kQueueMax) {
    ++m_nDropped;
    return false;
  }
  try {
    m_Messages.push_back(msg);
  } catch (const std::bad_alloc&) {
    ++m_nDropped;
    return false;
  }
  return true;
}

bool CScriptWindow::GetMessage(SScriptMsg* pOut) {
  if (m_Messages.empty()) return false;
  // The copy stays in m_CurMsg after the pop, so TakeMessageName can still look up its name until
  // the next message replaces it.
  m_CurMsg = m_Messages.front();
  m_Messages.pop_front();
  if (pOut) *pOut = m_CurMsg;
  return true;
}

const char* CScriptWindow::TakeMessageName() {
  const char* pName = GetScriptMessageName(m_CurMsg.s_nId);
  m_CurMsg.s_nId = SM_NULL;
  return pName;
}

void CScriptWindow::HandleBuiltIn(const SScriptMsg& msg) {
  switch (msg.s_nId) {
    case SM_SET_SHOW:
      // Draw compares the children's show delays with this count, so a new show starts those
      // delays afresh.
      m_nShownTicks = 0;
      Show();
      break;
    case SM_SET_HIDE: Hide(); break;
    case SM_SET_ACTIVE: Activate(); break;
    case SM_SET_INACTIVE: Deactivate(); break;
    default: break;
  }
}

bool CScriptWindow::CountSleep() {
  if (m_nSleep <= 0) return false;
  // With m_nSleep at 3, three pumps take no messages; the third posts SM_WAKE_UP, and the fourth
  // can read it.
  if (--m_nSleep == 0) PostMessage(this, SM_WAKE_UP, 0, 0);
  return true;
}

void CScriptWindow::TakeMessages() {
  m_nStepWords = 0;
  // The step takes at most kMsgsPerStep messages, its own posts included: a procedure
  // that keeps posting to itself cannot hold the frame.
  // Once the room's frame budget is spent, the messages wait for the next frame.
  CMissionRoomCore* pRoom = GetOwner();
  SScriptMsg msg;
  // GetMessage stands last in the condition because it removes a message: tested earlier, one
  // would be lost when the limit or the budget ends the loop.
  for (int32_t n = 0; n < kMsgsPerStep && !(pRoom && pRoom->IsFrameSpent()) && GetMessage(&msg); ++n) {
    HandleBuiltIn(msg);
    if (m_pProc && !Execute(m_pRoot, this)) break;
  }
}

void CScriptWindow::PumpMessages() {
  m_nStepWords = 0;
  if (CountSleep()) return;
  TakeMessages();
}

void CScriptWindow::CountShown() {
  if (m_nShownTicks < 2147483647) ++m_nShownTicks;
}

namespace {

int32_t Clamp32(double d) {
  if (!(d == d)) return 0;  // NaN
  if (d >= 2147483647.0) return 2147483647;
  if (d <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int32_t>(d);  // truncates toward zero
}

}  // namespace

// Sets up a move that slows evenly to a stop: it starts at twice the average speed and loses it
// over nTicks. For 100 units along x in 10 ticks, the speed is 20 and the acceleration -2, so tick
// 5 gives 100 - 25 = 75 and tick 10 gives 200 - 100 = 100.
void CScriptWindow::MoveWindow(int32_t nX, int32_t nY, int32_t, int32_t nTicks) {
  m_bMoving = 1;
  m_ptMoveFrom = m_ptPos;
  m_ptMoveTo = SPoint{nX, nY};
  m_nMoveTicks = nTicks;
  m_nMoveTick = 0;
  m_dMoveSpeed = m_dVelX = m_dVelY = m_dAccX = m_dAccY = 0;
  if (nTicks <= 0) return;  // no speed: the window lands in the next step
  const double dX = static_cast<double>(nX) - m_ptMoveFrom.s_nX;
  const double dY = static_cast<double>(nY) - m_ptMoveFrom.s_nY;
  const double dDist = std::sqrt(dX * dX + dY * dY);
  m_dMoveSpeed = 2.0 * dDist / nTicks;
  if (dDist > 0) {
    m_dVelX = dX / dDist * m_dMoveSpeed;
    m_dVelY = dY / dDist * m_dMoveSpeed;
  }
  m_dAccX = -m_dVelX / nTicks;
  m_dAccY = -m_dVelY / nTicks;
}

void CScriptWindow::StepMove() {
  if (!m_bMoving) return;
  if (m_nMoveTick < 2147483647) ++m_nMoveTick;
  const int32_t t = m_nMoveTick;
  const double dT = t;
  m_ptPos.s_nX = Clamp32(m_ptMoveFrom.s_nX + m_dVelX * dT + m_dAccX * dT * dT / 2.0);
  m_ptPos.s_nY = Clamp32(m_ptMoveFrom.s_nY + m_dVelY * dT + m_dAccY * dT * dT / 2.0);
  // The window lands in the step after nTicks, exactly on the target whatever the truncation left;
  // with nTicks 0 that is the first step.
  if (t > m_nMoveTicks || t == 2147483647) {
    m_bMoving = 0;
    m_ptPos = m_ptMoveTo;
    m_nMoveTick = 0;
    PostToChildren(SM_MOVE_COMPLETE, 0, 0);
  }
}

void CScriptWindow::ProcessChildren() {
  for (size_t n = 0; n < m_Children.size(); ++n) m_Children[n]->Process();
}

// Moving comes before the children, so a child that is awake can take SM_MOVE_COMPLETE in the same
// frame.
void CScriptWindow::Process() {
  PumpMessages();
  CountShown();
  StepMove();
  ProcessChildren();
}

void CScriptWindow::Draw() {
  // Lower layers are drawn first; within a layer, children keep their list order.
  for (int32_t nLayer = 0; nLayer < kLayers; ++nLayer) {
    for (size_t n = 0; n < m_Children.size(); ++n) {
      CScriptWindow* p = m_Children[n];
      if (p->m_nLayer == nLayer && (p->m_nFlags & eFlagVisible) && p->m_nShowDelay <= m_nShownTicks)
        p->Draw();
    }
  }
}
