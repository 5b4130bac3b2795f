// Test doubles of the mission room's seams: a script text made from plain text, recording
// animations and media, a control factory that makes recording windows of each kind (and
// fails on request), and a host with a level table and a log.
#ifndef Q7_TESTS_MISSION_DOUBLES_H
#define Q7_TESTS_MISSION_DOUBLES_H

#include <cstdint>
#include <string>
#include <vector>

#include "MissionHost.h"
#include "MissionRoomCore.h"
#include "RoomData.h"
#include "ScriptControlFactory.h"
#include "ScriptMedia.h"
#include "ScriptReader.h"
#include "ScriptTextFixture.h"
#include "ScriptWindow.h"
#include "SessionData.h"
#include "ValueStore.h"

// Every call of every animation, in order ("draw 1 2", "frame 3", "advance" ...).
struct SAniLog {
  std::vector<std::string> s_vCalls;
  int s_nLive = 0;
};

class CFakeAni : public IScriptAni {
 public:
  CFakeAni(SAniLog* pLog, const std::string& strName) : m_pLog(pLog), m_strName(strName) { ++pLog->s_nLive; }
  ~CFakeAni() override { --m_pLog->s_nLive; }
  void Release() override {}
  void SetFrame(int32_t n) override { Log("frame " + std::to_string(n)); }
  void Advance() override { Log("advance"); }
  void Draw(int32_t x, int32_t y) override { Log("draw " + std::to_string(x) + " " + std::to_string(y)); }
  void DrawBlend(int32_t x, int32_t y, int32_t m, int32_t l) override {
    Log("blend " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(m) + " " + std::to_string(l));
  }
  void DrawFlip(int32_t x, int32_t y, bool b) override {
    Log("flip " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(b));
  }
  void DrawFlipBlend(int32_t x, int32_t y, bool b, int32_t m, int32_t l) override {
    Log("flipblend " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(b) + " " +
        std::to_string(m) + " " + std::to_string(l));
  }

 private:
  void Log(const std::string& s) { m_pLog->s_vCalls.push_back(m_strName + ": " + s); }
  SAniLog* m_pLog;
  std::string m_strName;
};

// Loads every file but "missing".
class CFakeMedia : public IScriptMedia {
 public:
  IScriptAni* LoadAni(const char* pFolder, const char* pFile) override {
    m_vLoads.push_back(std::string(pFolder) + "|" + pFile);
    if (std::string(pFile) == "missing") return 0;
    return new CFakeAni(&m_Log, pFile);
  }
  SAniLog m_Log;
  std::vector<std::string> m_vLoads;
};

// A control that records what the statements and the frame do to it.
class CFakeControl : public CScriptWindow {
 public:
  CFakeControl(CScriptWindow* pParent, const char* pName, const SScriptControlArgs& args, int32_t nX, int32_t nY)
      : CScriptWindow(pParent, pName, nX, nY), m_Args(args) {}
  void SetTextColor(uint32_t n) override { Log("color " + std::to_string(n)); }
  void SetFrame(int32_t n) override { Log("frame " + std::to_string(n)); }
  void SetButton(int32_t n) override { Log("button " + std::to_string(n)); }
  void DisableButton() override { Log("disable"); }
  void EnableButton() override { Log("enable"); }
  void SetMirror(int32_t n) override { Log("mirror " + std::to_string(n)); }
  void SetImage(const char* p) override { Log(std::string("image ") + p); }
  void SetText(const char* p) override { Log(std::string("text ") + p); }
  void SetTextData(CScriptTextData*) override { Log("textdata"); }
  void ResetBar() override { Log("resetbar"); }
  void Draw() override {
    ++m_nDraws;
    CScriptWindow::Draw();
  }
  // A click as the buttons post it.
  void Click() { PostMessage(this, SM_LBUTTON_CLICK, 0, 0); }

  SScriptControlArgs m_Args;
  std::vector<std::string> m_vCalls;
  int m_nDraws = 0;

 private:
  void Log(const std::string& s) { m_vCalls.push_back(s); }
};

// Makes a CFakeControl of every kind; a name in m_vFail (or every name, m_bFailAll) fails.
class CFakeFactory : public IScriptControlFactory {
 public:
  CScriptWindow* MakeControl(CScriptWindow* pParent, const char* pName, const SScriptControlArgs& args) override {
    ++m_nCalls;
    if (m_bFailAll) return 0;
    for (const std::string& s : m_vFail)
      if (s == pName) return 0;
    // Every kind but the scroll starts with its x and y among its numbers.
    int32_t nX = 0, nY = 0;
    if (args.s_eKind != eControlScroll && args.s_nNumbers >= 2) {
      nX = args.s_anNumber[0];
      nY = args.s_anNumber[1];
    }
    CFakeControl* p = new CFakeControl(pParent, pName, args, nX, nY);
    m_vMade.push_back(p);
    return p;
  }
  std::vector<std::string> m_vFail;
  bool m_bFailAll = false;
  int m_nCalls = 0;
  std::vector<CFakeControl*> m_vMade;  // not owned
};

class CFakeHost : public IMissionHost {
 public:
  int32_t GetLevel(int32_t nLine) override {
    m_vAsked.push_back(nLine);
    return 10 + nLine;
  }
  void LogLine(const char* p) override { m_vLog.push_back(p); }
  std::vector<int32_t> m_vAsked;
  std::vector<std::string> m_vLog;
};

// A room on the doubles with the real value store, session data and room record.
struct SMissionRig {
  CValueStore m_Store;
  CSessionData m_Session;
  CRoomData m_Room;
  CFakeHost m_Host;
  CFakeMedia m_Media;
  CFakeFactory m_Factory;
  CMissionRoomCore m_Core;

  SMissionRig() {
    m_Session.Reset(&m_Store);
    m_Room.ClearSlots();
    SMissionServices s{&m_Store, &m_Session, &m_Room, &m_Host, &m_Media, &m_Factory};
    m_Core.Init(s);
  }
  void Load(const std::string& strText) {
    const std::vector<uint8_t> v = StoreScript(strText);
    m_Core.LoadBytes(v.data(), static_cast<int32_t>(v.size()));
  }
  CScriptWindow* Root() { return m_Core.GetRoot(); }
  CScriptWindow* Find(const char* p) { return Root()->Find(p); }
  // A variable's value in the root's store, or "<none>".
  std::string Var(const char* pName);
  void Frames(int n) {
    for (int i = 0; i < n; ++i) m_Core.Frame();
  }
};

#endif
