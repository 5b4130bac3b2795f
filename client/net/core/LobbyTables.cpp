/*
 * Keeps the element counts of the relay tables, reached through an array of pointers, and a ring
 * of notices whose two indexes may rest at 1000 and wrap to 0 at the next push or pop.
 */
#include "LobbyTables.h"

#include <cstring>

CLobbyTables::CLobbyTables()
    : m_nRelay0(0), m_nRelay2(0), m_nRelay3(0), m_nRelay4(0), m_nRelay5(0), m_nRelay7(0), m_nRelay8(0),
      m_nRelay9(0), m_nNoticeWrite(0), m_nNoticeRead(0) {
  std::memset(m_aNotice, 0, sizeof(m_aNotice));
  // These pointers lead into this same object, so a bytewise copy would still change the counts of
  // the first one.
  uint32_t* apCount[8] = {&m_nRelay0, &m_nRelay2, &m_nRelay3, &m_nRelay4,
                          &m_nRelay5, &m_nRelay7, &m_nRelay8, &m_nRelay9};
  std::memcpy(m_apCount, apCount, sizeof(m_apCount));
}

void CLobbyTables::Reset() {
  for (uint32_t* pCount : m_apCount) *pCount = 0;
  m_nNoticeWrite = 0;
  m_nNoticeRead = 0;
}

uint32_t CLobbyTables::PopNotice() {
  if (m_nNoticeWrite == m_nNoticeRead) return 0;
  if (m_nNoticeRead >= kNoticeCount) m_nNoticeRead = 0;
  return m_aNotice[m_nNoticeRead++];
}

bool CLobbyTables::PushNotice(uint32_t nEntry) {
  uint32_t nAt = m_nNoticeWrite >= kNoticeCount ? 0 : m_nNoticeWrite;
  uint32_t nRead = m_nNoticeRead >= kNoticeCount ? 0 : m_nNoticeRead;
  // One slot stays free so that a full ring never reads as empty.
  if ((nAt + kNoticeCount - nRead) % kNoticeCount == kNoticeCount - 1) return false;
  m_aNotice[nAt] = nEntry;
  // May become 1000, which PopNotice must see unwrapped when it compares the indexes.
  m_nNoticeWrite = nAt + 1;
  return true;
}
