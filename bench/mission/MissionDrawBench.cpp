// Frame time of CMissionRoom::Draw on a room of 100 image boxes and 30 captions, beside the
// same sprites and texts drawn directly with one text bracket for the whole frame (the
// limit: the room opens a bracket per text control), against the 33 ms logic tick. Writes
// its sprite set to a scratch folder; needs a display (run under Wine on the X server).
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchTimer.h"
#include "Display.h"
#include "DmsFile.h"
#include "DmsWriter.h"
#include "Font.h"
#include "MissionRoom.h"
#include "ScriptData.h"
#include "ScriptWindow.h"
#include "SpeedEngineManager.h"
#include "SpriteAni.h"

namespace {

const double kSecondsPerCase = 1.0;
const int kImages = 100;
const int kTexts = 30;

// The layout: one image shown by 100 image boxes over the screen, 30 captions.
std::vector<uint8_t> Layout() {
  std::string s = "#IMAGE_NP IMG bench\\ tile.dms #SETWINDOW SHOW #SETWINDOW ACTIVE ";
  for (int i = 0; i < kImages; ++i)
    s += "#IMAGEBOX I" + std::to_string(i) + " IMG " + std::to_string(i % 10 * 76) + " " + std::to_string(i / 10 * 56) +
         " #END ";
  for (int i = 0; i < kTexts; ++i)
    s += "#CAPTION C" + std::to_string(i) + " " + std::to_string(i % 3 * 260) + " " + std::to_string(i / 3 * 58) +
         " \"mission text line\" 255 255 255 #END ";
  std::vector<uint8_t> v(s.begin(), s.end());
  for (uint8_t& b : v) b = static_cast<uint8_t>(~b);
  return v;
}

}  // namespace

int main() {
  char szTemp[MAX_PATH];
  GetTempPathA(sizeof szTemp, szTemp);
  const std::string strRoot = std::string(szTemp) + "q7_mission_draw_bench";
  CreateDirectoryA(strRoot.c_str(), nullptr);
  CreateDirectoryA((strRoot + "\\kor").c_str(), nullptr);
  CreateDirectoryA((strRoot + "\\kor\\bench").c_str(), nullptr);
  SDmsDesc d;
  d.s_strName = "tile.dms";
  SDmsFrameDesc f;
  f.s_nWidth = 72;
  f.s_nHeight = 52;
  f.s_Bound = SDmsBox{0, 0, 72, 52};
  f.s_vPixels.assign(72 * 52, 0x7BEF);
  d.s_vFrames.push_back(f);
  if (!WriteFileBytes(strRoot + "\\kor\\bench\\tile.dms", WriteDms(d)) || !SetCurrentDirectoryA(strRoot.c_str())) {
    std::printf("cannot write the sprite set\n");
    return 1;
  }
  CDisplay display;
  HWND hWnd = display.CreateWindow(800, 600, "Q7MissionDrawBench", DefWindowProcA, GetModuleHandleA(nullptr), 0, 0, 1);
  CSpeedEngineManager engine;
  if (!hWnd || !engine.CreateSpeedEngine(800, 600, &display)) {
    std::printf("no display\n");
    return 1;
  }
  CDmsFile::SetTarget(display);

  double fRoom = 0;
  {
    CMissionRoom room;
    room.SetServices(SMissionRoomServices{SScriptUiServices{&engine, nullptr, nullptr, nullptr, "GulimChe"}, nullptr,
                                          nullptr, nullptr, nullptr, nullptr});
    const std::vector<uint8_t> v = Layout();
    room.GetCore().LoadBytes(v.data(), static_cast<int32_t>(v.size()));
    const CScriptImage* pImage = room.GetRoot()->GetScriptData()->FindImage("IMG");
    if (!pImage || !pImage->GetAni() || room.GetRoot()->GetChildCount() != size_t(kImages + kTexts)) {
      std::printf("the room did not load\n");
      return 1;
    }
    fRoom = BenchCallsPerSecond(kSecondsPerCase, [&]() { room.Draw(); });
  }
  double fDirect = 0;
  {
    CSpriteAni ani;
    ani.Load("tile.dms", "bench\\", &engine, nullptr);
    CFont font;
    font.Create(6, 12, 0, "GulimChe");
    fDirect = BenchCallsPerSecond(kSecondsPerCase, [&]() {
      for (int i = 0; i < kImages; ++i) ani.Draw(i % 10 * 76, i / 10 * 56);
      engine.BeginText(font.GetHandle());
      for (int i = 0; i < kTexts; ++i) engine.TextOut(i % 3 * 260, i / 3 * 58, "mission text line", RGB(255, 255, 255));
      engine.EndText();
    });
    ani.Release();
    font.Release();
  }
  std::printf("%-52s %10.3f ms/frame (%4.1f%% of the 33 ms tick)\n", "CMissionRoom::Draw, 100 image boxes + 30 captions",
              1000.0 / fRoom, 100.0 * (1000.0 / fRoom) / 33.0);
  std::printf("%-52s %10.3f ms/frame (%4.1f%% of the 33 ms tick)\n", "direct: same draws, one text bracket",
              1000.0 / fDirect, 100.0 * (1000.0 / fDirect) / 33.0);
  engine.Release();
  DestroyWindow(hWnd);
  display.Release();
  return 0;
}
