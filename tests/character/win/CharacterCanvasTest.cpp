// The name label through the blitter's text bracket under Wine: the character's outline
// and name land in the back buffer in black and the name colour; no blitter, no text.
#include <gtest/gtest.h>

#include "CharacterCanvas.h"
#include "CharacterDoubles.h"
#include "SpeedEngineManager.h"

namespace {

class CCanvasScene : public CFakeCharScene {
 public:
  ICharacterCanvas* GetCanvas() override { return m_pCanvas; }
  uint32_t GetChatColour(int32_t) const override { return RGB(255, 255, 255); }
  ICharacterCanvas* m_pCanvas = nullptr;
};

TEST(CharacterCanvas, NameAndOutlineDrawIntoTheBuffer) {
  CDisplay display;
  HWND hWnd = display.CreateWindow(800, 600, "Q7CharacterCanvasTest", DefWindowProcA, GetModuleHandleA(nullptr), 0, 0, 1);
  ASSERT_TRUE(hWnd);
  CSpeedEngineManager engine;
  ASSERT_EQ(1, engine.CreateSpeedEngine(800, 600, &display));
  engine.FillRect(0, 0, 799, 599, engine.MakeColor(40, 40, 40));
  HFONT hFont = CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "GulimChe");
  {
    CCharacterCanvas canvas(&engine, hFont);
    CCanvasScene scene;
    scene.m_pCanvas = &canvas;
    CTestLine ch;
    ASSERT_EQ(1, ch.Init(&scene, "HELLO", 1, 0, 0, 0, 0, 100, 100, 0));
    ch.Reset();
    ch.UpdateScreenPos();
    ch.DrawName();  // at (89, 112)
    canvas.EndText();  // closing twice does nothing
  }
  int nWhite = 0, nBlack = 0, nOutside = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      const uint16_t p = engine.Row(y)[x];
      const bool bInk = p == 0xFFFF || p == 0;
      nWhite += p == 0xFFFF;
      nBlack += p == 0;
      if (bInk && (x < 80 || y < 105 || y > 135)) ++nOutside;
    }
  EXPECT_GT(nWhite, 10);
  EXPECT_GT(nBlack, nWhite);  // the outline shows around the strokes
  EXPECT_EQ(0, nOutside);
  DeleteObject(hFont);
  engine.Release();
  DestroyWindow(hWnd);
  display.Release();

  CCharacterCanvas none(nullptr, nullptr);
  none.BeginText();
  none.TextOut(0, 0, "x", 0);
  none.EndText();
}

}  // namespace
