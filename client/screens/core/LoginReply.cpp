/*
 * Decodes the fixed-layout login message into a plain struct, then copies that struct into the
 * session. Read checks the length once; after that every field comes from a constant offset, and
 * counts, ids and volumes are limited as they are taken. StoreLoginReply repeats none of those
 * limits, so it must get a struct that Read filled with result 1. After a 0 the struct is all
 * zeros, and storing it would overwrite session values with them.
 */
#include "LoginReply.h"

#include <algorithm>
#include <cstring>

#include "DbcsText.h"
#include "NetBytes.h"
#include "ValueStore.h"

using namespace NetBytes;

namespace {
const int32_t kCodePage = 949;
const uint32_t kUserNo = 8, kFlags = 10, kRestrict = 11, kRank = 17, kNickname = 28, kNicknameWidth = 12;
const uint32_t kLayout = 44, kMacro = 45, kMacroStride = 70, kMusic = 608, kSound = 612, kMoney = 616;
const uint32_t kPoints = 620, kItems = 652, kFriendCount = 656, kFriends = 660, kFriendStride = 28;
// A friend entry has its state byte at 0, a value byte at 1 and the name at 12; 12 + 16 gives the
// stride of 28.
const uint32_t kFriendName = 12, kFriendNameWidth = 16, kIgnore = 1220, kIgnoreStride = 13;
const uint32_t kNicknameChanges = 1480, kWord = 1484, kPowerDate = 1488;
const uint8_t kFlagPower = 0x02, kFlagOperator = 0x08, kFriendOn = 0x02;

// A text field of nWidth bytes (maybe unterminated) into nSize bytes: whole characters only.
void TakeText(char* pDst, int32_t nSize, const uint8_t* pMsg, uint32_t nOff, uint32_t nWidth) {
  const char* pSrc = reinterpret_cast<const char*>(pMsg + nOff);
  // The length is bounded by the field width first, so a field without a terminator never runs
  // into its neighbour. The copy is then bounded by the destination, which can be smaller: friend
  // names are 16 bytes wide here but go into 13.
  const int32_t nLen = DbcsText::Whole(pSrc, DbcsText::Length(pSrc, static_cast<int32_t>(nWidth)), kCodePage);
  DbcsText::CopyBounded(pDst, nSize, pSrc, nLen, kCodePage);
}

// Only the low byte is the volume; the bits above it are switches. 0x02FF gives 255, held to 100.
uint32_t Volume(uint32_t nWord) { return std::min<uint32_t>(nWord & 0xFF, LoginReply::kVolumeMax); }
}  // namespace

int LoginReply::Read(const uint8_t* pMsg, uint32_t nLen, SLoginReply& out) {
  std::memset(&out, 0, sizeof out);
  // This one check covers all the reads below: the last one, the date at 1488, ends at 1492, which
  // is kSize.
  if (!pMsg || nLen < kSize) return 0;
  out.s_nUserNo = GetU16(pMsg, kUserNo);
  out.s_bOperator = (pMsg[kFlags] & kFlagOperator) ? 1 : 0;
  out.s_bPowerBit = (pMsg[kFlags] & kFlagPower) ? 1 : 0;
  out.s_bRestricted = pMsg[kRestrict] ? 1 : 0;
  out.s_nRank = pMsg[kRank];
  TakeText(out.s_szNickname, sizeof out.s_szNickname, pMsg, kNickname, kNicknameWidth);
  // Layouts outside 1 to 4 fall back to 1, so 0 and 5 both become 1.
  out.s_nKeyLayout = pMsg[kLayout] >= 1 && pMsg[kLayout] <= 4 ? pMsg[kLayout] : 1;
  for (uint32_t i = 0; i < CSessionData::kMacroCount; ++i)
    TakeText(out.s_aszMacro[i], CSessionData::kMacroWidth, pMsg, kMacro + kMacroStride * i, CSessionData::kMacroWidth);
  const uint32_t nMusic = GetU32(pMsg, kMusic), nSound = GetU32(pMsg, kSound);
  out.s_nMusicVolume = Volume(nMusic);
  out.s_bMusicOn = (nMusic >> 8) & 1;
  out.s_bMusicEffectOn = (nMusic >> 9) & 1;
  out.s_nSoundVolume = Volume(nSound);
  out.s_bSoundOn = (nSound >> 8) & 1;
  out.s_nMoney = static_cast<int32_t>(GetU32(pMsg, kMoney));
  for (uint32_t i = 0; i < 8; ++i) out.s_anPoints[i] = static_cast<int32_t>(GetU32(pMsg, kPoints + 4 * i));
  // An id above the maximum becomes 0 and is not lowered to 24.
  for (uint32_t i = 0; i < 4; ++i) out.s_anItem[i] = pMsg[kItems + i] <= kItemMax ? pMsg[kItems + i] : 0;
  // The limit also keeps the loop inside the friend table: 660 + 28 * 20 = 1220, where the ignore
  // list starts.
  out.s_nFriendCount = std::min<uint32_t>(pMsg[kFriendCount], CSessionData::kFriendMax);
  for (uint32_t i = 0; i < out.s_nFriendCount; ++i) {
    const uint32_t nOff = kFriends + kFriendStride * i;
    out.s_aFriend[i].s_nState = (pMsg[nOff] & kFriendOn) ? 2 : 0;
    out.s_aFriend[i].s_nValue = pMsg[nOff + 1];
    TakeText(out.s_aFriend[i].s_szName, sizeof out.s_aFriend[i].s_szName, pMsg, nOff + kFriendName, kFriendNameWidth);
  }
  for (uint32_t i = 0; i < CSessionData::kIgnoreMax; ++i)
    TakeText(out.s_aszIgnore[i], 13, pMsg, kIgnore + kIgnoreStride * i, kIgnoreStride);
  out.s_nNicknameChanges = pMsg[kNicknameChanges];
  out.s_nWord = GetU32(pMsg, kWord);
  // Year in the upper 16 bits, then a byte each for month and day: 0x07D40719 is 2004, 7, 25.
  const uint32_t nDate = GetU32(pMsg, kPowerDate);
  if (out.s_bPowerBit) {
    out.s_nPowerYear = nDate >> 16;
    out.s_nPowerMonth = (nDate >> 8) & 0xFF;
    out.s_nPowerDay = nDate & 0xFF;
  } else {
    out.s_nPowerYear = 2004;
    out.s_nPowerMonth = 7;
    out.s_nPowerDay = 25;
  }
  return 1;
}

void StoreLoginReply(const SLoginReply& reply, CSessionData& session) {
  CSessionData::SRecord& rec = session.Record();
  CSessionData::SLogin& login = session.Login();
  login.s_nUserNo = reply.s_nUserNo;
  login.s_bOperator = reply.s_bOperator;
  login.s_bChatAllowed = login.s_bBoardAllowed = reply.s_bRestricted ? 0 : 1;
  login.s_bThirdRight = 1;
  login.s_nRank = reply.s_nRank;
  // Nothing here sets the logged-in flag, so the caller must set it after this call, or the
  // nickname is not taken.
  if (!login.s_bLoggedIn) std::memcpy(login.s_szNickname, reply.s_szNickname, sizeof login.s_szNickname);
  login.s_nKeyLayout = reply.s_nKeyLayout;
  std::memcpy(rec.s_aszChatMacro, reply.s_aszMacro, sizeof rec.s_aszChatMacro);
  rec.s_nMusicVolume = reply.s_nMusicVolume;
  rec.s_bMusicOn = reply.s_bMusicOn;
  rec.s_bMusicEffectOn = reply.s_bMusicEffectOn;
  rec.s_nSoundVolume = reply.s_nSoundVolume;
  rec.s_bSoundOn = reply.s_bSoundOn;
  // Without a store only money and points are skipped; the rest is still stored.
  if (CValueStore* pStore = session.GetStore()) {
    pStore->Set(0, reply.s_nMoney);
    for (uint32_t i = 0; i < 8; ++i) pStore->Set(30 + i, reply.s_anPoints[i]);
  }
  std::memcpy(login.s_anItem, reply.s_anItem, sizeof login.s_anItem);
  rec.s_nFriendCount = reply.s_nFriendCount;
  // Goes over the whole table, not just the count, so friends from an earlier reply don't linger:
  // with 3 friends, slots 3 and up are cleared.
  for (uint32_t i = 0; i < CSessionData::kFriendMax; ++i) {
    CSessionData::SFriend& f = rec.s_aFriend[i];
    std::memset(&f, 0, sizeof f);
    if (i >= reply.s_nFriendCount) continue;
    f.s_bOnline = reply.s_aFriend[i].s_nState;
    f.s_anValue[0] = reply.s_aFriend[i].s_nValue;
    std::memcpy(f.s_szId, reply.s_aFriend[i].s_szName, sizeof f.s_szId);
  }
  // Unlike the friends, an empty entry leaves the session's slot as it was.
  for (uint32_t i = 0; i < CSessionData::kIgnoreMax; ++i)
    if (reply.s_aszIgnore[i][0]) std::memcpy(rec.s_aszIgnore[i], reply.s_aszIgnore[i], 13);
  login.s_nNicknameChanges = reply.s_nNicknameChanges;
  login.s_nWord = reply.s_nWord;
  login.s_bPowerUser = 1;
  login.s_nPowerYear = reply.s_nPowerYear;
  login.s_nPowerMonth = reply.s_nPowerMonth;
  login.s_nPowerDay = reply.s_nPowerDay;
}
