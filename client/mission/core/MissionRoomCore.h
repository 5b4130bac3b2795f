// The mission room without its screen: owns the layout reader and the root window
// "SYSTEM", builds the tree from the layout script, runs one frame (images, frame step,
// drawing) and offers the statements the player's data. The services are the caller's
// (Init); Release deletes the reader, then the tree. Main thread.
#ifndef Q7_MISSION_MISSIONROOMCORE_H
#define Q7_MISSION_MISSIONROOMCORE_H

#include <cstdint>

class CRoomData;
class CScriptReader;
class CScriptWindow;
class CSessionData;
class CValueStore;
class IMissionHost;
class IScriptControlFactory;
class IScriptMedia;

// The bounds a script can reach, with the names their log lines carry.
enum EMissionBound { eMissionWordBudget = 1, eMissionFrameBudget = 2 };
const char* MissionBoundName(uint32_t nBound);

struct SMissionServices {
  CValueStore* s_pValueStore;
  CSessionData* s_pSessionData;
  CRoomData* s_pRoomData;
  IMissionHost* s_pHost;
  IScriptMedia* s_pMedia;
  IScriptControlFactory* s_pFactory;
};

class CMissionRoomCore {
 public:
  static constexpr int kMaxBlocks = 9;  // open control blocks below the root

  CMissionRoomCore();
  ~CMissionRoomCore();
  CMissionRoomCore(const CMissionRoomCore&) = delete;
  CMissionRoomCore& operator=(const CMissionRoomCore&) = delete;

  // Creates the root window with the services (every pointer may be null: the operations
  // that need one then do nothing or give 0). Returns 1, or 0 (cleared) without memory.
  int Init(const SMissionServices& services);
  // Deletes the layout reader, then the tree. Idempotent.
  void Release();

  // Reads the layout file pName + ".dat" (a missing file shows the loading box: the room
  // keeps its empty root), or stored bytes, and builds the tree once.
  void Open(const char* pName);
  void LoadBytes(const uint8_t* pStored, int32_t nSize);
  // One frame: unless paused, the root's images and frame step; always the drawing.
  void Frame();
  void SetPause(bool b) { m_bPause = b ? 1 : 0; }

  CScriptWindow* GetRoot() const { return m_pRoot; }
  const SMissionServices& GetServices() const { return m_Services; }
  // Replaces the services and keeps the tree (the room's services come after its root).
  void SetServices(const SMissionServices& services) { m_Services = services; }
  // The layout reader; none before Open or LoadBytes.
  CScriptReader* GetLayout() const { return m_pLayout; }
  bool IsPaused() const { return m_bPause != 0; }

  // Operations of the statements.
  int32_t GetMoney();
  void SubMoney(int32_t n);
  int32_t GetLevel(int32_t nLine);
  int32_t GetTryAmount(int32_t i);
  void SetTryAmount(int32_t i, int32_t v);
  int32_t GetComplete0() const { return m_anComplete[0]; }
  int32_t GetComplete1() const { return m_anComplete[1]; }
  int32_t GetPlayable0() const { return m_anPlayable[0]; }
  int32_t GetPlayable1() const { return m_anPlayable[1]; }
  void SetComplete(int32_t a, int32_t b) { m_anComplete[0] = a; m_anComplete[1] = b; }
  void SetPlayable(int32_t a, int32_t b) { m_anPlayable[0] = a; m_anPlayable[1] = b; }
  int32_t GetCharacter();
  void SetCharacter(int32_t n);
  void Start(int32_t, int32_t) {}
  void CardRoom() {}
  void ExitRoom() {}
  // A script hit one of the bounds (word budgets); logs the line. Counted.
  void ReportBound(const char* pWhere, uint32_t nErr);
  uint32_t GetBoundCount() const { return m_nBounds; }
  // Words a window may run per frame step (CScriptWindow::kWordsPerStep; the fuzz target
  // lowers it to keep its runs short). Values below 1 count as 1.
  void SetWordBudget(int32_t n) { m_nWordBudget = n < 1 ? 1 : n; }
  int32_t GetWordBudget() const { return m_nWordBudget; }
  // Words all windows together may run in one Frame (CScriptWindow::kWordsPerFrame), so
  // that many spinning windows cannot hold the tick. Values below 1 count as 1.
  void SetFrameBudget(int32_t n) { m_nFrameBudget = n < 1 ? 1 : n; }
  int32_t GetFrameBudget() const { return m_nFrameBudget; }
  // Counts one word of this frame; false once the frame's budget is spent.
  bool TakeFrameWord();
  // The frame's budget is spent (the first time, the bound is reported).
  bool IsFrameSpent();
  int32_t GetFrameWords() const { return m_nFrameWords; }

 private:
  void Build();

  int32_t m_anComplete[2];
  int32_t m_anPlayable[2];
  uint8_t m_bPause;
  CScriptWindow* m_pRoot;
  CScriptReader* m_pLayout;
  SMissionServices m_Services;
  uint32_t m_nBounds;
  int32_t m_nWordBudget;
  int32_t m_nFrameBudget;
  int32_t m_nFrameWords;  // words run in the current Frame
  uint8_t m_bFrameLogged;
};

#endif
