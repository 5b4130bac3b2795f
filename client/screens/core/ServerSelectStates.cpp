#include "ServerSelectStates.h"

namespace {
constexpr uint32_t B(int32_t n) { return 1u << n; }

// A refused login (message 0) may reach every state before the login is through: full
// server to the list, a refused ticket to the box, any other code to state 8.
const uint32_t kRefusals = B(eSelList) | B(eSelCoverOpening) | B(eSelRefused);

const SServerSelectState kStates[kSelStates] = {
    {eSelList, "server list", B(eSelList) | B(eSelConnecting) | B(eSelConnected) | B(eSelCoverOpening) | B(eSelLeaving) | kRefusals},
    {eSelConnecting, "connecting", B(eSelList) | B(eSelConnected) | B(eSelAccepted) | B(eSelLeaving) | kRefusals},
    {eSelConnected, "connected", B(eSelCoverOpening) | B(eSelWaiting) | B(eSelLeaving) | kRefusals},
    {eSelCoverOpening, "cover opening", B(eSelLoginBox) | B(eSelLeaving) | kRefusals},
    {eSelLoginBox, "login box", B(eSelCoverClosing) | B(eSelWaiting) | B(eSelLeaving) | kRefusals},
    {eSelAccepted, "login accepted", B(eSelLeaving)},
    {eSelCoverClosing, "cover closing", B(eSelList) | B(eSelLeaving) | kRefusals},
    {eSelWaiting, "waiting for the login reply", B(eSelAccepted) | B(eSelLeaving) | kRefusals},
    {eSelRefused, "login refused", B(eSelList) | B(eSelLeaving) | kRefusals},
    {eSelLeaving, "leaving", 0},
};
}  // namespace

const SServerSelectState* ServerSelectStates::Find(int32_t nState) {
  return nState >= 0 && nState < kSelStates ? &kStates[nState] : nullptr;
}

bool ServerSelectStates::IsAllowed(int32_t nFrom, int32_t nTo) {
  const SServerSelectState* p = Find(nFrom);
  return p && Find(nTo) && (p->s_nNext & B(nTo)) != 0;
}
