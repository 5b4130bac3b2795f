// The level panel over a written level table: levels (also above 40), the awards with
// their message 128 (captured at the sender), the bonus, the floor and the level-up marks.
#include <gtest/gtest.h>

#include <string>
#ifdef _WIN32
#include <direct.h>
#endif
#include <vector>

#include "DataRoot.h"
#include "EmoticonTable.h"
#include "LevelTable.h"
#include "LvDataWriter.h"
#include "NetRequests.h"
#include "RoomData.h"
#include "SessionData.h"
#include "UserLevel.h"
#include "ValueStore.h"

namespace {

class CCapture : public INetSender {
 public:
  uint32_t SendPayload(const uint8_t* p, uint32_t n) override {
    m_vSent.push_back(std::vector<uint8_t>(p, p + n));
    return 0;
  }
  SPeerInfo GetIdentity() override { return SPeerInfo(); }
  // The values of the level-info requests (message 128), in order.
  std::vector<int32_t> LevelInfos() const {
    std::vector<int32_t> v;
    for (const std::vector<uint8_t>& s : m_vSent) {
      if (s.size() != 12 || s[0] != 128) continue;
      v.push_back(int32_t(s[8] | (s[9] << 8) | (s[10] << 16) | (uint32_t(s[11]) << 24)));
    }
    return v;
  }
  std::vector<std::vector<uint8_t>> m_vSent;
};

class CRequests : public CNetRequests {
 protected:
  void ShowRequestError() override {}
  bool PeekMsg(uint32_t&, const uint8_t*&, uint32_t&) const override { return false; }
};

class UserLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Line 2: level n starts at 100 n (level 0 at 0), 50 points a level above 40; the
    // end-of-battle value is 30 at every level, the second value 7.
    CLvDataWriter w;
    for (uint32_t n = 0; n <= 40; ++n) {
      w.SetLevelPoints(2, n, int32_t(100 * n));
      w.SetLevelValue(2, n, 30);
      w.SetLevelValue2(2, n, 7);
    }
    w.SetStep(2, 50);
    w.SetValues(11, 12, 13);
    w.SetBonus(0, 1);
    w.SetBonus(1, 2);
    w.SetGap(2, 40);
    // The panel reads "<root>\kor\public\lvdata.tlv"; on the host that whole name is one
    // file beside the root.
    m_strRoot = ::testing::TempDir() + "userlevel";
#ifdef _WIN32
    for (const char* p : {"", "\\kor", "\\kor\\public"}) _mkdir((m_strRoot + p).c_str());
#endif
    ASSERT_TRUE(w.Write((m_strRoot + "\\kor\\public\\lvdata.tlv").c_str()));
    DataRoot::Choose(m_strRoot.c_str(), "");
    m_Session.Reset(&m_Store);
    m_Session.Record().s_nCreatureLine = 2;
    m_Net.SetSender(&m_Sender);
    ASSERT_TRUE(m_Level.Load(this, &m_Net, &m_Store, &m_Session, &m_Room));
    m_Level.SetEmoticons(&m_Emoticons);
    m_Emoticons.Build();
  }
  void TearDown() override { DataRoot::Choose("", ""); }

  std::string m_strRoot;
  CValueStore m_Store;
  CSessionData m_Session;
  CRoomData m_Room;
  CCapture m_Sender;
  CRequests m_Net;
  CEmoticonTable m_Emoticons;
  CUserLevel m_Level;
};

TEST_F(UserLevelTest, LevelsFromThePointsAlsoAboveForty) {
  m_Store.Set(32, 1250);
  m_Level.Refresh();
  EXPECT_EQ(12, m_Level.GetLevel(2));
  EXPECT_EQ(1200, m_Level.GetLevelStart(2));
  m_Store.Set(32, 4000 + 3 * 50 + 10);
  m_Level.Refresh();
  EXPECT_EQ(43, m_Level.GetLevel(2));
  EXPECT_EQ(4000 + 3 * 50, m_Level.GetPointsForLevel(2, 43));
  EXPECT_EQ(1, m_Level.GetPointsForLevel(2, 0));
  EXPECT_EQ(1, m_Level.GetPointsForLevel(2, -3));
  EXPECT_EQ(0, m_Level.GetLevel(8));
  EXPECT_EQ(0, m_Level.GetPoints(8));
}

TEST_F(UserLevelTest, ResultAwardWithBonusIsReportedOnce) {
  m_Store.Set(32, 1210);
  m_Level.Refresh();
  m_Level.SetCurrent();
  m_Session.Record().s_nValue2 = 1;  // the bonus flag
  m_Level.AddResultPoints();
  EXPECT_EQ((std::vector<int32_t>{35}), m_Sender.LevelInfos());
  EXPECT_EQ(1245, m_Store.Get(32));
  EXPECT_EQ(35, m_Store.Get(29));
  EXPECT_EQ(0, m_Level.GetChangeKind());
  EXPECT_EQ(0, m_Level.IsChanged());
  EXPECT_EQ(0, m_Level.GetBattlePoints());  // cleared after the booking
}

TEST_F(UserLevelTest, PointsNeverFallBelowTheLevelStart) {
  m_Store.Set(32, 1210);
  m_Level.Refresh();
  // A battle whose running points ended below the start of level 12.
  m_Level.GetTable()->SetPoints(1100 - 30);
  m_Level.AddResultPoints();
  EXPECT_EQ(1200, m_Store.Get(32));
  EXPECT_EQ(-10, m_Store.Get(29));
  EXPECT_EQ(1, m_Level.GetChangeKind());
  EXPECT_EQ(12, m_Level.GetLevel(2));
  // Unchanged points give kind 2.
  m_Level.GetTable()->SetPoints(1200 - 30);
  m_Level.AddResultPoints();
  EXPECT_EQ(2, m_Level.GetChangeKind());
}

TEST_F(UserLevelTest, ReachingTheNextLevelMarksItsEmoticons) {
  m_Store.Set(32, 1090);
  m_Level.Refresh();
  ASSERT_EQ(10, m_Level.GetLevel(2));
  m_Level.SetCurrent();
  m_Level.AddResultPoints();  // 1090 + 30 reaches level 11
  EXPECT_EQ(1, m_Level.IsChanged());
  EXPECT_EQ(11, m_Level.GetLevel(2));
  for (int32_t k = 0; k < CEmoticonTable::kKinds; ++k)
    EXPECT_EQ(k == 14 ? 1 : 0, m_Emoticons.GetKind(k)->s_bNextLevel) << k;
  m_Level.ClearChange();
  EXPECT_EQ(0, m_Level.IsChanged());
  EXPECT_EQ(0, m_Level.GetChangeKind());
}

TEST_F(UserLevelTest, EveryAwardSendsOneMessage128) {
  m_Store.Set(32, 500);
  m_Level.Refresh();
  m_Level.SetCurrent();
  m_Room.GetSlot(3)->s_nChar = 2;
  m_Level.SetSlotPoints(3, 700);  // level 7 against own level 5: gap 2
  m_Level.AddLevelPoints();
  m_Level.AddGapPoints(3);
  m_Level.AddFixedPointsB();
  m_Level.AddFixedPointsC();
  m_Level.AddBonusPoints(120);
  m_Level.AddBonusPoints(10);
  EXPECT_EQ((std::vector<int32_t>{7, 40, 12, 13, 2, 0}), m_Sender.LevelInfos());
  EXPECT_EQ(500 + 7 + 40 + 12 + 13 + 2, m_Level.GetBattlePoints());
  EXPECT_EQ(500, m_Store.Get(32));  // booked only at the battle's end
  m_Level.AddFixedPointsA();  // stored at once
  EXPECT_EQ(500 + 74 + 11, m_Store.Get(32));
  EXPECT_EQ(11, m_Sender.LevelInfos().back());
  EXPECT_EQ(7u, m_Sender.LevelInfos().size());
}

TEST(UserLevel, MissingTableFailsTheLoad) {
  DataRoot::Choose((::testing::TempDir() + "no_such_root").c_str(), "");
  CUserLevel level;
  int nOwner = 0;
  EXPECT_FALSE(level.Load(&nOwner, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(nullptr, level.GetTable());
  EXPECT_EQ(0, level.GetLevel(0));
  level.AddResultPoints();  // nothing to book: nothing happens
  DataRoot::Choose("", "");
}

}  // namespace
