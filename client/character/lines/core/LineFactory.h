// The battle scene's character factory: the creature-line class of a room slot's kind.
// Main thread; the caller owns the character (Init follows).
#ifndef Q7_CHARACTER_LINES_CORE_LINEFACTORY_H
#define Q7_CHARACTER_LINES_CORE_LINEFACTORY_H

#include <cstdint>

class CCharacter;

// A new, uninitialised character of factory case 0..7; null for any other case.
CCharacter* CreateLineCharacter(int32_t nCase);

#endif
