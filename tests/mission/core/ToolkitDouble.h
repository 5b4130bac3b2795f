// Test double of the UI toolkit behind the script controls: recording button, scroll and
// font parts (every call in one log, live parts counted), a toolkit that fails on a file
// named "missing" or a kind outside 1..4, and a room rig whose factory makes the real
// controls on it.
#ifndef Q7_TESTS_MISSION_TOOLKITDOUBLE_H
#define Q7_TESTS_MISSION_TOOLKITDOUBLE_H

#include <cstdint>
#include <string>
#include <vector>

#include "MissionDoubles.h"
#include "ScriptData.h"
#include "ScriptRef.h"
#include "ScriptToolkit.h"

// Lets the script controls run with no window, sprites or input device: they get fake parts from
// CFakeToolkit, and a test reads what they did from one shared log. The parts hold a plain pointer
// to that log, so the toolkit has to outlive the controls that own them. A test reaches the parts
// through m_vButtons and m_vScrolls, sets the pointer flag or calls Press, and steps the room with
// SToolkitRig::Frames. It then checks log lines, script variables or s_nLive, which is back at 0
// once the parts are deleted.
struct SToolkitLog {
  std::vector<std::string> s_vCalls;
  int s_nLive = 0;
  void Add(const std::string& s) { s_vCalls.push_back(s); }
  // The calls that start with strPrefix.
  std::vector<std::string> With(const std::string& strPrefix) const {
    std::vector<std::string> v;
    // A call shorter than the prefix compares unequal and is left out. An empty prefix returns the
    // whole log, in call order.
    for (const std::string& s : s_vCalls)
      if (s.compare(0, strPrefix.size(), strPrefix) == 0) v.push_back(s);
    return v;
  }
};

// A button whose pointer-over flag the test sets and whose click comes in the Update
// after Press (and holds until the next Update), as the UI buttons report it.
class CFakeButtonPart : public IScriptButtonPart {
 public:
  CFakeButtonPart(SToolkitLog* pLog, const std::string& strName) : m_pLog(pLog), m_strName(strName) {
    ++pLog->s_nLive;
  }
  ~CFakeButtonPart() override { --m_pLog->s_nLive; }
  void Update() override {
    ++m_nUpdates;
    // Copy first, then clear: the other way round the press would be lost. Two presses before one
    // Update give one click.
    m_bClicked = m_bPressed;
    m_bPressed = false;
  }
  bool IsPointerOver() const override { return m_bOver; }
  bool IsClicked() const override { return m_bClicked; }
  void Advance() override { Log("advance"); }
  void DrawAt(int32_t x, int32_t y, int32_t m, int32_t l) override {
    Log("draw " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(m) + " " + std::to_string(l));
  }
  void SetState(uint8_t n) override { Log("state " + std::to_string(n)); }
  void SetFrame(int32_t n) override { Log("frame " + std::to_string(n)); }
  void Enable() override { Log("enable"); }
  void Disable() override { Log("disable"); }
  void Press() { m_bPressed = true; }

  bool m_bOver = false;
  int m_nUpdates = 0;

 private:
  // The name in front lets With("btn.dms: ") pick one button's calls; buttons made from the same
  // first file share that prefix.
  void Log(const std::string& s) { m_pLog->Add(m_strName + ": " + s); }
  SToolkitLog* m_pLog;
  std::string m_strName;
  bool m_bPressed = false;
  bool m_bClicked = false;
};

// A bar whose value stays within 0 .. range - page; the thumb's y is the value.
class CFakeScrollPart : public IScriptScrollPart {
 public:
  CFakeScrollPart(SToolkitLog* pLog, const SScriptScrollDesc& d)
      : m_pLog(pLog), m_Desc(d), m_Up(pLog, "up"), m_Down(pLog, "down") {
    // A scroll adds three to the live count: its two arrow members have each added one by the time
    // this runs.
    ++pLog->s_nLive;
  }
  ~CFakeScrollPart() override { --m_pLog->s_nLive; }
  void SetRange(int32_t, int32_t b) override { m_nRange = b; }
  void SetPage(int32_t, int32_t b) override { m_nPage = b; }
  // Takes b as it is, so the caller keeps it within the limits; they are tested in ScrollUp and
  // ScrollDown.
  void SetPos(int32_t, int32_t b) override { m_nPos = b; }
  int32_t GetPos() const override { return m_nPos; }
  // One pixel per value with no scaling: a bar y of 12 and a value of 3 give 15.
  void GetThumbPos(int32_t* x, int32_t* y) const override {
    *x = m_Desc.s_nBarX;
    *y = m_Desc.s_nBarY + m_nPos;
  }
  void ScrollUp() override {
    if (m_nPos > 0) --m_nPos;
  }
  void ScrollDown() override {
    // With range 12 and page 5 the value stops at 7. A page as large as the range leaves no room
    // to move.
    if (m_nPos < m_nRange - m_nPage) ++m_nPos;
  }
  // Does not update the arrows: a press on one becomes a click when that arrow's own Update runs.
  void Update() override { ++m_nUpdates; }
  IScriptButtonPart& Up() override { return m_Up; }
  IScriptButtonPart& Down() override { return m_Down; }
  void DrawBar(int32_t x, int32_t y) override { m_pLog->Add("bar: draw " + std::to_string(x) + " " + std::to_string(y)); }
  void DrawThumb(int32_t x, int32_t y) override {
    m_pLog->Add("thumb: draw " + std::to_string(x) + " " + std::to_string(y));
  }

  SToolkitLog* m_pLog;
  SScriptScrollDesc m_Desc;
  CFakeButtonPart m_Up;
  CFakeButtonPart m_Down;
  int32_t m_nRange = 0;
  int32_t m_nPage = 0;
  int32_t m_nPos = 0;
  int m_nUpdates = 0;
};

class CFakeFontPart : public IScriptFontPart {
 public:
  explicit CFakeFontPart(SToolkitLog* pLog) : m_pLog(pLog) { ++pLog->s_nLive; }
  ~CFakeFontPart() override { --m_pLog->s_nLive; }
  void Begin() override { m_pLog->Add("font: begin"); }
  void TextOut(int32_t x, int32_t y, const char* p, uint32_t c) override {
    // p must not be null, as it is joined to a std::string. The colour is written as a decimal
    // number.
    m_pLog->Add("font: text " + std::to_string(x) + " " + std::to_string(y) + " " + p + " " + std::to_string(c));
  }
  void End() override { m_pLog->Add("font: end"); }

 private:
  SToolkitLog* m_pLog;
};

// Deletes none of the parts it makes; that is left to whoever receives them. A refused request
// returns null before anything is logged or counted.
class CFakeToolkit : public IScriptToolkit {
 public:
  IScriptButtonPart* MakeButton(int32_t nKind, bool bFour, int32_t x, int32_t y, const char* pFolder,
                                const char* const apFile[4]) override {
    std::string strFiles;
    // With bFour false just the first name is read, so the other three entries may be unset.
    for (int i = 0; i < (bFour ? 4 : 1); ++i) {
      if (std::string(apFile[i]) == "missing") return 0;
      strFiles += std::string(" ") + apFile[i];
    }
    if (nKind < 1 || nKind > 4) return 0;
    m_Log.Add(std::string(bFour ? "make four " : "make one ") + std::to_string(nKind) + " " + std::to_string(x) + " " +
              std::to_string(y) + " " + pFolder + strFiles);
    CFakeButtonPart* p = new CFakeButtonPart(&m_Log, apFile[0]);
    m_vButtons.push_back(p);
    return p;
  }
  IScriptScrollPart* MakeScroll(const SScriptScrollDesc& d) override {
    // The four names must be non-null. Unlike MakeButton, success adds no "make" line to the log.
    for (const char* p : {d.s_pUpFile, d.s_pDownFile, d.s_pBarFile, d.s_pThumbFile})
      if (std::string(p) == "missing") return 0;
    CFakeScrollPart* p = new CFakeScrollPart(&m_Log, d);
    m_vScrolls.push_back(p);
    // Up goes in before down, so with one scroll and no other button index 0 is the up arrow and
    // index 1 the down arrow.
    m_vButtons.push_back(&p->m_Up);
    m_vButtons.push_back(&p->m_Down);
    return p;
  }
  IScriptFontPart* MakeFont() override { return new CFakeFontPart(&m_Log); }

  SToolkitLog m_Log;
  // Entries stay after a part is deleted, so use one only while its control lives.
  std::vector<CFakeButtonPart*> m_vButtons;  // not owned; the scrolls' arrows too
  std::vector<CFakeScrollPart*> m_vScrolls;  // not owned
};

// A room on the real controls over the toolkit double.
struct SToolkitRig {
  CValueStore m_Store;
  CSessionData m_Session;
  CRoomData m_Room;
  CFakeHost m_Host;
  CFakeMedia m_Media;
  CFakeToolkit m_Toolkit;
  CScriptControlFactory m_Factory{&m_Toolkit};
  // Declared last and so destroyed first, while the toolkit, its log and the data it was given
  // still exist.
  CMissionRoomCore m_Core;

  SToolkitRig() {
    m_Session.Reset(&m_Store);
    m_Room.ClearSlots();
    // The core is handed addresses of the rig's own members, so a rig must not be copied or moved.
    m_Core.Init(SMissionServices{&m_Store, &m_Session, &m_Room, &m_Host, &m_Media, &m_Factory});
  }
  // StoreScript turns the plain text into the stored form that LoadBytes takes.
  void Load(const std::string& strText) {
    const std::vector<uint8_t> v = StoreScript(strText);
    m_Core.LoadBytes(v.data(), static_cast<int32_t>(v.size()));
  }
  CScriptWindow* Root() { return m_Core.GetRoot(); }
  CScriptWindow* Find(const char* p) { return Root()->Find(p); }
  std::string Var(const char* pName) {
    const CScriptVar* p = FindScriptVar(Root(), pName);
    return p ? p->GetValue() : "<none>";
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) m_Core.Frame();
  }
};

#endif
