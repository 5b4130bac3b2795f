/*
 * Turns a typed chat line into a command code and runs the matching handler. Run calls through a
 * member pointer that the constructor, Init and SetOperator set to RunUser or RunOperator; both
 * classify the first word against the tables and switch on its code. The handlers cut their
 * arguments out of the same line with GetArgs, GetFirstArg and SplitArgs, which copy through
 * CopyOut and so share one size limit and one character-boundary rule.
 */
#include "ChatCommand.h"

#include <climits>
#include <cstring>

#include "ChatLines.h"
#include "DbcsText.h"

namespace {

const int32_t kCodePage = 949;

// A word and its code. The codes must match CChatCommand::ECode, because the dispatch switches
// test those names; an English word and its Hangul twin share one code.
struct SCommandWord {
  const char* s_pWord;
  int32_t s_nCode;
};

// In the order they are compared; the Hangul twins follow the English words (CP949).
const SCommandWord g_aUserWords[] = {
    {"h", 2}, {"ban", 3}, {"go", 4}, {"w", 5}, {"ex", 6}, {"exlist", 7}, {"f", 8}, {"key", 9},
    {"\xB5\xB5\xBF\xF2\xB8\xBB", 2},                  // 도움말
    {"\xC5\xF0\xC0\xE5", 3},                          // 퇴장
    {"\xC2\xFC\xBF\xA9", 4},                          // 참여
    {"\xB1\xD3\xB8\xBB", 5},                          // 귓말
    {"\xC2\xF7\xB4\xDC", 6},                          // 차단
    {"\xC2\xF7\xB4\xDC\xB8\xED\xB4\xDC", 7},          // 차단명단
    {"\xBE\xEE\xB5\xF0", 8},                          // 어디
    {"\xB4\xDC\xC3\xE0\xC5\xB0", 9},                  // 단축키
};
// Searched after the user words and only with the operator flag set, so a word present in both
// tables always takes its user meaning.
const SCommandWord g_aOperatorWords[] = {
    {"bannum", 100}, {"allclear", 101}, {"allsave", 102}, {"allsend", 103}, {"killuser", 104}, {"status", 105},
    {"evolution", 106}, {"black", 107}, {"block", 108}, {"blockcancel", 109}, {"blockhistory", 110},
    {"\xB0\xAD\xC5\xF0\xB9\xF8\xC8\xA3", 100},         // 강퇴번호
    {"\xB0\xF8\xC1\xF6\xC1\xF6\xBF\xEC\xB1\xE2", 101},  // 공지지우기
    {"\xB0\xF8\xC1\xF6\xC0\xFA\xC0\xE5", 102},         // 공지저장
    {"\xB0\xF8\xC1\xF6\xC0\xFC\xBC\xDB", 103},         // 공지전송
    {"\xC1\xA2\xBC\xD3\xC7\xD8\xC1\xA6", 104},         // 접속해제
    {"\xBC\xAD\xB9\xF6\xBB\xF3\xC5\xC2", 105},         // 서버상태
    {"\xC1\xF8\xC8\xAD", 106},                         // 진화
    {"\xBA\xED\xB7\xA2", 107},                         // 블랙
    {"\xC3\xB3\xB9\xFA", 108},                         // 처벌
    {"\xC3\xB3\xB9\xFA\xC7\xD8\xC1\xA6", 109},         // 처벌해제
    {"\xC3\xB3\xB9\xFA\xB3\xBB\xBF\xEB", 110},         // 처벌내용
};

// pOut (CChatCommand::kBufSize) = pText[0..nLen) cut at a character boundary.
void CopyOut(char* pOut, const char* pText, size_t nLen) {
  // Clamping before the cast keeps a huge size_t from becoming a negative length.
  const int32_t n = nLen > CChatCommand::kBufSize ? CChatCommand::kBufSize : static_cast<int32_t>(nLen);
  DbcsText::CopyBounded(pOut, CChatCommand::kBufSize, pText, DbcsText::Whole(pText, n, kCodePage), kCodePage);
}

// The CP949 letters A-Z at character starts to lower case; trail bytes are left alone.
void LowerAscii(char* p) {
  const int32_t nLen = static_cast<int32_t>(std::strlen(p));
  for (int32_t i = 0; i < nLen;) {
    // A CP949 trail byte can have the value of a letter A-Z, so stepping byte by byte would turn
    // one Hangul character into another.
    const int32_t n = DbcsText::CharBytes(p, nLen, i, kCodePage);
    if (n == 1 && p[i] >= 'A' && p[i] <= 'Z') p[i] = static_cast<char>(p[i] - 'A' + 'a');
    i += n;
  }
}

}  // namespace

CChatCommand::CChatCommand()
    : m_pChatList(0), m_pNet(0), m_pSession(0), m_pRoom(0), m_bOperator(0), m_pScene(0),
      m_pfnDispatch(&CChatCommand::RunUser) {
  std::memset(m_szWord, 0, sizeof(m_szWord));
  for (int32_t k = 0; k < kNoticeCount; ++k) m_aszNotice[k][0] = 0;
}

int CChatCommand::Init(CNetRequests* pNet, CSessionData* pSession, CRoomData* pRoom, const IChatSceneSource* pScene) {
  if (pNet == 0 || pSession == 0 || pRoom == 0 || pScene == 0) return 0;
  m_pNet = pNet;
  m_pSession = pSession;
  m_pRoom = pRoom;
  m_pScene = pScene;
  // SetOperator may have run before Init, so the dispatcher follows the stored flag.
  m_pfnDispatch = m_bOperator ? &CChatCommand::RunOperator : &CChatCommand::RunUser;
  return 1;
}

void CChatCommand::SetOperator(int32_t bOperator) {
  m_bOperator = bOperator != 0 ? 1 : 0;
  m_pfnDispatch = m_bOperator ? &CChatCommand::RunOperator : &CChatCommand::RunUser;
}

// "/BAN bob" leaves "ban" in m_szWord and returns 3. Each call overwrites the word buffer.
int32_t CChatCommand::ClassifyWord(const char* pLine) {
  m_szWord[0] = 0;
  if (pLine == 0 || pLine[0] != '/') return eNotCommand;
  const char* pWord = pLine + 1;
  CopyOut(m_szWord, pWord, std::strcspn(pWord, " "));
  if (m_szWord[0] == 0) return eNotCommand;
  LowerAscii(m_szWord);
  for (const SCommandWord& w : g_aUserWords)
    if (std::strcmp(m_szWord, w.s_pWord) == 0) return w.s_nCode;
  // Without the flag, "/status" ends as eUnrecognised and is answered like a mistyped word.
  if (m_bOperator)
    for (const SCommandWord& w : g_aOperatorWords)
      if (std::strcmp(m_szWord, w.s_pWord) == 0) return w.s_nCode;
  return eUnrecognised;
}

void CChatCommand::GetArgs(char* pOut, const char* pLine) {
  pOut[0] = 0;
  if (pLine == 0 || pLine[0] != '/') return;
  const char* pSpace = std::strchr(pLine, ' ');
  if (pSpace == 0 || pSpace[1] == 0 || pSpace[1] == ' ') return;
  CopyOut(pOut, pSpace + 1, std::strlen(pSpace + 1));
}

void CChatCommand::GetFirstArg(char* pOut, const char* pLine) {
  char szArgs[kBufSize];
  GetArgs(szArgs, pLine);
  CopyOut(pOut, szArgs, std::strcspn(szArgs, " "));
}

// For "/w bob hi there", GetArgs gives "bob hi there", GetFirstArg "bob" and this "hi there".
void CChatCommand::SplitArgs(char* pOut, const char* pLine) {
  char szArgs[kBufSize];
  GetArgs(szArgs, pLine);
  pOut[0] = 0;
  const char* pSpace = std::strchr(szArgs, ' ');
  if (pSpace == 0 || pSpace[1] == 0 || pSpace[1] == ' ') return;
  CopyOut(pOut, pSpace + 1, std::strlen(pSpace + 1));
}

// Reads at most nMax bytes, stopping at the first non-digit, so a terminator ends it early and
// text without digits gives 0. The limit lets OnBlock take 2003, 2 and 30 out of "20030230".
int32_t CChatCommand::Number(const char* pText, int32_t nMax) {
  int32_t i = 0;
  while (i < nMax && (pText[i] == ' ' || (pText[i] >= '\t' && pText[i] <= '\r'))) ++i;
  bool bMinus = false;
  if (i < nMax && (pText[i] == '-' || pText[i] == '+')) bMinus = pText[i++] == '-';
  int64_t v = 0;
  for (; i < nMax && pText[i] >= '0' && pText[i] <= '9'; ++i) {
    v = v * 10 + (pText[i] - '0');
    // The cap is one above INT32_MAX so that a negated value can still reach INT32_MIN; a positive
    // one is trimmed below.
    if (v > int64_t(INT32_MAX) + 1) v = int64_t(INT32_MAX) + 1;  // held, not wrapped
  }
  if (bMinus) v = -v;
  if (v > INT32_MAX) v = INT32_MAX;
  return static_cast<int32_t>(v);
}

int32_t CChatCommand::Run(const char* pLine) { return (this->*m_pfnDispatch)(pLine); }

int32_t CChatCommand::RunUser(const char* pLine) {
  switch (ClassifyWord(pLine)) {
    case eUnrecognised: OnUnrecognised(pLine); return 1;
    case eHelp: OnHelp(pLine); return 1;
    case eBan: return OnBan(pLine);
    case eGo: return OnGo(pLine);
    case eWhisper: return OnWhisper(pLine);
    case eIgnore: return OnIgnore(pLine);
    case eIgnoreList: return OnIgnoreList(pLine);
    case eFind: return OnFind(pLine);
    case eKeyHelp: OnKeyHelp(pLine); return 1;
    // Operator codes also land here, and the 1 lets RunOperator go on to its own switch.
    default: return 1;
  }
}

int32_t CChatCommand::RunOperator(const char* pLine) {
  // A user command that was refused ends here with 0. One that succeeded is classified again below
  // and falls to the default, so it runs only once.
  if (RunUser(pLine) == 0) return 0;
  switch (ClassifyWord(pLine)) {
    case eBanNumber: return OnBanNumber(pLine);
    case eNoticeClear: return OnNoticeClear(pLine);
    case eNoticeSave: return OnNoticeSave(pLine);
    case eNoticeSend: return OnNoticeSend(pLine);
    case eKillUser: return OnKillUser(pLine);
    case eServerStatus: return OnServerStatus(pLine);
    case eBlock: return OnBlock(pLine);
    case eBlockCancel: return OnBlockCancel(pLine);
    case eBlockHistory: return OnBlockHistory(pLine);
    default: return 1;  // 106 and 107 have no handler
  }
}

void CChatCommand::Feedback(const char* pText) {
  if (m_pChatList != 0) m_pChatList->AddLine(pText, kFeedbackColour);
}
