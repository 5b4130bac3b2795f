// The launcher's tables: the first token compared whole, the tabs' panels and start
// buttons, the deferred start's keys without case, the shell's error texts, the start-error
// boxes, file-version order and the frame's place on a 1024 x 768 screen.
#include <gtest/gtest.h>

#include <string>

#include "LauncherRules.h"

namespace LauncherRules {
namespace {

TEST(LauncherRules, TheFirstTokenIsComparedWhole) {
  EXPECT_EQ(TabOfFirstToken("APPID[020]"), eTabPalisor2);
  EXPECT_EQ(TabOfFirstToken("APPID[011]"), eTabIko);
  EXPECT_EQ(TabOfFirstToken("APPID[012]"), eTabWexhop);
  EXPECT_EQ(TabOfFirstToken("APPID[013]"), eTabQuorvel);
  EXPECT_EQ(TabOfFirstToken("APPID[011]x"), 0);
  EXPECT_EQ(TabOfFirstToken("appid[011]"), 0);
  EXPECT_EQ(TabOfFirstToken(""), 0);
  EXPECT_EQ(TabOfFirstToken(nullptr), 0);
}

TEST(LauncherRules, EveryTabHasItsPanelAndStartButton) {
  const int32_t aWant[][4] = {{3, 2, 1, 9},   {4, 3, 2, 10}, {5, 4, 3, 11},  {6, 5, 4, 12},
                              {7, 11, 5, 19}, {15, 9, 7, 16}, {17, 10, 8, 18}, {20, 20, 20, 21}};
  for (const auto& w : aWant) {
    const STabSelection* p = TabSelection(w[0]);
    ASSERT_TRUE(p) << w[0];
    EXPECT_EQ(p->s_nPanel, w[1]) << w[0];
    EXPECT_EQ(p->s_nTabStates, w[2]) << w[0];
    EXPECT_EQ(p->s_nStartButton, w[3]) << w[0];
    EXPECT_EQ(TabSelectionOfIndex(w[2]), p);
  }
  EXPECT_FALSE(TabSelection(9));  // a start button is no tab
  EXPECT_FALSE(TabSelectionOfIndex(0));
}

TEST(LauncherRules, DeferredKeysIgnoreCase) {
  EXPECT_EQ(DeferredGameOf("starcraft"), eDeferredStarCraft);
  EXPECT_EQ(DeferredGameOf("Diablo2"), eDeferredDiablo2);
  EXPECT_EQ(DeferredGameOf("QUORVEL"), eDeferredQuorvel);
  EXPECT_EQ(DeferredGameOf("QUORVEL2"), eDeferredNone);
  EXPECT_EQ(DeferredGameOf(""), eDeferredNone);
}

TEST(LauncherRules, ShellAndStartErrorsHaveTheirTexts) {
  EXPECT_STREQ(ShellErrorText(2), "The specified file was not found.");
  EXPECT_EQ(std::string(ShellErrorText(31)).back(), ' ');
  EXPECT_EQ(ShellErrorText(4), nullptr);
  EXPECT_EQ(ShellErrorText(33), nullptr);
  // "설치된 프로그램 C:\u.exe 을 찾을 수 없습니다."
  EXPECT_EQ(StartErrorText(2, "C:\\u.exe"),
            "\xBC\xB3\xC4\xA1\xB5\xC8 \xC7\xC1\xB7\xCE\xB1\xD7\xB7\xA5 C:\\u.exe \xC0\xBB \xC3\xA3\xC0\xBB \xBC\xF6 "
            "\xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.");
  EXPECT_NE(StartErrorText(1157, "p").find("p \xC0\xBB \xBD\xC7\xC7\xE0\xC7\xCF\xB1\xE2"), std::string::npos);
  EXPECT_NE(StartErrorText(5, "p").find("(5)."), std::string::npos);
  EXPECT_LT(StartErrorText(5, std::string(2000, 'x').c_str()).size(), 1024u);
}

TEST(LauncherRules, VersionsCompareMostSignificantWordFirst) {
  // 1.0.2.0 against 1.0.1.9: most 0x00010000 equal, least 0x00020000 > 0x00010009.
  EXPECT_GT(CompareVersions(0x00010000, 0x00020000, 0x00010000, 0x00010009), 0);
  EXPECT_EQ(CompareVersions(1, 2, 1, 2), 0);
  EXPECT_LT(CompareVersions(0, 0, 0, 1), 0);
  EXPECT_GT(CompareVersions(0x80000000u, 0, 1, 0xFFFFFFFFu), 0);  // unsigned
}

TEST(LauncherRules, TheFrameSitsAsIfItWere292PixelsHigh) {
  int32_t x = 0, y = 0;
  FrameOrigin(1024, 768, x, y);
  EXPECT_EQ(x, 215);
  EXPECT_EQ(y, 238);
}

}  // namespace
}  // namespace LauncherRules
