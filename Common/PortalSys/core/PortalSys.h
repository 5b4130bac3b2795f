// Seams of the portal tools to the system: the message box, the opener of pages and
// programs, the millisecond clock and the named time-outs. Every box, shell start and
// clock reading of a portal deliverable goes through here (each deliverable's own box
// function calls ShowMessageBox), so tests record them and shorten the waits.
// Platform-free; hooks are process-wide, set before the code under test runs.
#ifndef Q7_PORTALSYS_PORTALSYS_H
#define Q7_PORTALSYS_PORTALSYS_H

#include <cstdint>

namespace PortalSys {

typedef int (*MessageBoxHook)(void* pCtx, void* hOwner, const char* pText, const char* pCaption, unsigned nType);
// pVerb may be null; nShow is the SW_ value; returns the shell's result (above 32: started).
typedef intptr_t (*OpenHook)(void* pCtx, const char* pVerb, const char* pFile, const char* pParams,
                             const char* pFolder, int nShow);
typedef uint32_t (*ClockHook)(void* pCtx);

// Shows a box (MessageBoxA). A hook answers instead; with Q7_HEADLESS set the box goes to
// standard error and the answer is Q7_HEADLESS's number when above 0, else the default
// button. Returns the answer, or 0 when no box could be shown.
int ShowMessageBox(void* hOwner, const char* pText, const char* pCaption, unsigned nType);
void SetMessageBoxHook(MessageBoxHook pHook, void* pCtx);
// The answer of a box of this MB_ type when Enter is pressed.
int DefaultAnswer(unsigned nType);

// Opens a page or starts a program through the shell (ShellExecuteA). A hook records it
// instead; with Q7_HEADLESS set nothing starts, the call goes to standard error and 33
// (started) is returned.
intptr_t Open(const char* pVerb, const char* pFile, const char* pParams, const char* pFolder, int nShow);
void SetOpenHook(OpenHook pHook, void* pCtx);

// Milliseconds since system start, wrapping at 2^32 (GetTickCount), or the hook's value.
uint32_t NowMs();
void SetClockHook(ClockHook pHook, void* pCtx);

// The waits of the portal tools, in milliseconds.
enum ETimeout {
  eTimeoutUpdateHeader,  // 10 000: each header piece from the update server
  eTimeoutUpdateData,    // 120 000: each data piece from the update server
  eTimeoutProcedure,     // 8 000: a procedure request of the external data object
  eTimeoutSmtp,          // 30 000: each reply of the mail server
  eTimeoutIcmp,          // 1 000: an echo reply of a gateway
  eTimeoutComicsRetry,   // 10 000: the comics worker's pause before it tries again
  eTimeoutCount
};
// The wait, shortened by SetTimeout, or divided by the environment's Q7_TIMEOUT_DIVISOR
// (a number above 1; the result is at least 1 ms) for programs a test starts.
uint32_t Timeout(ETimeout eTimeout);
uint32_t DefaultTimeout(ETimeout eTimeout);
// nMs 0 gives the default back.
void SetTimeout(ETimeout eTimeout, uint32_t nMs);

}  // namespace PortalSys

#endif
