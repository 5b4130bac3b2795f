// Test helper of the mission room's Windows tests: a scratch folder that becomes the
// working folder with sprite sets of known boxes under "kor\mr\", a display and blitter on
// the test's X server, an input manager on a scripted pointer, and the real toolkit with a
// counter of the parts it made that still live.
#ifndef Q7_TESTS_MISSION_MISSIONFIXTURE_H
#define Q7_TESTS_MISSION_MISSIONFIXTURE_H

#include <gtest/gtest.h>
#include <windows.h>
// The script windows' PostMessage is no Win32 call (windows.h renames it to PostMessageA);
// undefined before any header declares it.
#undef PostMessage

#include <string>
#include <vector>

#include "Display.h"
#include "DmsFile.h"
#include "DmsWriter.h"
#include "MissionDoubles.h"
#include "ScriptData.h"
#include "ScriptRef.h"
#include "ScriptControlFactory.h"
#include "ScriptUiToolkit.h"
#include "ScriptedInput.h"
#include "SpeedEngineManager.h"
#include "TestDir.h"

// Wraps the real toolkit's parts to count the live ones.
class CCountingToolkit : public IScriptToolkit, public IScriptMedia {
 public:
  // The real toolkit is not owned and must outlive this wrapper.
  explicit CCountingToolkit(CScriptUiToolkit* pReal) : m_pReal(pReal) {}
  IScriptButtonPart* MakeButton(int32_t k, bool b, int32_t x, int32_t y, const char* f,
                                const char* const a[4]) override {
    return Count(m_pReal->MakeButton(k, b, x, y, f, a));
  }
  IScriptScrollPart* MakeScroll(const SScriptScrollDesc& d) override { return Count(m_pReal->MakeScroll(d)); }
  IScriptFontPart* MakeFont() override { return Count(m_pReal->MakeFont()); }
  // Animations are passed on unwrapped, so they do not show in m_nLive.
  IScriptAni* LoadAni(const char* pFolder, const char* pFile) override { return m_pReal->LoadAni(pFolder, pFile); }
  int m_nLive = 0;

 private:
  // Common base of the three wrappers. It owns the real part and holds the count for exactly as
  // long as the wrapper lives; the derived classes just pass calls on.
  template <class T>
  class CCounted : public T {
   public:
    CCounted(T* p, int* pLive) : m_p(p), m_pLive(pLive) { ++*m_pLive; }
    ~CCounted() override {
      // The controls see just the wrapper, so the real part has to be deleted here or it would
      // leak while the count still went down.
      delete m_p;
      --*m_pLive;
    }
    T* m_p;
    int* m_pLive;
  };
  class CButton2 : public CCounted<IScriptButtonPart> {
   public:
    using CCounted<IScriptButtonPart>::CCounted;
    void Update() override { m_p->Update(); }
    bool IsPointerOver() const override { return m_p->IsPointerOver(); }
    bool IsClicked() const override { return m_p->IsClicked(); }
    void Advance() override { m_p->Advance(); }
    void DrawAt(int32_t x, int32_t y, int32_t m, int32_t l) override { m_p->DrawAt(x, y, m, l); }
    void SetState(uint8_t n) override { m_p->SetState(n); }
    void SetFrame(int32_t n) override { m_p->SetFrame(n); }
    void Enable() override { m_p->Enable(); }
    void Disable() override { m_p->Disable(); }
  };
  class CScroll2 : public CCounted<IScriptScrollPart> {
   public:
    using CCounted<IScriptScrollPart>::CCounted;
    void SetRange(int32_t a, int32_t b) override { m_p->SetRange(a, b); }
    void SetPage(int32_t a, int32_t b) override { m_p->SetPage(a, b); }
    void SetPos(int32_t a, int32_t b) override { m_p->SetPos(a, b); }
    int32_t GetPos() const override { return m_p->GetPos(); }
    void GetThumbPos(int32_t* x, int32_t* y) const override { m_p->GetThumbPos(x, y); }
    void ScrollUp() override { m_p->ScrollUp(); }
    void ScrollDown() override { m_p->ScrollDown(); }
    void Update() override { m_p->Update(); }
    // Hands out the real arrow, not a wrapper, so a live scroll counts as one here, against three
    // in CFakeToolkit.
    IScriptButtonPart& Up() override { return m_p->Up(); }
    IScriptButtonPart& Down() override { return m_p->Down(); }
    void DrawBar(int32_t x, int32_t y) override { m_p->DrawBar(x, y); }
    void DrawThumb(int32_t x, int32_t y) override { m_p->DrawThumb(x, y); }
  };
  class CFont2 : public CCounted<IScriptFontPart> {
   public:
    using CCounted<IScriptFontPart>::CCounted;
    void Begin() override { m_p->Begin(); }
    void TextOut(int32_t x, int32_t y, const char* s, uint32_t c) override { m_p->TextOut(x, y, s, c); }
    void End() override { m_p->End(); }
  };
  // A null from the real toolkit stays null, so the control sees the failed load and the count
  // does not move.
  IScriptButtonPart* Count(IScriptButtonPart* p) { return p ? new CButton2(p, &m_nLive) : nullptr; }
  IScriptScrollPart* Count(IScriptScrollPart* p) { return p ? new CScroll2(p, &m_nLive) : nullptr; }
  IScriptFontPart* Count(IScriptFontPart* p) { return p ? new CFont2(p, &m_nLive) : nullptr; }
  CScriptUiToolkit* m_pReal;
};

// RGB565 colours of the fixtures' frames.
const int32_t kMrRed = 0xF800, kMrGreen = 0x07E0, kMrBlue = 0x001F, kMrGray = 0x8410, kMrWhite = 0xFFFF;

// Each test gets its own folder, window and engine. A derived fixture that overrides SetUp has to
// call this one first, as the folders and the engine come from it.
class CMissionScreen : public ::testing::Test {
 protected:
  // Chains the toolkits: the factory makes controls on the counting wrapper, which passes the work
  // to the real toolkit. The members are declared in that same order.
  CMissionScreen() : m_Dir("mission_sets"), m_Counting(&m_Toolkit), m_Factory(&m_Counting) {}
  void SetUp() override {
    // Saved before the change below, so TearDown can go back.
    GetCurrentDirectoryA(MAX_PATH, m_szOld);
    // CreateDirectoryA makes one level at a time, so "kor" has to come before "kor\mr".
    CreateDirectoryA(m_Dir.Path("kor").c_str(), nullptr);
    CreateDirectoryA(m_Dir.Path("kor\\mr").c_str(), nullptr);
    ASSERT_TRUE(SetCurrentDirectoryA(m_Dir.Path().c_str()));
    // The engine below is created on this display with the same 800 x 600 size, so the window
    // comes first.
    m_hWnd = m_Display.CreateWindow(800, 600, "Q7MissionTest", DefWindowProcA, GetModuleHandleA(nullptr), 0, 0, 1);
    ASSERT_TRUE(m_hWnd);
    ASSERT_EQ(1, m_Engine.CreateSpeedEngine(800, 600, &m_Display));
    CDmsFile::SetTarget(m_Display);
    // One colour per frame, so a pixel on the screen tells which frame was drawn.
    Write("btn.dms", {Frame(40, 20, kMrRed), Frame(40, 20, kMrGreen), Frame(40, 20, kMrBlue)});
    // Four files of one frame each, for the button kind that takes a file per look.
    for (const char* p : {"a0.dms", "a1.dms", "a2.dms", "a3.dms"}) Write(p, {Frame(40, 20, kMrGray)});
    Write("arrow.dms", {Frame(12, 12, kMrWhite), Frame(12, 12, kMrGreen), Frame(12, 12, kMrBlue)});
    Write("bar.dms", {Frame(12, 96, kMrGray)});
    Write("thumb.dms", {Frame(12, 16, kMrWhite)});
    Write("red.dms", {Frame(20, 20, kMrRed)});
    m_Toolkit.SetServices(SScriptUiServices{&m_Engine, &m_In.mgr, nullptr, nullptr, "GulimChe"});
  }
  void TearDown() override {
    // Reverse order of SetUp: the room's controls let go of their parts while the engine is there,
    // and the engine goes before the display it was created on.
    m_Core.Release();
    m_Engine.Release();
    // GoogleTest runs TearDown even after a fatal failure in SetUp, so the window may not have
    // been made; it may also be gone already.
    if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
    m_Display.Release();
    // Windows does not remove a folder that is a process's working folder, so leave it before
    // m_Dir is destroyed.
    SetCurrentDirectoryA(m_szOld);
  }

  static SDmsFrameDesc Frame(int32_t w, int32_t h, int32_t nColor) {
    SDmsFrameDesc f;
    f.s_nWidth = w;
    f.s_nHeight = h;
    // The box covers the whole frame, so a 40 x 20 sprite at (100, 100) spans x 100 to 139 and y
    // 100 to 119.
    f.s_Bound = SDmsBox{0, 0, w, h};
    // Widened before the multiplication, so the product is not formed in 32-bit int.
    f.s_vPixels.assign(static_cast<size_t>(w) * h, nColor);
    return f;
  }
  // ASSERT_TRUE returns from this function alone and needs it to be void; the caller carries on
  // after a failure.
  void Write(const std::string& strName, const std::vector<SDmsFrameDesc>& frames) {
    SDmsDesc d;
    d.s_strName = strName;
    d.s_vFrames = frames;
    ASSERT_TRUE(WriteFileBytes(m_Dir.Path("kor\\mr\\" + strName), WriteDms(d)));
  }
  // A layout (plain text) on the real controls, with the test's value store.
  void Load(const std::string& strText) {
    // Starts the session afresh on each call, so one test can load several layouts in turn,
    // releasing the core between them.
    m_Session.Reset(&m_Store);
    // No room data and no host here. The counting toolkit serves twice: as the media that loads
    // animations and, through the factory, as the maker of parts.
    ASSERT_EQ(1, m_Core.Init(SMissionServices{&m_Store, &m_Session, nullptr, nullptr, &m_Counting, &m_Factory}));
    const std::vector<uint8_t> v = StoreScript(strText);
    m_Core.LoadBytes(v.data(), static_cast<int32_t>(v.size()));
  }
  // One tick of input, then the room's frame.
  void Tick(int32_t x, int32_t y, bool bDown) {
    // Input goes first, so the frame sees this tick's pointer and button. A click takes at least
    // two ticks: down, then up.
    m_In.Tick(x, y, bDown);
    m_Core.Frame();
  }
  std::string Var(const char* pName) {
    const CScriptVar* p = FindScriptVar(m_Core.GetRoot(), pName);
    return p ? p->GetValue() : "<none>";
  }

  // First member, so destroyed last, after the objects that may have used files in the folder.
  CTestDir m_Dir;
  char m_szOld[MAX_PATH] = {};
  CDisplay m_Display;
  CSpeedEngineManager m_Engine;
  HWND m_hWnd = nullptr;
  SScriptedInput m_In;
  CScriptUiToolkit m_Toolkit;
  CCountingToolkit m_Counting;
  CScriptControlFactory m_Factory;
  CValueStore m_Store;
  CSessionData m_Session;
  CMissionRoomCore m_Core;
};

#endif
