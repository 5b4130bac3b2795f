// Seams of the base library to the system: its message box and its millisecond
// clock. Every box and every tick reading of KestalBaseA passes through here so
// that tests can record boxes (never showing one) and drive the clock.
// Platform-free: the native build links a fake of the platform half (SysHost.cpp).
// Hooks are process-wide; set them before the code under test runs.
#ifndef KESTAL_KESTALSYS_H
#define KESTAL_KESTALSYS_H

#include <cstdint>
#include "KestalApi.h"

namespace Kestal {
namespace Sys {

// Replaces the box: gets what the box would show and returns the answer (IDOK = 1 ...).
typedef int (*MessageBoxHook)(void* pCtx, void* hOwner, const char* pText, const char* pCaption,
                              unsigned nType);
// Replaces the millisecond tick counter (GetTickCount).
typedef uint32_t (*TickHook)(void* pCtx);

// Shows a message box (MessageBoxA). With a hook set the hook answers instead; with the
// environment variable Q7_HEADLESS set the text goes to standard error and the answer is
// Q7_HEADLESS's number when it is one above 0, else the box's default button.
// Returns the answer, or 0 when the box could not be shown.
KESTAL_API int ShowMessageBox(void* hOwner, const char* pText, const char* pCaption, unsigned nType);
// Hook 0 restores the real box.
KESTAL_API void SetMessageBoxHook(MessageBoxHook pHook, void* pCtx);
// The button a box of this MB_ type would answer when Enter is pressed.
KESTAL_API int DefaultAnswer(unsigned nType);

// Milliseconds since system start, wrapping at 2^32 (GetTickCount), or the hook's value.
KESTAL_API uint32_t TickCount();
// Hook 0 restores the system counter.
KESTAL_API void SetTickHook(TickHook pHook, void* pCtx);

}  // namespace Sys
}  // namespace Kestal

#endif
