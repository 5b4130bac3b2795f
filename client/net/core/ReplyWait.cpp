/*
 * Tracks one awaited reply by sequence byte and deadline. TakeReply and Expire both finish the
 * wait through End, which advances the byte so that a late reply no longer matches.
 */
#include "ReplyWait.h"

void CReplyWait::Arm(uint32_t nId, uint32_t nTimeout, uint32_t nNow) {
  m_nWaitedId = nId;
  m_bArmed = true;
  // Kept below half the clock's range so the wrap-safe comparison holds.
  if (nTimeout > 0x7FFFFFFFu) nTimeout = 0x7FFFFFFFu;
  m_nDeadline = nNow + nTimeout;
}

void CReplyWait::End() {
  m_nWaitedId = kNone;
  m_bArmed = false;
  ++m_nSeq;
}

bool CReplyWait::TakeReply(uint8_t nSeq) {
  if (nSeq != m_nSeq) return false;
  End();
  return true;
}

uint32_t CReplyWait::WaitMs(uint32_t nNow) const {
  if (!m_bArmed) return kInfinite;
  // The signed difference survives a clock wrap: 0xFFFFFF00 plus 8000 gives the deadline 0x1E40,
  // and subtracting gives 8000 again.
  const int32_t nLeft = static_cast<int32_t>(m_nDeadline - nNow);
  return nLeft <= 0 ? 0 : static_cast<uint32_t>(nLeft);
}

bool CReplyWait::Expire(uint32_t nNow, uint32_t& nWaitedId) {
  if (!m_bArmed || static_cast<int32_t>(m_nDeadline - nNow) > 0) return false;
  nWaitedId = m_nWaitedId;
  End();
  return true;
}
