// CAnimTimeline: the frame schedule of an animated button: per state its last frame and
// loop flag, and the delays keyed state x 100 + frame. Start and Tick say which frame to
// show next and whether (and how long) to wait for the next tick. Platform-free; the
// button fills the table before its window exists and asks it on every timer tick.
#ifndef Q7_LAUNCHER_ANIMTIMELINE_H
#define Q7_LAUNCHER_ANIMTIMELINE_H

#include <cstdint>
#include <map>

class CAnimTimeline {
 public:
  enum { eStates = 4 };

  // What follows a start or a tick.
  struct SStep {
    int32_t s_nFrame;   // the frame to show
    bool s_bTimer;      // wait for another tick
    uint32_t s_nDelay;  // milliseconds of that wait; 0 = the system's shortest period
    bool s_bRestart;    // the animation begins again at frame 0 (a start follows)
  };

  CAnimTimeline();
  void SetLastFrames(int32_t n0, int32_t n1, int32_t n2, int32_t n3);
  void SetLoop(int32_t nState, bool bLoop);
  void AddDelay(int32_t nKey, uint32_t nMs);

  // The largest last frame + 1: the columns of the face grid.
  int32_t Columns() const;
  int32_t LastFrame(int32_t nState) const;
  // The delay of the key; 0 when the table has none.
  uint32_t Delay(int32_t nKey) const;

  // Frame 0 of the state and the wait of key state x 100.
  SStep Start(int32_t nState) const;
  // The tick after nFrame was shown in the state.
  SStep Tick(int32_t nState, int32_t nFrame) const;

 private:
  static int32_t Clamp(int32_t nState);
  int32_t m_anLast[eStates];
  bool m_abLoop[eStates];
  std::map<int32_t, uint32_t> m_mapDelay;
};

#endif
