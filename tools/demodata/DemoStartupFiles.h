// The demo set's files of the start-up services: the profanity dictionary, the banner
// link file and sprites, the ticker's sprites, the emoticons' sprites and icons and the
// guide mascot's files. Paths as in CDemoDataSet (relative, lower case, '/').
#ifndef Q7_TOOLS_DEMOSTARTUPFILES_H
#define Q7_TOOLS_DEMOSTARTUPFILES_H

#include <vector>

#include "DemoDataSet.h"

// Every file; a file a writer refused has no bytes (the set refuses it by its path).
std::vector<SDemoFile> DemoStartupFiles();

#endif
