// A node of the mission room's window tree: name, position, flags, layer, show delay,
// owned children, its own data store, ten data texts, a bounded message queue and an
// optional procedure that the statement interpreter runs per message taken. The room
// owns the root ("SYSTEM"); each window owns its children and deletes them with itself.
// Main thread: Process (the frame step) and Draw come from the parent or the room.
#ifndef Q7_MISSION_SCRIPTWINDOW_H
#define Q7_MISSION_SCRIPTWINDOW_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "ScriptMsg.h"
#include "ScriptText.h"

class CScriptData;
class CScriptReader;
class CScriptTextData;
class CMissionRoomCore;
class IScriptControlFactory;

class CScriptWindow {
 public:
  enum { eFlagActive = 1, eFlagVisible = 2 };
  static constexpr int kDataTexts = 10;
  static constexpr int kLayers = 5;
  // Bounds against hostile scripts.
  static constexpr size_t kQueueMax = 1024;        // a post to a full queue is dropped
  static constexpr int32_t kMsgsPerStep = 256;     // messages taken per frame step
  static constexpr int32_t kWordsPerStep = 100000; // words one window runs per frame step
  static constexpr int32_t kWordsPerFrame = 200000; // words all windows of a room run per frame
  static constexpr int32_t kMaxLoops = 10;         // open LOOPs of one procedure

  struct SPoint {
    int32_t s_nX;
    int32_t s_nY;
  };
  struct SLoop {
    int32_t s_nPos;
    int32_t s_nIfDepth;
  };

  CScriptWindow(CScriptWindow* pParent, const char* pName, int32_t nX, int32_t nY);
  virtual ~CScriptWindow();
  CScriptWindow(const CScriptWindow&) = delete;
  CScriptWindow& operator=(const CScriptWindow&) = delete;

  // The eight operations of every window, then the control operations that do nothing
  // on a window of another class.
  virtual void SetTextColor(uint32_t nColour);
  virtual void SetFrame(int32_t nFrame);
  virtual void SetButton(int32_t nState);
  virtual void DisableButton();
  virtual void EnableButton();
  virtual void Draw();
  virtual void Process();
  virtual void SetMirror(int32_t nFlag);
  virtual void SetImage(const char* pName);
  virtual void SetText(const char* pText);
  virtual void SetTextData(CScriptTextData* pData);
  virtual void ResetBar();

  // Tree. AddChild takes the window (deletes it without memory: false).
  bool AddChild(CScriptWindow* pWnd);
  bool RemoveChild(CScriptWindow* pWnd);
  CScriptWindow* GetRoot() const { return m_pRoot; }
  CScriptWindow* GetParent() const { return m_pParent; }
  const char* GetName() const { return m_szName; }
  CScriptData* GetScriptData() const { return m_pData; }
  uint32_t GetFlags() const { return m_nFlags; }
  void SetFlags(uint32_t n) { m_nFlags = n; }
  int32_t GetLayer() const { return m_nLayer; }
  void SetLayer(int32_t n) { m_nLayer = n; }
  int32_t GetShowDelay() const { return m_nShowDelay; }
  void SetShowDelay(int32_t n) { m_nShowDelay = n; }
  int32_t GetShownTicks() const { return m_nShownTicks; }
  SPoint GetPos() const { return m_ptPos; }
  void SetPos(int32_t nX, int32_t nY);
  SPoint GetScreenPos() const;
  void SetHover(uint8_t b) { m_bHover = b; }
  bool IsHover() const { return m_bHover != 0; }
  bool IsMoving() const { return m_bMoving != 0; }
  size_t GetChildCount() const { return m_Children.size(); }
  CScriptWindow* GetChild(size_t n) const { return n < m_Children.size() ? m_Children[n] : 0; }
  CMissionRoomCore* GetOwner() const { return m_pRoot->m_pOwner; }
  // The control kind its constructor set (EScriptControl), or -1 for a plain window.
  int32_t GetKind() const { return m_nKind; }
  void SetOwner(CMissionRoomCore* p) { m_pOwner = p; }

  // The window a dot path names from here, or none (a climb above the root).
  CScriptWindow* Find(const char* pPath);
  int32_t GetFlagsByName(const char* pPath);
  bool SetFlagsByName(const char* pPath, uint32_t nFlags);
  bool ShowByName(const char* pPath);
  bool HideByName(const char* pPath);
  bool ActivateByName(const char* pPath);
  bool DeactivateByName(const char* pPath);
  bool MoveWindowByName(const char* pPath, int32_t nX, int32_t nY, int32_t nIgnored, int32_t nTicks);
  bool SetShowDelayByName(const char* pPath, int32_t nSteps);
  bool PostMessageByName(const char* pPath, int32_t nId, int32_t nP1, int32_t nP2);

  void Show();
  void Hide();
  void Activate();
  void Deactivate();
  void MoveWindow(int32_t nX, int32_t nY, int32_t nIgnored, int32_t nTicks);
  void SetDataText(int32_t i, const char* pText);
  const char* GetDataText(int32_t i) const;
  void SetProcedure(const char* pName);
  CScriptReader* GetProcedure() const { return m_pProc; }

  // Creators: build the control through the factory, append it, return it; none when
  // the control's loading step failed (nothing appended).
  CScriptWindow* CreateImageBox(IScriptControlFactory& f, const char* pName, const char* pImage,
                                int32_t nX, int32_t nY, int32_t nFlag, int32_t nLevel);
  CScriptWindow* CreateButton(IScriptControlFactory& f, const char* pName, const char* pFolder, const char* pFile,
                              int32_t nX, int32_t nY, int32_t nKind);
  CScriptWindow* CreateAniButton(IScriptControlFactory& f, const char* pName, const char* pFolder,
                                 const char* const apFile[4], int32_t nX, int32_t nY, int32_t nKind);
  CScriptWindow* CreateCaption(IScriptControlFactory& f, const char* pName, int32_t nX, int32_t nY,
                               const char* pText, uint32_t nColour);
  CScriptWindow* CreateTextBox(IScriptControlFactory& f, const char* pName, int32_t nX, int32_t nY, int32_t nLines,
                               int32_t nNumber, int32_t nLineHeight, const char* pWord, uint32_t nColour);
  // The scroll's 18 values in the directive's order (6 words, 12 numbers).
  CScriptWindow* CreateScroll(IScriptControlFactory& f, const char* pName, const struct SScriptControlArgs& args);
  // Any kind from its values in the directive's order (the layout loader's path).
  CScriptWindow* CreateControl(IScriptControlFactory& f, const char* pName, const struct SScriptControlArgs& args);

  // Messages. A post to a full queue (or without memory) is dropped and counted.
  bool PostMessage(CScriptWindow* pTarget, int32_t nId, int32_t nP1, int32_t nP2);
  bool PostToChildren(int32_t nId, int32_t nP1, int32_t nP2);
  bool QueueMessage(const SScriptMsg& msg);
  bool GetMessage(SScriptMsg* pOut);
  const char* TakeMessageName();
  size_t GetQueueLength() const { return m_Messages.size(); }
  uint32_t GetDroppedCount() const { return m_nDropped; }

  // Runs the procedure for one message; false when the run ended at SLEEP or RET.
  static bool Execute(CScriptWindow* pRoot, CScriptWindow* pWnd);
  int32_t GetSleep() const { return m_nSleep; }

 protected:
  // The base frame step's parts, for controls that build on it. PumpMessages is the
  // base's: CountSleep, and TakeMessages only when the window was not asleep.
  void PumpMessages();
  // Counts a running sleep down (SM_WAKE_UP when it ends); true when it was running.
  bool CountSleep();
  // Takes the queued messages with the built-in handling and the procedure runs.
  void TakeMessages();
  void CountShown();
  void SetKind(int32_t n) { m_nKind = n; }
  void StepMove();
  void ProcessChildren();
  void HandleBuiltIn(const SScriptMsg& msg);

 private:
  bool RunBudgetSpent();

  CScriptWindow* m_pRoot;
  CScriptWindow* m_pParent;
  char m_szName[kScriptNameSize];
  SPoint m_ptPos;
  uint32_t m_nFlags;
  int32_t m_nLayer;
  int32_t m_nShowDelay;
  int32_t m_nShownTicks;
  uint8_t m_bHover;
  uint8_t m_bMoving;
  SPoint m_ptMoveFrom;
  SPoint m_ptMoveTo;
  double m_dMoveSpeed;
  double m_dVelX;
  double m_dVelY;
  double m_dAccX;
  double m_dAccY;
  int32_t m_nMoveTicks;
  int32_t m_nMoveTick;
  char m_szProc[kScriptNameSize];
  CScriptReader* m_pProc;
  int32_t m_nProcPos;
  int32_t m_nSleep;
  int32_t m_nIfDepth;
  char* m_pszData[kDataTexts];
  CScriptData* m_pData;
  std::vector<CScriptWindow*> m_Children;
  std::deque<SScriptMsg> m_Messages;
  SScriptMsg m_CurMsg;
  CMissionRoomCore* m_pOwner;
  // Loops left open by SLEEP, saved with the position and the IF depth.
  SLoop m_aLoop[kMaxLoops];
  int32_t m_nLoops;
  // Words run in this frame step; the budget's log line is written once per window.
  int32_t m_nStepWords;
  uint8_t m_bBudgetLogged;
  uint32_t m_nDropped;
  int32_t m_nKind;
};

#endif
