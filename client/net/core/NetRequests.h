// Builders of every client request: one function per request fills the message's body
// behind the payload head, as long as the message table says, and hands the payload to
// the sender (the network thread).
// Base of the network manager; called on the main thread. The sender is not owned;
// set it before the first request. Texts are NUL-terminated and cut to their fields.
#ifndef Q7_NET_NETREQUESTS_H
#define Q7_NET_NETREQUESTS_H

#include <cstdint>

#include "NetRecords.h"
#include "PacketTable.h"
#include "RelayRecord.h"
#include "RoomData.h"

class CSessionData;

// Where built payloads go.
class INetSender {
 public:
  virtual ~INetSender() {}
  // Queues a payload for sending (copied before the call returns); 0 when queued.
  virtual uint32_t SendPayload(const uint8_t* pPayload, uint32_t nLen) = 0;
  // A consistent copy of the user's identity block, which the network thread writes
  // (all zero before login); called on the main thread.
  virtual SPeerInfo GetIdentity() = 0;
};

class CNetRequests {
 public:
  CNetRequests();
  virtual ~CNetRequests();

  // Installs the sender (null: every request fails).
  void SetSender(INetSender* pSender) { m_pSender = pSender; }
  // The send core: queues the payload; non-zero (after ShowRequestError) when it failed.
  int Send(const uint8_t* pPayload, uint32_t nLen);
  // The user ID of the last login request.
  const char* GetLoginUserId() const { return m_szUserId; }

  // Server list (datagram 1): straight to the sender, no error box; the sender's result.
  uint32_t ReqServerList();
  // Login 3: kind 0 typed password; kinds 1 and 2 carry the 12-byte binary ticket in
  // pPassword; any other kind is sent as 1 with pPassword as text.
  int ReqLogin(const char* pId, const char* pPassword, uint32_t nMajor, uint32_t nMinor, uint8_t nKind);
  // Friend list 46 (kind 0) with the friends of the login reply at the read index; an
  // empty list when no login reply is there.
  int ReqFriendListFromLogin();
  // Friend list 46 (kind 1) with the session's friends.
  int ReqFriendList(const CSessionData& session);
  int ReqFriendState(uint32_t nIndex, const char* pName, int bSwitch);
  int ReqNoticeText();
  // Chat 34; an empty text (or a negative emoticon) sends nothing and returns 0.
  int ReqChat(const char* pText, uint8_t nOption, int nIgnored);
  int ReqWhisper(const char* pTarget, const char* pText, uint8_t nOption);
  int ReqChatBattle(int nIgnored, const char* pText, uint8_t nOption);
  int ReqEmoticon(uint8_t nOption, int32_t nEmoticon);
  int ReqEmoticonTo(int nIgnored, uint8_t nOption, int32_t nEmoticon);
  int ReqMemo(const char* pTarget, const char* pText);
  int ReqMemoReply(const char* pTarget, const char* pText);
  int ReqTeam(int bSwitch);
  int ReqRoomUserList();
  int ReqKick(uint8_t nSlot);
  int ReqCreateRoom(const char* pTitle, const char* pPassword, int bSwitchA, int bSwitchB, uint32_t nCount,
                    uint8_t nMode, uint32_t nValue);
  int ReqMove(int bSwitch);
  int ReqMoveTo(int bSwitch, int bByNumber, uint16_t nRoom);
  int ReqRoomList();
  int ReqRoomPassword(uint16_t nValue);
  int ReqRoomOption(uint8_t nValue);
  int ReqReady(uint8_t nSlot);
  int ReqBattleItem();
  // Map choice 80 with the occupied flag and signed byte of the eight slot records.
  int ReqSelectMap(uint8_t nMap, const CRoomData::SSlot* pSlots);
  int ReqRoomSetting(uint32_t nValue);
  int ReqTurnEnd(uint16_t a, uint16_t b, uint16_t c, uint16_t d);
  int ReqBattleReport(uint16_t a, uint16_t b, uint16_t c, uint16_t d);
  int ReqLevelInfo(uint32_t nValue);
  int ReqResult(uint32_t a, uint32_t b, uint32_t c);
  int ReqRelay0(const CRelayRecord0& rec);
  int ReqRelay2(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
  int ReqRelay3(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6);
  int ReqRelay4(int32_t a1, int32_t a2, int32_t a3, int32_t a4);
  int ReqRelay5(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
  int ReqRelay7(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7);
  int ReqRelay8(int32_t a1, int32_t a2, int32_t a3, int32_t a4);
  int ReqRelay9(int32_t a1, int32_t a2);
  int ReqShop();
  // Options 41; pMacros holds eight macro texts 55 bytes apart (null: empty macros).
  int ReqSaveOption(uint8_t nOption, const char* pMacros, int bSwitch1, int bSwitch2, uint32_t nValueA,
                    int bSwitch3, uint32_t nValueB);
  int ReqSoundOption(int bSwitch1, int bSwitch2, uint32_t nValueA, int bSwitch3, uint32_t nValueB);
  // Purchase 52; each list holds four item numbers (null: none).
  int ReqBuyItem(uint32_t nValue1, uint32_t nValue2, const uint32_t* pFirst, const uint32_t* pSecond);
  int ReqExit();
  int ReqQuit(const char* pId, uint32_t nValue);
  int ReqNoticeList(uint32_t nPage);
  int ReqNoticeBoard();
  int ReqNoticeRead(uint32_t nArticle);
  int ReqNoticeWrite(const char* pTitle, const char* pText);
  int ReqNoticeDelete(uint32_t nArticle, const char* pTitle, const char* pText);
  int ReqNoticeEdit(uint32_t nArticle, const char* pTitle, const char* pText);
  int ReqNoticePost(uint32_t nArticle);
  int ReqRanking(uint8_t nKind);
  int ReqRankingPage(uint8_t nKind, int bForward, uint32_t nPage);
  int ReqRankingFind(uint8_t nKind, const char* pName);
  int ReqUseItem(uint8_t nItem, uint8_t b, uint8_t c);
  int ReqUseItemAt(uint8_t nItem, uint8_t b, uint8_t c, uint16_t x, uint16_t y);
  int ReqOpNotice(const char* pLine1, const char* pLine2, const char* pLine3, const char* pLine4);
  int ReqOpDisconnect(const char* pId);
  int ReqIgnore(const char* pName, uint32_t nIndex, int bWithName);
  int ReqFindUser(const char* pName, int bSwitch);
  int ReqServerStatus();
  int ReqNickname(const char* pNickname);
  int ReqTicker();
  int ReqOpBlock(const char* pId, uint8_t nAction, uint32_t x, uint32_t y, uint32_t z);
  int ReqOpFindId(const char* pId);

 protected:
  // Reports a request that could not be queued (the manager shows a box).
  virtual void ShowRequestError() {}
  // The message at the receive ring's read index; false when there is none.
  virtual bool PeekMsg(uint32_t& nId, const uint8_t*& pData, uint32_t& nLen) const;

 private:
  int SendEmpty(EMsgId eId);
  int SendU32(EMsgId eId, uint32_t nValue);
  int SendName(EMsgId eId, const char* pName);
  int SendChat(uint8_t nRoute, const char* pText, const char* pTarget, int32_t nEmoticon, uint8_t nOption);
  int SendFourU16(EMsgId eId, uint16_t a, uint16_t b, uint16_t c, uint16_t d);
  int SendRelay(const int32_t* pFields, uint32_t nCount, uint32_t nSubKind);
  int SendNotice(uint8_t nMode, uint32_t nArticle, const char* pTitle, const char* pText);
  int SendRanking(uint8_t nMode, uint8_t nKind, uint32_t nPage, const char* pName);
  int SendUseItem(uint8_t nVariant, uint8_t nItem, uint8_t b, uint8_t c, uint16_t x, uint16_t y);
  int SendFriendList(uint8_t nKind, uint32_t nCount, const char* const* apNames, uint32_t nNameWidth);
  SPeerInfo Identity() const;

  INetSender* m_pSender;
  char m_szUserId[13];

  CNetRequests(const CNetRequests&);
  CNetRequests& operator=(const CNetRequests&);
};

#endif
