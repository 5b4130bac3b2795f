// The demo set's mission room: the layout script (the demo text written by the script
// writer) and its sprite sets (background with the screen's name, panel, buttons of both
// families, bar, thumb, arrows, a looping animation), under kor/missionroom/. Stateless.
#ifndef Q7_TOOLS_DEMOMISSIONROOM_H
#define Q7_TOOLS_DEMOMISSIONROOM_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

typedef std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoFileList;

// Appends the room's files (paths lower case, with '/'); false (*pFailed names the file,
// or the writer's reason for the layout) when a writer refuses one.
bool MakeDemoMissionRoom(CDemoFileList* pOut, std::string* pFailed);

// The layout text (UTF-8), as the build embedded it.
std::string DemoMissionLayoutText();

#endif
