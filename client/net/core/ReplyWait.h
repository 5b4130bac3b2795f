// The awaited reply of the sequence-numbered requests (1, 7, 46, 48): the sequence byte
// they carry, the waited id and its deadline on a millisecond clock the caller reads
// (so tests drive it). Each wait has its own deadline; traffic in between does not move
// it. Network thread only.
#ifndef Q7_NET_REPLYWAIT_H
#define Q7_NET_REPLYWAIT_H

#include <cstdint>

class CReplyWait {
 public:
  static constexpr uint32_t kInfinite = 0xFFFFFFFFu;
  static constexpr uint32_t kNone = 132;

  CReplyWait() : m_nWaitedId(kNone), m_nSeq(0), m_bArmed(false), m_nDeadline(0) {}

  // Starts (or replaces) the wait for the reply to nId, due nTimeout ms after nNow.
  void Arm(uint32_t nId, uint32_t nTimeout, uint32_t nNow);
  // A reply carrying nSeq arrived: true when it matches; then the wait ends and the
  // sequence byte advances. A stale reply changes nothing.
  bool TakeReply(uint8_t nSeq);
  // Milliseconds to wait from nNow until the deadline (0 when due, kInfinite when none).
  uint32_t WaitMs(uint32_t nNow) const;
  // When the deadline has passed: ends the wait, advances the sequence byte, gives the
  // id that was awaited and returns true.
  bool Expire(uint32_t nNow, uint32_t& nWaitedId);

  uint8_t GetSeq() const { return m_nSeq; }
  uint32_t GetWaitedId() const { return m_nWaitedId; }
  bool IsArmed() const { return m_bArmed; }

 private:
  void End();

  uint32_t m_nWaitedId;
  uint8_t m_nSeq;
  bool m_bArmed;
  uint32_t m_nDeadline;
};

#endif
