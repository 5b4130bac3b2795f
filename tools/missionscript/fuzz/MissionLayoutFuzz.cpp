// Fuzz target of the mission room: the input is a layout script (CP949, complemented as
// the file stores it) loaded with the real controls on the toolkit double, then 100 frames
// in which every button is pressed and the pointer crosses it. Asserts: every frame ends (the bounds hold), no queue grows past its bound,
// and no block nests past the loader's stack. The word budget is lowered to 2,000 per
// window and step (4,000 per frame) so that spinning scripts stay fast to run; the bounds
// are the same code.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ToolkitDouble.h"

namespace {

size_t Depth(CScriptWindow* p) {
  size_t nMax = 0;
  for (size_t n = 0; n < p->GetChildCount(); ++n) {
    const size_t d = Depth(p->GetChild(n));
    if (d > nMax) nMax = d;
  }
  if (p->GetQueueLength() > CScriptWindow::kQueueMax) std::abort();
  return nMax + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize > 1 << 14) return 0;
  SToolkitRig rig;
  rig.m_Core.SetWordBudget(2000);
  rig.m_Core.SetFrameBudget(4000);
  rig.Load(std::string(reinterpret_cast<const char*>(pData), nSize));
  if (Depth(rig.Root()) > 1 + CMissionRoomCore::kMaxBlocks) std::abort();
  for (int nFrame = 0; nFrame < 100; ++nFrame) {
    for (CFakeButtonPart* p : rig.m_Toolkit.m_vButtons) {
      p->Press();
      p->m_bOver = nFrame % 3 == 0;
    }
    rig.m_Core.Frame();
    Depth(rig.Root());
  }
  rig.m_Core.Release();
  if (rig.m_Toolkit.m_Log.s_nLive != 0) std::abort();  // every part freed with its control
  return 0;
}
