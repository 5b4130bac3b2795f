// The warning window under the window manager: loading its dialog, the popup over the chat
// edit box, closing by a press inside or by Esc, the input it takes from the screen, the
// application's state on closing, and a picture of a two-line Korean warning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoxRecorder.h"
#include "EditBox.h"
#include "ScriptedImm.h"
#include "Screenshot.h"
#include "SpeedEngineManager.h"
#include "UiFixture.h"
#include "WarningWindow.h"
#include "WindowMgr.h"

namespace {

const int32_t kDialogW = 298, kDialogH = 220;

class CRecordingHost : public IWarningHost {
 public:
  int32_t IsWaveOn() const override { return m_bWave; }
  void SetState(uint8_t n) override { m_vStates.push_back(n); }
  int32_t m_bWave = 0;
  std::vector<int> m_vStates;
};

class WarningWindowTest : public CUiFiles {
 protected:
  void SetUp() override {
    CUiFiles::SetUp();
    CreateDirectoryA(m_Dir.Path("kor\\windows").c_str(), nullptr);
    CreateDirectoryA(m_Dir.Path("kor\\windows\\warning").c_str(), nullptr);
    SDmsDesc d;
    d.s_nFormat = eDmsRgb565;
    d.s_strName = "warning_dialog.dms";
    d.s_vFrames = {Frame(kDialogW, kDialogH, 0xC618)};
    ASSERT_TRUE(WriteFileBytes(m_Dir.Path("kor\\windows\\warning\\warning_dialog.dms"), WriteDms(d)));
    ASSERT_EQ(1, m_Chat.Create(m_Game.Handle(), GetModuleHandleA(nullptr), 0));
    m_Mgr.SetInput(&m_In.mgr);
  }
  // A loaded window attached as id 3; pEngine null: nothing is drawn.
  CWarningWindow* Attach(CSpeedEngineManager* pEngine) {
    SWarningServices s = {nullptr, pEngine, &m_In.mgr, &m_Chat, nullptr, "GulimChe", &m_Host};
    CWarningWindow* p = new CWarningWindow();
    if (p->Load(s, 1) != 1) {
      delete p;
      return nullptr;
    }
    p->SetId(eWindowWarning);
    m_Mgr.Attach(p);
    return p;
  }
  void Tick(int32_t x, int32_t y, bool bDown) {
    m_In.Tick(x, y, bDown);
    m_Mgr.HandleMouse();
  }

  CScriptedImm m_Imm;
  CGameWindow m_Game;
  CEditBox m_Chat;
  CRecordingHost m_Host;
  CWindowMgr m_Mgr;
};

TEST_F(WarningWindowTest, LoadsItsDialogHiddenAtHome) {
  CWarningWindow* p = Attach(nullptr);
  ASSERT_NE(nullptr, p);
  EXPECT_EQ(0, p->IsVisible());
  EXPECT_EQ(0, p->IsActive());
  EXPECT_EQ(1, p->GetMode());
  EXPECT_EQ(255, p->GetX());
  EXPECT_EQ(192, p->GetY());
  EXPECT_EQ(kDialogW, p->GetWidth());
  EXPECT_EQ(kDialogH, p->GetHeight());
  p->SetMode(7);  // another value keeps the mode
  EXPECT_EQ(1, p->GetMode());

  DeleteFileA(m_Dir.Path("kor\\windows\\warning\\warning_dialog.dms").c_str());
  CBoxRecorder boxes;
  CWarningWindow missing;
  SWarningServices s = {nullptr, nullptr, &m_In.mgr, &m_Chat, nullptr, "GulimChe", &m_Host};
  EXPECT_EQ(0, missing.Load(s, 1));
  EXPECT_EQ(1u, boxes.m_vBoxes.size());  // the sprite loader's box
  EXPECT_EQ(0, missing.IsVisible());
}

TEST_F(WarningWindowTest, PressInsideClosesAndGivesTheChatBoxBack) {
  CWarningWindow* p = Attach(nullptr);
  ASSERT_NE(nullptr, p);
  m_Chat.Activate();
  p->OnShow("a", "b", nullptr, nullptr, nullptr);
  EXPECT_EQ(1, p->IsVisible());
  EXPECT_EQ(1, p->IsActive());
  EXPECT_EQ(0, m_Chat.GetCore().IsActive());
  EXPECT_EQ(p, m_Mgr.GetFront());

  // A press outside does nothing, and the screen behind sees no click.
  Tick(100, 100, false);
  Tick(100, 100, true);
  EXPECT_EQ(1, p->IsVisible());
  EXPECT_EQ(0, m_In.mgr.IsLButton());
  // On the edge (not strictly inside) nothing either.
  Tick(255, 300, true);
  EXPECT_EQ(1, p->IsVisible());
  // A press on the title area closes at once, without a drag.
  Tick(300, 200, false);
  Tick(300, 200, true);
  EXPECT_EQ(0, p->IsVisible());
  EXPECT_EQ(0, p->IsActive());
  EXPECT_EQ(0, p->IsDragging());
  EXPECT_EQ(1, m_Chat.GetCore().IsActive());
  EXPECT_EQ(std::vector<int>{0}, m_Host.m_vStates);
}

TEST_F(WarningWindowTest, EscClosesAnInactiveChatBoxStaysInactiveAndWaveIsKept) {
  CWarningWindow* p = Attach(nullptr);
  ASSERT_NE(nullptr, p);
  m_Host.m_bWave = 1;
  p->OnShow("only", nullptr, nullptr, nullptr, nullptr);
  p->OnShow("again", nullptr, nullptr, nullptr, nullptr);  // replaces the lines, still active
  EXPECT_STREQ("again", p->GetLines().GetLine(0));
  m_In.mgr.SetKeyPreset(0);
  ASSERT_NE(0, m_In.mgr.GetMappedKey(kMapEscape));
  uint8_t* pKeys = m_In.pDevice->GetKeys();
  pKeys[m_In.mgr.GetMappedKey(kMapEscape)] = 0x80;
  Tick(10, 10, false);
  pKeys[m_In.mgr.GetMappedKey(kMapEscape)] = 0;
  EXPECT_EQ(0, p->IsVisible());
  EXPECT_EQ(0, m_In.mgr.GetVertKey());  // the screen never sees the Esc
  EXPECT_EQ(0, m_Chat.GetCore().IsActive());
  EXPECT_EQ(std::vector<int>{20}, m_Host.m_vStates);
}

TEST_F(WarningWindowTest, ErrorAndNoticePayloads) {
  CWarningWindow* p = Attach(nullptr);
  ASSERT_NE(nullptr, p);
  std::vector<uint8_t> err(16, 0);
  err[8] = 0x43;  // 8003
  err[9] = 0x1F;
  p->ShowErrorData(err.data(), 16);
  EXPECT_EQ(std::string("\xBC\xF6\xC7\xE0\xC0\xCC \xBA\xD2\xB0\xA1\xB4\xC9\xC7\xD5\xB4\xCF\xB4\xD9."),
            p->GetLines().GetLine(1));
  std::vector<uint8_t> notice(208, 0);
  notice[22] = 'n';
  p->OnShow("1", "2", "3", "4", "5");
  p->ShowNoticeData(notice.data(), 208);
  EXPECT_STREQ("n", p->GetLines().GetLine(0));
  EXPECT_EQ(1, p->GetLines().Count());
  p->ShowError();  // without a network manager: nothing changes
  EXPECT_STREQ("n", p->GetLines().GetLine(0));
}

class WarningPicture : public WarningWindowTest {
 protected:
  void SetUp() override {
    WarningWindowTest::SetUp();
    m_hWnd = m_Display.CreateWindow(800, 600, "Q7WarningPictureTest", DefWindowProcA, GetModuleHandleA(nullptr), 0, 0, 1);
    ASSERT_TRUE(m_hWnd);
    ASSERT_EQ(1, m_Engine.CreateSpeedEngine(800, 600, &m_Display));
    CDmsFile::SetTarget(m_Display);
  }
  void TearDown() override {
    m_Mgr.RemoveAll();
    m_Engine.Release();
    if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
    m_Display.Release();
    WarningWindowTest::TearDown();
  }
  CDisplay m_Display;
  CSpeedEngineManager m_Engine;
  HWND m_hWnd = nullptr;
};

TEST_F(WarningPicture, TwoLineKoreanErrorMatchesItsGolden) {
  CWarningWindow* p = Attach(&m_Engine);
  ASSERT_NE(nullptr, p);
  std::vector<uint8_t> err(16, 0);
  err[8] = 0x5D;  // 7005: "사용자 정보를 찾을수 없습니다." over "에러 번호 [7005]"
  err[9] = 0x1B;
  p->ShowErrorData(err.data(), 16);
  m_Engine.FillRect(0, 0, 799, 599, m_Engine.MakeColor(0, 64, 128));
  m_Mgr.Draw();

  char sz[MAX_PATH];
  GetTempPathA(sizeof sz, sz);
  const std::string strSaved = std::string(sz) + "q7_ui_warning.bmp";
  ASSERT_EQ(1, m_Engine.SaveBmp(strSaved.c_str()));
  SPicture saved;
  std::string strWhy;
  ASSERT_TRUE(Screenshot::ReadBmp(strSaved, saved, strWhy)) << strWhy;
  DeleteFileA(strSaved.c_str());
  // The dialog with a margin of 10 pixels of the screen around it.
  const SPicture got = Screenshot::Crop(saved, 245, 182, kDialogW + 20, kDialogH + 20);
  // Black text on the dialog's gray: the first line's middle row holds dark pixels.
  int nDark = 0;
  for (int32_t x = 10; x < kDialogW + 10; ++x) nDark += got.At(x, 10 + 124 + 6)[0] < 64;
  EXPECT_GT(nDark, 20);
  EXPECT_TRUE(Screenshot::MatchesGolden(got, std::string(Q7_TESTS_DIR) + "/ui/golden/warning.bmp", 0));
}

}  // namespace
