// Fuzz target of the network settings: CNetSettings::Read over a key whose values come
// from the input (FuzzInput.h: each question's answer in turn, texts of any length and
// bytes). Asserts: no sanitizer report; the result is 0, 2 or 17; every folder and file is
// terminated inside its field and, when the read succeeded, is PATH, a '\' and the value;
// the update guard accepts it only below PATH.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "FuzzInput.h"
#include "NetSettings.h"
#include "PathOracle.h"
#include "UpdatePath.h"

namespace {

void CheckComposed(const CNetSettings& s, const char* pComposed, uint32_t nResult) {
  if (std::memchr(pComposed, 0, CNetSettings::kTextSize) == 0) std::abort();
  if (nResult != 0) return;
  const size_t nPath = std::strlen(s.m_szPath);
  if (std::strncmp(pComposed, s.m_szPath, nPath) != 0 || pComposed[nPath] != '\\') std::abort();
  if (UpdatePath::IsBelow(s.m_szPath, pComposed) && LeavesRoot(pComposed + nPath + 1)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  CFuzzBytes in(pData, nSize);
  FuzzSettings::CInputSource source(in);
  CNetSettings settings;
  const uint32_t nResult = settings.Read(source);
  if (nResult != 0 && nResult != 2 && nResult != 17) std::abort();
  if (std::memchr(settings.m_szPath, 0, CNetSettings::kTextSize) == 0) std::abort();
  CheckComposed(settings, settings.m_szUpdater, nResult);
  CheckComposed(settings, settings.m_szDownload, nResult);
  CheckComposed(settings, settings.m_szDownloadUp, nResult);
  CheckComposed(settings, settings.m_szExecute, nResult);
  return 0;
}
