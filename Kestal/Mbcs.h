// Byte-string helpers that respect the double-byte characters of the ANSI code page
// (a trail byte may equal '\'). Library-internal, not exported; no state.
#ifndef KESTAL_MBCS_H
#define KESTAL_MBCS_H

#include <windows.h>

#include <cstdarg>
#include <cstddef>

namespace Kestal {
namespace Mbcs {

// Bytes of the character at p: 2 for a lead byte followed by a trail byte, else 1.
inline size_t CharLen(const char* p) {
  return (IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1]) ? 2 : 1;
}
// Cuts pText to at most nMax bytes, never after the lead byte of a double-byte character.
void CutAtCharBoundary(char* pText, size_t nMax);
// printf-style text into pText, which holds nMax + 2 bytes: at most nMax bytes, cut as
// CutAtCharBoundary does, and a terminator. Without a format the text is empty.
void FormatCut(char* pText, size_t nMax, const char* pFormat, va_list args);
// Offset of the first / last single-byte character c in pText, or -1 when none.
ptrdiff_t FindFirst(const char* pText, char c);
ptrdiff_t FindLast(const char* pText, char c);

}  // namespace Mbcs
}  // namespace Kestal

#endif
