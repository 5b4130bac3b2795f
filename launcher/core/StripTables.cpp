/*
 * Constant tables that give each strip widget its id, tooltip, place in the window and picture
 * corners in the atlas, with Tab as the lookup for tabs. Ids repeat between the tables (3 is both
 * a tab and a browse button), so an id means something only together with its table.
 */
#include "StripTables.h"

namespace StripTables {

// Entry i belongs to s_anDelays[i]: the first tab has 2000 for key 0 and 500 for key 203.
// Reordering the keys means reordering every tab's delays.
const int32_t kDelayKeys[7] = {0, 1, 100, 200, 201, 202, 203};
// Indexes, not counts: 1 means frames 0 and 1, 3 means frames 0 to 3.
const int32_t kTabLastFrames[4] = {1, 0, 3, 0};

const SButton kFrameButtons[eFrameButtons] = {
    {0, "Q7Daveda", {1, 1, 43, 20}, {328, 524, 43, 20}, {328, 545}},
    {1, "\xC3\xD6\xBC\xD2\xC8\xAD", {560, 6, 10, 9}, {383, 524, 10, 9}, {383, 534}},  // 최소화
    {2, "\xB4\xDD\xB1\xE2", {571, 6, 10, 9}, {394, 524, 10, 9}, {394, 534}},          // 닫기
};

// A start picture begins one frame height below its tab's grid corner: 1355 + 87 = 1442 for the
// first tab. The literals broken before a 2 must stay so, because a hex escape takes in every hex
// digit that follows it.
const STab kTabs[eTabs] = {
    {7, "\xC8\xE6\xBF\xEE\xB1\xE2", {1, 22, 72, 86}, {0, 1355}, {2000, 200, 500000, 100, 100, 100, 500},  // 흑운기
     19, "\xC8\xE6\xBF\xEE\xB1\xE2 \xBD\xC7\xC7\xE0", {0, 1442, 72, 86}},
    {4, "\xC6\xC8\xB8\xAE\xBC\xD2\xB8\xA3" "2\xBA\xED\xB7\xE7", {75, 22, 73, 86}, {0, 0},  // 팔리소르2블루
     {1500, 300, 500000, 600, 200, 400, 1000}, 10, "\xC6\xC8\xB8\xAE\xBC\xD2\xB8\xA3" "2 \xBD\xC7\xC7\xE0",
     {0, 87, 81, 86}},
    {3, "Q7Comix", {150, 22, 72, 86}, {393, 0}, {1000, 300, 500000, 200, 200, 200, 1200}, 9,
     "\xC4\xDA\xB9\xCD\xBD\xBA \xBA\xB8\xB1\xE2", {393, 87, 81, 86}},  // 코믹스 보기
    {15, "\xC4\xF5\xB8\xA3\xBA\xA7", {223, 22, 72, 86}, {786, 0}, {1000, 200, 500000, 100, 100, 100, 1000}, 16,  // 쿼르벨
     "\xC4\xF5\xB8\xA3\xBA\xA7 \xBD\xC7\xC7\xE0", {786, 87, 81, 86}},
    {5, "\xB4\xA9\xB8\xAE\xC4\xB7", {297, 22, 73, 86}, {0, 262}, {200, 300, 500000, 300, 400, 200, 1000}, 11,  // 누리캠
     "\xB4\xA9\xB8\xAE\xC4\xB7 \xBD\xC7\xC7\xE0", {0, 349, 81, 86}},
    {6, "Wexhop", {371, 22, 72, 86}, {393, 262}, {300, 400, 500000, 500, 100, 200, 1000}, 12,
     "\xC0\xA1\xBD\xBA\xC8\xA9 \xBD\xC7\xC7\xE0", {393, 349, 81, 86}},  // 웩스홉 실행
    {17, "Q7Mobile", {445, 22, 73, 86}, {786, 262}, {300, 300, 500000, 200, 200, 200, 1000}, 18,
     "Q7Mobile \xBD\xC7\xC7\xE0", {786, 349, 73, 86}},
    {20, "\xB7\xCE\xC4\xAB\xB4\xDC", {519, 22, 72, 86}, {1170, 0}, {400, 400, 500000, 150, 150, 150, 1000}, 21,  // 로카단
     "\xB7\xCE\xC4\xAB\xB4\xDC \xBD\xC7\xC7\xE0", {1170, 87, 73, 87}},
};

const SButton kBrowseButtons[eBrowseButtons] = {
    {1, "Q7Daveda \xB5\xD1\xB7\xAF\xBA\xB8\xB1\xE2", {149, 137, 106, 20}, {594, 1024, 106, 20}, {594, 1045}},  // 둘러보기
    {2, "Q7Comix", {256, 137, 106, 20}, {701, 1024, 106, 20}, {701, 1045}},
    {3, "Q7Game", {363, 137, 106, 20}, {808, 1024, 106, 20}, {808, 1045}},
    {4, "Q7Mobile", {470, 137, 106, 20}, {915, 1024, 106, 20}, {915, 1045}},
};

// Start ids are not matched: Tab(7) finds the first entry, Tab(19) gives null.
const STab* Tab(int32_t nId) {
  for (const STab& t : kTabs)
    if (t.s_nId == nId) return &t;
  return nullptr;
}

}  // namespace StripTables
