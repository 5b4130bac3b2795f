// The evolved forms' volleys as data.
#include "VolleyTable.h"

namespace {

// One plain shot of the volley's kind.
constexpr SVolleyShot Plain(int16_t dx = 0, int16_t dy = 0, int16_t nAngle = 0) {
  // The trailing fields send both the normal and the black shot through eCreateEx, so the kinds in
  // the volley's row decide what is fired.
  return SVolleyShot{dx, dy, nAngle, 0, 0, 0, 0, -1, 0, 0, eCreateEx, eCreateEx};
}
// Offset, angle and speed stay zero, so grid shots differ just in extra speed and variant:
// Grid(-1, 0, 1) gives extra speed (-1, 0) and variant 1.
constexpr SVolleyShot Grid(int8_t vx, int8_t vy, int8_t nVariant) {
  return SVolleyShot{0, 0, 0, 0, vx, vy, nVariant, -1, 0, 0, eCreateEx, eCreateEx};
}
// One creator fills both creator fields, so the black form is launched by the same call.
constexpr SVolleyShot Made(uint8_t nCreator, int8_t nDamage = -1) {
  return SVolleyShot{0, 0, 0, 0, 0, 0, 0, nDamage, 0, 0, nCreator, nCreator};
}
// Sets s_nMuzzle to 1, without which nMuzzleAngle would have no effect on the launch point.
constexpr SVolleyShot Muzzle(int16_t nMuzzleAngle, int16_t nAngle, int16_t nSpeed, int8_t nDamage, uint8_t nCreator,
                             uint8_t nBlack) {
  return SVolleyShot{0, 0, nAngle, nSpeed, 0, 0, 0, nDamage, 1, nMuzzleAngle, nCreator, nBlack};
}

const SVolleyShot g_aOne[] = {Plain()};
// Its row sets s_bByCounter, so this is a sequence over successive calls and the order matters:
// counter 0 fires at angle 0, counter 1 at 1, counter 2 at -1.
const SVolleyShot g_aHalvinder1[] = {Plain(0, 0, 0), Plain(0, 0, 1), Plain(0, 0, -1), Plain(0, 0, 0),
                                     Plain(0, 0, 1), Plain(0, 0, -1), Plain(0, 0, 0)};
// A 3 x 3 grid of extra speeds, the edge centres marked.
const SVolleyShot g_aWistra1[] = {Grid(-1, -1, 0), Grid(-1, 0, 1), Grid(-1, 1, 0), Grid(0, -1, 1), Grid(0, 0, 0),
                                  Grid(0, 1, 1),   Grid(1, -1, 0), Grid(1, 0, 1),  Grid(1, 1, 0)};
const SVolleyShot g_aHalvinder2[] = {Plain(0, -32), Plain(0, -16), Plain(0, 0), Plain(0, 16), Plain(0, 32)};
// Also picked by the shot counter, so the angle sweeps from -3 to 3 one shot at a time instead of
// fanning out at once.
const SVolleyShot g_aJuxlan2[] = {Plain(0, 0, -3), Plain(0, 0, -2), Plain(0, 0, -1), Plain(0, 0, 0),
                                  Plain(0, 0, 1),  Plain(0, 0, 2),  Plain(0, 0, 3)};
const SVolleyShot g_aOzzrik2[] = {Plain(0, 0, -2), Plain(0, 0, 2)};
const SVolleyShot g_aFennox2[] = {Plain(0, 0), Plain(0, -15), Plain(0, -30), Plain(0, 15), Plain(0, 30)};
// The row sets s_bMirrorDx, so the second shot's dx of 30 becomes -30 when the body faces right.
const SVolleyShot g_aHalvinder3[] = {Plain(0, 0, 0), Plain(30, 0, -5)};
// Each shot pairs its own creator with a black one four letters on (2A with 2E, 2C with 2G), and
// its damage index 0 to 3 picks a different form value.
const SVolleyShot g_aWistra3[] = {Muzzle(50, 2, 4, 0, eCreate2A, eCreate2E), Muzzle(25, 1, 2, 1, eCreate2C, eCreate2G),
                                  Muzzle(0, 0, 0, 2, eCreate2D, eCreate2H), Muzzle(-25, -1, -2, 3, eCreate2B, eCreate2F)};
const SVolleyShot g_aJuxlan3[] = {Made(eCreate4)};
// The entries are identical; the shots differ by the index handed to eCreate5, so the array's
// length is what counts.
const SVolleyShot g_aLumsey3[] = {Made(eCreate5), Made(eCreate5), Made(eCreate5), Made(eCreate5),
                                  Made(eCreate5), Made(eCreate5), Made(eCreate5)};
// The second shot takes the form's shot damage, the others its first extra damage.
const SVolleyShot g_aFennox3[] = {Made(eCreate7, 1), Made(eCreate7, 0), Made(eCreate7, 1),
                                  Made(eCreate7, 1), Made(eCreate7, 1), Made(eCreate7, 1),
                                  Made(eCreate7, 1), Made(eCreate7, 1), Made(eCreate7, 1)};

// Needs a real array, since a pointer would give a wrong count, and at most 255 entries to fit
// s_nShots.
#define Q7_N(a) static_cast<uint8_t>(sizeof(a) / sizeof(a[0]))
const SVolley kNone = {0, 0, nullptr, 0, 0, 0, 0};

// Indexed by stage - 1, then line. Rows with kinds 0, 0 hold shots that name their own creators,
// so no kind is needed there.
const SVolley g_aVolleys[3][8] = {
    {{10, 10, g_aOne, 1, 0, 0, 0},
     {13, 37, g_aHalvinder1, Q7_N(g_aHalvinder1), 1, 0, 0},
     {12, 36, g_aWistra1, Q7_N(g_aWistra1), 0, 0, 0},
     kNone,
     {49, 49, g_aOne, 1, 0, 0, 0},
     {11, 11, g_aOne, 1, 0, 1, 0},
     {8, 8, g_aOne, 1, 0, 0, 0},
     {9, 9, g_aOne, 1, 0, 0, 0}},
    {{18, 38, g_aOne, 1, 0, 0, 0},
     {22, 39, g_aHalvinder2, Q7_N(g_aHalvinder2), 0, 0, 0},
     {20, 21, g_aOne, 1, 0, 0, 0},
     {14, 14, g_aOne, 1, 0, 0, 0},
     {16, 16, g_aJuxlan2, Q7_N(g_aJuxlan2), 1, 0, 0},
     {19, 19, g_aOne, 1, 0, 0, 0},
     {15, 15, g_aOzzrik2, Q7_N(g_aOzzrik2), 1, 0, 0},
     {17, 17, g_aFennox2, Q7_N(g_aFennox2), 0, 0, 0}},
    {{25, 35, g_aOne, 1, 0, 0, 0},
     {24, 40, g_aHalvinder3, Q7_N(g_aHalvinder3), 0, 0, 1},
     {0, 0, g_aWistra3, Q7_N(g_aWistra3), 0, 0, 0},
     {34, 34, g_aOne, 1, 0, 0, 0},
     {0, 0, g_aJuxlan3, Q7_N(g_aJuxlan3), 0, 0, 0},
     {0, 0, g_aLumsey3, Q7_N(g_aLumsey3), 0, 0, 0},
     {23, 23, g_aOne, 1, 0, 0, 0},
     {0, 0, g_aFennox3, Q7_N(g_aFennox3), 0, 0, 0}},
};
#undef Q7_N

}  // namespace

namespace VolleyTable {

const SVolley* Find(int32_t nStage, int32_t nLine) {
  if (nStage < 1 || nStage > 3 || nLine < 0 || nLine > 7) return nullptr;
  const SVolley* p = &g_aVolleys[nStage - 1][nLine];
  return p->s_nShots != 0 ? p : nullptr;
}

}  // namespace VolleyTable
