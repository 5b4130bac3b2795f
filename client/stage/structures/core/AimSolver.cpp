/*
 * Finds a launch angle and speed by solving the shot as if it flew to the right without wind, then
 * bending the horizontal speed to cancel the wind over the flight time.
 */
#include "AimSolver.h"

#include <cmath>

namespace {

const double kPi = 3.1415926535;
const double kDegree = 0.017453292519444445;

}  // namespace

double SolveAim(int32_t tx, int32_t ty, int32_t sx, int32_t sy, double* pAngle, int32_t* pFacing, int32_t nMinAngle,
                int32_t nMaxAngle, int32_t nWindTerm, int32_t nGravityTerm) {
  *pFacing = sx < tx ? 1 : 0;
  double w = nWindTerm / 100.0;
  const double g = nGravityTerm / 100.0;
  double dx = double(tx) - sx;
  const double dy = double(sy) - ty;
  if (dx < 0) {
    // The target is mirrored to the right, so the wind turns with it.
    dx = -dx;
    w = -w;
  }
  // Straight above, below or at the source: no angle reaches it (and dy / dx is no number).
  if (dx == 0) {
    *pAngle = nMaxAngle;
    return 0;
  }
  const double a = std::atan(dy / dx) * 180 / kPi;
  if (a > nMaxAngle) {
    *pAngle = nMaxAngle;
    return 0;
  }
  int32_t nMin = nMinAngle;
  // The lower bound rises above the line of sight: 30.4 degrees gives 31.
  if (nMin <= a) nMin = int32_t(a + 1);
  double dTheta;
  if (w == 0) dTheta = nMin < a ? (nMaxAngle + a) / 2 : double((nMaxAngle + nMin) / 2);
  else if (w > 0) dTheta = nMin - 1 <= a ? (nMaxAngle + a) / 2 : double((nMaxAngle + nMin) / 2);
  else dTheta = nMin < 45 ? 45.0 : double((nMaxAngle + nMin) / 2);
  // The speed uses whole degrees, while vy below keeps the fraction.
  const double dWhole = std::trunc(dTheta) * kDegree;
  const double dDen = 2 * (dx * std::tan(dWhole) - dy);
  const double q = dDen != 0 ? g / dDen : -1;
  const double v = q >= 0 ? dx / std::cos(dWhole) * std::sqrt(q) : 0;
  *pAngle = dTheta;
  // The flight time divides by the speed.
  if (!(v > 0) || !std::isfinite(v)) return 0;
  const double t = dx / (v * std::cos(dWhole));
  const double vy = v * std::sin(dTheta * kDegree);
  // Wind 2 over time 4 adds 4, so a needed 10 starts at 6.
  const double vx = dx / t - w * t / 2;
  const double s = std::sqrt(vx * vx + vy * vy);
  if (!(s > 0) || !std::isfinite(s)) return 0;
  double c = vx / s;
  if (c > 1) c = 1;
  if (c < -1) c = -1;
  double dAngle = std::acos(c) * 180 / kPi;
  // Strong tail wind can demand a backward launch: 120 becomes 60, facing the other way.
  if (dAngle > 90) {
    dAngle = 180 - dAngle;
    *pFacing = *pFacing ? 0 : 1;
  }
  *pAngle = dAngle;
  return s;
}
