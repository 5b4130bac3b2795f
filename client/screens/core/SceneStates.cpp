/*
 * Expands the state lists into constant tables and answers which changes they permit. Callers
 * fetch a table with its count and pass both back to CanGo or Name.
 */
#include "SceneStates.h"

namespace SceneStates {

namespace {

#define Q7_STATE_ROW(n, id, name, next) {n, name, next},
const SSceneState kInfo[] = {Q7_INFO_STATES(Q7_STATE_ROW)};
const SSceneState kDisconnect[] = {Q7_DISCONNECT_STATES(Q7_STATE_ROW)};
#undef Q7_STATE_ROW

}  // namespace

const SSceneState* Info(uint32_t& nCount) {
  nCount = sizeof(kInfo) / sizeof(kInfo[0]);
  return kInfo;
}

const SSceneState* Disconnect(uint32_t& nCount) {
  nCount = sizeof(kDisconnect) / sizeof(kDisconnect[0]);
  return kDisconnect;
}

bool CanGo(const SSceneState* pRows, uint32_t nCount, uint32_t nFrom, uint32_t nTo) {
  // Checked before Q7_TO shifts by nTo, since a shift of 32 or more is undefined.
  if (!pRows || nTo >= nCount) return false;
  if (nFrom == kNone) return true;
  return nFrom < nCount && (pRows[nFrom].s_nNext & Q7_TO(nTo)) != 0;
}

const char* Name(const SSceneState* pRows, uint32_t nCount, uint32_t n) {
  if (n == kNone) return "none";
  return pRows && n < nCount ? pRows[n].s_pName : "?";
}

}  // namespace SceneStates
