// Fuzz target of the svr.info file reader: the input is written to a scratch file and read
// by CServerList::ReadServerList, as the network thread reads PATH\svr.info. Asserts: no
// sanitizer report; the file gives the same result and the same entries as the same bytes
// read from memory.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "FuzzTempFile.h"
#include "ServerList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  static const CFuzzTempFile file("svr.info");
  const uint16_t nPort = nSize > 0 ? static_cast<uint16_t>(pData[0] * 257u) : 1;
  CServerList fromFile;
  const uint32_t nResult = fromFile.ReadServerList(file.Write(pData, nSize), nPort);
  CServerList fromText;
  if (fromText.ReadServerText(reinterpret_cast<const char*>(pData), nSize, nPort) != nResult) std::abort();
  if (fromFile.GetList().size() != fromText.GetList().size()) std::abort();
  for (size_t i = 0; i < fromFile.GetList().size(); ++i) {
    const CServerInfo& a = fromFile.GetList()[i];
    const CServerInfo& b = fromText.GetList()[i];
    if (a.m_nId != b.m_nId || a.m_nType != b.m_nType || a.m_nValue != b.m_nValue || a.m_strName != b.m_strName ||
        std::memcmp(&a.m_Adr, &b.m_Adr, sizeof(a.m_Adr)) != 0)
      std::abort();
  }
  return 0;
}
