// The login reply (message 4) read within its length and held to what the client can
// take: at most 20 friends, texts terminated inside their fields and never cut inside a
// double-byte character, keyboard layout 1 to 4, item ids up to 24, volumes up to 100.
// StoreLoginReply puts it into the session and the value store. Pure; main thread.
#ifndef Q7_SCREENS_LOGINREPLY_H
#define Q7_SCREENS_LOGINREPLY_H

#include <cstdint>

#include "SessionData.h"

struct SLoginFriend {
  uint32_t s_nState;  // 0, or 2 when bit 1 of the entry's first byte is set
  uint32_t s_nValue;
  char s_szName[13];
};

struct SLoginReply {
  uint32_t s_nUserNo;
  uint32_t s_bOperator;
  uint32_t s_bRestricted;  // chat and notice board denied
  uint32_t s_bPowerBit;    // the date at 1488 is valid
  uint32_t s_nRank;
  char s_szNickname[13];
  uint32_t s_nKeyLayout;
  char s_aszMacro[CSessionData::kMacroCount][CSessionData::kMacroWidth];
  uint32_t s_nMusicVolume;
  uint32_t s_bMusicOn;
  uint32_t s_bMusicEffectOn;
  uint32_t s_nSoundVolume;
  uint32_t s_bSoundOn;
  int32_t s_nMoney;
  int32_t s_anPoints[8];
  uint32_t s_anItem[4];
  uint32_t s_nFriendCount;
  SLoginFriend s_aFriend[CSessionData::kFriendMax];
  char s_aszIgnore[CSessionData::kIgnoreMax][13];
  uint32_t s_nNicknameChanges;
  uint32_t s_nWord;
  uint32_t s_nPowerYear;
  uint32_t s_nPowerMonth;
  uint32_t s_nPowerDay;
};

namespace LoginReply {
const uint32_t kSize = 1492;
const uint32_t kItemMax = 24;
const uint32_t kVolumeMax = 100;
// 1 with out filled; 0 (out cleared) when the reply is shorter than its record.
int Read(const uint8_t* pMsg, uint32_t nLen, SLoginReply& out);
}  // namespace LoginReply

// The reply's values into the session (the nickname only before the first login) and the
// value store (slot 0 money, 30..37 the creature lines' points).
void StoreLoginReply(const SLoginReply& reply, CSessionData& session);

#endif
