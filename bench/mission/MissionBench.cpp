// Words per second of the statement interpreter on a counting loop, beside a plain C++
// loop doing the same decimal-text steps (read the value, add one, write it, compare:
// the limit of a text-valued language), and the time of one frame step that spends the
// whole word budget of a window, and of a frame in which 300 windows spin (the worst
// frame a hostile script can cause: the room's frame budget). Run under Wine.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchTimer.h"
#include "MissionRoomCore.h"
#include "ScriptData.h"
#include "ScriptText.h"
#include "ScriptWindow.h"

namespace {

const double kSecondsPerCase = 0.7;
const int32_t kLoopCount = 10000;
// Words the reader delivers per pass of the loop: INC I, IF [I] >= 10000, the false
// branch's BREAK ENDIF passed by the skip, ENDLOOP.
const int32_t kWordsPerPass = 9;

std::vector<uint8_t> Stored(const char* pText) {
  std::vector<uint8_t> v(pText, pText + std::strlen(pText));
  for (uint8_t& b : v) b = static_cast<uint8_t>(~b);
  return v;
}

double Interpreter() {
  CMissionRoomCore room;
  room.Init(SMissionServices{0, 0, 0, 0, 0, 0});
  const std::vector<uint8_t> v =
      Stored("#VAR I 0 #PROC MAIN SETVAR I 0 LOOP INC I IF [I] >= 10000 BREAK ENDIF ENDLOOP RET #SETPROC MAIN");
  room.LoadBytes(v.data(), static_cast<int32_t>(v.size()));
  CScriptWindow* pRoot = room.GetRoot();
  const double fRuns = BenchCallsPerSecond(kSecondsPerCase, [&]() {
    pRoot->PostMessage(pRoot, SM_USER, 0, 0);
    room.Frame();
  });
  if (std::strcmp(pRoot->GetScriptData()->FindVar("I")->GetValue(), "10000") != 0) std::printf("wrong count\n");
  return fRuns * kLoopCount * kWordsPerPass;
}

double PlainLoop() {
  volatile int32_t nSink = 0;
  const double fRuns = BenchCallsPerSecond(kSecondsPerCase, [&]() {
    char szValue[kScriptNameSize] = "0";
    for (;;) {
      ScriptFromInt(ScriptAdd(ScriptToInt(szValue), 1), szValue);
      if (ScriptToInt(szValue) >= kLoopCount) break;
    }
    nSink = nSink + szValue[0];
  });
  return fRuns * kLoopCount * kWordsPerPass;
}

double WorstFrame() {
  CMissionRoomCore room;
  room.Init(SMissionServices{0, 0, 0, 0, 0, 0});
  const std::vector<uint8_t> v = Stored("#PROC MAIN LOOP ENDLOOP #SETPROC MAIN");
  room.LoadBytes(v.data(), static_cast<int32_t>(v.size()));
  CScriptWindow* pRoot = room.GetRoot();
  return BenchCallsPerSecond(kSecondsPerCase, [&]() {
    pRoot->PostMessage(pRoot, SM_USER, 0, 0);
    room.Frame();
  });
}

// Every window spins on each frame's message; the frame budget ends the frame.
double SpinningWindows() {
  CMissionRoomCore room;
  room.Init(SMissionServices{0, 0, 0, 0, 0, 0});
  std::string strLayout = "#PROC SPIN LOOP ENDLOOP";
  for (int i = 0; i < 300; ++i) strLayout += " #WINDOW W" + std::to_string(i) + " 0 0 #SETPROC SPIN #END";
  const std::vector<uint8_t> v = Stored(strLayout.c_str());
  room.LoadBytes(v.data(), static_cast<int32_t>(v.size()));
  CScriptWindow* pRoot = room.GetRoot();
  return BenchCallsPerSecond(kSecondsPerCase, [&]() {
    pRoot->PostToChildren(SM_USER, 0, 0);
    room.Frame();
  });
}

}  // namespace

int main() {
  const double fInterp = Interpreter();
  const double fPlain = PlainLoop();
  const double fWorst = WorstFrame();
  const double fSpin = SpinningWindows();
  std::printf("%-40s %14.0f words/s\n", "interpreter: counting loop", fInterp);
  std::printf("%-40s %14.0f words/s\n", "plain C++: same decimal-text steps", fPlain);
  std::printf("%-40s %14.3f ms/frame (%d words)\n", "frame step spending the word budget", 1000.0 / fWorst,
              CScriptWindow::kWordsPerStep);
  std::printf("%-40s %14.3f ms/frame (%d words)\n", "frame of 300 spinning windows", 1000.0 / fSpin,
              CScriptWindow::kWordsPerFrame);
  return 0;
}
