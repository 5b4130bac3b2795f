// The creature lines' sprite sets bound to the application's load queue and blitter: what
// the battle scene hands its characters from ICharacterScene::CreateLineSprites. Main thread.
#ifndef Q7_CHARACTER_LINES_APPLINESPRITES_H
#define Q7_CHARACTER_LINES_APPLINESPRITES_H

#include <cstdint>

class CApp;
class ILineSprites;

// A new, unloaded set of line nLine (0..7) on the application's queue; the caller owns it.
// Null for another line or an application without a queue.
ILineSprites* CreateAppLineSprites(const CApp& app, int32_t nLine);

#endif
