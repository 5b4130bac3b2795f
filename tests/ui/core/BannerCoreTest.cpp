// The banner's rules: the link file's lines, which links may be opened, the phase timing
// with its part rows and the hover steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BannerLinks.h"
#include "BannerPhase.h"

namespace {

// Drives the banner's link table, its link check and its phase clock with plain values. ParseLine
// files a link under the kind its key names, and GetLink reads it back by kind number. The phase
// is stepped by hand: SetTimes gives the tick counts, Reset starts the closing, and each Tick
// moves one step on. PartRow and Hover are asked between ticks, because their answers depend on
// the phase reached.
TEST(BannerLinks, KeysAnyCaseLaterLinesReplace) {
  CBannerLinks links;
  EXPECT_TRUE(links.ParseLine("# link banner_server http://a.example/s"));
  EXPECT_TRUE(links.ParseLine("# link BANNER_Rank https://b.example/r more words"));
  EXPECT_FALSE(links.ParseLine("banner_notice http://c.example"));  // no "#"
  EXPECT_FALSE(links.ParseLine("# link banner_nothing http://d.example"));
  EXPECT_FALSE(links.ParseLine("# link banner_notice"));  // no link word
  EXPECT_FALSE(links.ParseLine("#"));
  EXPECT_FALSE(links.ParseLine("#  banner_notice http://e.example"));  // empty section key
  EXPECT_STREQ("http://a.example/s", links.GetLink(0));
  EXPECT_STREQ("https://b.example/r", links.GetLink(4));
  EXPECT_STREQ("", links.GetLink(2));
  EXPECT_TRUE(links.ParseLine("# x banner_server http://a.example/second\r"));
  EXPECT_STREQ("http://a.example/second", links.GetLink(0));
  EXPECT_EQ(nullptr, links.GetLink(8));
  EXPECT_EQ(nullptr, links.GetLink(-1));
  for (int32_t k = 0; k < CBannerLinks::kKinds; ++k) EXPECT_EQ(k, CBannerLinks::KindOf(CBannerLinks::Key(k)));
  EXPECT_EQ(7, CBannerLinks::KindOf("Banner_Room"));
}

TEST(BannerLinks, ALongLineKeepsTenWords) {
  CBannerLinks links;
  // The section is stored apart, so word 0 is the key, word 1 the link and word 2 the "3". Word 9
  // is then "10", and "11" and "12" are dropped without failing the line.
  EXPECT_TRUE(links.ParseLine("# s banner_room http://r.example 3 4 5 6 7 8 9 10 11 12"));
  EXPECT_EQ(10u, links.GetLastLine().s_nWords);
  EXPECT_STREQ("10", links.GetLastLine().s_szWords[9]);
  EXPECT_STREQ("s", links.GetLastLine().s_szSection);
  // A word longer than 255 bytes is cut.
  const std::string strLong = "http://" + std::string(400, 'a');
  // The link has 7 + 400 = 407 bytes, and its first 255 are kept. The line is still accepted and
  // replaces the link stored above.
  EXPECT_TRUE(links.ParseLine(("# s banner_room " + strLong).c_str()));
  EXPECT_EQ(255u, std::string(links.GetLink(7)).size());
}

struct SLinkCase {
  const char* s_pLink;
  bool s_bWeb;
};

// The scheme may be in any case, but something has to follow it. A quote or a tab inside refuses
// the whole link, even behind a good scheme.
class BannerWebLink : public ::testing::TestWithParam<SLinkCase> {};

TEST_P(BannerWebLink, OnlyWebAddressesOpen) { EXPECT_EQ(GetParam().s_bWeb, IsWebLink(GetParam().s_pLink)) << GetParam().s_pLink; }

INSTANTIATE_TEST_SUITE_P(Links, BannerWebLink,
                         ::testing::Values(SLinkCase{"http://www.example.com/a?b=c", true},
                                           SLinkCase{"HTTPS://example.com", true}, SLinkCase{"http://", false},
                                           SLinkCase{"", false}, SLinkCase{nullptr, false},
                                           SLinkCase{"C:\\Windows\\system32\\cmd.exe", false},
                                           SLinkCase{"file:///C:/x.exe", false}, SLinkCase{"calc.exe", false},
                                           SLinkCase{"http://a\" /c calc", false},
                                           SLinkCase{"http://a\tb", false}, SLinkCase{"javascript:alert(1)", false},
                                           SLinkCase{"ftp://example.com", false}));

TEST(BannerPhase, SlideThirtyClosedNinety) {
  CBannerPhase p;
  // The second time counts from Reset, not from the end of the slide. The parts slide away in
  // ticks 1 to 30, stay away until tick 90, and need another 30 ticks to return, so the banner is
  // open again at 120.
  p.SetTimes(30, 90);
  EXPECT_EQ(CBannerPhase::eOpen, p.GetPhase());
  EXPECT_FALSE(p.Tick());  // nothing happens while open
  EXPECT_EQ(0, p.PartRow(60));
  p.Reset();
  int nEnabledAt = 0;
  // One slot more than there are ticks, so that index t is tick t; slot 0 stays unused.
  std::vector<int32_t> vRow(131), vPhase(131);  // after tick t
  for (int t = 1; t <= 130; ++t) {
    if (p.Tick() && nEnabledAt == 0) nEnabledAt = t;
    vRow[t] = p.PartRow(60);
    vPhase[t] = p.GetPhase();
  }
  EXPECT_EQ(30, vRow[15]);
  for (int t = 30; t <= 90; ++t) EXPECT_EQ(60, vRow[t]) << "away at " << t;  // the return starts fully away
  EXPECT_EQ(CBannerPhase::eOpening, vPhase[90]);
  // Tick 105 is 15 ticks into the return: 60 - 60 * 15 / 30 = 30. At tick 119 it is 60 - 60 * 29 /
  // 30 = 2.
  EXPECT_EQ(30, vRow[105]);
  EXPECT_EQ(2, vRow[119]);
  for (int t = 91; t < 120; ++t) EXPECT_EQ(CBannerPhase::eOpening, vPhase[t]) << t;
  EXPECT_EQ(120, nEnabledAt);
  EXPECT_EQ(CBannerPhase::eOpen, p.GetPhase());
}

TEST(BannerPhase, SlideOfZeroNeverDivides) {
  CBannerPhase p;
  p.SetTimes(0, 3);
  p.Reset();
  // With no slide time the parts jump: fully away right after Reset, and fully back as soon as the
  // opening phase begins. That phase still lasts one tick before Tick reports the banner open.
  EXPECT_EQ(40, p.PartRow(40));
  p.Tick();
  p.Tick();
  EXPECT_EQ(40, p.PartRow(40));
  EXPECT_FALSE(p.Tick());
  EXPECT_EQ(CBannerPhase::eOpening, p.GetPhase());
  EXPECT_EQ(0, p.PartRow(40));
  EXPECT_TRUE(p.Tick());
  EXPECT_EQ(CBannerPhase::eOpen, p.GetPhase());
}

TEST(BannerPhase, HoverHandClickAndLeave) {
  CBannerPhase p;
  EXPECT_EQ(CBannerPhase::eHoverNone, p.Hover(50, 550, false));  // outside the hot area
  EXPECT_EQ(CBannerPhase::eHoverNone, p.Hover(300, 550, true));   // pressed on entering: nothing
  EXPECT_EQ(CBannerPhase::eHoverHand, p.Hover(300, 550, false));
  // The hand is reported once on entering; further moves inside give nothing.
  EXPECT_EQ(CBannerPhase::eHoverNone, p.Hover(301, 551, false));
  // A click also ends the hover, so a button that stays down cannot click again: the next call has
  // to find it released and enters afresh.
  EXPECT_EQ(CBannerPhase::eHoverClick, p.Hover(301, 551, true));
  EXPECT_FALSE(p.IsHoverInside());
  EXPECT_EQ(CBannerPhase::eHoverHand, p.Hover(301, 551, false));
  EXPECT_EQ(CBannerPhase::eHoverArrow, p.Hover(625, 551, false));  // the edges are outside
  // The hot area starts at x 94 and y 522. Columns 93 and 625 and rows 521 and 580 are already
  // outside.
  EXPECT_FALSE(CBannerPhase::InHotArea(93, 550));
  EXPECT_FALSE(CBannerPhase::InHotArea(300, 521));
  EXPECT_FALSE(CBannerPhase::InHotArea(300, 580));
  EXPECT_TRUE(CBannerPhase::InHotArea(94, 522));
}

TEST(BannerPhase, NoClickWhileClosedOrOpening) {
  CBannerPhase p;
  p.SetTimes(2, 2);
  // The pointer is inside before the closing starts. If that survived until the banner is open
  // again, the held press at the end would count as a click.
  EXPECT_EQ(CBannerPhase::eHoverHand, p.Hover(300, 550, false));
  p.Reset();
  for (int t = 0; t < 4; ++t) {
    EXPECT_EQ(CBannerPhase::eHoverNone, p.Hover(300, 550, true)) << CBannerPhase::PhaseName(p.GetPhase());
    p.Tick();
  }
  EXPECT_EQ(CBannerPhase::eOpen, p.GetPhase());
  // Open again, the hover starts outside: a press held from before is no click.
  EXPECT_EQ(CBannerPhase::eHoverNone, p.Hover(300, 550, true));
}

}  // namespace
