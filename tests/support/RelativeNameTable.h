// The names from outside that every place joining such a name to a folder must judge alike
// (cabinet entries, update folders, zip entries, install targets, patch files), with the
// verdict of the one rule, Kestal::RelativeName. Each place's test runs the whole table.
// Rows hold no empty name and end in no separator (forms where the places differ).
#ifndef Q7_TESTS_SUPPORT_RELATIVENAMETABLE_H
#define Q7_TESTS_SUPPORT_RELATIVENAMETABLE_H

#include "RelativeName.h"

struct SRelativeNameRow {
  const char* s_pName;
  Kestal::RelativeName::EVerdict s_eVerdict;
};

namespace RelativeNameTable {

using namespace Kestal::RelativeName;

const SRelativeNameRow kRows[] = {
    // Plain names, Korean ones (CP949) and near misses of the rules stay.
    {"a.txt", eSafe}, {"sub\\dir\\a.txt", eSafe}, {"sub/a.txt", eSafe}, {"..data\\x", eSafe},
    {"a..b", eSafe}, {".profile", eSafe}, {" lead", eSafe}, {"\xC7\xD1\\\xB1\xDB.txt", eSafe},
    {"\xB0\xA1\\a", eSafe},  // a trail byte of 0xA1 before the separator
    {"console.txt", eSafe}, {"com10", eSafe}, {"COM1a", eSafe}, {"CONIN", eSafe}, {"conout$$", eSafe},
    {"co", eSafe}, {"NULL", eSafe}, {"xCON", eSafe}, {"clock", eSafe},
    {"COM\xA9\xF9", eSafe},      // superscript 4 is no port
    {"COM\xB2\xB3.txt", eSafe},  // a Hangul syllable, not two superscripts
    {"COM\xC2\xB4", eSafe}, {"LPT\xA9\xF6x", eSafe},
    // Devices, whatever the extension, the case, the blanks before the dot or the folder.
    {"CON", eDevice}, {"con.txt", eDevice}, {"AUX.tar.gz", eDevice}, {"COM1", eDevice}, {"com9.log", eDevice},
    {"COM0", eDevice}, {"LPT0", eDevice}, {"CONIN$", eDevice}, {"sub\\CON\\a.txt", eDevice},
    {"NUL .txt", eDevice}, {"COM1 .txt", eDevice}, {"prn", eDevice}, {"conout$.txt", eDevice},
    {"CLOCK$", eDevice}, {"sub/Lpt3.dat", eDevice},
    // Ports 1 to 3 written as superscripts: Latin bytes, UTF-8 and CP949.
    {"COM\xB9", eDevice}, {"COM\xB2", eDevice}, {"lpt\xB3.txt", eDevice}, {"COM\xC2\xB9", eDevice},
    {"LPT\xC2\xB2.log", eDevice}, {"com\xC2\xB3", eDevice}, {"COM\xA9\xF6", eDevice},
    {"lpt\xA9\xF8.txt", eDevice}, {"sub\\COM\xA9\xF7 .x", eDevice},
    // Parts the system reads as another folder or trims.
    {"..", eDotPart}, {".", eDotPart}, {".. \\a.txt", eDotPart}, {"...\\a.txt", eDotPart},
    {"..\\..\\x", eDotPart}, {"sub\\..\\..\\x", eDotPart}, {"../x", eDotPart}, {"sub\\. \\x", eDotPart},
    {"a.txt.", eTrimmedPart}, {"a. \\b.txt", eTrimmedPart}, {"a.txt ", eTrimmedPart}, {"sub\\con .\\x", eTrimmedPart},
    {"sub\\\\a.txt", eEmptyPart}, {"a//b", eEmptyPart},
    // Other roots, drives and streams.
    {"\\a.txt", eRooted}, {"/a.txt", eRooted}, {"\\\\server\\share\\a.txt", eRooted},
    {"\\\\?\\C:\\a.txt", eRooted}, {"\\\\.\\COM1", eRooted}, {"//server/share", eRooted},
    {"C:\\x", eColon}, {"C:x", eColon}, {"a.txt:stream", eColon}, {"a.txt::$DATA", eColon},
    // Bytes no file name holds.
    {"a*.txt", eBadByte}, {"a?b", eBadByte}, {"a\tb", eBadByte}, {"a|b", eBadByte}, {"\"a\"", eBadByte},
    // A lead byte whose next byte is a separator: the converter may take the two together.
    {"a\xB0\\b", eLeadBeforeSeparator}, {"\x81/..", eLeadBeforeSeparator},
};

}  // namespace RelativeNameTable

#endif
