/*
 * Turns the message list into a table sorted by id, which FindPacketDef searches and CheckSend
 * uses to vet outgoing payloads. A second expansion of the same list gives GetName its texts.
 */
#include "PacketTable.h"

#include <algorithm>

#include "NetErrorList.h"
#include "NetRecords.h"

namespace {

const SPacketDef g_aDefs[] = {
#define Q7_MSG(name, id, size, dir, flag) {id, size, dir, flag},
#include "PacketList.h"
};

struct SMsgName {
  uint32_t s_nId;
  const char* s_pName;
};

const SMsgName g_aNames[] = {
#define Q7_MSG(name, id, size, dir, flag) {id, #name},
#include "PacketList.h"
    {MSG_RAW_EVT, "MSG_RAW_EVT"},
    {MSG_CONNECT_EVT, "MSG_CONNECT_EVT"},
    {MSG_CLOSE_EVT, "MSG_CLOSE_EVT"},
    {MSG_TIMEOUT_EVT, "MSG_TIMEOUT_EVT"},
};

bool ById(const SPacketDef& a, const SPacketDef& b) { return a.s_nId < b.s_nId; }

}  // namespace

// Sorting here lets the list stand in any order; the binary search in FindPacketDef depends on it.
CPacketTable::CPacketTable() : m_vDefs(g_aDefs, g_aDefs + sizeof(g_aDefs) / sizeof(g_aDefs[0])) {
  std::sort(m_vDefs.begin(), m_vDefs.end(), ById);
}

const SPacketDef* CPacketTable::FindPacketDef(uint32_t nId) const {
  SPacketDef key = {nId, 0, 0, 0};
  std::vector<SPacketDef>::const_iterator it = std::lower_bound(m_vDefs.begin(), m_vDefs.end(), key, ById);
  // lower_bound gives the first entry not below nId, so for an id without an entry it may stop at
  // a higher one, which the comparison rejects.
  if (it == m_vDefs.end() || it->s_nId != nId) return 0;
  return &*it;
}

uint32_t CPacketTable::CheckSend(const uint8_t* pPayload, uint32_t nLen) const {
  if (pPayload == 0 || nLen < kPayloadHead) return eNetCmdUnknownId;
  const SPacketDef* pDef = FindPacketDef(pPayload[0]);
  if (pDef == 0) return eNetCmdUnknownId;
  if (pDef->s_nSize != 0 && pDef->s_nSize != nLen) return eNetCmdBadSize;
  // Needed for entries of size 0, which pass the test above at any length.
  if (nLen > kMaxPayload) return eNetCmdBadSize;
  return eNetOk;
}

const char* CPacketTable::GetName(uint32_t nId) {
  for (const SMsgName& n : g_aNames) {
    if (n.s_nId == nId) return n.s_pName;
  }
  return 0;
}

bool CPacketTable::IsLoggable(uint32_t nId) { return nId != MSG_LOGIN_REQ && nId != MSG_LOGIN_ACK; }
