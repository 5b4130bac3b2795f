// The demo set's files of the main menu (with its nickname dialog) and of the disconnect
// scene: panels, buttons of four looks, the animated world picture and the banner picture.
// Paths as in CDemoDataSet (relative, lower case, '/').
#ifndef Q7_TOOLS_DEMOINFORMATIONFILES_H
#define Q7_TOOLS_DEMOINFORMATIONFILES_H

#include <vector>

#include "DemoDataSet.h"

// Every file; a file a writer refused has no bytes (the set refuses it by its path).
std::vector<SDemoFile> DemoInformationFiles();

#endif
