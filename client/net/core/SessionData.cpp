/*
 * Holds the session record and forwards grouped slot access to a value store that it does not own.
 * The constructor zeroes the whole record and leaves the store null; Reset then attaches the store
 * and clears chosen fields, leaving the others as they were. Slot accessors go through SetIn and
 * GetIn, which check both the store and the group's range.
 */
#include "SessionData.h"

#include <cstring>

#include "SecureWipe.h"
#include "ValueStore.h"

namespace {

// Zeroing all 13 bytes first ends the copy after at most 12 characters and makes null clear the
// field. The source must not be the field itself, which would already be empty.
void CopyId(char* pDst, const char* pSrc) {
  std::memset(pDst, 0, 13);
  if (pSrc == 0) return;
  for (int i = 0; i < 12 && pSrc[i] != 0; ++i) pDst[i] = pSrc[i];
}

}  // namespace

CSessionData::CSessionData() : m_pStore(0) { std::memset(&m_Rec, 0, sizeof(m_Rec)); }

void CSessionData::Reset(CValueStore* pStore) {
  m_pStore = pStore;
  SRecord& r = m_Rec;
  std::memset(r.s_szLaunchUserId, 0, 4);
  r.s_szUserId[0] = 0;
  std::memset(r.s_aZero0, 0, sizeof(r.s_aZero0));
  r.s_nOwnSlot = 0;
  std::memset(r.s_aZero1, 0, sizeof(r.s_aZero1));
  std::memset(r.s_aszChatMacro, 0, sizeof(r.s_aszChatMacro));
  std::memset(r.s_anValue, 0, sizeof(r.s_anValue));
  r.s_nValue0 = 0;
  r.s_nCreatureLine = 0;
  std::memset(r.s_aZero2, 0, sizeof(r.s_aZero2));
  std::memset(r.s_anStageFlag, 0, sizeof(r.s_anStageFlag));
  // Set to -1, unlike the 0 left by the constructor.
  r.s_nServerNo = -1;
  std::memset(r.s_szServerName, 0, 4);
  r.s_bFriendListReceived = 0;
  r.s_aTicket[0] = 0;
  std::memset(r.s_aZero3, 0, sizeof(r.s_aZero3));
  r.s_nValue1 = 0;
  for (uint32_t i = 0; i < kIgnoreMax; ++i) r.s_aszIgnore[i][0] = 0;
  r.s_nFriendCount = 0;
  r.s_nGuildCount = 0;
  std::memset(r.s_aFriend, 0, sizeof(r.s_aFriend));
  std::memset(r.s_aGuild, 0, sizeof(r.s_aGuild));
  r.s_nLaunchMode = 0;
  r.s_nValue2 = 0;
  std::memset(&r.s_Login, 0, sizeof(r.s_Login));
  std::memset(r.s_aZero4, 0, sizeof(r.s_aZero4));
  std::memset(r.s_aZero5, 0, sizeof(r.s_aZero5));
  std::memset(r.s_aZero6, 0, sizeof(r.s_aZero6));
  r.s_nValue3 = 0;
}

void CSessionData::SetLaunchUserId(const char* pId) { CopyId(m_Rec.s_szLaunchUserId, pId); }

void CSessionData::SetUserId(const char* pId) { CopyId(m_Rec.s_szUserId, pId); }

void CSessionData::SetLoginTicket(const uint8_t* pTicket) {
  // The field has 13 bytes, so a zero always follows the 12 copied.
  std::memset(m_Rec.s_aTicket, 0, sizeof(m_Rec.s_aTicket));
  if (pTicket != 0) std::memcpy(m_Rec.s_aTicket, pTicket, kTicketLen);
}

void CSessionData::WipePassword() { SecureWipe(m_Rec.s_Login.s_szPassword, sizeof(m_Rec.s_Login.s_szPassword)); }

void CSessionData::SetIn(uint32_t nBase, uint32_t nCount, uint32_t i, int32_t v) {
  // The group's own limit stops an index from reaching the next group: SetGroup261(58) writes slot
  // 319, while 59 is ignored instead of hitting slot 320.
  if (m_pStore != 0 && i < nCount) m_pStore->Set(nBase + i, v);
}

int32_t CSessionData::GetIn(uint32_t nBase, uint32_t nCount, uint32_t i) const {
  return (m_pStore != 0 && i < nCount) ? m_pStore->Get(nBase + i) : 0;
}
