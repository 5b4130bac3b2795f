// The server select and login screen's demo sprite sets: background, the two panels, the
// load segment and lamps, the login box with its covers (four frames each way), the tick,
// the refusal mark, the waiting picture with a count-down of about ten seconds, the
// buttons (normal, over, pressed, off) and the screen's banner. Platform-free; one thread.
#ifndef Q7_TOOLS_DEMOLOGINFILES_H
#define Q7_TOOLS_DEMOLOGINFILES_H

#include <vector>

#include "DemoDataSet.h"

std::vector<SDemoFile> DemoLoginFiles();

#endif
