// The aiming solver of the structures' aimed shot (and of the computer-controlled
// creature): from a source to a target under wind and gravity terms, a launch angle
// between two bounds and the speed that reaches the target. Double precision with the
// game's own constants, so every client gets the same shot. Pure; platform-free.
#ifndef Q7_STAGE_STRUCTURES_CORE_AIMSOLVER_H
#define Q7_STAGE_STRUCTURES_CORE_AIMSOLVER_H

#include <cstdint>

// The speed (0 when no shot fits: a target above the largest angle, straight above or
// below the source, or no real speed); *pAngle in degrees 0..90, *pFacing 1 to the right.
// Every result is finite.
double SolveAim(int32_t tx, int32_t ty, int32_t sx, int32_t sy, double* pAngle, int32_t* pFacing, int32_t nMinAngle,
                int32_t nMaxAngle, int32_t nWindTerm, int32_t nGravityTerm);

#endif
