// Fuzz target of the main menu's and the login road's reply readers: byte 0 picks the
// reader (0 the notice reply, 1 the friend-list reply, else the reply time-out), the rest is
// the message, head included. Asserts: no sanitizer report; at most 100 notice lines, each
// terminated within 100 bytes and never ending in half a character; at most 20 friends,
// each name terminated within 13 bytes and whole; a time-out's kind is one of the three.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "DbcsText.h"
#include "FriendListReply.h"
#include "NoticeText.h"
#include "SessionData.h"

namespace {

bool Whole(const char* p, uint32_t nMax) {
  const int32_t n = DbcsText::Length(p, static_cast<int32_t>(nMax));
  return n < static_cast<int32_t>(nMax) && DbcsText::Whole(p, n, 949) == n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize < 1) return 0;
  // A copy of exactly the message's size, so a read past it is a sanitizer report.
  const std::vector<uint8_t> vMsg(pData + 1, pData + nSize);
  const uint8_t* p = vMsg.empty() ? nullptr : vMsg.data();
  const uint32_t nLen = static_cast<uint32_t>(vMsg.size());
  switch (pData[0]) {
    case 0: {
      CNoticeText notice;
      notice.ReadReply(p, nLen);
      if (notice.GetCount() > CNoticeText::kLines) std::abort();
      for (uint32_t k = 0; k < notice.GetCount(); ++k)
        if (!Whole(notice.GetLine(k), CNoticeText::kLineSize)) std::abort();
      break;
    }
    case 1: {
      CSessionData session;
      session.Reset(nullptr);
      const int32_t n = FriendListReply::Read(p, nLen, session);
      if (n > static_cast<int32_t>(CSessionData::kFriendMax)) std::abort();
      if (n >= 0 && session.GetFriendCount() != static_cast<uint32_t>(n)) std::abort();
      for (int32_t i = 0; i < n; ++i)
        if (!Whole(session.GetFriend(static_cast<uint32_t>(i))->s_szId, 13) || session.GetFriend(i)->s_bOnline > 1)
          std::abort();
      break;
    }
    default: {
      for (bool bSeen : {false, true}) {
        const FriendListReply::ETimeout e = FriendListReply::ClassifyTimeout(p, nLen, bSeen);
        if (e != FriendListReply::eTimeoutOther && e != FriendListReply::eTimeoutServerList &&
            e != FriendListReply::eTimeoutFriendList)
          std::abort();
      }
      break;
    }
  }
  return 0;
}
