#include "Separation.h"

namespace Separation {

int IsRectOverlap(const SStageRect&, const SStageRect&) { return 0; }
SStageRect Moved(const SStageRect& r, int32_t, int32_t) { return r; }
int GetBlockSide(const SStageRect&, const SStageRect&, int32_t, int32_t, int32_t*) { return 0; }
int32_t GetPushDistance(int32_t, const SStageRect&, int32_t, const SStageRect&) { return 0; }
void CPushSum::Add(int32_t, int (*)(void*, int32_t), void*) {}
int32_t CPushSum::GetShift() const { return 0; }
int IsResting(int32_t) { return 0; }

}  // namespace Separation
