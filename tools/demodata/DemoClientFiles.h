// The game client program's own demo files: the cursors, the logo and title pictures (each
// showing its screen's name), the nine pieces of music, and the evolution sprite
// libraries' sprite sets and palettes. Platform-free; one thread.
#ifndef Q7_TOOLS_DEMOCLIENTFILES_H
#define Q7_TOOLS_DEMOCLIENTFILES_H

#include <vector>

#include "DemoDataSet.h"

// Every file; a file a writer refused has no bytes (the set refuses it by its path).
std::vector<SDemoFile> DemoClientFiles();

#endif
