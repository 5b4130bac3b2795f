// One character of the test creature on the real blitter under Wine, against a golden
// picture: the falling body facing right at half HP, its HP bar and frame, the name with
// its outline, the rank icon and the local player's aim arrow at 30 degrees.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "CharacterCanvas.h"
#include "CharacterDoubles.h"
#include "CreatureSet.h"
#include "DmsFile.h"
#include "Screenshot.h"
#include "SpeedEngineManager.h"
#include "SpriteFramePlayer.h"

namespace {

class CCreatureLine : public CCharacter {
 public:
  int CreateSprites() override {
    m_pSprites = m_pSet;
    return m_pSet != nullptr;
  }
  ICharacterSprites* m_pSet = nullptr;
};

class CPictureScene : public CFakeCharScene {
 public:
  IFramePlayer* CreatePlayer() override { return new CSpriteFramePlayer(m_pBlitter); }
  ICharacterCanvas* GetCanvas() override { return m_pCanvas; }
  uint32_t GetChatColour(int32_t) const override { return RGB(255, 255, 0); }
  CSpeedEngineManager* m_pBlitter = nullptr;
  ICharacterCanvas* m_pCanvas = nullptr;
};

TEST(CharacterPicture, BodyWithOverlayAndAimArrow) {
  CDisplay display;
  HWND hWnd = display.CreateWindow(800, 600, "Q7CharacterPictureTest", DefWindowProcA, GetModuleHandleA(nullptr), 0, 0, 1);
  ASSERT_TRUE(hWnd);
  CSpeedEngineManager engine;
  ASSERT_EQ(1, engine.CreateSpeedEngine(800, 600, &display));
  ASSERT_EQ(1, display.Is565());
  CDmsFile::SetTarget(display);
  HFONT hFont = CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "GulimChe");
  SPicture got;
  {
    CCreatureSet<CDmsFile> sprites;
    ASSERT_TRUE(sprites.Load([](CDmsFile& f, const CDmsBytes& v) { return f.LoadMemory(v.data(), v.size()) == 1; },
                             [&] { return new CSpriteFramePlayer(&engine); }));
    CCharacterCanvas canvas(&engine, hFont);
    CPictureScene scene;
    scene.m_pBlitter = &engine;
    scene.m_pCanvas = &canvas;
    scene.m_Table.s_aRecord[0].s_MaxHp = 1000;
    scene.m_anView[0] = 100;
    scene.m_anView[1] = 100;
    CCreatureLine ch;
    ch.m_pSet = &sprites;
    CFakeConsole console;
    ASSERT_EQ(1, ch.Init(&scene, "Tester", 1, 0, 3, 0, 0, 200, 180, 1));
    ch.Reset();
    ch.SetConsole(&console);
    ch.SetHP(500);
    ch.SetAngleInt(30);
    engine.FillRect(0, 0, 799, 599, engine.MakeColor(40, 40, 40));
    ch.SetDrawNormal();
    ch.Draw();
    ch.DrawOverlay();
    ch.DrawAimGauge();
    canvas.EndText();
    char sz[MAX_PATH];
    GetTempPathA(sizeof sz, sz);
    const std::string strSaved = std::string(sz) + "q7_character_picture.bmp";
    ASSERT_EQ(1, engine.SaveBmp(strSaved.c_str()));
    SPicture pic;
    std::string strWhy;
    ASSERT_TRUE(Screenshot::ReadBmp(strSaved, pic, strWhy)) << strWhy;
    DeleteFileA(strSaved.c_str());
    // The character stands at screen (100, 80): the body above, the overlay below.
    got = Screenshot::Crop(pic, 40, 20, 120, 100);
  }
  EXPECT_TRUE(Screenshot::MatchesGolden(got, std::string(Q7_TESTS_DIR) + "/character/golden/character_overlay.bmp", 0));
  DeleteObject(hFont);
  engine.Release();
  DestroyWindow(hWnd);
  display.Release();
}

}  // namespace
