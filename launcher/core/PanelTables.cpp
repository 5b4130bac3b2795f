/*
 * Holds the catalogue panels' widgets, layouts and commands as constant data, with two lookups
 * over it. Layout gives a panel's drawing data together with its widget list; the id of a widget
 * in that list is then passed to Command with the same panel to learn what it does. The three
 * tables are tied together only by panel order and by these ids, so a new button needs a widget
 * row and a command row with the same id. The site settings appear by name only and are not read
 * here.
 */
#include "PanelTables.h"

#include "UsageLog.h"

namespace PanelTables {

// The header's extern declarations give these two arrays external linkage; a const array defined
// without them would be local to this source. They stand apart from kCommands because the rows of
// both games carry only an action and no command line.
const char kPalisor2CommandLine[] = "=PalisorV.600=20=";
const char kPalisor3CommandLine[] = "=PalisorV.700=26=";

namespace {

// Tooltips (CP949).
const char kRank[] = "\xB0\xD4\xC0\xD3 \xC1\xA1\xBC\xF6 \xBA\xB8\xB1\xE2";                       // 게임 점수 보기
// The texts are written as byte escapes so that the stored bytes stay CP949 whatever encoding the
// source is read in.
const char kIntro[] = "\xB0\xD4\xC0\xD3 \xBC\xD2\xB0\xB3";                                        // 게임 소개
const char kFaq[] = "\xC1\xFA\xB9\xAE\xB0\xFA \xB4\xE4\xBA\xAF";                                  // 질문과 답변
const char kIkoHome[] = "\xB4\xA9\xB8\xAE\xC4\xB7 \xC8\xA8\xC6\xE4\xC0\xCC\xC1\xF6";              // 누리캠 홈페이지
const char kIkoStart[] = "\xB4\xA9\xB8\xAE\xC4\xB7 \xBD\xC7\xC7\xE0";                             // 누리캠 실행
// The literal is split before the 2 because a hex escape takes in every hex digit that follows it;
// joined, "\xA3" and "2" would be read as one oversized escape.
const char kPalisorStart[] = "\xC6\xC8\xB8\xAE\xBC\xD2\xB8\xA3" "2 \xBD\xC7\xC7\xE0";             // 팔리소르2 실행
const char kTips[] = "\xB0\xED\xB1\xDE\xC0\xFC\xB7\xAB";                                          // 고급전략
const char kHome[] = "\xC8\xA8\xC6\xE4\xC0\xCC\xC1\xF6 \xB0\xA1\xB1\xE2";                         // 홈페이지 가기
const char kWexhopHome[] = "\xC0\xA1\xBD\xBA\xC8\xA9 \xC8\xA8 \xB0\xA1\xB1\xE2";                  // 웩스홉 홈 가기
const char kWexhopStart[] = "\xC0\xA1\xBD\xBA\xC8\xA9 \xBD\xC7\xC7\xE0";                          // 웩스홉 실행
const char kComixHome[] = "Q7Comix \xC8\xA8";                                                     // Q7Comix 홈
const char kNewList[] = "\xBD\xC5\xC0\xDB \xB8\xAE\xBD\xBA\xC6\xAE";                              // 신작 리스트
const char kTop10[] = "\xC1\xD6\xB0\xA3 Top 10";                                                  // 주간 Top 10
const char kComixStart[] = "\xC4\xDA\xB9\xCD\xBD\xBA \xBA\xE4\xBE\xEE \xBD\xC7\xC7\xE0";          // 코믹스 뷰어 실행
const char kBeta[] = "\xBA\xA3\xC5\xB8 \xBC\xAD\xBA\xF1\xBD\xBA \xBE\xC8\xB3\xBB";                // 베타 서비스 안내
const char kQuorvelStart[] = "\xC4\xF5\xB8\xA3\xBA\xA7 \xBD\xC7\xC7\xE0";                         // 쿼르벨 실행
const char kPalisor3Start[] = "\xC8\xE6\xBF\xEE\xB1\xE2 \xBD\xC7\xC7\xE0";                        // 흑운기 실행
const char kMovie[] = "\xB5\xBF\xBF\xB5\xBB\xF3\xBA\xB8\xB1\xE2";                                 // 동영상보기
const char kRokkadanStart[] = "\xB7\xCE\xC4\xAB\xB4\xDC" "2 \xBD\xC7\xC7\xE0";                    // 로카단2 실행
const char kHowTo[] = "\xB0\xD4\xC0\xD3\xB9\xE6\xB9\xFD";                                         // 게임방법
// Rokkadan's tooltips are spelled without the spaces of kIntro and kHome, so they need strings of
// their own.
const char kIntroShort[] = "\xB0\xD4\xC0\xD3\xBC\xD2\xB0\xB3";                                    // 게임소개
const char kSupport[] = "\xB0\xED\xB0\xB4\xBC\xBE\xC5\xCD";                                       // 고객센터
const char kHomeShort[] = "\xC8\xA8\xC6\xE4\xC0\xCC\xC1\xF6\xB0\xA1\xB1\xE2";                     // 홈페이지가기

// A link button: its window, the corner of its normal face, then the corner of its pressed and
// hover face. The face size is fixed at 97 x 22, so the window must have that size too, as in 479
// to 576 by 54 to 76. The delay list holds only its end mark.
#define LINK(id, tip, l, t, r, b, x, y, px, py) \
  {id, false, tip, {l, t, r, b}, {x, y, 97, 22}, {px, py}, 0, {{-1, 0}}, false}
// An animated start button. The delays come last as variable arguments, because the preprocessor
// splits their braced pairs at the commas; the macro adds the end mark itself. s_anDelays has six
// places, so at most five pairs can be given.
#define START(id, tip, l, t, r, b, x, y, w, h, last, loops, ...) \
  {id, true, tip, {l, t, r, b}, {x, y, w, h}, {0, 0}, last, {__VA_ARGS__, {-1, 0}}, loops}

// The start button has three hover frames (last is 2) and so lists the keys 200, 201 and 202,
// where the other panels stop at 201. Its five pairs and the end mark fill s_anDelays completely.
const SWidget kIkoWidgets[] = {
    LINK(1, kRank, 479, 54, 576, 76, 197, 284, 197, 262),
    LINK(2, kIntro, 479, 81, 576, 103, 197, 329, 197, 307),
    LINK(3, kFaq, 479, 108, 576, 130, 124, 374, 124, 352),
    LINK(4, kIkoHome, 479, 135, 576, 157, 222, 374, 222, 352),
    START(5, kIkoStart, 357, 50, 469, 157, 662, 524, 112, 107, 2, true, {0, 10000}, {100, 10000}, {200, 200},
          {201, 100}, {202, 100}),
};
const SWidget kPalisorWidgets[] = {
    START(1, kPalisorStart, 357, 55, 464, 157, 0, 524, 107, 102, 1, true, {0, 10000}, {100, 10000}, {200, 300},
          {201, 200}),
    LINK(2, kTips, 479, 54, 576, 76, 197, 22, 197, 0),
    LINK(3, kIntro, 479, 81, 576, 103, 197, 67, 197, 45),
    LINK(4, kFaq, 479, 108, 576, 130, 124, 112, 124, 90),
    LINK(5, kHome, 479, 135, 576, 157, 222, 112, 222, 90),
};
const SWidget kWexhopWidgets[] = {
    LINK(1, kRank, 479, 54, 576, 76, 586, 284, 586, 262),
    LINK(2, kIntro, 479, 81, 576, 103, 586, 329, 586, 307),
    LINK(3, kFaq, 479, 108, 576, 130, 513, 374, 513, 352),
    LINK(4, kWexhopHome, 479, 135, 576, 157, 611, 374, 611, 352),
    START(5, kWexhopStart, 357, 62, 463, 157, 999, 524, 106, 95, 1, true, {0, 10000}, {100, 10000}, {200, 200},
          {201, 200}),
};
// The ids do not follow the order on the screen, which does no harm because commands are found by
// id: the third link from the top has id 6 and opens the comics list in mode 1, the second has id
// 1 and opens it in mode 2. This is the one start button whose hover frames do not loop.
const SWidget kComixWidgets[] = {
    LINK(4, kComixHome, 479, 54, 576, 76, 590, 22, 590, 0),
    LINK(1, kNewList, 479, 81, 576, 103, 590, 67, 590, 45),
    LINK(6, kTop10, 479, 108, 576, 130, 517, 112, 517, 90),
    LINK(3, "FAQ", 479, 135, 576, 157, 615, 112, 615, 90),
    START(5, kComixStart, 351, 56, 463, 157, 215, 524, 112, 101, 1, false, {0, 10000}, {100, 10000}, {200, 0},
          {201, 200}),
};
const SWidget kQuorvelWidgets[] = {
    LINK(1, kBeta, 479, 54, 576, 76, 983, 22, 983, 0),
    LINK(2, kIntro, 479, 81, 576, 103, 983, 67, 983, 45),
    LINK(3, kFaq, 479, 108, 576, 130, 910, 112, 910, 90),
    LINK(4, kHome, 479, 135, 576, 157, 1008, 112, 1008, 90),
    START(5, kQuorvelStart, 354, 48, 465, 157, 440, 524, 111, 109, 1, true, {0, 10000}, {100, 10000}, {200, 500},
          {201, 300}),
};
// Written out in full because both are link buttons with faces larger than the 97 x 22 that LINK
// fixes: 219 x 103 and 97 x 91. The panel has no animated start button.
const SWidget kMobileWidgets[] = {
    {1, false, "Q7Mobile", {357, 54, 576, 157}, {220, 1141, 219, 103}, {0, 1141}, 0, {{-1, 0}}, false},
    {2, false, "Download Quillbox", {235, 61, 332, 152}, {108, 524, 97, 91}, {108, 616}, 0, {{-1, 0}}, false},
};
const SWidget kPalisor3Widgets[] = {
    START(1, kPalisor3Start, 350, 52, 457, 165, 430, 1281, 107, 112, 1, true, {0, 10000}, {100, 10000}, {200, 200},
          {201, 200}),
    LINK(2, kMovie, 479, 54, 576, 76, 197, 1377, 197, 1355),
    LINK(3, kIntro, 479, 81, 576, 103, 197, 1422, 197, 1400),
    LINK(4, kFaq, 479, 108, 576, 130, 124, 1467, 124, 1445),
    LINK(5, kHome, 479, 135, 576, 157, 222, 1467, 222, 1445),
};
// The link faces lie the other way round here: the normal face is 22 pixels above the pressed one
// in the atlas, while in the other panels that use LINK it is 22 below. Copying a row from another
// panel therefore needs its two corners checked.
const SWidget kRokkadanWidgets[] = {
    START(1, kRokkadanStart, 357, 55, 464, 163, 1170, 265, 106, 108, 1, true, {0, 10000}, {100, 10000}, {200, 300},
          {201, 200}),
    LINK(2, kHowTo, 479, 54, 576, 76, 1368, 0, 1368, 22),
    LINK(3, kIntroShort, 479, 81, 576, 103, 1368, 45, 1368, 67),
    LINK(4, kSupport, 479, 108, 576, 130, 1303, 90, 1303, 112),
    LINK(5, kHomeShort, 479, 135, 576, 157, 1401, 90, 1401, 112),
};

#undef LINK
#undef START

// Counts the elements of an array at compile time, so s_nWidgets follows when a widget is added.
// It must be given the array itself, since a pointer would yield a wrong count.
#define N(a) static_cast<int32_t>(sizeof(a) / sizeof(a[0]))
// The background shared by the panels that are 171 high. Quorvel lists two pieces of its own
// instead, 170 and 23 high, which stack to its height of 193.
const SPiece kBack = {593, 171, 594, 852, 0, 0};
// The notice area, placed at (16, 49). Palisor 3 takes a piece of the same size from another part
// of the atlas, and Rokkadan lists a further piece for the same place after this one.
const SPiece kNotice = {325, 113, 632, 1164, 16, 49};

// Layout indexes this table by EPanel, so the rows must keep the enum's order. The container
// numbers are the panel numbers of kSelections in LauncherRules.cpp and have to change together
// with them. Unused pieces are zero-filled, which gives the ending width of 0; Quorvel uses all
// seven places, so a loop over the pieces must also stop at seven. Colours have red in the low
// byte: 0x334AD0 is red 208, green 74, blue 51. Palisor 3 draws no text, so its text places are
// zeros.
const SLayout kLayouts[ePanels] = {
    {eIko, eNoticeIko, 4, 5, 171, true, kIkoWidgets, N(kIkoWidgets),
     {kBack, kNotice, {433, 11, 594, 1102, 37, 26}, {88, 12, 73, 1037, 19, 10}, {126, 13, 323, 1026, 33, 59}},
     true, {44, 79, 42}, {44, 99, 4, 42}, {173, 61}, 0x334AD0},
    {ePalisor, eNoticePalisor, 3, 1, 171, true, kPalisorWidgets, N(kPalisorWidgets),
     {kBack, kNotice, {141, 18, 0, 1072, 15, 6}, {387, 11, 594, 1128, 37, 26}, {162, 13, 323, 1068, 33, 59}},
     true, {44, 79, 42}, {44, 99, 4, 42}, {207, 61}, 0x683B01},
    {eWexhop, eNoticeWexhop, 5, 5, 171, true, kWexhopWidgets, N(kWexhopWidgets),
     {kBack, kNotice, {69, 16, 0, 1055, 15, 8}, {426, 11, 594, 1114, 37, 26}, {117, 13, 323, 1040, 33, 59}},
     true, {44, 79, 42}, {44, 99, 4, 42}, {158, 61}, 0x6B42C7},
    {eComix, eNoticeComix, 2, 5, 171, true, kComixWidgets, N(kComixWidgets),
     {kBack, kNotice, {511, 11, 594, 1140, 37, 26}, {71, 13, 105, 999, 14, 9}, {104, 13, 323, 1054, 33, 59}},
     true, {44, 79, 42}, {44, 99, 4, 42}, {150, 61}, 0x683B01},
    {eQuorvel, eNoticeQuorvel, 9, 5, 193, true, kQuorvelWidgets, N(kQuorvelWidgets),
     {{593, 170, 594, 852, 0, 0}, {593, 23, 594, 1000, 0, 170}, kNotice, {432, 11, 594, 1090, 37, 26},
      {108, 20, 0, 1016, 14, 6}, {115, 15, 323, 1010, 32, 57}, {392, 9, 0, 1131, 32, 172}},
     true, {44, 79, 42}, {44, 99, 4, 42}, {150, 61}, 0x4474FF},
    {eMobile, eNoticeMobile, 10, 1, 171, true, kMobileWidgets, N(kMobileWidgets),
     {kBack, kNotice, {72, 17, 0, 1037, 13, 7}, {524, 11, 594, 1152, 37, 26}, {74, 10, 323, 999, 33, 59}},
     true, {43, 79, 25}, {43, 92, 5, 30}, {117, 59}, 0x24A975},
    {ePalisor3, eNoticePalisor3, 11, 1, 171, false, kPalisor3Widgets, N(kPalisor3Widgets),
     {kBack, {325, 113, 733, 1444, 16, 49}, {133, 20, 0, 1091, 15, 6}, {358, 11, 594, 1281, 37, 26}},
     false, {0, 0, 0}, {0, 0, 0, 0}, {0, 0}, 0},
    {eRokkadan, eNoticeRokkadan, 20, 1, 171, false, kRokkadanWidgets, N(kRokkadanWidgets),
     {kBack, kNotice, {328, 114, 1059, 1444, 16, 49}, {76, 17, 73, 1050, 15, 6}, {361, 11, 594, 1294, 37, 26}},
     true, {44, 79, 42}, {44, 99, 4, 42}, {207, 61}, 0x683B01},
};

// Opens the setting's address with the path added; an empty path leaves the address alone. The
// setting must be the name of a setting, not an address.
#define PAGE(id, setting, path) {id, eActionPage, setting, path, false, 0, nullptr, 0}
// The same as PAGE but with s_bQuoted set; it is used for addresses that carry a query after a
// question mark.
#define QUOTED(id, setting, path) {id, eActionPage, setting, path, true, 0, nullptr, 0}
// For actions that need nothing but their kind, such as the games with their own start rules; the
// setting, path and command line are null, so they must not be read for these rows.
#define ACT(id, action) {id, action, nullptr, nullptr, false, 0, nullptr, 0}
// One flat list in which a row with id -1 closes each panel's group. A group belongs to a panel
// only by its position, so the groups must follow EPanel, and a missing or extra closing row would
// shift every later panel onto the wrong commands. For upgrader rows the setting and path name the
// fallback page. Within a group the order is free, but an id must not repeat, because the first
// match wins.
const SCommand kCommands[] = {
    // IKO
    PAGE(1, "Q7GameSite", "/NuricamDaveda/rank/rank0.htm"),
    PAGE(2, "Q7GameSite", "/NuricamDaveda/intro/intro.html"),
    PAGE(3, "Q7GameSite", "/NuricamDaveda/faq/faq.html"),
    PAGE(4, "Q7GameSite", "/NuricamDaveda/"),
    {5, eActionUpgrader, "Q7GameSite", "/NCDaveda/", false, eUsageIko, "=iko=11=", 0},
    {-1, eActionNone, nullptr, nullptr, false, 0, nullptr, 0},
    // Palisor 2
    ACT(1, eActionPalisor2),
    PAGE(2, "Palisor2Site", "/palisor2/palisor2_is/tip/tip01.asp"),
    PAGE(3, "Palisor2Site", "/palisor2/palisor2_is/game_info/character/character01.asp"),
    PAGE(4, "Palisor2Site", "/palisor2/help/faq/faq_list.asp"),
    PAGE(5, "Palisor2Site", ""),
    {-1, eActionNone, nullptr, nullptr, false, 0, nullptr, 0},
    // Wexhop
    PAGE(1, "Q7GameSite", "/wexhoponline/rank0.htm "),
    PAGE(2, "Q7GameSite", "/wexhoponline/introduce-1.htm"),
    PAGE(3, "Q7GameSite", "/wexhoponline/faq.htm"),
    PAGE(4, "Q7GameSite", "/wexhoponline/"),
    {5, eActionUpgrader, "Q7GameSite", "/WexhopDaveda/", false, eUsageWexhop, "=Wexhop=12=", 0},
    {-1, eActionNone, nullptr, nullptr, false, 0, nullptr, 0},
    // Q7Comix
    {1, eActionComixList, nullptr, nullptr, false, 0, nullptr, 2},
    PAGE(3, "ComixSite", "/help/faq.asp"),
    PAGE(4, "ComixSite", ""),
    {5, eActionUpgrader, "ComixSite", "", false, eUsageComix, "=q7plorer=1=", 0},
    {6, eActionComixList, nullptr, nullptr, false, 0, nullptr, 1},
    {-1, eActionNone, nullptr, nullptr, false, 0, nullptr, 0},
    // Quorvel
    PAGE(1, "QuorvelSite", "/manual/"),
    PAGE(2, "QuorvelSite", "/info/character01.asp"),
    QUOTED(3, "QuorvelSite", "/bbs/notice/list.asp?name=QUORVELBOARD_NOTICE"),
    PAGE(4, "QuorvelSite", ""),
    ACT(5, eActionQuorvel),
    {-1, eActionNone, nullptr, nullptr, false, 0, nullptr, 0},
    // Q7Mobile
    {1, eActionEventPage, "MobileSite", "", false, eUsageMobile, nullptr, 0},
    {2, eActionUpgraderOnly, nullptr, nullptr, false, 0, "=Q7Mobile_Client=50=", 0},
    {-1, eActionNone, nullptr, nullptr, false, 0, nullptr, 0},
    // Palisor 3
    ACT(1, eActionPalisor3),
    PAGE(2, "Palisor3MovieAddress", ""),
    PAGE(3, "HeukungiSite", "/intro/what.aspx"),
    PAGE(4, "HeukungiSite", "/qnaboard/"),
    PAGE(5, "HeukungiSite", ""),
    {-1, eActionNone, nullptr, nullptr, false, 0, nullptr, 0},
    // Rokkadan
    ACT(1, eActionRokkadan),
    QUOTED(2, "PartnerSite", "/vtq.asp?vtq_check=mode"),
    QUOTED(3, "PartnerSite", "/vtq.asp?vtq_check=introduce"),
    QUOTED(4, "PartnerSite", "/vtq.asp?vtq_check=inform"),
    PAGE(5, "PartnerSite", "/vtq.asp"),
    {-1, eActionNone, nullptr, nullptr, false, 0, nullptr, 0},
};
#undef PAGE
#undef QUOTED
#undef ACT
#undef N

}  // namespace

// A value outside the enum's panels, ePanels included, gives the first row (eIko), so the
// reference is valid for any argument.
const SLayout& Layout(EPanel ePanel) { return kLayouts[ePanel < 0 || ePanel >= ePanels ? 0 : ePanel]; }

// Counts closing rows until the wanted panel's group is reached, then compares ids. For eWexhop
// (2) and id 5, the closing rows of IKO and Palisor 2 bring nPanel to 2, and the row with
// "=Wexhop=12=" is returned. The result points into the constant table and is not to be freed.
const SCommand* Command(EPanel ePanel, int32_t nId) {
  int nPanel = 0;
  for (const SCommand& c : kCommands) {
    // Tested before the id, so asking for id -1 finds no command instead of a closing row.
    if (c.s_nId == -1) {
      ++nPanel;
      continue;
    }
    // Both tests are needed, because the same small ids are used again in every group.
    if (nPanel == ePanel && c.s_nId == nId) return &c;
  }
  // Reached for an unknown id such as 1001 and for a panel number outside the list, so callers
  // must expect null.
  return nullptr;
}

}  // namespace PanelTables
