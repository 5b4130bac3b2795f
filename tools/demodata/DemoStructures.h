// The demo data set's stage structures: every stage's placement file (.sds), the sprites
// of its structure sprite table (frames for every step: damage frames of different
// bounds, hit and firing animations, rage and attack sprites, 8-bit crack masks) and the
// toy stage's word list. Paths under kor/, lower case, with '/'. Platform-free.
#ifndef Q7_TOOLS_DEMOSTRUCTURES_H
#define Q7_TOOLS_DEMOSTRUCTURES_H

#include "DemoDataSet.h"

// The files, or an empty list when a writer refuses one (pFailed names it).
std::vector<SDemoFile> MakeDemoStructureFiles(int32_t nMapWidth, std::string* pFailed);

#endif
