/*
 * Copies the world's servers into the caller's CSvrInfoWriter one at a time, going on only while
 * the last result was eSvrInfoOk; value is written as 0.
 */
#include "DemoServerList.h"

namespace DemoWorld {

ESvrInfoField WriteServerList(const SDemoWorld& world, CSvrInfoWriter* pWriter) {
  ESvrInfoField e = pWriter->AddComment("id type value host name (written from the demo world)");
  for (size_t i = 0; e == eSvrInfoOk && i < world.s_vServers.size(); ++i) {
    const SDemoServer& s = world.s_vServers[i];
    e = pWriter->AddServer(static_cast<int32_t>(s.s_nId), static_cast<int32_t>(s.s_nType), 0, s.s_strHost, s.s_strName);
  }
  return e;
}

}  // namespace DemoWorld
