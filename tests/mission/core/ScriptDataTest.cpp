/*
 * Checks how the directives of a layout text become the script data of the root window, and how
 * bracketed references to that data are expanded. A rig loads the layout as plain text; the tests
 * then read values back by name or ask the root's script data for counts, texts and images. The
 * array and text cases end with a #VAR, whose value shows that reading went on at the right word.
 */
#include <gtest/gtest.h>

#include <string>

#include "MissionDoubles.h"
#include "ScriptData.h"
#include "ScriptRef.h"

namespace {

// Three cells but two values: the last value, y, fills A_2 as well, and #VAR is not taken as a
// third.
TEST(ScriptData, ArrayTakesValuesUntilTheNextDirective) {
  SMissionRig rig;
  rig.Load("#ARRAY 1 A 3 x y #VAR V 1");
  EXPECT_EQ("x", rig.Var("A_0"));
  EXPECT_EQ("y", rig.Var("A_1"));
  EXPECT_EQ("y", rig.Var("A_2"));
  EXPECT_EQ("1", rig.Var("V"));
}

TEST(ScriptData, ArrayWithoutValues) {
  SMissionRig rig;
  rig.Load("#ARRAY 2 B 2 2 #VAR V 1");
  for (const char* p : {"B_0_0", "B_0_1", "B_1_0", "B_1_1"}) EXPECT_EQ("", rig.Var(p)) << p;
  // An index past the extent names no variable, which the rig reports apart from an empty value.
  // The 2 by 2 cells and V make the count of 5.
  EXPECT_EQ("<none>", rig.Var("B_2_0"));
  EXPECT_EQ(5, rig.Root()->GetScriptData()->GetVarCount());
}

struct SArrayRefusal {
  const char* s_pText;
};

class ArrayRefusals : public ::testing::TestWithParam<SArrayRefusal> {};

// Nothing is added, and no value is read: the #VAR after it is still read.
TEST_P(ArrayRefusals, AddNothing) {
  SMissionRig rig;
  rig.Load(std::string(GetParam().s_pText) + " #VAR V 1");
  EXPECT_EQ(1, rig.Root()->GetScriptData()->GetVarCount());
  EXPECT_EQ("1", rig.Var("V"));
}

// 100000 by 100000 is 10000000000 cells, more than 32 bits hold, so a product taken in 32 bits
// could wrap to a size that looks acceptable. An extent of 0 is refused rather than giving an
// empty array.
INSTANTIATE_TEST_SUITE_P(ScriptData, ArrayRefusals,
                         ::testing::Values(SArrayRefusal{"#ARRAY 10 C 1 1 1 1 1 1 1 1 1 1"},
                                           SArrayRefusal{"#ARRAY -1 C"},
                                           SArrayRefusal{"#ARRAY 2 C 2 0"},
                                           SArrayRefusal{"#ARRAY 2 C 100000 100000"},
                                           SArrayRefusal{"#ARRAY 1 C 4097"},
                                           SArrayRefusal{"#ARRAY 1 CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC 10"}));

TEST(ScriptData, TextDataLines) {
  SMissionRig rig;
  rig.Load("#TEXTDATA T \"one\" \"two\nlines\" \"three\" #VAR V 1");
  const CScriptTextData* p = rig.Root()->GetScriptData()->FindTextData("T");
  ASSERT_TRUE(p);
  EXPECT_EQ(3, p->GetCount());
  EXPECT_STREQ("one", p->GetLine(1));
  EXPECT_STREQ("two\nlines", p->GetLine(2));
  EXPECT_STREQ("three", p->GetLine(3));
  EXPECT_EQ(nullptr, p->GetLine(0));
  EXPECT_EQ(nullptr, p->GetLine(4));
  EXPECT_EQ("1", rig.Var("V"));
}

TEST(ScriptData, TextDataDiscardedOnFFOrAnOpenQuote) {
  SMissionRig rig;
  std::string strText = "#TEXTDATA T \"a\xFF\" #VAR V 1";
  rig.Load(strText);
  EXPECT_EQ(nullptr, rig.Root()->GetScriptData()->FindTextData("T"));
  SMissionRig rig2;
  rig2.Load("#TEXTDATA U \"open to the end");
  EXPECT_EQ(nullptr, rig2.Root()->GetScriptData()->FindTextData("U"));
}

TEST(ScriptData, FirstOfAName) {
  SMissionRig rig;
  rig.Load("#VAR X first #VAR X second");
  EXPECT_EQ("first", rig.Var("X"));
}

TEST(ScriptData, ImagesLoadAndMissingOnesAreDropped) {
  SMissionRig rig;
  rig.Load("#IMAGE A dir a.dms #IMAGE_NP B dir b.dms #IMAGE C dir missing");
  CScriptData* pData = rig.Root()->GetScriptData();
  ASSERT_TRUE(pData->FindImage("A"));
  ASSERT_TRUE(pData->FindImage("B"));
  EXPECT_EQ(nullptr, pData->FindImage("C"));
  EXPECT_EQ((std::vector<std::string>{"dir|a.dms", "dir|b.dms", "dir|missing"}), rig.m_Media.m_vLoads);
  pData->AdvanceImages();  // only the playing one steps
  EXPECT_EQ((std::vector<std::string>{"a.dms: advance"}), rig.m_Media.m_Log.s_vCalls);
  rig.m_Media.m_Log.s_vCalls.clear();
  pData->FindImage("B")->DrawFlip(1, 2, 50, 3, true);
  pData->FindImage("A")->Draw(4, 5, 100);
  // DrawFlip sets the frame before it draws and passes 50 on to a blend; Draw at 100 goes to the
  // plain call.
  EXPECT_EQ((std::vector<std::string>{"b.dms: frame 3", "b.dms: flipblend 1 2 1 1 50", "a.dms: draw 4 5"}),
            rig.m_Media.m_Log.s_vCalls);
}

struct STermRow {
  const char* s_pText;
  const char* s_pOut;
};

class References : public ::testing::TestWithParam<STermRow> {};

// From window W (a child of the root): I = 2 and J = 3 in the root, K = 10, x = in-root
// in the root and x = in-W in W.
TEST_P(References, Expand) {
  SMissionRig rig;
  rig.Load("#VAR I 2 #VAR J 3 #VAR K 10 #VAR x in-root #VAR N 7 #WINDOW W 0 0 #VAR x in-W #END");
  CScriptWindow* pW = rig.Find("W");
  // CScriptWindow::Find can answer an unknown name with the root, so a null check alone would not
  // notice a missing W.
  ASSERT_NE(rig.Root(), pW);
  char sz[kScriptWordSize];
  ExpandScriptIndices(pW, GetParam().s_pText, sz);
  EXPECT_STREQ(GetParam().s_pOut, sz);
}

// A name without a leading dot is looked up from the root, so [x] gives in-root even though W has
// its own x; one dot means W and two its parent. Inner brackets go first: N is 7, so [[N-6]+1]
// becomes [1+1] and then 2. An unclosed bracket is copied as it stands.
INSTANTIATE_TEST_SUITE_P(
    ScriptData, References,
    ::testing::Values(STermRow{"MAP_[I]_[J]", "MAP_2_3"}, STermRow{"MAP_[I+1]_0", "MAP_3_0"},
                      STermRow{"[K-2]", "8"}, STermRow{"[7+1]", "8"}, STermRow{"[-5]", "-5"},
                      STermRow{"[..x]", "in-root"}, STermRow{"[.x]", "in-W"}, STermRow{"[x]", "in-root"},
                      STermRow{"[W.x]", "in-W"}, STermRow{"[3]", "3"}, STermRow{"a]b", "a]b"},
                      STermRow{"[[N-6]+1]", "2"}, STermRow{"[open", "[open"}));

TEST(ScriptData, ExpansionStaysWithinItsBuffer) {
  SMissionRig rig;
  rig.Load("#VAR L 0123456789012345678901234567890123456789012345678901234567890123456789012345678");
  std::string strText;
  for (int i = 0; i < 20; ++i) strText += "[L]";
  char sz[kScriptWordSize];
  ExpandScriptIndices(rig.Root(), strText.c_str(), sz);
  EXPECT_EQ(255u, std::string(sz).size());  // cut at the buffer
}

}  // namespace
