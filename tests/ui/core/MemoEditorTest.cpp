// The memo editor's line rules: Enter, Tab, arrows, Delete and Backspace joins, the body
// built from the lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MemoEditor.h"
#include "MessengerDoubles.h"

namespace {

class MemoEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Editor.SetEditBox(&m_Edit);
    m_Editor.Reset();
    m_Editor.StartInRecipient();
  }
  // Types the lines into the body, one Enter between them; the caret ends on the last.
  void Lines(const std::vector<std::string>& v) {
    if (m_Editor.GetField() == CMemoEditor::eRecipient) m_Editor.ToggleField();
    for (size_t i = 0; i < v.size(); ++i) {
      if (i > 0) m_Editor.NewLine();
      m_Edit.Type(v[i].c_str());
      m_Editor.Step();
    }
  }
  std::string Body() const {
    char sz[CMemoEditor::kBodySize];
    m_Editor.JoinLines(sz, sizeof(sz));
    return sz;
  }
  // Moves the edit box to line n with the caret at nCaret.
  void GoTo(int32_t n, int32_t nCaret) {
    while (m_Editor.GetCurrent() > n) m_Editor.LineUp();
    while (m_Editor.GetCurrent() < n) m_Editor.LineDown();
    m_Edit.SetCaret(nCaret);
  }

  CFakeMemoEdit m_Edit;
  CMemoEditor m_Editor;
};

TEST_F(MemoEditor, LinesJoinWithLineBreaks) {
  Lines({"ab", "cd"});
  EXPECT_EQ("ab\r\ncd", Body());
  m_Editor.ClearLines();
  m_Edit.Clear();
  EXPECT_EQ("", Body());
  Lines({"ab"});
  EXPECT_EQ("ab", Body());
  // Six full lines with their breaks make 190 bytes: the body keeps 179.
  m_Editor.ClearLines();
  m_Edit.SetLimit(30);
  Lines(std::vector<std::string>(6, std::string(30, 'z')));
  EXPECT_EQ(179u, Body().size());
}

TEST_F(MemoEditor, EnterMovesDownAndExtendsTheLinesInUse) {
  Lines({"a", "b", "c"});
  GoTo(1, 0);
  m_Editor.NewLine();
  EXPECT_EQ(2, m_Editor.GetCurrent());
  EXPECT_EQ(3, m_Editor.GetLast());
  EXPECT_STREQ("c", m_Editor.GetLine(2));
  m_Editor.ClearLines();
  Lines({"1", "2", "3", "4", "5", "6"});
  m_Editor.NewLine();
  EXPECT_EQ(5, m_Editor.GetCurrent());
  EXPECT_EQ(5, m_Editor.GetLast());
}

TEST_F(MemoEditor, TabMovesTheBoxBetweenRecipientAndLine) {
  m_Edit.Type("ann");
  m_Editor.Step();
  m_Editor.ToggleField();
  EXPECT_EQ(CMemoEditor::eBody, m_Editor.GetField());
  EXPECT_EQ(28, m_Edit.m_nLimit);
  m_Edit.Type("hello");
  m_Editor.ToggleField();
  EXPECT_EQ("ann", m_Edit.m_strText);
  EXPECT_EQ(12, m_Edit.m_nLimit);
  EXPECT_STREQ("hello", m_Editor.GetLine(0));
  // Nothing moves while a composition runs.
  m_Edit.m_bComposing = 1;
  m_Editor.ToggleField();
  EXPECT_EQ(CMemoEditor::eRecipient, m_Editor.GetField());
}

TEST_F(MemoEditor, DeleteAndBackspaceJoinWithinTheirLengths) {
  struct SRow {
    const char* s_pWhat;
    bool s_bDelete;  // Delete at the end of line 0, else Backspace at the start of line 1
    std::string s_strA, s_strB;
    bool s_bJoined;
  } rows[] = {
      {"delete 3 + 2", true, "abc", "de", true},
      {"delete 20 + 9", true, std::string(20, 'a'), std::string(9, 'b'), true},
      {"delete 20 + 10", true, std::string(20, 'a'), std::string(10, 'b'), false},
      {"backspace 15 + 15", false, std::string(15, 'a'), std::string(15, 'b'), true},
      {"backspace 16 + 15", false, std::string(16, 'a'), std::string(15, 'b'), false},
  };
  for (const SRow& r : rows) {
    m_Editor.ClearLines();
    Lines({r.s_strA, r.s_strB, "tail"});
    if (r.s_bDelete) {
      GoTo(0, int32_t(r.s_strA.size()));
      m_Editor.JoinNext();
    } else {
      GoTo(1, 0);
      m_Editor.JoinPrevious();
    }
    if (r.s_bJoined) {
      EXPECT_EQ(r.s_strA + r.s_strB, m_Editor.GetLine(0)) << r.s_pWhat;
      EXPECT_STREQ("tail", m_Editor.GetLine(1)) << r.s_pWhat;
      EXPECT_STREQ("", m_Editor.GetLine(2)) << r.s_pWhat;
      EXPECT_EQ(1, m_Editor.GetLast()) << r.s_pWhat;
      EXPECT_EQ(0, m_Editor.GetCurrent()) << r.s_pWhat;
      EXPECT_EQ(int32_t(r.s_strA.size()), m_Edit.m_nCaret) << r.s_pWhat;
    } else {
      EXPECT_EQ(r.s_strA, m_Editor.GetLine(0)) << r.s_pWhat;
      EXPECT_EQ(2, m_Editor.GetLast()) << r.s_pWhat;
    }
  }
  // Delete at the end of the last line, and Delete in mid-line, do nothing.
  m_Editor.ClearLines();
  Lines({"abc", "de"});
  m_Editor.JoinNext();
  EXPECT_EQ(1, m_Editor.GetLast());
  GoTo(0, 1);
  m_Editor.JoinNext();
  EXPECT_EQ(1, m_Editor.GetLast());
}

TEST_F(MemoEditor, ArrowsKeepTheCaretColumn) {
  Lines({"abcdef", "xy"});
  m_Edit.SetCaret(1);
  m_Editor.LineUp();
  EXPECT_EQ(0, m_Editor.GetCurrent());
  EXPECT_EQ("abcdef", m_Edit.m_strText);
  EXPECT_EQ(1, m_Edit.m_nCaret);
  m_Editor.LineUp();
  EXPECT_EQ(0, m_Editor.GetCurrent());
  m_Edit.SetCaret(5);
  m_Editor.LineDown();
  EXPECT_EQ(2, m_Edit.m_nCaret);  // clamped to "xy"
  m_Editor.LineDown();
  EXPECT_EQ(1, m_Editor.GetCurrent());
}

}  // namespace
