#include "SimTrig.h"

#include <cstdint>

namespace {

const double kTwoOverPi = 6.36619772367581382433e-01;
// pi/2 in three parts: the first two of 33 bits each, so k times them is exact for the
// quadrant counts of the angles in use.
const double kPio2A = 1.57079632673412561417e+00;
const double kPio2B = 6.07710050630396597660e-11;
const double kPio2C = 2.02226624871116645580e-21;
const double kLimit = 1e15;

// Minimax polynomials on [-pi/4, pi/4].
const double kS1 = -1.66666666666666324348e-01, kS2 = 8.33333333332248946124e-03,
             kS3 = -1.98412698298579493134e-04, kS4 = 2.75573137070700676789e-06,
             kS5 = -2.50507602534068634195e-08, kS6 = 1.58969099521155010221e-10;
const double kC1 = 4.16666666666666019037e-02, kC2 = -1.38888888888741095749e-03,
             kC3 = 2.48015872894767294178e-05, kC4 = -2.75573143513906633035e-07,
             kC5 = 2.08757232129817482790e-09, kC6 = -1.13596475577881948265e-11;

double KernelSin(double x) {
  const double z = x * x;
  const double r = kS2 + z * (kS3 + z * (kS4 + z * (kS5 + z * kS6)));
  return x + z * x * (kS1 + z * r);
}

double KernelCos(double x) {
  const double z = x * x;
  const double w = z * z;
  const double r = z * (kC1 + z * (kC2 + z * kC3)) + w * w * (kC4 + z * (kC5 + z * kC6));
  const double hz = 0.5 * z;
  const double v = 1.0 - hz;
  return v + (((1.0 - v) - hz) + z * r);
}

// The quadrant (0..3) and the reduced angle in [-pi/4, pi/4]; -1 for an angle out of reach.
int Reduce(double a, double* pY) {
  if (!(a > -kLimit && a < kLimit)) return -1;
  const double t = a * kTwoOverPi;
  const int64_t k = static_cast<int64_t>(t < 0 ? t - 0.5 : t + 0.5);
  const double dk = static_cast<double>(k);
  *pY = ((a - dk * kPio2A) - dk * kPio2B) - dk * kPio2C;
  return static_cast<int>(k & 3);
}

}  // namespace

double SimSin(double a) {
  double y = 0.0;
  switch (Reduce(a, &y)) {
    case 0: return KernelSin(y);
    case 1: return KernelCos(y);
    case 2: return -KernelSin(y);
    case 3: return -KernelCos(y);
    default: return 0.0;
  }
}

double SimCos(double a) {
  double y = 0.0;
  switch (Reduce(a, &y)) {
    case 0: return KernelCos(y);
    case 1: return -KernelSin(y);
    case 2: return -KernelCos(y);
    case 3: return KernelSin(y);
    default: return 0.0;
  }
}
