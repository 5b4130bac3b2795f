// CPointMover: slides screen points (the caller's {x, y} pairs, not owned) to their targets,
// one accelerating step per logic tick, newest move first. Owns its move records. The
// application owns one: screens Push a move per panel, the slide states call Update every
// tick until it returns true, RemoveAll drops every move (before a moving screen is deleted).
// Main thread only.
#ifndef Q7_UI_CORE_POINTMOVER_H
#define Q7_UI_CORE_POINTMOVER_H

#include <cstdint>

#include "InputMgr.h"

class CPointMover {
 public:
  CPointMover();
  ~CPointMover();

  // A move of pPoint to the target at the front of the list; acceleration = distance /
  // divisor. A zero or negative divisor (a setting) counts as 1; a null point is ignored.
  void Push(SPoint* pPoint, int32_t nTargetX, int32_t nTargetY, int32_t nDivisor);
  // One step of every move; arrived moves go. True when no move remains.
  bool Update();
  // Drops every move; the points stay where they are.
  void RemoveAll();
  int32_t Count() const;

 private:
  struct SMove {
    SPoint* s_pPoint;
    int32_t s_nTargetX;
    int32_t s_nTargetY;
    int32_t s_nAccel;
    int32_t s_nSpeed;
    int32_t s_nDistX;
    int32_t s_nDistY;
    int32_t s_nStepX;
    int32_t s_nStepY;
    int32_t s_nError;
    SMove* s_pNext;
  };
  static void Step(SMove& m);

  SMove m_Head;  // list anchor only: its next is the first move
  int32_t m_nDivisor;

  CPointMover(const CPointMover&) = delete;
  CPointMover& operator=(const CPointMover&) = delete;
};

#endif
