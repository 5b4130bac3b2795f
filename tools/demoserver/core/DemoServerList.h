// The client's server list (svr.info) written from the demo world, so the client and the
// demo server agree on every address and name.
#ifndef Q7_DEMOSERVER_DEMOSERVERLIST_H
#define Q7_DEMOSERVER_DEMOSERVERLIST_H

#include "DemoWorld.h"
#include "SvrInfoWriter.h"

namespace DemoWorld {

// Appends a comment and one line per server, in the world's order; the first refused
// line's reason, or eSvrInfoOk.
ESvrInfoField WriteServerList(const SDemoWorld& world, CSvrInfoWriter* pWriter);

}  // namespace DemoWorld

#endif
