/*
 * Creates a structure's player with the blitter set beforehand, or null when memory runs out.
 */
#include "Structure.h"

#include <new>

#include "SpriteFramePlayer.h"

IFramePlayer* CStructure::MakePlayer() { return new (std::nothrow) CSpriteFramePlayer(m_pBlitter); }
