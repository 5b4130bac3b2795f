// The handlers of the chat commands: their checks, the requests they queue and their
// feedback lines.
#include <cstdio>
#include <cstring>

#include "ChatCommand.h"
#include "DbcsText.h"
#include "MsgLayout.h"
#include "NetRequests.h"
#include "RoomData.h"
#include "SessionData.h"

namespace {

const int32_t kCodePage = 949;

// CP949 texts; each line's text follows it as a comment.
const char* const g_apHelp[] = {
    "/H   /\xB5\xB5\xBF\xF2\xB8\xBB \xB4\xEB\xB1\xE2\xBD\xC7\xC0\xC7 \xB8\xED\xB7\xC9\xBE\xEE \xB8\xF1\xB7\xCF \xBA\xB8\xB1\xE2",  // /H   /도움말 대기실의 명령어 목록 보기
    "/GO  /\xC2\xFC\xBF\xA9   \xC6\xAF\xC1\xA4 \xB9\xE6\xB9\xF8\xC8\xA3\xB7\xCE \xC0\xCC\xB5\xBF\xC7\xCF\xB1\xE2 (\xBF\xB9 : /GO 140)",  // /GO  /참여   특정 방번호로 이동하기 (예 : /GO 140)
    "/BAN /\xC5\xF0\xC0\xE5   \xB0\xAD\xC5\xF0\xB1\xE2\xB4\xC9\xC0\xBB 5 \xB9\xF8 \xBB\xE7\xBF\xEB\xC7\xD2 \xBC\xF6 \xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9. (\xB9\xE6\xC0\xE5\xC0\xCF \xB0\xE6\xBF\xEC\xB8\xB8)",  // /BAN /퇴장   강퇴기능을 5 번 사용할 수 있습니다. (방장일 경우만)
    "/W   /\xB1\xD3\xB8\xBB   \xC7\xD8\xB4\xE7 \xBE\xC6\xC0\xCC\xB5\xF0\xBF\xA1\xB0\xD4 \xB1\xD3\xB8\xBB\xC0\xBB \xBA\xB8\xB3\xBB\xB1\xE2 (\xBF\xB9: /w \xC4\xF5\xB8\xA3\xBA\xA7)",  // /W   /귓말   해당 아이디에게 귓말을 보내기 (예: /w 쿼르벨)
    "/EX  /\xC2\xF7\xB4\xDC   \xC6\xAF\xC1\xA4 \xBE\xC6\xC0\xCC\xB5\xF0\xC0\xC7 \xB1\xD3\xB8\xBB \xC2\xF7\xB4\xDC \xC7\xCF\xB1\xE2 (\xBF\xB9 : /EX \xC4\xF5\xB8\xA3\xBA\xA7)",  // /EX  /차단   특정 아이디의 귓말 차단 하기 (예 : /EX 쿼르벨)
    "\xC7\xD8\xB4\xE7 \xBE\xC6\xC0\xCC\xB5\xF0\xC0\xC7 \xB1\xD3\xB8\xBB\xC0\xBB \xB4\xD9\xBD\xC3 \xBA\xB8\xB0\xED\xBD\xCD\xC0\xB8\xBD\xC3\xB8\xE9 /EX \xBE\xC6\xC0\xCC\xB5\xF0\xB8\xA6 \xC7\xD1\xB9\xF8 \xB4\xF5 \xC0\xD4\xB7\xC2",  // 해당 아이디의 귓말을 다시 보고싶으시면 /EX 아이디를 한번 더 입력
    "/EXLIST  /\xC2\xF7\xB4\xDC\xB8\xED\xB4\xDC  /EX \xB7\xCE \xC2\xF7\xB4\xDC\xC7\xD1 \xBE\xC6\xC0\xCC\xB5\xF0 \xB8\xF1\xB7\xCF \xBA\xB8\xB1\xE2",  // /EXLIST  /차단명단  /EX 로 차단한 아이디 목록 보기
    "/F   /\xBE\xEE\xB5\xF0   \xC7\xD8\xB4\xE7 \xBE\xC6\xC0\xCC\xB5\xF0\xB0\xA1 \xC0\xD6\xB4\xC2 \xC0\xA7\xC4\xA1 \xC3\xA3\xB1\xE2. (\xBF\xB9 : /F \xC4\xF5\xB8\xA3\xBA\xA7)",  // /F   /어디   해당 아이디가 있는 위치 찾기. (예 : /F 쿼르벨)
    "/KEY /\xB4\xDC\xC3\xE0\xC5\xB0 \xB0\xD4\xC0\xD3 \xBB\xE7\xBF\xEB \xB4\xDC\xC3\xE0\xC5\xB0 \xB8\xF1\xB7\xCF \xBA\xB8\xB1\xE2",  // /KEY /단축키 게임 사용 단축키 목록 보기
};
const char* const g_apKeys[] = {
    "F3       \xC0\xCF\xB9\xDD\xB9\xAB\xB1\xE2\xB8\xA6 \xBC\xB1\xC5\xC3\xC7\xD5\xB4\xCF\xB4\xD9.",  // F3       일반무기를 선택합니다.
    "F4       \xC6\xAF\xBC\xF6\xB9\xAB\xB1\xE2\xB8\xA6 \xBC\xB1\xC5\xC3\xC7\xD5\xB4\xCF\xB4\xD9.",  // F4       특수무기를 선택합니다.
    "F5       \xC0\xDA\xBD\xC5\xC0\xC7 \xC5\xCF\xC0\xBB \xB3\xD1\xB1\xE9\xB4\xCF\xB4\xD9.",  // F5       자신의 턴을 넘깁니다.
    "F7       \xC0\xFC\xC3\xBC \xB4\xEB\xC8\xAD\xB8\xF0\xB5\xE5\xB8\xA6 \xBC\xB1\xC5\xC3\xC7\xD5\xB4\xCF\xB4\xD9.",  // F7       전체 대화모드를 선택합니다.
    "F8       \xC6\xC0 \xB4\xEB\xC8\xAD\xB8\xF0\xB5\xE5\xB8\xA6 \xBC\xB1\xC5\xC3\xC7\xD5\xB4\xCF\xB4\xD9.",  // F8       팀 대화모드를 선택합니다.
    "F(9~12)  \xBE\xC6\xC0\xCC\xC5\xDB\xC0\xBB \xBB\xE7\xBF\xEB\xC7\xD5\xB4\xCF\xB4\xD9.",  // F(9~12)  아이템을 사용합니다.
    "ALT      \xC0\xDA\xBD\xC5\xC0\xC7 \xC4\xB3\xB8\xAF\xC5\xCD\xB0\xA1 \xBA\xB8\xC0\xCC\xB5\xB5\xB7\xCF \xC8\xAD\xB8\xE9\xC0\xCC \xC0\xCC\xB5\xBF\xC7\xD5\xB4\xCF\xB4\xD9.",  // ALT      자신의 캐릭터가 보이도록 화면이 이동합니다.
};
const char* const kUnrecognised = "\xBE\xCB\xBC\xF6 \xBE\xF8\xB4\xC2 \xB8\xED\xB7\xC9\xBE\xEE\xC0\xD4\xB4\xCF\xB4\xD9.";  // 알수 없는 명령어입니다.
const char* const kIgnoreFull = "\xB4\xF5\xC0\xCC\xBB\xF3 \xC0\xFA\xC0\xE5\xC7\xD2 \xB0\xF8\xB0\xA3\xC0\xCC \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";  // 더이상 저장할 공간이 없습니다.
const char* const kFinding = "\xB4\xD4\xC0\xBB \xC3\xA3\xB0\xED \xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9.";  // 님을 찾고 있습니다.
const char* const kNoNotice = "\xC0\xD4\xB7\xC2\xB5\xC8 \xB1\xDB\xC0\xCC \xBE\xF8\xC0\xBD";  // 입력된 글이 없음
const char* const kFindId = "\xC3\xA3\xB4\xC2 \xBB\xE7\xBF\xEB\xC0\xDA ID : ";  // 찾는 사용자 ID :

int32_t Len(const char* p) { return static_cast<int32_t>(std::strlen(p)); }

// A copy of at most nMax bytes of pText that never ends in half a character.
void CopyWhole(char* pDst, int32_t nSize, const char* pText, int32_t nMax) {
  DbcsText::CopyBounded(pDst, nSize, pText, DbcsText::Length(pText, nMax), kCodePage);
}

// The slot's user name at the start of its record (13 bytes) and its occupied flag (the
// 32-bit flag before the slot records).
bool SlotHolds(const CRoomData& room, uint32_t i, const char* pName) {
  const CRoomData::SSlot* pSlot = room.GetSlot(i);
  if (pSlot == 0) return false;
  const char* pSlotName = reinterpret_cast<const char*>(pSlot->s_aScreen0);
  const int32_t n = DbcsText::Length(pSlotName, static_cast<int32_t>(kIdWidth));
  return n == Len(pName) && std::memcmp(pSlotName, pName, static_cast<size_t>(n)) == 0;
}

bool SlotOccupied(CRoomData& room, uint32_t i) { return i < CRoomData::kSlotCount && room.GetData()->s_anWordA[i] != 0; }

}  // namespace

int32_t CChatCommand::OnUnrecognised(const char*) {
  Feedback(kUnrecognised);
  return 1;
}

int32_t CChatCommand::OnHelp(const char*) {
  for (const char* p : g_apHelp) Feedback(p);
  return 1;
}

int32_t CChatCommand::OnKeyHelp(const char*) {
  for (const char* p : g_apKeys) Feedback(p);
  return 1;
}

int32_t CChatCommand::OnBan(const char* pLine) {
  if (SceneKind() != kSceneRoom || m_pRoom == 0 || m_pNet == 0 || m_pSession == 0) return 0;
  char szName[kBufSize];
  GetArgs(szName, pLine);
  if (szName[0] == 0 || std::strcmp(szName, m_pSession->GetUserId()) == 0) return 0;
  for (uint32_t i = 0; i < CRoomData::kSlotCount; ++i)
    if (SlotOccupied(*m_pRoom, i) && SlotHolds(*m_pRoom, i, szName))
      return m_pNet->ReqKick(static_cast<uint8_t>(i)) == 0 ? 1 : 0;
  return 0;
}

int32_t CChatCommand::OnGo(const char* pLine) {
  if (SceneKind() != kSceneWaitingRoom || m_pNet == 0) return 0;
  char szArgs[kBufSize];
  GetArgs(szArgs, pLine);
  const int64_t n = int64_t(Number(szArgs, kBufSize)) - 1;
  if (1 <= n && n <= 4999)
    m_pNet->ReqMoveTo(0, 1, static_cast<uint16_t>(n));
  else
    m_pNet->ReqMove(0);
  return 1;
}

int32_t CChatCommand::OnWhisper(const char* pLine) {
  if (m_pNet == 0) return 0;
  char szName[kBufSize], szText[kBufSize];
  GetFirstArg(szName, pLine);
  SplitArgs(szText, pLine);
  // A longer name is no user ID: cut to its field it would whisper to someone else.
  if (szName[0] == 0 || szText[0] == 0 || Len(szName) > kIdMax) return 0;
  char szSend[ChatRec::kTextWidth];
  CopyWhole(szSend, sizeof(szSend), szText, kBufSize);
  return m_pNet->ReqWhisper(szName, szSend, 0) == 0 ? 1 : 0;
}

int32_t CChatCommand::OnIgnore(const char* pLine) {
  if (m_pNet == 0 || m_pSession == 0) return 0;
  char szName[kBufSize];
  GetFirstArg(szName, pLine);
  const int32_t nLen = Len(szName);
  if (nLen < 3 || nLen > kIdMax) return 0;
  for (uint32_t i = 0; i < CSessionData::kIgnoreMax; ++i) {
    char* pEntry = m_pSession->GetIgnore(i);
    if (DbcsText::Length(pEntry, static_cast<int32_t>(kIdWidth)) == nLen && std::memcmp(pEntry, szName, static_cast<size_t>(nLen)) == 0) {
      m_pNet->ReqIgnore(szName, i, 0);
      std::memset(pEntry, 0, kIdWidth);
      OnIgnoreList(pLine);
      return 1;
    }
  }
  for (uint32_t i = 0; i < CSessionData::kIgnoreMax; ++i) {
    char* pEntry = m_pSession->GetIgnore(i);
    if (pEntry[0] != 0) continue;
    std::memset(pEntry, 0, kIdWidth);
    std::memcpy(pEntry, szName, static_cast<size_t>(nLen));
    OnIgnoreList(pLine);
    m_pNet->ReqIgnore(szName, i, 1);
    return 1;
  }
  Feedback(kIgnoreFull);
  return 0;
}

int32_t CChatCommand::OnIgnoreList(const char*) {
  if (m_pChatList == 0 || m_pSession == 0) return 0;
  for (uint32_t nRow = 0; nRow < CSessionData::kIgnoreMax / 4; ++nRow) {
    char szLine[kBufSize];
    int32_t nAt = 0;
    for (uint32_t k = 0; k < 4; ++k) {
      char szEntry[kIdWidth];
      CopyWhole(szEntry, static_cast<int32_t>(sizeof(szEntry)), m_pSession->GetIgnore(nRow * 4 + k), kIdMax);
      nAt += std::snprintf(szLine + nAt, sizeof(szLine) - static_cast<size_t>(nAt), "[%-12s] ", szEntry);
    }
    Feedback(szLine);
  }
  return 1;
}

int32_t CChatCommand::OnFind(const char* pLine) {
  if (m_pNet == 0) return 0;
  char szName[kBufSize];
  GetFirstArg(szName, pLine);
  const int32_t nLen = Len(szName);
  if (nLen < 2 || nLen > kIdMax) return 0;
  const int nSent = m_pNet->ReqFindUser(szName, 0);
  char szLine[kBufSize];
  std::snprintf(szLine, sizeof(szLine), "\"%s\"%s", szName, kFinding);
  Feedback(szLine);
  return nSent == 0 ? 1 : 0;
}

int32_t CChatCommand::OnBanNumber(const char* pLine) {
  if (m_pNet == 0) return 1;
  char szArgs[kBufSize];
  GetArgs(szArgs, pLine);
  const int32_t n = Number(szArgs, kBufSize);
  m_pNet->ReqKick(static_cast<uint8_t>(n < 0 || n > 255 ? 255 : n));  // the request refuses slots past 7
  return 1;
}

int32_t CChatCommand::OnNoticeClear(const char*) {
  for (int32_t k = 0; k < kNoticeCount; ++k) m_aszNotice[k][0] = 0;
  return 1;
}

int32_t CChatCommand::OnNoticeSave(const char* pLine) {
  if (m_pChatList == 0) return 0;
  char szFirst[kBufSize], szRest[kBufSize];
  GetFirstArg(szFirst, pLine);
  SplitArgs(szRest, pLine);
  const int64_t k = int64_t(Number(szFirst, kBufSize)) - 1;
  int32_t bSaved = 0;
  if (0 <= k && k < kNoticeCount && szRest[0] != 0) {
    CopyWhole(m_aszNotice[k], kNoticeSize, szRest, kBufSize);
    bSaved = 1;
  }
  for (int32_t n = 0; n < kNoticeCount; ++n) {
    char szLine[kBufSize];
    std::snprintf(szLine, sizeof(szLine), "%d. %s", n + 1, m_aszNotice[n][0] != 0 ? m_aszNotice[n] : kNoNotice);
    Feedback(szLine);
  }
  return bSaved;
}

int32_t CChatCommand::OnNoticeSend(const char*) {
  if (m_pNet == 0) return 1;
  // Each text goes into a 37-byte field: cut there at a character boundary.
  char aszSend[kNoticeCount][37];
  for (int32_t k = 0; k < kNoticeCount; ++k) CopyWhole(aszSend[k], sizeof(aszSend[k]), m_aszNotice[k], kNoticeSize);
  m_pNet->ReqOpNotice(aszSend[0], aszSend[1], aszSend[2], aszSend[3]);
  return 1;
}

int32_t CChatCommand::OnKillUser(const char* pLine) {
  if (m_pNet == 0) return 1;
  char szId[kBufSize];
  GetFirstArg(szId, pLine);
  if (Len(szId) > kIdMax) return 0;  // cut to its field it would name another user
  m_pNet->ReqOpDisconnect(szId);
  return 1;
}

int32_t CChatCommand::OnServerStatus(const char*) {
  if (m_pNet != 0) m_pNet->ReqServerStatus();
  return 1;
}

int32_t CChatCommand::OnBlock(const char* pLine) {
  if (m_pNet == 0) return 0;
  char szId[kBufSize], szDate[kBufSize];
  GetFirstArg(szId, pLine);
  SplitArgs(szDate, pLine);
  if (Len(szId) > kIdMax || Len(szDate) < 8) return 0;
  int32_t nYear = Number(szDate, 4), nMonth = Number(szDate + 4, 2), nDay = Number(szDate + 6, 2);
  // Also the date written with dashes, "2003-02-30".
  if (Len(szDate) >= 10 && szDate[4] == '-' && szDate[7] == '-') {
    nMonth = Number(szDate + 5, 2);
    nDay = Number(szDate + 8, 2);
  }
  if (nYear <= 2002 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31) return 0;
  const int nSent = m_pNet->ReqOpBlock(szId, 1, static_cast<uint32_t>(nYear), static_cast<uint32_t>(nMonth),
                                       static_cast<uint32_t>(nDay));
  char szLine[kBufSize];
  std::snprintf(szLine, sizeof(szLine), "Block : ID - %s, Day - %d / %d / %d", szId, nYear, nMonth, nDay);
  Feedback(szLine);
  return nSent == 0 ? 1 : 0;
}

int32_t CChatCommand::OnBlockCancel(const char* pLine) {
  char szId[kBufSize];
  if (!TakeId(pLine, szId)) return 0;
  return Sent(m_pNet->ReqOpBlock(szId, 0, 0, 0, 0), "Block Cancel : ID - ", szId);
}

int32_t CChatCommand::OnBlockHistory(const char* pLine) {
  char szId[kBufSize];
  if (!TakeId(pLine, szId)) return 0;
  return Sent(m_pNet->ReqOpFindId(szId), kFindId, szId);
}

bool CChatCommand::TakeId(const char* pLine, char* pId) const {
  GetFirstArg(pId, pLine);
  return m_pNet != 0 && pId[0] != 0 && Len(pId) <= kIdMax;
}

int32_t CChatCommand::Sent(int nResult, const char* pText, const char* pId) {
  char szLine[kBufSize];
  std::snprintf(szLine, sizeof(szLine), "%s%s", pText, pId);
  Feedback(szLine);
  return nResult == 0 ? 1 : 0;
}
