// Fuzz target of the sprite writer's description reader: the input is a description text
// read by ReadDmsDescription and, when it is read whole, written by WriteDmsJob. Asserts:
// no sanitizer report; a sprite set of a pixel format the loader reads (8, 15, 16) loads
// back with CDmsData with the described frames; a palette has its 1024 bytes and a stage
// header its 192. Descriptions of more than four frames are skipped (each may hold 4096 x
// 4096 pixels, and the memory is not what is tested here).
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "DmsData.h"
#include "DmsDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const std::string strText(reinterpret_cast<const char*>(pData), nSize);
  size_t nFrames = 0;
  for (size_t nAt = strText.find("frame"); nAt != std::string::npos; nAt = strText.find("frame", nAt + 1))
    if (++nFrames > 4) return 0;
  std::istringstream in(strText);
  SDmsJob job;
  std::string strBad;
  const int nBad = ReadDmsDescription(in, job, &strBad);
  if (nBad < 0) std::abort();
  if (nBad != 0) return 0;
  const CDmsBytes out = WriteDmsJob(job);
  if (job.s_strKind == "pal" && out.size() != kDmsPaletteBytes) std::abort();
  if (job.s_strKind == "smp" && out.size() != sizeof(SSmpHeader)) std::abort();
  if (job.s_strKind != "dms" || out.empty()) return 0;
  const SDmsDesc& d = job.s_Desc;
  if (d.s_nFormat != eDmsPal8 && d.s_nFormat != eDmsRgb555 && d.s_nFormat != eDmsRgb565) return 0;
  CDmsData loaded;
  if (loaded.Parse(out.data(), out.size(), -1) != eDmsOk) std::abort();
  if (loaded.FrameCount() != d.s_vFrames.size() || loaded.Header().s_nFormat != d.s_nFormat) std::abort();
  for (uint32_t n = 0; n < loaded.FrameCount(); ++n) {
    const SDmsFrameRecord& r = loaded.Frame(n).s_Rec;
    const SDmsFrameDesc& f = d.s_vFrames[n];
    if (r.s_nWidth != f.s_nWidth || r.s_nHeight != f.s_nHeight || r.s_nTicks != f.s_nTicks) std::abort();
  }
  return 0;
}
