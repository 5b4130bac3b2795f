// The catalogue panels' tables: every panel's widgets lie inside it with faces in the
// atlas, each command id maps to its action (hover ids none), the pages' fixed paths, and
// the start commands the frame sends.
#include <gtest/gtest.h>

#include <string>

#include "PanelTables.h"
#include "UsageLog.h"

namespace PanelTables {
namespace {

TEST(PanelTables, WidgetsLieInsideTheirPanelAndTheAtlas) {
  for (int e = 0; e < ePanels; ++e) {
    const SLayout& l = Layout(static_cast<EPanel>(e));
    // The layout carries its own panel id, so a table whose order drifts from EPanel fails here.
    EXPECT_EQ(l.s_ePanel, e);
    bool bStartFound = false;
    for (int i = 0; i < l.s_nWidgets; ++i) {
      const SWidget& w = l.s_pWidgets[i];
      // s_anWindow holds edges, left at [0] and right at [2], so a widget needs a positive width
      // and may end exactly at 593.
      EXPECT_LT(w.s_anWindow[0], w.s_anWindow[2]);
      EXPECT_LE(w.s_anWindow[2], 593);
      EXPECT_LE(w.s_anWindow[3], l.s_nHeight);
      // A start button's faces form a grid of s_nHoverLast + 1 columns by 4 rows; any other widget
      // has a single face. s_anFace is a corner plus a size, not edges: with s_nHoverLast 3, a
      // face 100 wide at x 200 must satisfy 200 + 4 * 100 = 600 <= 1536.
      int32_t nColumns = w.s_bStart ? w.s_nHoverLast + 1 : 1, nRows = w.s_bStart ? 4 : 1;
      EXPECT_LE(w.s_anFace[0] + nColumns * w.s_anFace[2], 1536) << e << "/" << w.s_nId;
      EXPECT_LE(w.s_anFace[1] + nRows * w.s_anFace[3], 1792) << e << "/" << w.s_nId;
      if (w.s_nId == l.s_nStartCommand) bStartFound = true;
    }
    // eMobile alone may have a start command that matches none of its widgets.
    EXPECT_TRUE(bStartFound || e == eMobile) << e;
  }
  EXPECT_EQ(Layout(eQuorvel).s_nHeight, 193);
  EXPECT_FALSE(Layout(ePalisor3).s_bNoticeClick);
  EXPECT_FALSE(Layout(eRokkadan).s_bNoticeClick);
}

TEST(PanelTables, CommandsMapToTheirActions) {
  const struct {
    EPanel s_ePanel;
    int32_t s_nId;
    EAction s_eAction;
    const char* s_pSetting;
    const char* s_pPath;
    uint16_t s_nEvent;
    const char* s_pCommandLine;
  } aCases[] = {
      {eIko, 5, eActionUpgrader, "Q7GameSite", "/NCDaveda/", eUsageIko, "=iko=11="},
      {eWexhop, 1, eActionPage, "Q7GameSite", "/wexhoponline/rank0.htm ", 0, nullptr},
      {eWexhop, 5, eActionUpgrader, "Q7GameSite", "/WexhopDaveda/", eUsageWexhop, "=Wexhop=12="},
      {eComix, 5, eActionUpgrader, "ComixSite", "", eUsageComix, "=q7plorer=1="},
      {eComix, 6, eActionComixList, nullptr, nullptr, 0, nullptr},
      {ePalisor, 1, eActionPalisor2, nullptr, nullptr, 0, nullptr},
      {ePalisor3, 1, eActionPalisor3, nullptr, nullptr, 0, nullptr},
      {eQuorvel, 5, eActionQuorvel, nullptr, nullptr, 0, nullptr},
      {eRokkadan, 1, eActionRokkadan, nullptr, nullptr, 0, nullptr},
      {eMobile, 1, eActionEventPage, "MobileSite", "", eUsageMobile, nullptr},
      {eMobile, 2, eActionUpgraderOnly, nullptr, nullptr, 0, "=Q7Mobile_Client=50="},
  };
  for (const auto& c : aCases) {
    const SCommand* p = Command(c.s_ePanel, c.s_nId);
    // Stops the test on a missing command, since p is dereferenced below.
    ASSERT_TRUE(p) << c.s_ePanel << "/" << c.s_nId;
    EXPECT_EQ(p->s_eAction, c.s_eAction) << c.s_ePanel << "/" << c.s_nId;
    // The "-" replaces null, which std::string cannot take, and keeps a null setting or path
    // distinct from an empty one such as eComix 5's path.
    EXPECT_EQ(std::string(p->s_pSetting ? p->s_pSetting : "-"), c.s_pSetting ? c.s_pSetting : "-");
    EXPECT_EQ(std::string(p->s_pPath ? p->s_pPath : "-"), c.s_pPath ? c.s_pPath : "-");
    EXPECT_EQ(p->s_nEvent, c.s_nEvent);
    EXPECT_EQ(std::string(p->s_pCommandLine ? p->s_pCommandLine : "-"), c.s_pCommandLine ? c.s_pCommandLine : "-");
  }
  // The mode separates the two comics lists: 6 asks for the weekly top 10, 1 for the new titles.
  EXPECT_EQ(Command(eComix, 6)->s_nMode, 1);
  EXPECT_EQ(Command(eComix, 1)->s_nMode, 2);
  EXPECT_TRUE(Command(eQuorvel, 3)->s_bQuoted);
  for (int e = 0; e < ePanels; ++e) {
    // An id without an action yields null, so callers have to test the result before using it.
    EXPECT_EQ(Command(static_cast<EPanel>(e), 1005), nullptr);
    EXPECT_EQ(Command(static_cast<EPanel>(e), 0), nullptr);
  }
  // Ids are looked up per panel: 3 is a command of eQuorvel but not of eMobile.
  EXPECT_EQ(Command(eMobile, 3), nullptr);
}

}  // namespace
}  // namespace PanelTables
