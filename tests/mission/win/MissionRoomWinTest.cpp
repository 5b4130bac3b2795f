// CMissionRoom with its services: the layout file at its path, leaving for the waiting
// room, pausing; and the demo data set's room against its golden pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MissionFixture.h"  // first: it takes back windows.h's PostMessage

#include "BoxRecorder.h"
#include "DemoDataSet.h"
#include "MissionRoom.h"
#include "MissionRoomHost.h"
#include "NetworkMgr.h"
#include "RoomData.h"
#include "Screenshot.h"
#include "ScriptTextControls.h"

namespace {

// Runs CMissionRoom on a real window and engine and checks it from outside: what it asks of its
// host and the network, what it draws, and what its script does to the shared data. The recording
// host and sender keep the calls they get, so a test can compare whole lists. A test puts a layout
// or the demo set in the scratch folder, gives Services() to a room and calls Load, then draws.
// The room is a local of each test, so it is gone before the fixture's services are torn down.
class CRecordingHost : public IMissionRoomHost {
 public:
  int32_t GetLevel(int32_t nLine) override { return 20 + nLine; }
  void LogLine(const char* p) override { m_vLog.push_back(p); }
  void EnableMessengerButton() override { m_vCalls.push_back("messenger"); }
  void ChangeSceneSlide(int32_t n) override { m_vCalls.push_back("scene " + std::to_string(n)); }
  std::vector<std::string> m_vCalls;
  std::vector<std::string> m_vLog;
};

class CRecordingSender : public INetSender {
 public:
  uint32_t SendPayload(const uint8_t* p, uint32_t n) override {
    // Copied, as the buffer belongs to the caller and the test looks at it after the call.
    m_vSent.emplace_back(p, p + n);
    return 0;
  }
  SPeerInfo GetIdentity() override { return SPeerInfo{}; }
  std::vector<std::vector<uint8_t>> m_vSent;
};

class MissionRoomScreen : public CMissionScreen {
 protected:
  void SetUp() override {
    // Has to run first: it makes "kor", the parent of the folder below, and moves into the scratch
    // folder.
    CMissionScreen::SetUp();
    CreateDirectoryA(m_Dir.Path("kor\\missionroom").c_str(), nullptr);
    m_Session.Reset(&m_Store);
    m_RoomData.ClearSlots();
    m_Net.SetSender(&m_Sender, nullptr);
  }
  SMissionRoomServices Services() {
    // The room gets the engine and input itself; the fixture's own m_Core and toolkit stay out of
    // these tests.
    return SMissionRoomServices{SScriptUiServices{&m_Engine, &m_In.mgr, nullptr, nullptr, "GulimChe"},
                                &m_Store, &m_Session, &m_RoomData, &m_Net, &m_Host};
  }
  // Call before room.Load, which reads this file. Load in the base class feeds bytes to m_Core
  // instead and does not touch the disk.
  void WriteLayout(const std::string& strText) {
    const std::vector<uint8_t> v = StoreScript(strText);
    ASSERT_TRUE(WriteFileBytes(m_Dir.Path("kor\\missionroom\\missionroom.dat"), v));
  }

  CRoomData m_RoomData;
  CNetworkMgr m_Net;
  CRecordingSender m_Sender;
  CRecordingHost m_Host;
};

TEST_F(MissionRoomScreen, MissingLayoutShowsTheBoxAndKeepsTheRoot) {
  // In place before Load, so that the error box ends up in its list.
  CBoxRecorder boxes;
  CMissionRoom room;
  room.SetServices(Services());
  EXPECT_EQ(1, room.Init());
  room.Load();
  ASSERT_EQ(1u, boxes.m_vBoxes.size());
  EXPECT_EQ("Error", boxes.m_vBoxes[0].s_strCaption);
  // "미션 스크립트 로딩 실패" in CP949.
  EXPECT_EQ("\xB9\xCC\xBC\xC7 \xBD\xBA\xC5\xA9\xB8\xB3\xC6\xAE \xB7\xCE\xB5\xF9 \xBD\xC7\xC6\xD0",
            boxes.m_vBoxes[0].s_strText);
  EXPECT_STREQ("SYSTEM", room.GetRoot()->GetName());
  EXPECT_EQ(0u, room.GetRoot()->GetChildCount());
  // No expectations follow: these calls just have to get through with no layout loaded.
  room.Update();
  room.Draw();
  room.SkipLine();
  room.SkipToDirective();
}

TEST_F(MissionRoomScreen, LeaveGoesToTheWaitingRoom) {
  for (uint32_t bFriends : {0u, 1u}) {
    m_Host.m_vCalls.clear();
    m_Sender.m_vSent.clear();
    // The flag decides whether the messenger button is enabled on the way out.
    m_Session.Record().s_bFriendListReceived = bFriends;
    CMissionRoom room;
    room.SetServices(Services());
    room.Leave();
    std::vector<std::string> vWant = {"scene 6"};
    // Put at the front, as the button has to be enabled before the scene changes.
    if (bFriends) vWant.insert(vWant.begin(), "messenger");
    EXPECT_EQ(vWant, m_Host.m_vCalls) << bFriends;
    ASSERT_EQ(1u, m_Sender.m_vSent.size());
    const std::vector<uint8_t>& v = m_Sender.m_vSent[0];
    ASSERT_EQ(12u, v.size());
    // The first two bytes are a little-endian number: 57 is stored as 57, 0.
    EXPECT_EQ(57, v[0] | v[1] << 8);
    EXPECT_EQ(0, v[8]);  // flag 0
  }
}

TEST_F(MissionRoomScreen, LayoutAtItsPathAndPause) {
  // P adds one to N for each message the root handles, so N shows whether the script was stepped.
  // The unknown #SKIPPED and its word must not stop the reader from reaching window W.
  WriteLayout("#VAR N 0 #PROC P INC N RET #SETPROC P #IMAGE R mr\\ red.dms #SETWINDOW SHOW "
              "#IMAGEBOX B R 10 10 #END #SKIPPED words #DEBUG #WINDOW W 0 0 #END");
  CMissionRoom room;
  room.SetServices(Services());
  room.Load();
  ASSERT_EQ(2u, room.GetRoot()->GetChildCount());
  room.SetPause(true);
  // Wiped first, so a red pixel below can come from this Draw alone.
  m_Engine.FillRect(0, 0, 799, 599, 0);
  room.Draw();
  // The box is at (10, 10) and its sprite is 20 x 20, so the pixel at (15, 15) lies inside it.
  EXPECT_EQ(m_Engine.MakeColor(255, 0, 0), m_Engine.Row(15)[15]);  // drawn
  EXPECT_STREQ("0", FindScriptVar(room.GetRoot(), "N")->GetValue());  // not stepped
  // The creation message is still waiting; the pause holds it back and does not drop it.
  EXPECT_EQ(1u, room.GetRoot()->GetQueueLength());
  room.SetPause(false);
  // Update is not called in this test: Draw alone handles the waiting message and takes N from 0
  // to 1.
  room.Draw();
  EXPECT_STREQ("1", FindScriptVar(room.GetRoot(), "N")->GetValue());
  // The layout reader: to the next directive, then past its line.
  CScriptReader* pLayout = room.GetCore().GetLayout();
  pLayout->Seek(0, 0);
  room.SkipToDirective();
  EXPECT_EQ('#', pLayout->ReadChar());
  room.SkipLine();
  EXPECT_EQ(0, pLayout->ReadChar());  // one line: the end
}

// The demo set's room: slid in, then after a click on its buy button.
TEST_F(MissionRoomScreen, DemoRoomMatchesItsGoldens) {
  CDemoDataSet set;
  ASSERT_EQ(1, set.Init()) << set.GetFailedPath();
  ASSERT_EQ(1, set.Write(m_Dir.Path())) << set.GetFailedPath();
  m_Store.Set(0, 5000);
  // Slot 2 is the player's own, which is why the purchase is looked for in GetSlot(2) further
  // down.
  m_Session.Record().s_nOwnSlot = 2;
  CMissionRoom room;
  room.SetServices(Services());
  room.Load();
  ASSERT_EQ(3u, room.GetRoot()->GetChildCount());
  CScriptWindow* pRoom = room.GetRoot()->Find("ROOM");
  ASSERT_STREQ("ROOM", pRoom->GetName());
  EXPECT_EQ(13u, pRoom->GetChildCount());  // every control made
  EXPECT_EQ(2u, room.GetRoot()->Find("STORY")->GetChildCount());
  const auto Frame = [&](int32_t x, int32_t y, bool bDown) {
    m_In.Tick(x, y, bDown);
    // Cleared each time, so the saved picture holds one frame with no traces of the slide.
    m_Engine.FillRect(0, 0, 799, 599, 0);
    room.Update();
    room.Draw();
  };
  // Enough frames for the room to finish sliding in, with the pointer in the corner away from the
  // buttons.
  for (int i = 0; i < 40; ++i) Frame(0, 0, false);
  EXPECT_EQ(220, pRoom->GetPos().s_nX);
  const auto Matches = [&](const char* pGolden) {
    char sz[MAX_PATH];
    // The path comes back with a closing backslash, so the name can be added directly.
    GetTempPathA(sizeof sz, sz);
    const std::string strSaved = std::string(sz) + "q7_mission_" + pGolden;
    EXPECT_EQ(1, m_Engine.SaveBmp(strSaved.c_str()));
    SPicture saved;
    std::string strWhy;
    EXPECT_TRUE(Screenshot::ReadBmp(strSaved, saved, strWhy)) << strWhy;
    // The picture is in memory by now, so the file can go whether or not the comparison succeeds.
    DeleteFileA(strSaved.c_str());
    EXPECT_TRUE(Screenshot::MatchesGolden(saved, std::string(Q7_TESTS_DIR) + "/mission/golden/" + pGolden, 0));
  };
  Matches("room_open.bmp");
  // The buy button at (240, 280): press, release, and a few frames for the looks.
  Frame(250, 290, false);
  Frame(250, 290, true);
  Frame(250, 290, false);
  // The purchase takes 100 off the 5000 set above, and is done by the frame of the release.
  EXPECT_EQ(4900, m_Store.Get(0));
  EXPECT_EQ(3u, m_Session.Record().s_nCreatureLine);
  EXPECT_EQ(3u, m_RoomData.GetSlot(2)->s_nValue);
  // Two lines down with the arrow at (560, 260): the story from line 3.
  for (int i = 0; i < 2; ++i) {
    // Over the arrow, down, up: one line for each pass, so two passes move the first line from 1
    // to 3.
    Frame(565, 265, false);
    Frame(565, 265, true);
    Frame(565, 265, false);
  }
  // Takes the pointer off the arrow, so the picture does not show it under the pointer.
  for (int i = 0; i < 3; ++i) Frame(0, 0, false);
  // The dotted name finds STORYBOX inside STORY. The cast is unchecked and relies on the layout
  // making it a text box.
  EXPECT_EQ(3, static_cast<CScriptTextBox*>(room.GetRoot()->Find("STORY.STORYBOX"))->GetFirstLine());
  Matches("room_bought.bmp");
}

}  // namespace
