// The messenger's rules without a window: the receive filter's routing and its hand-over
// to the main thread, the reply texts, the friend limit, the memo store and read mode.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "MessengerCore.h"
#include "MessengerDoubles.h"
#include "MessengerTexts.h"
#include "SessionData.h"

namespace {

// CP949 texts the tests compare against.
const std::string kIs = " (\xC0\xCC)\xB0\xA1 ";                              // " (이)가 "
const std::string kOnServer = "\xBC\xAD\xB9\xF6\xBF\xA1 \xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9.";  // 서버에 있습니다.
const std::string kArrived = " \xC5\xEB\xC0\xC7 \xB8\xDE\xBC\xBC\xC1\xF6\xB0\xA1 \xB5\xB5\xC2\xF8\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9.";

// Joins one messenger core to a fake view, a fake edit box and a recorder for the requests. A
// message passes in two steps: Take puts it in the inbox and Drain carries it out. The tests read
// the outcome from the core's state, the rendered texts and the recorded requests.
class MessengerCore : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Session.Reset(nullptr);
    m_Session.SetUserId("me");
    std::strcpy(m_Session.Record().s_szServerName, "Alpha");
    m_Core.Init(&m_View, &m_Edit, &m_Net, &m_Session);
  }
  // Writes straight into the session's record at the current count, with no check of its own, so a
  // test must not go past the twenty records.
  void AddFriend(const char* pName, uint32_t bOnline) {
    CSessionData::SRecord& r = m_Session.Record();
    CSessionData::SFriend& f = r.s_aFriend[r.s_nFriendCount++];
    std::strcpy(f.s_szId, pName);
    f.s_bOnline = bOnline;
  }
  void Friends(int n) {
    for (int i = 0; i < n; ++i) AddFriend(("f" + std::to_string(i)).c_str(), 1);
  }
  // The first byte of a message is its id and is handed over separately, so v must not be empty.
  // The result is 1 when the inbox keeps the message and 0 when it is left for others. Nothing is
  // carried out until Drain.
  int Take(const std::vector<uint8_t>& v, const SPeer* pPeers = nullptr, uint32_t nPeers = 0) {
    return m_Core.GetInbox().Take(v[0], v.data(), uint32_t(v.size()), pPeers, nPeers);
  }
  void Deliver(const std::vector<uint8_t>& v) {
    ASSERT_EQ(1, Take(v));
    m_Core.Drain();
  }
  // The server's friend list (47, kind 1) for the session's friends, as they stand.
  void AnswerList() {
    // The inbox refuses message 47 until it knows the friend-list flag. The flag is set in the
    // session first and the Drain comes before Deliver, so that the core can pass it on to the
    // inbox.
    m_Session.Record().s_bFriendListReceived = 1;
    m_Core.Drain();
    const uint32_t n = m_Session.GetFriendCount();
    // A header of 12 bytes with the kind at 9 and the count from 10, then 44 bytes for each
    // friend: the online byte, then the name. With two friends the message has 100 bytes and the
    // second name starts at 57.
    std::vector<uint8_t> v = Msg(47, 12 + 44 * n);
    v[9] = 1;
    v[10] = uint8_t(n);
    for (uint32_t i = 0; i < n; ++i) {
      v[12 + 44 * i] = uint8_t(m_Session.GetFriend(i)->s_bOnline);
      std::strcpy(reinterpret_cast<char*>(&v[12 + 44 * i + 1]), m_Session.GetFriend(i)->s_szId);
    }
    Deliver(v);
  }
  // Compose mode with its list reply answered.
  void OpenCompose() {
    m_Core.SetMode(CMessengerCore::eCompose);
    AnswerList();
  }
  // The last text rendered. There must be one: back() on an empty vector is undefined, so call it
  // only after a step that renders.
  const std::string& Marquee() const { return m_View.m_vMarquee.back(); }

  // The core is declared last, so it is destroyed first, while the session, view, edit box and
  // recorder that it got pointers to still exist.
  CSessionData m_Session;
  CFakeMessengerView m_View;
  CFakeMemoEdit m_Edit;
  CRecordingRequests m_Net;
  CMessengerCore m_Core;
};

struct SRoute {
  const char* s_pWhat;
  uint8_t s_nId;
  size_t s_nLen;
  uint32_t s_nByteAt;
  uint8_t s_nByte;
  bool s_bListReceived;
  bool s_bTaken;
};

// The id alone is not enough for most rows: 8 needs bit 3 in byte 9, 47 needs the flag and kind 1,
// and 34 needs route 3 or 4, while 8 and 34 must also be long enough. Message 45 is kept with
// either result and even at 4 bytes.
TEST_F(MessengerCore, FilterTakesOnlyTheMessengersMessages) {
  const SRoute rows[] = {
      {"8 without bit 3 goes to the ring", 8, 56, 9, 0x07, true, false},
      {"8 with bit 3", 8, 56, 9, 0x08, true, true},
      {"8 too short to hold its fields", 8, 12, 9, 0x08, true, false},
      {"47 before the friend-list flag", 47, 12, 9, 1, false, false},
      {"47 of list kind 0", 47, 12, 9, 0, true, false},
      {"47 of list kind 1", 47, 12, 9, 1, true, true},
      {"45 result 0", 45, 36, 12, 0, false, true},
      {"45 with an error", 45, 36, 12, 7, false, true},
      {"45 too short still taken", 45, 4, 0, 45, false, true},
      {"34 route 0", 34, 280, 9, 0, true, false},
      {"34 route 1", 34, 280, 9, 1, true, false},
      {"34 route 2", 34, 280, 9, 2, true, false},
      {"34 route 3", 34, 280, 9, 3, true, true},
      {"34 route 4", 34, 280, 9, 4, true, true},
      {"34 route 3 cut short", 34, 240, 9, 3, true, false},
      {"another id", 17, 40, 9, 3, true, false},
  };
  for (const SRoute& r : rows) {
    std::vector<uint8_t> v = Msg(r.s_nId, r.s_nLen);
    // The 4-byte row is too short to have a byte 9 or 12, so it writes 45 over its own id and the
    // message stays as it was.
    v[r.s_nByteAt] = r.s_nByte;
    m_Core.GetInbox().SetFriendListReceived(r.s_bListReceived);
    EXPECT_EQ(r.s_bTaken ? 1 : 0, Take(v)) << r.s_pWhat;
  }
}

TEST_F(MessengerCore, TakenWorkRunsOnTheMainThreadAtTheNextDrain) {
  std::thread::id seen;
  struct CThreadView : CFakeMessengerView {
    std::thread::id* pSeen;
    int32_t RenderMarquee(const char* p) override {
      *pSeen = std::this_thread::get_id();
      return CFakeMessengerView::RenderMarquee(p);
    }
  } view;
  view.pSeen = &seen;
  m_Core.Init(&view, &m_Edit, &m_Net, &m_Session);
  std::thread net([&] { EXPECT_EQ(1, Take(MemoMsg("hi", "ann"))); });
  // The join orders the other thread's work before the checks below, so they can read the state
  // without a lock.
  net.join();
  EXPECT_EQ(0, m_Core.GetUnread()) << "nothing changes on the network thread";
  // A default thread id stands for no thread, so equality means that nothing has been rendered
  // yet.
  EXPECT_EQ(std::thread::id(), seen);
  m_Core.Drain();
  EXPECT_EQ(1, m_Core.GetUnread());
  EXPECT_EQ(std::this_thread::get_id(), seen);
}

TEST_F(MessengerCore, WhereIsRepliesNameTheServerAndRoom) {
  const std::string kRoom = kIs + "Alpha\xBC\xAD\xB9\xF6\xC0\xC7 12 \xB9\xF8 \xB9\xE6\xBF\xA1 \xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9.";
  m_View.m_vServers.push_back({7, 0, "Beta"});
  // Bit 0x02 puts the user on the session's own server, Alpha, and 0x04 with it adds the room.
  // With 0x08 alone the server number is looked up in the view's list: 7 gives Beta, while 9 is
  // not there and gives an empty text. Bit 0x01 leads to a text that names no server.
  struct SRow {
    uint8_t s_nFlags;
    uint16_t s_nServer;
    std::string s_strText;
  } rows[] = {
      {0x08 | 0x02 | 0x04, 0, "abc" + kRoom},
      {0x08 | 0x02, 0, "abc" + kIs + "Alpha" + kOnServer},
      {0x08, 7, "abc" + kIs + "Beta" + kOnServer},
      {0x08, 9, ""},
      {0x08 | 0x01, 0, "abc (\xC0\xCC)\xB0\xA1 \xC4\xF5\xB8\xA3\xBA\xA7\xBF\xC2\xB6\xF3\xC0\xCE\xBF\xA1 \xC1\xA2\xBC\xD3\xC7\xCF\xC1\xF6 \xBE\xCA\xBE\xD2\xBD\xC0\xB4\xCF\xB4\xD9."},
  };
  OpenCompose();
  m_Edit.Type("abc");
  for (const SRow& r : rows) {
    // A step without a key takes the text of the edit box over into the editor, so that FindUser
    // has the name to ask for.
    m_Core.UpdateEditor(CMessengerCore::eKeyNone, {0, 0, 0}, 43, 49);
    m_Core.FindUser();
    ASSERT_EQ(0, m_Core.IsReady());
    std::vector<uint8_t> v = Msg(8, 56);
    v[9] = r.s_nFlags;
    v[10] = uint8_t(r.s_nServer);
    // Rooms are numbered from 0 in the message and from 1 in the text, so 11 is shown as 12.
    v[12] = 11;
    Deliver(v);
    EXPECT_EQ(r.s_strText, Marquee()) << int(r.s_nFlags);
    EXPECT_EQ(1, m_Core.IsReady());
  }
  EXPECT_EQ(7u, m_Net.m_vSent.back()[0]);
  EXPECT_STREQ("abc", reinterpret_cast<const char*>(&m_Net.m_vSent.back()[8]));
}

TEST_F(MessengerCore, RefusedFriendChangesShowTheirErrorText) {
  struct SRow {
    uint32_t s_nResult;
    std::string s_strText;
  } rows[] = {
      {8003, "\xC0\xCC\xBF\xEB\xC0\xDA \xC1\xA4\xBA\xB8\xBF\xCD \xB8\xC2\xC1\xF6 \xBE\xCA\xBE\xC6 \xBC\xF6\xC7\xE0\xC0\xCC "
             "\xBA\xD2\xB0\xA1\xB4\xC9\xC7\xD5\xB4\xCF\xB4\xD9. \xBF\xA1\xB7\xAF\xB9\xF8\xC8\xA3 : 8003"},
      {7005, "\xB3\xEB\xB9\xD9\xB8\xAE\xC1\xEE ID\xB0\xA1 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9. \xB4\xD9\xBD\xC3 \xC8\xAE\xC0\xCE"
             "\xC7\xD8 \xC1\xD6\xBC\xBC\xBF\xE4. \xBF\xA1\xB7\xAF\xB9\xF8\xC8\xA3 : 7005"},
      {7001, "\xB5\xEE\xB7\xCF\xB5\xC7\xC1\xF6 \xBE\xCA\xC0\xBA \xBB\xE7\xBF\xEB\xC0\xDA\xC0\xD4\xB4\xCF\xB4\xD9. \xBF\xA1\xB7"
             "\xAF\xB9\xF8\xC8\xA3 : 7001"},
  };
  for (const SRow& r : rows) {
    std::vector<uint8_t> v = Msg(45, 36);
    std::memcpy(&v[12], &r.s_nResult, 4);
    Deliver(v);
    EXPECT_EQ(r.s_strText, Marquee());
    EXPECT_EQ(1, m_View.m_vControls.back());
  }
}

TEST_F(MessengerCore, RegistrationKeepsTheListAtTwentyAndSkipsOneself) {
  const std::string kFull = MessengerTexts::kFriendsFull;
  Friends(20);
  OpenCompose();
  // Each name is refused for its own reason: the list is full, the name is the user's own, it is
  // already listed, or it is empty. Only the first reason puts up a text.
  struct SRow {
    const char* s_pName;
    const char* s_pText;  // null: no new text
  } rows[] = {{"newcomer", kFull.c_str()}, {"me", nullptr}, {"f3", nullptr}, {"", nullptr}};
  for (const SRow& r : rows) {
    m_Edit.Type(r.s_pName);
    m_Core.UpdateEditor(CMessengerCore::eKeyNone, {0, 0, 0}, 43, 49);
    const size_t nSent = m_Net.m_vSent.size(), nTexts = m_View.m_vMarquee.size();
    m_Core.RegisterFriend();
    EXPECT_EQ(nSent, m_Net.m_vSent.size()) << r.s_pName;
    if (r.s_pText)
      EXPECT_EQ(r.s_pText, Marquee());
    else
      EXPECT_EQ(nTexts, m_View.m_vMarquee.size()) << r.s_pName;
    EXPECT_EQ(1, m_Core.IsReady());
  }
  // With 19 friends the 20th is sent: index 19, the name, the register byte.
  m_Session.Record().s_nFriendCount = 19;
  OpenCompose();
  m_Edit.Type("newcomer");
  m_Core.UpdateEditor(CMessengerCore::eKeyNone, {0, 0, 0}, 43, 49);
  m_Core.RegisterFriend();
  // The request has its id at byte 0, the record index at 8, the name from 10 and the action at
  // 23, where 1 registers and 0 deletes. The reference points into the recorder's vector, so
  // nothing may be sent while it is in use.
  const std::vector<uint8_t>& req = m_Net.m_vSent.back();
  EXPECT_EQ(44u, req[0]);
  EXPECT_EQ(19u, req[8]);
  EXPECT_STREQ("newcomer", reinterpret_cast<const char*>(&req[10]));
  EXPECT_EQ(1u, req[23]);
  EXPECT_EQ(0, m_Core.IsReady());
}

TEST_F(MessengerCore, AcceptedFriendChangeRebuildsTheListFromTheFriendPeers) {
  SPeer peers[3] = {};
  const char* names[3] = {"ann", "grp", "bob"};
  for (int i = 0; i < 3; ++i) {
    std::strcpy(peers[i].s_Info.s_szName, names[i]);
    // Only the second peer is no friend. It is skipped without leaving a gap, so the third peer
    // comes out at index 1, with its status 3 (i + 1 for i = 2) in the record.
    peers[i].s_nFriend = i != 1;
    peers[i].s_Info.s_nStatus = uint8_t(i + 1);
  }
  peers[2].s_Info.s_nFlags = kPeerValid | kPeerAdrKnown;
  OpenCompose();
  m_Net.m_vSent.clear();
  ASSERT_EQ(1, Take(Msg(45, 36), peers, 3));
  m_Core.Drain();
  ASSERT_EQ(2, m_Core.GetFriendCount());
  EXPECT_STREQ("ann", m_Core.GetFriend(0).s_szId);
  EXPECT_EQ(0u, m_Core.GetFriend(0).s_bOnline);
  EXPECT_STREQ("bob", m_Core.GetFriend(1).s_szId);
  EXPECT_NE(0u, m_Core.GetFriend(1).s_bOnline);
  EXPECT_EQ(3u, m_Core.GetFriend(1).s_anValue[2]);
  // The list is asked for again and the controls wait for it.
  ASSERT_EQ(std::vector<uint8_t>{46}, m_Net.Ids());
  EXPECT_EQ(0, m_Core.IsReady());
}

TEST_F(MessengerCore, FriendListReplyIsClampedToTheTwentyRecords) {
  m_Session.Record().s_bFriendListReceived = 1;
  m_Core.Drain();
  // Claims 300 entries but holds 25; only 20 are kept.
  std::vector<uint8_t> v = Msg(47, 12 + 44 * 25);
  v[9] = 1;
  v[10] = 300 & 0xFF;
  v[11] = 300 >> 8;
  for (int i = 0; i < 25; ++i) {
    v[12 + 44 * i] = uint8_t(i & 1);
    // Fills the 13-byte name field to its end; the name has to stop at 12 characters to keep room
    // for the terminator.
    std::memset(&v[12 + 44 * i + 1], 'a' + i % 26, 13);  // no terminator in the field
  }
  Deliver(v);
  EXPECT_EQ(20u, m_Session.GetFriendCount());
  EXPECT_EQ(20, m_Core.GetFriendCount());
  EXPECT_EQ(12u, std::strlen(m_Core.GetFriend(19).s_szId));
  EXPECT_EQ(1u, m_Core.GetFriend(1).s_bOnline);
}

TEST_F(MessengerCore, ThreeMemosWhileClosedAreReadInOrder) {
  for (int i = 0; i < 3; ++i) {
    Deliver(MemoMsg("memo " + std::to_string(i), "ann"));
    EXPECT_EQ(std::to_string(i + 1) + kArrived, Marquee());
  }
  EXPECT_EQ(3, m_Core.GetUnread());
  // Opening read mode shows the oldest memo and counts it as read, so three unread become two.
  m_Core.SetMode(CMessengerCore::eRead);
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(("memo " + std::to_string(i)).c_str(), m_Core.GetEditor().GetLine(0));
    EXPECT_EQ(2 - i, m_Core.GetUnread()) << "Next is offered while memos are unread, then OK";
    m_Core.Next();
  }
  EXPECT_EQ(2, m_Core.GetStore().GetShown());
  m_Core.Close();
  EXPECT_EQ(0, m_Core.GetStore().GetCount());
}

TEST_F(MessengerCore, TheFiftyFirstUnreadMemoIsRefusedAndLogged) {
  for (int i = 0; i < 50; ++i) Deliver(MemoMsg("m" + std::to_string(i), "ann"));
  Deliver(MemoMsg("one too many", "bob"));
  EXPECT_EQ(50, m_Core.GetUnread());
  EXPECT_EQ(1u, m_Core.GetMemosRefused());
  ASSERT_FALSE(m_View.m_vLog.empty());
  EXPECT_NE(std::string::npos, m_View.m_vLog.back().find("dropped"));
  EXPECT_STREQ("m49", m_Core.GetStore().GetText(49));
  // Once two are read, a new memo takes the room of those before the one shown.
  m_Core.SetMode(CMessengerCore::eRead);
  // Read mode has shown m0, and the two calls go on to m1 and m2, which leaves 47 unread. The new
  // memo makes 48.
  m_Core.Next();
  m_Core.Next();
  Deliver(MemoMsg("late", "bob"));
  EXPECT_STREQ("m2", m_Core.GetStore().GetText(m_Core.GetStore().GetShown()));
  EXPECT_STREQ("late", m_Core.GetStore().GetText(m_Core.GetStore().GetCount() - 1));
  EXPECT_EQ(48, m_Core.GetUnread());
}

TEST_F(MessengerCore, AHostileMemoIsCutOnWholeCharacters) {
  // 193 bytes of double-byte characters after one plain byte, and a 16-byte name.
  std::string strText = "x";
  while (strText.size() < 193) strText += "\xB0\xA1";
  // One byte and 96 pairs make 193. The body keeps 179 bytes, which is 1 + 2 * 89, so the cut
  // falls between two characters.
  strText.resize(193);
  std::vector<uint8_t> v = MemoMsg(strText, "");
  std::memset(&v[232], 'n', 16);  // no terminator
  Deliver(v);
  const char* pText = m_Core.GetStore().GetText(0);
  EXPECT_EQ(179u, std::strlen(pText));  // "x" and 89 whole characters
  EXPECT_EQ(0xA1, uint8_t(pText[178]));
  EXPECT_EQ(12u, std::strlen(m_Core.GetStore().GetSender(0)));
}

TEST_F(MessengerCore, MemoLinesReadBackAsSent) {
  // A line holds 30 bytes, so 65 become 30, 30 and 5. A CR LF pair also ends a line, and a seventh
  // line has no place in the six.
  struct SRow {
    std::string s_strText;
    std::vector<std::string> s_vLines;
  } rows[] = {
      {std::string(65, 'q'), {std::string(30, 'q'), std::string(30, 'q'), "qqqqq"}},
      {"a\r\nb", {"a", "b"}},
      {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7", {"1", "2", "3", "4", "5", "6"}},
  };
  for (const SRow& r : rows) {
    Deliver(MemoMsg(r.s_strText, "ann"));
    m_Core.SetMode(CMessengerCore::eRead);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(i < int(r.s_vLines.size()) ? r.s_vLines[i] : "", m_Core.GetEditor().GetLine(i)) << i;
    m_Core.Close();
  }
}

TEST_F(MessengerCore, ReplyKeepsTheSenderAfterSending) {
  AddFriend("ann", 1);
  Deliver(MemoMsg("hello", "ann"));
  m_Core.SetMode(CMessengerCore::eRead);
  m_Core.Reply();
  EXPECT_STREQ("ann", m_Core.GetEditor().GetRecipient());
  EXPECT_EQ(CMemoEditor::eBody, m_Core.GetEditor().GetField());
  EXPECT_EQ(30, m_Edit.m_nLimit);
  m_Core.Drain();
  m_Edit.Type("thanks");
  m_Core.UpdateEditor(CMessengerCore::eKeyNone, {0, 0, 0}, 43, 49);
  m_Net.m_vSent.clear();
  m_Core.SendMemo();
  ASSERT_EQ(2u, m_Net.m_vSent.size());  // the memo, then the list again
  // In the memo as sent, byte 9 is the route, 3, the text starts at 10 and the recipient at 203.
  const std::vector<uint8_t>& memo = m_Net.m_vSent[0];
  EXPECT_EQ(34u, memo[0]);
  EXPECT_EQ(3u, memo[9]);
  EXPECT_STREQ("thanks", reinterpret_cast<const char*>(&memo[10]));
  EXPECT_STREQ("ann", reinterpret_cast<const char*>(&memo[203]));
  EXPECT_STREQ("ann", m_Core.GetEditor().GetRecipient());
  EXPECT_EQ(CMemoEditor::eBody, m_Core.GetEditor().GetField());
}

TEST_F(MessengerCore, MemosGoOnlyToListedOnlineRecipients) {
  AddFriend("off", 0);
  AddFriend("on", 1);
  struct SRow {
    const char* s_pTo;
    const char* s_pBody;
    std::string s_strText;  // empty: sent
  } rows[] = {
      {"on", "hi", ""},
      {"off", "hi", MessengerTexts::kOffline},
      {"stranger", "hi", MessengerTexts::kNotListed},
      {"", "hi", MessengerTexts::kCheckMemo},
      {"on", "", MessengerTexts::kCheckMemo},
      {MessengerTexts::kAllFriends, "hi", ""},
  };
  for (const SRow& r : rows) {
    // Starts each row with empty fields; otherwise the row without a name would still hold the
    // name typed before it.
    OpenCompose();
    m_Edit.Type(r.s_pTo);
    // Tab stores the name and moves the edit box to the body, so the next text typed belongs to
    // the memo.
    m_Core.UpdateEditor(CMessengerCore::eKeyTab, {0, 0, 0}, 43, 49);
    m_Edit.Type(r.s_pBody);
    const size_t nSent = m_Net.m_vSent.size();
    m_Core.SendMemo();
    if (r.s_strText.empty()) {
      ASSERT_LT(nSent, m_Net.m_vSent.size()) << r.s_pTo;
      EXPECT_EQ(34u, m_Net.m_vSent[nSent][0]);
    } else {
      EXPECT_EQ(nSent, m_Net.m_vSent.size()) << r.s_pTo;
      EXPECT_EQ(r.s_strText, Marquee()) << r.s_pTo;
    }
  }
  // With no friends, "all friends" is nobody's list.
  m_Session.Record().s_nFriendCount = 0;
  OpenCompose();
  m_Core.FriendTab();
  m_Edit.Type(MessengerTexts::kAllFriends);
  m_Core.UpdateEditor(CMessengerCore::eKeyTab, {0, 0, 0}, 43, 49);
  m_Edit.Type("hi");
  m_Core.SendMemo();
  EXPECT_EQ(MessengerTexts::kNotListed, Marquee());
}

TEST_F(MessengerCore, FriendListPagesFiveAtATime) {
  // The last page is the count divided by 5 in whole numbers: 7 gives 1 and 4 gives 0. An exact
  // multiple has one more page with no friends on it, so 5 gives 1 and 20 gives 4.
  struct SRow {
    int s_nFriends;
    int s_nLastPage;
  } rows[] = {{7, 1}, {5, 1}, {4, 0}, {0, 0}, {20, 4}};
  for (const SRow& r : rows) {
    m_Session.Record().s_nFriendCount = 0;
    Friends(r.s_nFriends);
    OpenCompose();
    for (int i = 0; i < 6; ++i) m_Core.PageDown();
    EXPECT_EQ(r.s_nLastPage, m_Core.GetFriendPage()) << r.s_nFriends;
    m_Core.PageUp();
    EXPECT_EQ(std::max(0, r.s_nLastPage - 1), m_Core.GetFriendPage());
    for (int i = 0; i < 6; ++i) m_Core.PageUp();
  }
}

TEST_F(MessengerCore, ClickingAFriendPicksItAsRecipient) {
  Friends(7);
  m_Session.Record().s_aFriend[6].s_bOnline = 0;
  OpenCompose();
  m_Core.PageDown();
  // Rows start 105 below the window top and are 22 apart; page 1 starts at record 5, so its row 1
  // is record 6 (5 * 1 + 1).
  const int32_t wx = 43, wy = 49;
  // Hover row 1 of page 1: record 6.
  m_Core.UpdateList({wx + 120, wy + 105 + 22 + 5, 0}, wx, wy);
  EXPECT_EQ(6, m_Core.GetHovered());
  // The same place with the button down turns the hover into a pick. An offline friend is picked
  // too, and the text only reports it.
  m_Core.UpdateList({wx + 120, wy + 105 + 22 + 5, 1}, wx, wy);
  EXPECT_EQ(6, m_Core.GetSelected());
  EXPECT_EQ(1, m_Core.IsPicked());
  EXPECT_EQ(MessengerTexts::kOffline, Marquee());
  EXPECT_EQ("f6", m_Edit.m_strText);
  // Row 2 holds nothing on page 1.
  m_Core.UpdateList({wx + 120, wy + 105 + 44 + 5, 1}, wx, wy);
  EXPECT_EQ(6, m_Core.GetSelected());
  // Delete then removes record 6.
  m_Core.DeleteFriend();
  EXPECT_EQ(44u, m_Net.m_vSent.back()[0]);
  EXPECT_EQ(6u, m_Net.m_vSent.back()[8]);
  EXPECT_EQ(0u, m_Net.m_vSent.back()[23]);
}

TEST_F(MessengerCore, CloseByScreenKindOrByTheCloseMark) {
  OpenCompose();
  const int32_t wx = 43, wy = 49;
  struct SRow {
    int32_t s_nKind;
    bool s_bClosed;
  } kinds[] = {{4, false}, {6, false}, {8, false}, {3, true}, {9, true}, {14, true}};
  for (const SRow& r : kinds) {
    OpenCompose();
    EXPECT_EQ(r.s_bClosed ? 1 : 0, m_Core.CheckClose(r.s_nKind, {0, 0, 0}, wx, wy)) << r.s_nKind;
  }
  OpenCompose();
  // Press inside, move out, release: stays open; press and release inside: closes.
  EXPECT_EQ(0, m_Core.CheckClose(6, {wx + 215, wy + 20, 1}, wx, wy));
  EXPECT_EQ(0, m_Core.CheckClose(6, {wx + 300, wy + 20, 0}, wx, wy));
  EXPECT_EQ(CMessengerCore::eCompose, m_Core.GetMode());
  EXPECT_EQ(0, m_Core.CheckClose(6, {wx + 215, wy + 20, 1}, wx, wy));
  EXPECT_EQ(1, m_Core.CheckClose(6, {wx + 215, wy + 20, 0}, wx, wy));
  EXPECT_EQ(CMessengerCore::eClosed, m_Core.GetMode());
}

TEST_F(MessengerCore, IconsPulseWhileMemosAreUnread) {
  // The first number is the direction, 0 up and 1 down, and the last is the level. Each step with
  // unread memos moves the level by one: from 31 it reaches 32 and turns, from 1 it reaches 0 and
  // turns.
  struct SRow {
    CMessengerCore::SPulse s_Before;
    int32_t s_nUnread;
    CMessengerCore::SPulse s_After;
  } rows[] = {
      {{0, 1, 7}, 0, {0, 0, 32}},   // nothing unread: plain icon
      {{0, 0, 30}, 1, {0, 1, 31}},  // rising
      {{0, 1, 31}, 1, {1, 1, 32}},  // past 31: 32, then falling
      {{1, 1, 5}, 2, {1, 1, 4}},    // falling
      {{1, 1, 1}, 1, {0, 1, 0}},    // below 1: 0, then rising
  };
  for (const SRow& r : rows) {
    CMessengerCore::SPulse p = r.s_Before;
    p.Step(r.s_nUnread);
    EXPECT_EQ(r.s_After.s_nDir, p.s_nDir) << r.s_Before.s_nLevel;
    EXPECT_EQ(r.s_After.s_nMode, p.s_nMode) << r.s_Before.s_nLevel;
    EXPECT_EQ(r.s_After.s_nLevel, p.s_nLevel) << r.s_Before.s_nLevel;
  }
}

}  // namespace
