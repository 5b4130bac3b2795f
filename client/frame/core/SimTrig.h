// Sine and cosine for simulated values (aim and shot angles) that every client of a battle
// must compute alike: range reduction and polynomials in plain double operations, built
// without contraction, so both architectures and any C runtime give the same bits.
// Platform-free, stateless; angles in radians.
#ifndef Q7_FRAME_CORE_SIMTRIG_H
#define Q7_FRAME_CORE_SIMTRIG_H

// Within a few ulp of the true values for |a| up to 1e6 (the angles in use are a few
// hundred); a non-finite angle or one beyond 1e15 gives 0.
double SimSin(double a);
double SimCos(double a);

#endif
