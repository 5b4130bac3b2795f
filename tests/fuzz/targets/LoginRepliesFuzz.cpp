// Fuzz target of the server select scene's two readers: the first byte picks the list
// reply (even) or the login reply (odd), the rest is the message. Asserts: no sanitizer
// report; the rows stay within ten, ascending, each id once, loads within 0..10 (0 only
// when closed); the login reply's friends within 20, every text terminated inside its
// field and ending on a character boundary, layout 1..4, items up to 24, volumes up to 100.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "DbcsText.h"
#include "LoginReply.h"
#include "ServerRows.h"

namespace {

void CheckText(const char* p, size_t nField) {
  const size_t n = strnlen(p, nField);
  if (n >= nField) std::abort();
  if (DbcsText::Whole(p, static_cast<int32_t>(n), 949) != static_cast<int32_t>(n)) std::abort();
}

void CheckRows(const uint8_t* p, uint32_t n) {
  SKnownServer aKnown[12];
  for (uint32_t i = 0; i < 12; ++i) {
    aKnown[i].s_nId = 11 + i % 11;  // one id twice
    std::memcpy(aKnown[i].s_szName, "server", 7);
  }
  CServerRows rows;
  rows.Build(aKnown, 12);
  const uint32_t nRows = rows.ApplyReply(p, n);
  if (nRows > ServerRows::kMaxRows || nRows != rows.GetCount()) std::abort();
  for (uint32_t i = 0; i < nRows; ++i) {
    const SServerRow& r = rows.Row(i);
    if (i > 0 && rows.Row(i - 1).s_nId >= r.s_nId) std::abort();
    if (r.s_nLoad > 10 || (r.s_nLoad == 0) != (r.s_bOpen == 0)) std::abort();
    CheckText(r.s_szName, sizeof r.s_szName);
  }
}

void CheckLogin(const uint8_t* p, uint32_t n) {
  SLoginReply r;
  if (!LoginReply::Read(p, n, r)) {
    if (n >= LoginReply::kSize) std::abort();
    return;
  }
  if (r.s_nFriendCount > 20 || r.s_nKeyLayout < 1 || r.s_nKeyLayout > 4) std::abort();
  if (r.s_nMusicVolume > 100 || r.s_nSoundVolume > 100) std::abort();
  for (uint32_t i = 0; i < 4; ++i)
    if (r.s_anItem[i] > 24) std::abort();
  CheckText(r.s_szNickname, sizeof r.s_szNickname);
  for (const auto& m : r.s_aszMacro) CheckText(m, sizeof m);
  for (uint32_t i = 0; i < r.s_nFriendCount; ++i) CheckText(r.s_aFriend[i].s_szName, sizeof r.s_aFriend[i].s_szName);
  for (const auto& s : r.s_aszIgnore) CheckText(s, sizeof s);
  CSessionData session;
  session.Reset(nullptr);
  StoreLoginReply(r, session);
  if (session.GetFriendCount() > 20) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize < 1 || nSize > 4096) return 0;
  // A copy of exactly the message's bytes, so a read past it is a sanitizer report.
  const uint32_t n = static_cast<uint32_t>(nSize - 1);
  uint8_t* p = static_cast<uint8_t*>(std::malloc(n ? n : 1));
  if (n) std::memcpy(p, pData + 1, n);
  if (pData[0] & 1)
    CheckLogin(p, n);
  else
    CheckRows(p, n);
  std::free(p);
  return 0;
}
