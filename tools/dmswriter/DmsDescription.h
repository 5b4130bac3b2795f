// The sprite writer's text description, one statement a line ('#' starts a comment):
//   dms <8|15|16> <name> [sound <wave> <delay>]
//   palette <index> <r> <g> <b>                    (8-bit sets and .pal files)
//   frame <w> <h> <origin x> <origin y> [ticks n] [angle n] [a x y] [b x y] [c x y]
//         [boxa l t r b] [boxb l t r b] [bound l t r b] <rect|disc|checker> <value> [value]
//   pal                                            (the palette lines become a .pal file)
//   smp <name> then start <i> <x> <y>
// Read into an SDmsJob by ReadDmsDescription, written by WriteDmsJob. Platform-free.
#ifndef Q7_TOOLS_DMSDESCRIPTION_H
#define Q7_TOOLS_DMSDESCRIPTION_H

#include <istream>
#include <string>
#include <vector>

#include "DmsWriter.h"

// What a description asks for: the kind of file and its contents.
struct SDmsJob {
  std::string s_strKind;   // "dms", "pal", "smp", or empty when no line named one
  SDmsDesc s_Desc;         // sets and palettes (the palette always has its 1024 bytes)
  std::string s_strSmpName;
  std::vector<SDmsPoint> s_vStarts;  // the 16 start points of a stage header
};

// Reads every line; 0 when all were read, else the number of the first bad line (its
// text in *pBadLine when given; the job then holds what came before it).
int ReadDmsDescription(std::istream& in, SDmsJob& job, std::string* pBadLine = nullptr);

// The file the job describes; empty when it names no kind or a row cannot be encoded.
CDmsBytes WriteDmsJob(const SDmsJob& job);

#endif
