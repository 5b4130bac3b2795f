// Fuzz target of the sprite writer's description reader: the input is a description text
// read by CDmsDescReader and, when it is read whole, built into the file's bytes. Asserts:
// no sanitizer report; a sprite set of a pixel format the loader reads (8, 15, 16) loads
// back with CDmsData with the described frames; a palette has its 1024 bytes and a stage
// header its 192. Descriptions of more than four frames are skipped (each may hold 4096 x
// 4096 pixels, and the memory is not what is tested here).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "DmsData.h"
#include "DmsDescReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const std::string strText(reinterpret_cast<const char*>(pData), nSize);
  size_t nFrames = 0;
  for (size_t nAt = strText.find("frame"); nAt != std::string::npos; nAt = strText.find("frame", nAt + 1))
    if (++nFrames > 4) return 0;
  CDmsDescReader reader;
  if (!reader.Read(strText)) {
    // A refusal says why, and names its line (0: the description as a whole).
    if (reader.GetErrorLine() < 0 || reader.GetError().empty()) std::abort();
    return 0;
  }
  const CDmsBytes out = reader.Build();
  if (reader.GetKind() == CDmsDescReader::eKindPal && out.size() != kDmsPaletteBytes) std::abort();
  if (reader.GetKind() == CDmsDescReader::eKindSmp && out.size() != sizeof(SSmpHeader)) std::abort();
  if (reader.GetKind() != CDmsDescReader::eKindDms) return 0;
  // The reader accepts only the formats the loader reads, so every set it builds loads.
  if (out.empty()) std::abort();
  const SDmsDesc& d = reader.GetDesc();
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
