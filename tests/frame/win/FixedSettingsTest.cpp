// CFixedSettings: quorfix.dat of the current folder, its boxes, and the text form.
#include <gtest/gtest.h>

#include <direct.h>

#include "BoxRecorder.h"
#include "FixedSettings.h"
#include "TestDir.h"

namespace {

// Runs the settings class against real files in a scratch folder. Load takes no path and reads
// from the current folder, so each test moves into the scratch folder first and returns to the old
// one before the members are destroyed. The tests cover the binary form, both there and back and
// when damaged, and then the text form, which goes through open, load and release.
class FixedSettingsTest : public ::testing::Test {
 protected:
  FixedSettingsTest() : m_Dir("fixedsettings") {}
  void SetUp() override {
    char sz[MAX_PATH];
    m_strOld = _getcwd(sz, sizeof(sz)) ? sz : "";
    ASSERT_EQ(_chdir(m_Dir.Path().c_str()), 0);
  }
  void TearDown() override { _chdir(m_strOld.c_str()); }

  CTestDir m_Dir;
  std::string m_strOld;
};

TEST_F(FixedSettingsTest, SaveThenLoadGivesTheValuesBack) {
  CFixedSettings out;
  for (uint32_t i = 0; i < FixedSettings::kValueCount; ++i) out.SetValue(i, static_cast<int32_t>(i * 1000) - 3);
  ASSERT_EQ(out.Save("quorfix.dat"), 1);
  // One version byte plus 22 values of 4 bytes each: 1 + 22 * 4 = 89.
  EXPECT_EQ(CTestDir::ReadAll("quorfix.dat").size(), 89u);

  CBoxRecorder boxes;
  CFixedSettings in;
  ASSERT_EQ(in.Load(), 1);
  for (uint32_t i = 0; i < FixedSettings::kValueCount; ++i) EXPECT_EQ(in.GetValue(i), out.GetValue(i));
  // The named times are values 19, 20 and 21, so this one is 19 * 1000 - 3.
  EXPECT_EQ(in.GetSceneChangeTime(), 18997);
  EXPECT_EQ(in.GetBannerOpenTime(), 19997);
  EXPECT_EQ(in.GetBannerCloseTime(), 20997);
  EXPECT_TRUE(boxes.m_vBoxes.empty());
  EXPECT_EQ(out.Save(nullptr), 0);
}

TEST_F(FixedSettingsTest, MissingFileOrWrongVersionShowsItsBox) {
  struct SCase {
    bool bWrite;
    std::string strData;
    const char* pText;
  } cases[] = {{false, "", "quorfix.dat Read Error!"},
               {true, std::string(1, '\x02') + std::string(88, '\xC3'), "Version Error!"},
               {true, "", "Version Error!"}};
  for (const SCase& c : cases) {
    // Clears what an earlier case wrote, so that the case without a file finds none.
    DeleteFileA("quorfix.dat");
    if (c.bWrite) {
      ASSERT_TRUE(CTestDir::WriteAll("quorfix.dat", c.strData));
    }
    CBoxRecorder boxes;
    CFixedSettings s;
    s.SetValue(19, 7);
    EXPECT_EQ(s.Load(), 0) << c.pText;
    ASSERT_EQ(boxes.m_vBoxes.size(), 1u);
    EXPECT_EQ(boxes.m_vBoxes[0].s_strText, c.pText);
    EXPECT_EQ(boxes.m_vBoxes[0].s_strCaption, "Error");
    EXPECT_EQ(s.GetValue(19), 7);  // a failed load keeps the values
  }
}

TEST_F(FixedSettingsTest, ShortFileLoadsWithZeroBytes) {
  // Version and one stored byte: the rest decode as zero bytes plus the constant.
  ASSERT_TRUE(CTestDir::WriteAll("quorfix.dat", std::string("\x01\xEB", 2)));
  CBoxRecorder boxes;
  CFixedSettings s;
  ASSERT_EQ(s.Load(), 1);
  // Stored byte 0 is the last byte of value 21.
  EXPECT_EQ(static_cast<uint32_t>(s.GetValue(21)), 0x283D3D3Du);
  EXPECT_EQ(static_cast<uint32_t>(s.GetValue(0)), 0x3D3D3D3Du);
  EXPECT_TRUE(boxes.m_vBoxes.empty());
}

TEST_F(FixedSettingsTest, TextFormSetsItsValues) {
  ASSERT_TRUE(CTestDir::WriteAll("fix.txt",
                                 "# SCENE SceneChangeTime 40\r\n#scene scenechangetime 41\r\n"
                                 "# banner opentime 150\r\n# banner closetime 30\r\n# tovrinesk bullet2 4 5"));
  CFixedSettings s;
  s.LoadText();  // no reader: nothing
  EXPECT_EQ(s.OpenText("missing.txt"), 0);
  ASSERT_EQ(s.OpenText("fix.txt"), 1);
  s.LoadText();
  // The second line, with no blank after its #, does not replace the 40. Keywords match in lower
  // case too.
  EXPECT_EQ(s.GetSceneChangeTime(), 40);
  EXPECT_EQ(s.GetBannerOpenTime(), 150);
  EXPECT_EQ(s.GetBannerCloseTime(), 30);
  // The two bullet2 numbers land in values 3 and 4.
  EXPECT_EQ(s.GetValue(3), 4);
  EXPECT_EQ(s.GetValue(4), 5);
  // An index past the last value, 21, reads as 0.
  EXPECT_EQ(s.GetValue(99), 0);
  s.Release();
  // A second release must be harmless.
  s.Release();
}

}  // namespace
