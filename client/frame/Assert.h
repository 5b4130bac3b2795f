// Assert: the development assertion box (Abort, Retry, Ignore) through the client's
// message-box seam. Main thread; callers skip the call while their ignore flag is set
// and stop in the debugger when it returns 1.
#ifndef Q7_FRAME_ASSERT_H
#define Q7_FRAME_ASSERT_H

#include <cstdint>

// Nothing when bOk is 1 (returns 0). Otherwise shows "file(line) : text" (cut to 259
// bytes): Abort or an unknown answer returns 1, Retry 0, Ignore sets *pIgnore to 1 and
// returns 0. Null texts or flag are allowed.
int Assert(int bOk, const char* pFile, int nLine, const char* pText, uint8_t* pIgnore);

#endif
