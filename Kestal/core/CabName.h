// Check of a file name stored inside a cabinet before it is joined to the destination
// folder: the name must stay below that folder. Platform-free, no state.
#ifndef KESTAL_CABNAME_H
#define KESTAL_CABNAME_H

#include "KestalApi.h"

namespace Kestal {
namespace CabName {

// True when pName is a relative path that cannot leave the folder it is joined to:
// not empty, no drive or stream colon, no leading separator ('\' or '/'), no empty
// component, no component of dots and spaces only ("..", "." or Windows' trimmed
// forms), no device name (CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM0 to COM9 and LPT0 to
// LPT9, and COM and LPT with a superscript 1, 2 or 3 in CP949, UTF-8 or a Latin code
// page, whatever the name's stored encoding). Separators are found by plain byte
// search, which splits at least where the system does, so it refuses a superset.
KESTAL_API bool IsContained(const char* pName);

}  // namespace CabName
}  // namespace Kestal

#endif
