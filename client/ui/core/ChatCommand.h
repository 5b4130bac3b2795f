// CChatCommand: the slash commands of every chat input: classifies a line's first word
// (the user words, and the operator words for an operator account), runs its handler,
// which queues a request through the network manager's request functions and writes
// feedback into the current screen's chat list. The application owns one (main thread):
// Init, SetOperator at login, SetChatList per screen, Run for each typed command line.
#ifndef Q7_UI_CORE_CHATCOMMAND_H
#define Q7_UI_CORE_CHATCOMMAND_H

#include <cstdint>

class CChatLines;
class CNetRequests;
class CRoomData;
class CSessionData;

// Where the commands read the application's current scene kind (CApp::m_nSceneKind).
class IChatSceneSource {
 public:
  virtual ~IChatSceneSource() {}
  virtual int32_t CurrentSceneKind() const = 0;
};

class CChatCommand {
 public:
  enum ECode {
    eNotCommand = 0, eUnrecognised = 1, eHelp = 2, eBan = 3, eGo = 4, eWhisper = 5, eIgnore = 6, eIgnoreList = 7,
    eFind = 8, eKeyHelp = 9, eBanNumber = 100, eNoticeClear = 101, eNoticeSave = 102, eNoticeSend = 103,
    eKillUser = 104, eServerStatus = 105, eEvolution = 106, eBlack = 107, eBlock = 108, eBlockCancel = 109,
    eBlockHistory = 110
  };
  static const int32_t kBufSize = 256;     // every out buffer of the parsers
  static const int32_t kNoticeCount = 4;
  static const int32_t kNoticeSize = 50;   // 49 bytes and the terminator
  static const int32_t kIdMax = 12;        // bytes of a user ID
  static const uint32_t kFeedbackColour = 0x00FF00;
  static const int32_t kSceneWaitingRoom = 6;
  static const int32_t kSceneRoom = 7;

  CChatCommand();

  // The application's request functions, session data, room record and scene kind; the user
  // dispatcher. 1, or 0 (nothing kept) when one is missing.
  int Init(CNetRequests* pNet, CSessionData* pSession, CRoomData* pRoom, const IChatSceneSource* pScene);
  // Feedback target; null while the screen has none (nothing is written then).
  void SetChatList(CChatLines* pList) { m_pChatList = pList; }
  // The login reply's operator flag: the operator or the user dispatcher. The server must
  // check an operator's rights itself: this flag only decides which words are tried.
  void SetOperator(int32_t bOperator);
  int32_t IsOperator() const { return m_bOperator; }

  int32_t Classify(const char* pLine) { return ClassifyWord(pLine); }
  // 0 no command ("/" and "/ x" included), 1 unrecognised, else the word's code; the word
  // stays lower-cased in the word buffer.
  int32_t ClassifyWord(const char* pLine);
  // pOut (kBufSize bytes) = the text after the line's first space; empty when the line
  // does not begin with "/", has no space or nothing after it, or that text begins with a space.
  static void GetArgs(char* pOut, const char* pLine);
  // The arguments up to their first space.
  static void GetFirstArg(char* pOut, const char* pLine);
  // The arguments after their first space; empty when none or they begin with a space.
  static void SplitArgs(char* pOut, const char* pLine);
  // The line through the dispatcher in force: 1 handled or nothing to handle, 0 refused
  // (nothing sent).
  int32_t Run(const char* pLine);

  const char* GetWord() const { return m_szWord; }
  const char* GetNotice(int32_t k) const { return k >= 0 && k < kNoticeCount ? m_aszNotice[k] : ""; }

  // The handlers (the line is the whole command line).
  int32_t OnUnrecognised(const char* pLine);
  int32_t OnHelp(const char* pLine);
  int32_t OnBan(const char* pLine);
  int32_t OnGo(const char* pLine);
  int32_t OnWhisper(const char* pLine);
  int32_t OnIgnore(const char* pLine);
  int32_t OnIgnoreList(const char* pLine);
  int32_t OnFind(const char* pLine);
  int32_t OnKeyHelp(const char* pLine);
  int32_t OnBanNumber(const char* pLine);
  int32_t OnNoticeClear(const char* pLine);
  int32_t OnNoticeSave(const char* pLine);
  int32_t OnNoticeSend(const char* pLine);
  int32_t OnKillUser(const char* pLine);
  int32_t OnServerStatus(const char* pLine);
  int32_t OnBlock(const char* pLine);
  int32_t OnBlockCancel(const char* pLine);
  int32_t OnBlockHistory(const char* pLine);

  // The number at the start of a text as atoi reads it, held to the 32-bit range.
  static int32_t Number(const char* pText, int32_t nMax);

 private:
  typedef int32_t (CChatCommand::*PfnDispatch)(const char*);
  int32_t RunUser(const char* pLine);
  int32_t RunOperator(const char* pLine);
  void Feedback(const char* pText);
  // The first argument as a user ID: not empty, at most 12 bytes (a request is possible).
  bool TakeId(const char* pLine, char* pId) const;
  // Feedback pText + pId; 1 when the request's result says it was queued.
  int32_t Sent(int nResult, const char* pText, const char* pId);
  int32_t SceneKind() const { return m_pScene ? m_pScene->CurrentSceneKind() : 0; }

  char m_szWord[kBufSize];
  CChatLines* m_pChatList;
  CNetRequests* m_pNet;
  CSessionData* m_pSession;
  CRoomData* m_pRoom;
  int32_t m_bOperator;
  const IChatSceneSource* m_pScene;
  char m_aszNotice[kNoticeCount][kNoticeSize];
  PfnDispatch m_pfnDispatch;
};

#endif
