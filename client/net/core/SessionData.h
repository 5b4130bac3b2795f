// What the client knows about the logged-in user: IDs, ticket, options, friends and
// ignore list, with typed access to groups of value-store slots. Owned by the
// application (Reset once at start-up); main thread, except the friend block, which the
// messenger's receive filter also writes (the two uses must not overlap).
#ifndef Q7_NET_SESSIONDATA_H
#define Q7_NET_SESSIONDATA_H

#include <cstdint>

class CValueStore;

class CSessionData {
 public:
  static constexpr uint32_t kFriendMax = 20;
  static constexpr uint32_t kGuildMax = 100;
  static constexpr uint32_t kIgnoreMax = 20;
  static constexpr uint32_t kMacroCount = 8;
  static constexpr uint32_t kMacroWidth = 55;
  static constexpr uint32_t kTicketLen = 12;

  // A friend or guild entry.
  struct SFriend {
    uint32_t s_bOnline;
    uint32_t s_anValue[3];
    char s_szId[13];
    uint8_t s_aPad[3];
  };

  // What the login road keeps of the logged-in player (inside the first cleared block).
  // The password stays here only for a re-login on a server change and the nickname
  // check; WipePassword clears it (exit, the disconnect screen).
  struct SLogin {
    char s_szNickname[13];
    char s_szPassword[13];
    uint8_t s_aPad[2];
    uint32_t s_nUserNo;
    uint32_t s_nRank;
    uint32_t s_bLoggedIn;
    uint32_t s_bOperator;
    uint32_t s_bChatAllowed;
    uint32_t s_bBoardAllowed;
    uint32_t s_bThirdRight;
    uint32_t s_nKeyLayout;  // 1 to 4
    uint32_t s_anItem[4];   // item ids 1 to 24, 0 empty
    uint32_t s_nNicknameChanges;
    uint32_t s_nWord;       // the login reply's word beside the power-user date
    uint32_t s_bPowerUser;
    uint32_t s_nPowerYear;
    uint32_t s_nPowerMonth;
    uint32_t s_nPowerDay;
  };

  // The session fields in their order; a reset clears some and keeps the rest.
  struct SRecord {
    char s_szLaunchUserId[13];
    char s_szUserId[13];
    uint8_t s_aKeep0[2];
    uint8_t s_aZero0[4];
    uint8_t s_nOwnSlot;
    uint8_t s_aZero1[4];
    char s_aszChatMacro[kMacroCount][kMacroWidth];
    uint8_t s_aKeep1[3];
    uint32_t s_bMusicOn;
    uint32_t s_bMusicEffectOn;
    uint32_t s_bSoundOn;
    uint32_t s_nMusicVolume;
    uint32_t s_nSoundVolume;
    uint32_t s_anValue[4];
    uint32_t s_nValue0;
    uint32_t s_nCreatureLine;
    uint8_t s_aZero2[24];
    uint32_t s_anStageFlag[3];
    int32_t s_nServerNo;
    char s_szServerName[32];
    uint32_t s_bFriendListReceived;
    uint8_t s_aTicket[13];
    uint8_t s_aKeep2[3];
    uint8_t s_aZero3[12];
    uint8_t s_aKeep3[4];
    uint32_t s_nValue1;
    char s_aszIgnore[kIgnoreMax][13];
    uint8_t s_aKeep4[4];
    uint32_t s_nFriendCount;
    uint32_t s_nGuildCount;
    SFriend s_aFriend[kFriendMax];
    SFriend s_aGuild[kGuildMax];
    uint8_t s_aKeep5[20];
    uint32_t s_nStartFlagA;  // the first-entry flag of the server list
    uint32_t s_nLaunchMode;
    uint32_t s_bTicketValid;
    uint32_t s_nValue2;
    uint32_t s_nStartFlagB;
    SLogin s_Login;
    uint8_t s_aZero4[200 - sizeof(SLogin)];
    uint8_t s_aZero5[708];
    uint8_t s_aZero6[236];
    uint32_t s_nValue3;
  };

  CSessionData();

  // The start-up reset; pStore is the application's value store (may be null: slot
  // accessors then read 0 and write nothing).
  void Reset(CValueStore* pStore);

  // The fields as they stand (the screens read and fill them).
  SRecord& Record() { return m_Rec; }
  const SRecord& Record() const { return m_Rec; }

  // Copies a user ID of at most 12 characters into the launch or own ID.
  void SetLaunchUserId(const char* pId);
  void SetUserId(const char* pId);
  const char* GetLaunchUserId() const { return m_Rec.s_szLaunchUserId; }
  const char* GetUserId() const { return m_Rec.s_szUserId; }
  // Stores the 12-byte binary login ticket (it may hold zero bytes); pTicket null clears it.
  void SetLoginTicket(const uint8_t* pTicket);
  // The 12 ticket bytes.
  const uint8_t* GetLoginTicket() const { return m_Rec.s_aTicket; }

  // Chat macro i (0..7) as a 55-byte field, or null for another index.
  char* GetChatMacro(uint32_t i) { return i < kMacroCount ? m_Rec.s_aszChatMacro[i] : 0; }
  // Friend entry i (0..19), guild record i (0..99), ignore entry i (0..19); null outside.
  SFriend* GetFriend(uint32_t i) { return i < kFriendMax ? &m_Rec.s_aFriend[i] : 0; }
  const SFriend* GetFriend(uint32_t i) const { return i < kFriendMax ? &m_Rec.s_aFriend[i] : 0; }
  SFriend* GetGuild(uint32_t i) { return i < kGuildMax ? &m_Rec.s_aGuild[i] : 0; }
  char* GetIgnore(uint32_t i) { return i < kIgnoreMax ? m_Rec.s_aszIgnore[i] : 0; }
  uint32_t GetFriendCount() const { return m_Rec.s_nFriendCount; }

  // Battle statistics counter i (slot 150 + i, i = 0..49); outside: 0, no write.
  void SetStat(uint32_t i, int32_t v) { SetIn(150, 50, i, v); }
  int32_t GetStat(uint32_t i) const { return GetIn(150, 50, i); }
  // Slot groups 200 + i (i = 0..60), 261 + i (0..58), 320 + i (0..49), 370 + i (0..29).
  void SetGroup200(uint32_t i, int32_t v) { SetIn(200, 61, i, v); }
  int32_t GetGroup200(uint32_t i) const { return GetIn(200, 61, i); }
  void SetGroup261(uint32_t i, int32_t v) { SetIn(261, 59, i, v); }
  int32_t GetGroup261(uint32_t i) const { return GetIn(261, 59, i); }
  void SetGroup320(uint32_t i, int32_t v) { SetIn(320, 50, i, v); }
  int32_t GetGroup320(uint32_t i) const { return GetIn(320, 50, i); }
  void SetGroup370(uint32_t i, int32_t v) { SetIn(370, 30, i, v); }
  int32_t GetGroup370(uint32_t i) const { return GetIn(370, 30, i); }
  void SetSlot200(int32_t v) { SetIn(200, 1, 0, v); }
  int32_t GetSlot200() const { return GetIn(200, 1, 0); }
  void SetSlot201(int32_t v) { SetIn(201, 1, 0, v); }
  int32_t GetSlot201() const { return GetIn(201, 1, 0); }

  CValueStore* GetStore() const { return m_pStore; }

  SLogin& Login() { return m_Rec.s_Login; }
  const SLogin& Login() const { return m_Rec.s_Login; }
  // Set at start-up; cleared once the player picks the server the client is on.
  uint32_t IsFirstEntry() const { return m_Rec.s_nStartFlagA; }
  void SetFirstEntry(uint32_t b) { m_Rec.s_nStartFlagA = b; }
  // Zeroes the kept password with a wipe the compiler keeps.
  void WipePassword();

 private:
  void SetIn(uint32_t nBase, uint32_t nCount, uint32_t i, int32_t v);
  int32_t GetIn(uint32_t nBase, uint32_t nCount, uint32_t i) const;

  CValueStore* m_pStore;
  SRecord m_Rec;
};

#endif
