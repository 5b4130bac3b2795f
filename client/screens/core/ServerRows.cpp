/*
 * Keeps the server panel's rows in step with the list replies. Build fixes the known servers and
 * their names; ApplyReply then rebuilds the rows from the entries that name one of them, so Build
 * must run first or every reply gives no rows. A reply without usable entries empties the panel.
 */
#include "ServerRows.h"

#include <algorithm>
#include <cstring>

#include "NetBytes.h"

using namespace NetBytes;

namespace {
const uint32_t kCount = 9, kFirst = 10, kStride = 6;
const SServerRow kEmptyRow = {};

void CopyName(char (&dst)[32], const char* pSrc) {
  std::memset(dst, 0, sizeof dst);
  // At most 31 bytes are copied over zeros, so the name is terminated.
  std::memcpy(dst, pSrc, TextLen(pSrc, sizeof dst - 1));
}
}  // namespace

uint32_t ServerRows::ReadReply(const uint8_t* pMsg, uint32_t nLen, SListEntry* pOut, uint32_t nMax) {
  // Lets the count byte be read and keeps nLen - kFirst from wrapping: a length of 10 leaves 0
  // entries.
  if (!pMsg || nLen <= kCount) return 0;
  const uint32_t nSent = pMsg[kCount];
  // Only complete entries count: 27 bytes hold (27 - 10) / 6 = 2, whatever the count byte says.
  const uint32_t nFit = (nLen - kFirst) / kStride;
  const uint32_t n = std::min(std::min(nSent, nFit), nMax);
  for (uint32_t k = 0; k < n; ++k) {
    const uint32_t nOff = kFirst + kStride * k;
    pOut[k].s_nId = GetU16(pMsg, nOff);
    pOut[k].s_nCapacity = GetU16(pMsg, nOff + 2);
    pOut[k].s_nUsers = GetU16(pMsg, nOff + 4);
  }
  return n;
}

uint32_t ServerRows::LoadLevel(uint32_t nUsers, uint32_t nCapacity) {
  if (nCapacity == 0) return 0;
  // 64 bits keep the product from overflowing. 3 users of 100 give 0, raised to 1; 600 of 500 give
  // 12, held to 10.
  const uint64_t n = static_cast<uint64_t>(nUsers) * 10 / nCapacity;
  return static_cast<uint32_t>(std::min<uint64_t>(std::max<uint64_t>(n, 1), 10));
}

CServerRows::CServerRows() : m_aKnown(), m_nKnown(0), m_aRow(), m_nCount(0) {}

void CServerRows::Build(const SKnownServer* pKnown, uint32_t nCount) {
  m_nKnown = 0;
  m_nCount = 0;
  std::memset(m_aKnown, 0, sizeof m_aKnown);
  std::memset(m_aRow, 0, sizeof m_aRow);
  SKnownServer aAll[ServerRows::kMaxEntries];
  uint32_t nAll = 0;
  for (uint32_t i = 0; i < nCount && nAll < ServerRows::kMaxEntries; ++i) {
    bool bSeen = false;
    for (uint32_t j = 0; j < nAll && !bSeen; ++j) bSeen = aAll[j].s_nId == pKnown[i].s_nId;
    if (!bSeen) aAll[nAll++] = pKnown[i];
  }
  // Sorting comes before the cut to ten, so the lowest ids stay, not the first ones listed.
  std::sort(aAll, aAll + nAll, [](const SKnownServer& a, const SKnownServer& b) { return a.s_nId < b.s_nId; });
  m_nKnown = std::min(nAll, ServerRows::kMaxRows);
  for (uint32_t i = 0; i < m_nKnown; ++i) {
    m_aKnown[i].s_nId = aAll[i].s_nId;
    CopyName(m_aKnown[i].s_szName, aAll[i].s_szName);
    // Until a reply arrives a row has only id and name; it counts as closed.
    m_aRow[i].s_nId = m_aKnown[i].s_nId;
    CopyName(m_aRow[i].s_szName, m_aKnown[i].s_szName);
  }
  m_nCount = m_nKnown;
}

const SKnownServer* CServerRows::FindKnown(uint32_t nId) const {
  for (uint32_t i = 0; i < m_nKnown; ++i)
    if (m_aKnown[i].s_nId == nId) return &m_aKnown[i];
  return nullptr;
}

uint32_t CServerRows::ApplyReply(const uint8_t* pMsg, uint32_t nLen) {
  SListEntry aEntry[ServerRows::kMaxEntries];
  const uint32_t nEntries = ServerRows::ReadReply(pMsg, nLen, aEntry, ServerRows::kMaxEntries);
  // The known list decides, not the rows being rebuilt; the first entry of an id counts.
  SListEntry aTaken[ServerRows::kMaxRows];
  uint32_t nTaken = 0;
  // The row limit drops nothing, as at most ten distinct ids are known.
  for (uint32_t k = 0; k < nEntries && nTaken < ServerRows::kMaxRows; ++k) {
    if (!FindKnown(aEntry[k].s_nId)) continue;
    bool bSeen = false;
    for (uint32_t j = 0; j < nTaken && !bSeen; ++j) bSeen = aTaken[j].s_nId == aEntry[k].s_nId;
    if (!bSeen) aTaken[nTaken++] = aEntry[k];
  }
  std::stable_sort(aTaken, aTaken + nTaken, [](const SListEntry& a, const SListEntry& b) { return a.s_nId < b.s_nId; });
  std::memset(m_aRow, 0, sizeof m_aRow);
  for (uint32_t i = 0; i < nTaken; ++i) {
    SServerRow& r = m_aRow[i];
    r.s_nId = aTaken[i].s_nId;
    // FindKnown can't return null here: only ids it found were taken.
    CopyName(r.s_szName, FindKnown(r.s_nId)->s_szName);
    if (aTaken[i].s_nCapacity != 0) {
      r.s_bOpen = 1;
      r.s_nCapacity = aTaken[i].s_nCapacity;
      r.s_nUsers = aTaken[i].s_nUsers;
      r.s_nLoad = ServerRows::LoadLevel(r.s_nUsers, r.s_nCapacity);
    } else {
      // The cleared row already reads as closed with no users and no load; only the capacity is
      // set.
      r.s_nCapacity = 1;
    }
  }
  m_nCount = nTaken;
  return m_nCount;
}

const SServerRow& CServerRows::Row(uint32_t i) const { return i < m_nCount ? m_aRow[i] : kEmptyRow; }
