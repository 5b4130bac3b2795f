// The main menu on the demo data, tick by tick: the notice and the ticker from their
// replies, the messenger off without a friend list, replies that stay for the next scene,
// the banner's exit, the lost link and the server change's close, and the nickname dialog
// with its password check and the answer that renames the player.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Banner.h"
#include "Button.h"
#include "EditBox.h"
#include "InformationFixture.h"
#include "MessengerWindow.h"
#include "NetBytes.h"
#include "ScrollBar.h"
#include "ThdNetwork.h"
#include "Ticker.h"
#include "WarningWindow.h"

namespace {

// Drives the main menu on the demo data one tick at a time. Each test starts with StartToMenu,
// then acts by setting a button's state, holding a key, changing the edit box or injecting a
// message, and needs a Tick or Drain before the effect can be read. Requests end up in the
// fixture's recorder, where Sent finds them by id, and results are read from the scene and from
// the global application object, which is null once the client has ended.
class InformationScene : public CInformationFixture {};

// The bytes go out without a terminator, so the receiver can find the end only from the message
// length.
std::vector<uint8_t> Text(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

TEST_F(InformationScene, NoticeAndTickerFromTheirRepliesWithTheMessengerOff) {
  ASSERT_TRUE(StartToMenu(false)) << Boxes();
  ASSERT_EQ(1u, Sent(20).size()) << "the ticker lines are asked for once";
  ASSERT_EQ(3u, CSceneInformation::Notice().GetCount()) << "the waiting text before the reply";
  // 공지 사항 / 서버 점검은 매주 목요일입니다.
  Inject(17, Text("\xB0\xF8\xC1\xF6 \xBB\xE7\xC7\xD7\r\n\r\nDemo notice line three\r\n"
                  "\xBC\xAD\xB9\xF6 \xC1\xA1\xB0\xCB\xC0\xBA \xB8\xC5\xC1\xD6 \xB8\xF1\xBF\xE4\xC0\xCF\xC0\xD4\xB4\xCF\xB4\xD9."));
  // Four lines of 101 bytes make 404, and the 8 bytes of head bring the message to 412.
  std::vector<uint8_t> ticker(412 - 8, 0);
  for (uint32_t k = 0; k < 4; ++k) std::memset(ticker.data() + 101 * k, 'a' + k, 100);  // unterminated
  Inject(21, ticker);
  Tick();
  Tick();
  EXPECT_FALSE(g_pApp->m_pNetworkMgr->IsMsg()) << "both taken";
  // The empty line between the two breaks counts as a line, which makes four and puts the demo
  // text at index 2.
  ASSERT_EQ(4u, CSceneInformation::Notice().GetCount());
  EXPECT_STREQ("Demo notice line three", CSceneInformation::Notice().GetLine(2));
  EXPECT_EQ(std::string(100, 'c'), g_pApp->m_pTicker->GetLine(2));
  EXPECT_EQ(0, Menu()->GetRankButton()->IsEnabled()) << "the rank button never leads anywhere";
  EXPECT_EQ(3, Menu()->GetRankButton()->GetFrame());
  EXPECT_TRUE(MatchesGolden("InformationNotice.bmp"));
}

TEST_F(InformationScene, JoinAsksOnceAndTheAnswerStaysForTheWaitingRoom) {
  ASSERT_TRUE(StartToMenu(true)) << Boxes();
  Menu()->GetJoinButton()->SetState(1);
  Tick();
  ASSERT_EQ(1u, Sent(57).size());
  // Offset 8 is the first byte after the message head.
  EXPECT_EQ(0, Sent(57)[0][8]) << "no filter";
  EXPECT_EQ(0, Menu()->GetJoinButton()->IsEnabled()) << "no second request before the answer";
  // Pressed again while the button is disabled; the count of requests must stay at one.
  Menu()->GetJoinButton()->SetState(1);
  Tick();
  EXPECT_EQ(1u, Sent(57).size());
  Inject(58, std::vector<uint8_t>(8, 0));
  Tick();
  EXPECT_EQ(eInfoLeaving, Menu()->GetState());
  EXPECT_EQ(eSceneWaitingRoom, g_pApp->GetSceneKind());
  // The menu only looks at the id of this answer and changes the scene. If it took the message
  // out, the waiting room would never see it.
  ASSERT_TRUE(g_pApp->m_pNetworkMgr->IsMsg());
  EXPECT_EQ(58u, g_pApp->m_pNetworkMgr->GetMsgId()) << "left in the ring for the next scene";
}

TEST_F(InformationScene, BannerExitSendsTheQuitWithTheNicknameAndNoDisconnectSceneFollows) {
  ASSERT_TRUE(StartToMenu(true)) << Boxes();
  g_pApp->m_pBanner->SetButtonState(1);
  Tick();
  ASSERT_EQ(1u, Sent(125).size());
  const std::vector<uint8_t> q = Sent(125)[0];
  // 8 bytes of head, the nickname from 8 and a 32-bit number at 24, which is 0 here.
  ASSERT_EQ(28u, q.size());
  EXPECT_STREQ(kNickname, reinterpret_cast<const char*>(q.data() + 8));
  EXPECT_EQ(0u, NetBytes::GetU32(q.data(), 24));
  EXPECT_EQ(1u, g_pApp->IsQuit());
  EXPECT_EQ(eSceneQuit, g_pApp->GetSceneKind());
  EXPECT_FALSE(HoldsText(&g_pApp->m_pSessionData->Record(), sizeof(CSessionData::SRecord), kCanary));
  LinkLost(3);
  Drain();
  // Drain may already have ended the client, so the pointer is tested before it is used.
  if (g_pApp) {
    EXPECT_EQ(eSceneQuit, g_pApp->GetSceneKind()) << "the server's close after the quit is no loss";
  }
  // The condition never holds, so this just ticks, up to 80 times, and stops early once the client
  // is gone.
  RunUntil([] { return false; }, 80);
  EXPECT_EQ(nullptr, g_pApp) << "the client ended";
}

TEST_F(InformationScene, CloseOfAServerChangeIsUsedUpAndTheNextOneIsALoss) {
  ASSERT_TRUE(StartToMenu(true)) << Boxes();
  // The flag works for one close: the first loss clears it and leaves the menu up, the second
  // leads to the disconnect scene.
  g_pApp->SetIgnoreLinkLost(1);
  LinkLost(3);
  Drain();
  EXPECT_EQ(eSceneInformation, g_pApp->GetSceneKind());
  EXPECT_EQ(0u, g_pApp->IsIgnoreLinkLost()) << "the flag covered that one close";
  LinkLost(3);
  Drain();
  EXPECT_EQ(eSceneDisconnect, g_pApp->GetSceneKind());
}

TEST_F(InformationScene, NicknameDialogChecksThePasswordThenRenames) {
  ASSERT_TRUE(StartToMenu(true)) << Boxes();
  // Both fields of the dialog share this one edit box. Its text goes to the field with the focus
  // on the next tick, focus 1 being the nickname and 0 the password, so each SetText needs a Tick
  // before the focus moves.
  CEditBox& edit = *g_pApp->m_pEditBox0;
  Menu()->GetNicknameButton()->SetState(1);
  Tick();
  ASSERT_EQ(eInfoNickname, Menu()->GetState());
  EXPECT_EQ(1, Menu()->GetFocus()) << "the nickname field first";
  edit.SetText("newnick");
  Tick();
  EXPECT_STREQ("newnick", Menu()->GetNicknameBuffer());
  Press(kScanTab);
  ASSERT_EQ(0, Menu()->GetFocus());
  edit.SetText("wrong-pw");
  Tick();
  // One star for each of the 8 characters typed.
  EXPECT_STREQ("********", Menu()->GetMaskedPassword());
  Press(kScanEnter);
  EXPECT_TRUE(Sent(123).empty()) << "a wrong password asks for nothing";
  EXPECT_STREQ("\xC6\xD0\xBD\xBA\xBF\xF6\xB5\xE5\xB0\xA1 \xC6\xB2\xB7\xC8\xBD\xC0\xB4\xCF\xB4\xD9.",
               g_pApp->m_pWarningWnd->GetLines().GetLine(0));
  g_pApp->m_pWarningWnd->SetActive(0);  // closed as its OK does
  g_pApp->m_pWarningWnd->Hide();
  // The focus is still on the password after the refusal, so this replaces the wrong one while the
  // nickname typed earlier is kept.
  edit.SetText(kCanary);
  Tick();
  Menu()->GetOkButton()->SetState(1);
  Tick();
  ASSERT_EQ(1u, Sent(123).size());
  EXPECT_STREQ("newnick", reinterpret_cast<const char*>(Sent(123)[0].data() + 8));
  EXPECT_FALSE(HoldsText(Sent(123)[0].data(), Sent(123)[0].size(), kCanary));
  // The password is cleared when the request goes out, before any answer, from the dialog's
  // buffer, its mask and the edit box.
  EXPECT_EQ(0, Menu()->GetPasswordBuffer()[0]);
  EXPECT_EQ(0, Menu()->GetMaskedPassword()[0]);
  // Starts as "x", so that a GetText that writes nothing would fail the comparison.
  char szEdit[32] = "x";
  edit.GetText(szEdit, sizeof szEdit);
  EXPECT_STREQ("", szEdit) << "the edit box keeps no password";
  // Asks the Windows control itself, as it holds its own copy of the text apart from the edit box
  // object.
  EXPECT_EQ(0, GetWindowTextLengthW(edit.GetControl()));
  // The answer carries no name, only zeros, so the new one must come from what the dialog kept. It
  // goes into the session and the network thread's identity, and the changes left drop from 2 to
  // 1.
  Inject(124, std::vector<uint8_t>(4, 0));
  Tick();
  EXPECT_EQ(eInfoMenu, Menu()->GetState());
  EXPECT_STREQ("newnick", g_pApp->m_pSessionData->Login().s_szNickname);
  EXPECT_EQ(1u, g_pApp->m_pSessionData->Login().s_nNicknameChanges);
  EXPECT_STREQ("newnick", g_pApp->m_pNetworkMgr->GetThread()->GetIdentity().s_szName);
  EXPECT_EQ(1, Menu()->GetNicknameButton()->IsEnabled()) << "one change left";
}

TEST_F(InformationScene, NoChangesLeftKeepsTheNicknameButtonOffAfterEveryReturn) {
  // The second argument leaves no nickname changes.
  ASSERT_TRUE(StartToMenu(true, 0)) << Boxes();
  EXPECT_EQ(0, Menu()->GetNicknameButton()->IsEnabled());
  EXPECT_EQ(3, Menu()->GetNicknameButton()->GetFrame());
  Menu()->GetJoinButton()->SetState(1);
  Tick();
  ASSERT_EQ(0, Menu()->GetJoinButton()->IsEnabled());
  // The way back enables the buttons again, so it has to look at the changes left each time;
  // otherwise the nickname button would come on together with join.
  Inject(0, std::vector<uint8_t>(8, 0));  // a server error gives the menu back
  Tick();
  EXPECT_EQ(1, Menu()->GetJoinButton()->IsEnabled());
  EXPECT_EQ(0, Menu()->GetNicknameButton()->IsEnabled());
}

}  // namespace
