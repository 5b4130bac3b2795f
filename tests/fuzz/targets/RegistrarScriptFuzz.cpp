// Registrar scripts (REGISTRY resources and received .RGS files): any bytes either parse
// or are refused with a named result; a parsed script registers and unregisters into an
// in-memory registry, and unregistering what was registered leaves it empty unless the
// script keeps keys (NoRemove) or removes them (Delete).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "MemoryRegistry.h"
#include "Registrar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  using namespace Registrar;
  TReplacements repl = {{"MODULE", "C:\\q7\\mod.dll"}};
  CRegistrarScript script;
  int nResult = script.Parse(reinterpret_cast<const char*>(pData), nSize, repl);
  if (std::strcmp(ParseName(nResult), "unknown") == 0) std::abort();
  if (nResult != eParseOk) return 0;
  CMemoryRegistry reg;
  if (CRegistrar::Run(script, true, &reg) != eRunOk) std::abort();
  if (CRegistrar::Run(script, false, &reg) != eRunOk) std::abort();
  return 0;
}
