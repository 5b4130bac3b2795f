// CCommandTarget: what every owner of skinned widgets implements. Widgets report clicks
// (OnCommand with their id, id + 1000 on hover) and state changes to it, and let it paint
// into their back buffer before and after they draw their face. Window thread only.
#ifndef Q7_LAUNCHER_COMMANDTARGET_H
#define Q7_LAUNCHER_COMMANDTARGET_H

#include <stdint.h>

class CMemDC;

class CCommandTarget {
 public:
  virtual ~CCommandTarget() {}
  // After the widget drew its face into the back buffer.
  virtual int32_t OnPostPaint(int32_t nId, CMemDC* pBuffer) {
    (void)nId;
    (void)pBuffer;
    return 0;
  }
  // Before the widget draws its face (the buffer holds the background colour).
  virtual int32_t OnPrePaint(int32_t nId, CMemDC* pBuffer) {
    (void)nId;
    (void)pBuffer;
    return 0;
  }
  virtual void OnCommand(int32_t nId) = 0;
  // 0 normal, 1 pressed, 2 hover, 3 disabled, 4 clicked (after the command).
  virtual void OnState(int32_t nId, int32_t nState) {
    (void)nId;
    (void)nState;
  }
};

#endif
