// Fuzz target of the chat texts that come from outside: the input is, at once, a server
// error payload (message 0) and an operator notice payload (message 35) for the warning
// lines, chat lines (split at zero bytes) for a chat list, and the same lines run as
// commands by an operator account into a recording sender. Asserts: no sanitizer report;
// every kept line fits its field and never ends in half a character.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ChatCommand.h"
#include "ChatLines.h"
#include "DbcsText.h"
#include "NetRequests.h"
#include "RoomData.h"
#include "SessionData.h"
#include "WarningCore.h"

namespace {

const int32_t kCodePage = 949;

class CNullSender : public INetSender {
 public:
  uint32_t SendPayload(const uint8_t*, uint32_t) override { return 0; }
  SPeerInfo GetIdentity() override { return SPeerInfo(); }
};

class CScene : public IChatSceneSource {
 public:
  int32_t CurrentSceneKind() const override { return m_nKind; }
  int32_t m_nKind = 6;
};

// The text is whole: its end is a character boundary of itself.
void CheckWhole(const char* p, int32_t nMax) {
  const int32_t n = DbcsText::Length(p, nMax);
  if (n >= nMax || DbcsText::Whole(p, n, kCodePage) != n) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const uint32_t nLen = nSize > 100000 ? 100000 : static_cast<uint32_t>(nSize);
  CWarningLines lines;
  lines.SetError(CWarningLines::ErrorCode(pData, nLen));
  for (int32_t n = 0; n < CWarningLines::kLines; ++n) CheckWhole(lines.GetLine(n), CWarningLines::kLineSize);
  lines.SetNotice(pData, nLen);
  for (int32_t n = 0; n < CWarningLines::kLines; ++n) CheckWhole(lines.GetLine(n), 38);
  if (lines.Count() < 0 || lines.Count() > 4) std::abort();

  static std::unique_ptr<CChatLines> s_pList(new CChatLines());
  s_pList->Setup(nLen % 1024 + 1, nLen % 13, 0xFFFFFF, nLen % 3);
  static CNullSender s_Sender;
  static CNetRequests s_Net;
  static CSessionData s_Session;
  static CRoomData s_Room;
  static CScene s_Scene;
  s_Net.SetSender(&s_Sender);
  s_Session.Reset(nullptr);
  s_Room.Reset();
  CChatCommand cmd;
  cmd.Init(&s_Net, &s_Session, &s_Room, &s_Scene);
  cmd.SetChatList(s_pList.get());
  cmd.SetOperator(1);

  std::string strAll(reinterpret_cast<const char*>(pData), nLen);
  size_t nAt = 0;
  for (int nLine = 0; nAt <= strAll.size() && nLine < 64; ++nLine) {
    size_t nEnd = strAll.find('\0', nAt);
    if (nEnd == std::string::npos) nEnd = strAll.size();
    const std::string strLine = strAll.substr(nAt, nEnd - nAt);
    nAt = nEnd + 1;
    s_pList->AddText(strLine.c_str());
    s_Scene.m_nKind = 6 + nLine % 2;
    cmd.Run(strLine.c_str());
    if ((nLine & 3) == 0) s_pList->Update();
    for (int32_t k = 0; k < CChatCommand::kNoticeCount; ++k) CheckWhole(cmd.GetNotice(k), CChatCommand::kNoticeSize);
    CheckWhole(cmd.GetWord(), CChatCommand::kBufSize);
  }
  for (int32_t i = 0; i < s_pList->GetCount(); ++i) CheckWhole(s_pList->GetLine(i), CChatLines::kSlotSize);
  std::vector<SChatPlace> v(CChatLines::kSlots);
  const int32_t nShown = s_pList->Places(true, 0, 0, v.data());
  for (int32_t i = 0; i < nShown; ++i)
    if (v[i].s_nLine < 0 || v[i].s_nLine >= s_pList->GetCount()) std::abort();
  for (uint32_t i = 0; i < CSessionData::kIgnoreMax; ++i) CheckWhole(s_Session.GetIgnore(i), 13);
  return 0;
}
