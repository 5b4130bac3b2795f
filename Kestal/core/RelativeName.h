// The one rule for a relative name that comes from outside (a server's list, an archive's
// entry, a setting) before it is joined to a folder: the system must open exactly that
// name inside that folder, never a device, a stream, another drive or folder, nor a name it
// trims or merges. Platform-free, no state, any thread; linked by every deliverable that
// takes such names (the portal tools through the static library, not the DLL).
#ifndef KESTAL_RELATIVENAME_H
#define KESTAL_RELATIVENAME_H

#include <cstddef>

namespace Kestal {
namespace RelativeName {

// Why a name is refused; eSafe when it is not. Names from the list below.
#define KESTAL_RELATIVE_NAME_VERDICTS(X)                                             \
  X(eSafe, "safe")                                                                   \
  X(eEmpty, "empty name")                                                            \
  X(eRooted, "starts at a separator (rooted, UNC or \\\\?\\ form)")                  \
  X(eColon, "colon (drive or stream)")                                               \
  X(eBadByte, "control byte or one of <>\"|?*")                                      \
  X(eEmptyPart, "empty part (doubled or trailing separator)")                        \
  X(eDotPart, "part of dots and blanks only")                                        \
  X(eTrimmedPart, "part ending in a dot or blank, which the system trims")           \
  X(eDevice, "device name")                                                          \
  X(eLeadBeforeSeparator, "double-byte lead byte before a separator")

enum EVerdict {
#define KESTAL_RELATIVE_NAME_ENUM(e, text) e,
  KESTAL_RELATIVE_NAME_VERDICTS(KESTAL_RELATIVE_NAME_ENUM)
#undef KESTAL_RELATIVE_NAME_ENUM
  eVerdicts
};

// eFolder: a name of a folder, which may end in one separator ("sub\").
enum EForm { eFile, eFolder };

// The verdict on nLen bytes at pName (a NUL among them is a control byte). Separators are
// '\' and '/'. Refused: an empty name or part; a leading separator; any colon; control
// bytes and <>"|?*; a part of dots and blanks only ("..", ".", "..."); a part ending in a
// dot or blank; a device name with any extension and blanks before it (CON, PRN, AUX, NUL,
// CONIN$, CONOUT$, CLOCK$, COM and LPT with 0 to 9 or a superscript 1 to 3 read as CP949,
// UTF-8 or a Latin code page); a CP949 lead byte directly before a separator (whether the
// system splits there depends on its converter).
EVerdict Check(const char* pName, size_t nLen, EForm eForm = eFile);
// The same for a NUL-terminated name; null is eEmpty.
EVerdict Check(const char* pName, EForm eForm = eFile);
bool IsSafe(const char* pName, size_t nLen, EForm eForm = eFile);
bool IsSafe(const char* pName, EForm eForm = eFile);
// The verdict's text for logs; "?" outside the list.
const char* VerdictText(EVerdict eVerdict);

}  // namespace RelativeName
}  // namespace Kestal

#endif
