// Free functions of the base library: text conversion between UTF-16 and the ANSI
// code page, the library's message box, and the process priority. They keep no state.
#ifndef KESTAL_KESTALFUNC_H
#define KESTAL_KESTALFUNC_H

#include <windows.h>

#include "KestalApi.h"

namespace Kestal {

// Zero-terminated UTF-16 -> ANSI code page into nSize bytes of pAnsi.
// 0; 901 no source, 902 no destination; else the system error (122 when too small).
KESTAL_API DWORD CnvWideToAnsi(const WORD* pWide, char* pAnsi, DWORD nSize);
// Zero-terminated ANSI code page text -> UTF-16 into nSize units of pWide.
// 0; 901 no source, 902 no destination; else the system error (122 when too small).
KESTAL_API DWORD CnvAnsiToWide(const char* pAnsi, WORD* pWide, DWORD nSize);
// printf-style text in a box captioned "^MsgBox^" with an OK button, no owner.
// The text is cut to its first 255 bytes, never inside a double-byte character.
// Returns the box's answer (IDOK), or the system error when no box could be shown.
KESTAL_API int MsgBox(const char* pFormat, ...);
// Priority class of the current process; 0 or the system error.
KESTAL_API DWORD SetPriorityProcess(DWORD nPriorityClass);

}  // namespace Kestal

#endif
